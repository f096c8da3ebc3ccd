// AudioSystem: the sound of one world. It keeps the named cues (a sound made at start-up and
// its volume), the mixer and the device the mix goes to, and once per frame, in the drawing
// phase, hands the device the frame's sound.
//
// What stops sound, from the top:
//   - the player's switch (SetEnabled): off stops every sound and the music at once and
//     refuses new ones; on again, the music comes back from its start;
//   - holds (SetHold): a paused application, a full-screen ad, a hidden page. While any is on
//     the mix is silence and new cues are refused; released, the music and the sounds still
//     ringing go on from where they were;
//   - the mute of --mute (SetMuted): everything plays, at level 0.
// Suspend and Resume are the platform's: a browser page hidden or shown, and the first touch
// or click that lets a browser play sound at all.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Sound.h"
#include "engine/core/World.h"

namespace engine::audio {

struct Cue {
    std::string name;
    Sound sound;
    float volume = 1;  // its level in the mix, before the caller's volume
};

class AudioSystem final : public FrameSystem {
public:
    static constexpr SystemRank kRank = SystemRank::Audio;
    enum class Hold : uint8_t { Paused = 1, Ad = 2, Page = 4 };

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The audio system of `world`, made on first use (with a null device) and owned by it.
    static AudioSystem& Of(World& world);
    static AudioSystem& Current();

    // Adds or replaces a cue. Replacing one that plays stops every voice first.
    void AddCue(std::string name, Sound sound, float volume);
    const Cue* FindCue(std::string_view name) const;
    size_t CueCount() const { return cues_.size(); }

    // Starts a cue at `pitch` (1: as made) and `volume` (times the cue's own). False, and
    // nothing reaches the device, while sound is off or held or when no cue has that name.
    bool Play(std::string_view cue, float pitch = 1, float volume = 1);

    // Loops the cue as the music (from its start; again if it already plays). While sound is
    // off it is remembered and starts when sound comes back on.
    void PlayMusic(std::string_view cue);
    // Stops the music and forgets it.
    void StopMusic();
    bool MusicPlaying() const { return mixer_.MusicPlaying(); }
    // The music dips to `level` for `seconds` (under a fanfare).
    void DuckMusic(float level, float seconds);

    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    void SetHold(Hold reason, bool on);
    bool Held() const { return holds_ != 0; }
    bool HeldFor(Hold reason) const { return (holds_ & static_cast<uint8_t>(reason)) != 0; }
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    // For the platform: the page went hidden (or sound is not yet unlocked) / is back.
    void Suspend();
    void Resume();

    // Replaces the device (the default is a null device).
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *device_; }
    Mixer& GetMixer() { return mixer_; }

    // Phase 7: the device takes this frame's sound.
    void Draw() override;

private:
    void Send(AudioEvent event);

    World& world_;
    std::map<std::string, Cue, std::less<>> cues_;
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::string music_;  // the music asked for; empty: none
    bool enabled_ = true;
    bool muted_ = false;
    uint8_t holds_ = 0;
};

}  // namespace engine::audio
