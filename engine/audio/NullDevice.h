// NullDevice: a device without output. It keeps time with the frames, mixing the samples each
// frame stands for (so voices end when they would be heard to end) and hands them to a sink
// if one is set (the WAV file of --audio-out).
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {

class NullDevice : public AudioDevice {
public:
    using Sink = std::function<void(std::span<const float> samples)>;

    std::string_view Name() const override { return "null"; }
    void Pump(Mixer& mixer, double untilSeconds) override;

    // Receives every mixed sample, in order.
    void SetSink(Sink sink) { sink_ = std::move(sink); }

protected:
    // Each frame's mixed samples; hands them to the sink.
    virtual void Deliver(std::span<const float> samples);
    // Whether anything takes the samples; when nothing does, the mix only moves on.
    virtual bool Listened() const { return static_cast<bool>(sink_); }

private:
    Sink sink_;
    std::vector<float> scratch_;
};

}  // namespace engine::audio
