// AudioDevice: where the mix goes. The audio system pumps its device once per frame; the
// device takes from the mixer what it needs and never waits. Back ends:
//   OpenAlDevice     the speakers, desktop and browser (engine/audio/openal)
//   NullDevice       nothing audible: headless runs, --mute; it can hand the mix to a sink
//   RecordingDevice  a null device that keeps what was played, when, at what pitch and level
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::audio {

class Mixer;

// What the audio system did, as a device hears of it.
struct AudioEvent {
    enum class Kind : uint8_t {
        Play,        // a cue started on a voice
        MusicStart,  // the music started (from its start)
        MusicStop,   // the music stopped
        Duck,        // the music dipped (volume: the level, pitch: the seconds)
        Hold,        // the sound fell silent for a pause, an ad or a hidden page
        Release,     // ... and came back
        Enable,      // the player's switch turned sound on
        Disable,     // ... and off: everything stopped
    };
    Kind kind = Kind::Play;
    std::string cue;     // Play and MusicStart: the cue's name
    float pitch = 1;     // Play: 1 as made, 2 an octave up
    float volume = 1;    // Play: the cue's volume times the caller's
    int frame = 0;       // the world's frame
    double time = 0;     // unscaled seconds at the start of that frame
    int64_t sample = 0;  // the sample of the mix where it takes effect
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view Name() const = 0;
    // Once per frame, after the frame's sounds were started: takes the mix the device needs.
    // `untilSeconds` is where the frame's sound ends on the unscaled clock, for devices that
    // keep time with the frames (the null and recording devices); a real device keeps its own.
    virtual void Pump(Mixer& mixer, double untilSeconds) = 0;
    // What the audio system did; a device may ignore it.
    virtual void Hear(const AudioEvent& /*event*/) {}
    // The platform stops output (a hidden page) and starts it again (the page is back, or the
    // first touch in a browser unlocked sound).
    virtual void Suspend() {}
    virtual void Resume() {}
    // Sound stopped at once (switched off, held): drop what is queued but not yet heard.
    virtual void Flush() {}
};

}  // namespace engine::audio
