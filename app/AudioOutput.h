// AudioOutput: where the program's sound goes. In a window: the speakers, opened by the
// caller (OpenAL); where none opens, one line says so and the game runs on a null device.
// Headless, or with --mute: a null device. With --audio-out FILE: the mix is written to FILE as
// a 16-bit WAV, and every cue played is kept for the report ("sounds").
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/RecordingDevice.h"
#include "engine/audio/WavFile.h"
#include "engine/core/World.h"

namespace app {

class AudioOutput {
public:
    // Opens the speakers; empty with a reason where there are none.
    using OpenSpeakers = std::function<std::unique_ptr<engine::audio::AudioDevice>(std::string& error)>;

    // Gives the world's audio system its device; false with `error` when the WAV file cannot
    // be made.
    bool Start(engine::World& world, const Options& options, bool windowed, const OpenSpeakers& openSpeakers,
               std::string& error);
    // Closes the WAV file; false with `error` if writing failed.
    bool Finish(std::string& error);
    // The cues played, for the report: {"frame", "sample", "cue", "pitch", "volume"}; empty
    // unless the sound is being written to a file.
    nlohmann::json Sounds() const;
    bool Recording() const { return recording_ != nullptr; }

private:
    engine::audio::RecordingDevice* recording_ = nullptr;  // owned by the audio system
    engine::audio::WavWriter wav_;
};

}  // namespace app
