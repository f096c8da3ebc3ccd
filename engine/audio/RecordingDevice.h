// RecordingDevice: the device of tests and of --audio-out's report. It mixes like the null
// device and keeps every event the audio system sent it, in order; optionally the mix too.
// It checks the protocol as it records: no cue starts while the sound is held or switched
// off, and no music while off (Violations() lists any that did).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/NullDevice.h"

namespace engine::audio {

class RecordingDevice final : public NullDevice {
public:
    std::string_view Name() const override { return "recording"; }
    void Hear(const AudioEvent& event) override;

    const std::vector<AudioEvent>& Events() const { return events_; }
    // The cues started, in order (Play events only).
    std::vector<AudioEvent> Plays() const;
    // Plays of one cue.
    std::vector<AudioEvent> Plays(std::string_view cue) const;
    void Clear();

    // Keeps the mix (Samples()) from now on.
    void KeepSamples(bool keep) { keep_ = keep; }
    const std::vector<float>& Samples() const { return samples_; }
    // The loudest sample kept from `from` on (0 if none).
    float Peak(size_t from = 0) const;

    const std::vector<std::string>& Violations() const { return violations_; }

protected:
    void Deliver(std::span<const float> samples) override;
    bool Listened() const override { return true; }

private:
    std::vector<AudioEvent> events_;
    std::vector<float> samples_;
    std::vector<std::string> violations_;
    bool keep_ = false;
    bool held_ = false;
    bool disabled_ = false;
};

}  // namespace engine::audio
