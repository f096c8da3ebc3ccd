// OpenAlDevice: the speakers, through plain OpenAL 1.1 (Debian's OpenAL on the desktop,
// emscripten's built-in one in the browser). One streaming source plays a short queue of
// buffers that each pump refills from the mixer as OpenAL finishes them; it never waits. A
// queue that ran dry (a long frame) restarts by itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

class OpenAlDevice final : public AudioDevice {
public:
    // Buffers in the queue and samples per buffer: about 0.12 s of sound queued ahead.
    static constexpr int kBuffers = 5;
    static constexpr int kBufferSamples = 512;

    // Opens the default output; empty with `error` where there is none (no sound card, a
    // machine without a sound server): then the caller plays on a null device.
    static std::unique_ptr<OpenAlDevice> Open(std::string& error);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    std::string_view Name() const override { return "openal"; }
    void Pump(Mixer& mixer, double untilSeconds) override;
    // Pauses the stream (a hidden page); in a browser, suspends the page's audio context.
    void Suspend() override;
    // Plays on; in a browser, also resumes the page's audio context, which the browser holds
    // until the first touch or click: call it from that gesture's handler.
    void Resume() override;
    // Stops the stream and empties its queue; the next pump starts it again.
    void Flush() override;

    // Queues that ran dry and were restarted.
    int Underruns() const { return underruns_; }

private:
    OpenAlDevice() = default;
    void Fill(Mixer& mixer, unsigned buffer);

    void* device_ = nullptr;   // ALCdevice*
    void* context_ = nullptr;  // ALCcontext*
    unsigned source_ = 0;
    unsigned buffers_[kBuffers] = {};
    bool primed_ = false;
    bool suspended_ = false;
    int underruns_ = 0;
    std::vector<float> mix_;
    std::vector<short> pcm_;
};

}  // namespace engine::audio
