/*
 * Gives the world's audio system exactly one device, trying a WAV recording first, then the
 * speakers, then a silent null device. Start must come first, since Finish closes the file it
 * opened and Sounds reads the recorder it installed.
 */
#include "app/AudioOutput.h"

#include <cstdio>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullDevice.h"

namespace app {

bool AudioOutput::Start(engine::World& world, const Options& options, bool windowed,
                        const OpenSpeakers& openSpeakers, std::string& error) {
    engine::audio::AudioSystem& audio = engine::audio::AudioSystem::Of(world);
    audio.SetMuted(options.mute);
    if (!options.audioOutFile.empty()) {
        if (!wav_.Open(options.audioOutFile, error)) return false;
        auto device = std::make_unique<engine::audio::RecordingDevice>();
        // The sink captures this, so the object must stay in place while the device can still
        // deliver samples.
        device->SetSink([this](std::span<const float> samples) { wav_.Write(samples); });
        // Taken before the move below empties device; it stays usable only while the audio system
        // keeps that device.
        recording_ = device.get();
        audio.SetDevice(std::move(device));
        return true;
    }
    // An empty openSpeakers is skipped too, as calling it would throw.
    if (windowed && !options.mute && openSpeakers) {
        std::string why;
        if (auto speakers = openSpeakers(why)) {
            audio.SetDevice(std::move(speakers));
            return true;
        }
        std::fprintf(stderr, "ringrun: %s; playing without sound\n", why.c_str());
    }
    audio.SetDevice(std::make_unique<engine::audio::NullDevice>());
    return true;
}

bool AudioOutput::Finish(std::string& error) {
    return wav_.Close(error);
}

nlohmann::json AudioOutput::Sounds() const {
    nlohmann::json sounds = nlohmann::json::array();
    if (!recording_) return sounds;
    for (const engine::audio::AudioEvent& e : recording_->Plays()) {
        sounds.push_back({{"frame", e.frame},
                          {"sample", e.sample},
                          {"cue", e.cue},
                          {"pitch", e.pitch},
                          {"volume", e.volume}});
    }
    return sounds;
}

}  // namespace app
