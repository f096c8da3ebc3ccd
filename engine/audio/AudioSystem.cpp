/*
 * Plays cues by name through a mixer and reports what happened to the output device. A request
 * finds its cue in the map and passes the mixer a reference to the sound kept there; Send then
 * stamps an event with the frame, its time and the mix position. Draw later has the device pull
 * the frame's samples. The switch, the holds and the remembered music name decide what may start.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullDevice.h"

namespace engine::audio {
namespace {

// The sound of the first frame, before any frame time is known.
constexpr double kFirstFrameSeconds = 1.0 / 60.0;

AudioEvent MakeEvent(AudioEvent::Kind kind, float volume = 1, float pitch = 1) {
    AudioEvent e;
    e.kind = kind;
    e.volume = volume;
    e.pitch = pitch;
    return e;
}

}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world), device_(std::make_unique<NullDevice>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(World& world) {
    return world.System<AudioSystem>();
}

AudioSystem& AudioSystem::Current() {
    return Of(World::Current());
}

void AudioSystem::AddCue(std::string name, Sound sound, float volume) {
    auto found = cues_.find(name);
    if (found != cues_.end()) {
        // Voices point into the old sound.
        mixer_.StopAll(true);
        found->second.sound = std::move(sound);
        found->second.volume = volume;
        return;
    }
    std::string key = name;
    cues_.emplace(std::move(key), Cue{std::move(name), std::move(sound), volume});
}

const Cue* AudioSystem::FindCue(std::string_view name) const {
    auto found = cues_.find(name);
    return found == cues_.end() ? nullptr : &found->second;
}

void AudioSystem::Send(AudioEvent event) {
    const TimeState& t = world_.GetTime();
    event.frame = t.frameCount;
    event.time = t.unscaledTime;
    // The count of samples already mixed is also the index of the next one, the first that can
    // carry this change.
    event.sample = mixer_.SamplesMixed();
    device_->Hear(event);
}

bool AudioSystem::Play(std::string_view name, float pitch, float volume) {
    if (!enabled_ || holds_ != 0) return false;
    const Cue* cue = FindCue(name);
    if (!cue) return false;
    const float level = cue->volume * volume;
    mixer_.Play(cue->sound, level, pitch);
    AudioEvent e;
    e.kind = AudioEvent::Kind::Play;
    e.cue = cue->name;
    e.pitch = pitch;
    e.volume = level;
    Send(std::move(e));
    return true;
}

void AudioSystem::PlayMusic(std::string_view name) {
    // Stored before the checks, so music asked for while sound is off starts when SetEnabled turns
    // it on.
    music_ = std::string(name);
    if (!enabled_) return;
    const Cue* cue = FindCue(name);
    if (!cue) return;
    mixer_.PlayMusic(cue->sound, cue->volume);
    AudioEvent e;
    e.kind = AudioEvent::Kind::MusicStart;
    e.cue = cue->name;
    e.volume = cue->volume;
    Send(std::move(e));
}

void AudioSystem::StopMusic() {
    music_.clear();
    if (!mixer_.MusicPlaying()) return;
    mixer_.StopMusic();
    Send(MakeEvent(AudioEvent::Kind::MusicStop));
}

void AudioSystem::DuckMusic(float level, float seconds) {
    if (!mixer_.MusicPlaying()) return;
    mixer_.DuckMusic(level, seconds);
    Send(MakeEvent(AudioEvent::Kind::Duck, level, seconds));
}

void AudioSystem::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) {
        // Read before StopAll ends the music; music_ itself is kept, so switching on can start it
        // again.
        const bool music = mixer_.MusicPlaying();
        mixer_.StopAll(true);
        device_->Flush();
        if (music) Send(MakeEvent(AudioEvent::Kind::MusicStop));
        Send(MakeEvent(AudioEvent::Kind::Disable));
        return;
    }
    Send(MakeEvent(AudioEvent::Kind::Enable));
    // PlayMusic assigns music_ and then reads its argument again, so it needs a copy, not a view
    // into music_.
    if (!music_.empty()) PlayMusic(std::string(music_));
}

void AudioSystem::SetHold(Hold reason, bool on) {
    const uint8_t before = holds_;
    const auto bit = static_cast<uint8_t>(reason);
    // Each reason has its own bit: Paused and Ad together give 3, and clearing Ad leaves 1, so the
    // mix stays held and no Release is sent.
    holds_ = on ? (holds_ | bit) : (holds_ & ~bit);
    mixer_.SetHeld(holds_ != 0);
    if (before == 0 && holds_ != 0) device_->Flush();
    if ((before != 0) != (holds_ != 0))
        Send(MakeEvent(holds_ ? AudioEvent::Kind::Hold : AudioEvent::Kind::Release));
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    mixer_.SetMasterGain(muted ? 0.0f : 1.0f);
}

void AudioSystem::Suspend() {
    SetHold(Hold::Page, true);
    device_->Suspend();
}

void AudioSystem::Resume() {
    SetHold(Hold::Page, false);
    device_->Resume();
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Null becomes a null device, since device_ is dereferenced without a check.
    device_ = device ? std::move(device) : std::make_unique<NullDevice>();
}

void AudioSystem::Draw() {
    const TimeState& t = world_.GetTime();
    const double frame = t.unscaledDeltaTime > 0 ? t.unscaledDeltaTime : kFirstFrameSeconds;
    // The clock gives the frame's start, so its length is added: a 0.02 s frame starting at 2 s
    // asks for sound up to 2.02 s.
    device_->Pump(mixer_, t.unscaledTime + frame);
}

}  // namespace engine::audio
