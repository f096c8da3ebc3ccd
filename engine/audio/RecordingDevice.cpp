/*
 * Logs the events and samples that reach the device and checks cue starts against the hold and off
 * state. Hear keeps that state in held_ and disabled_, so a start is judged by the events that
 * came before it. Deliver gathers samples separately, and only while keeping is on. Plays and Peak
 * read these logs without changing them.
 */
#include "engine/audio/RecordingDevice.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

void RecordingDevice::Deliver(std::span<const float> samples) {
    if (keep_) samples_.insert(samples_.end(), samples.begin(), samples.end());
    NullDevice::Deliver(samples);
}

void RecordingDevice::Hear(const AudioEvent& event) {
    using Kind = AudioEvent::Kind;
    switch (event.kind) {
        case Kind::Hold:
            held_ = true;
            break;
        case Kind::Release:
            held_ = false;
            break;
        case Kind::Disable:
            disabled_ = true;
            break;
        case Kind::Enable:
            disabled_ = false;
            break;
        case Kind::Play:
        case Kind::MusicStart:
            // The music may start while held (it waits, silent); nothing starts while off.
            if (disabled_ || (held_ && event.kind == Kind::Play)) {
                violations_.push_back("'" + event.cue + "' started at frame " + std::to_string(event.frame) +
                                      (held_ ? " while the sound was held" : " while sound was off"));
            }
            break;
        default:
            break;
    }
    // A start that broke the rule is logged here too, so Events() stays complete.
    events_.push_back(event);
}

std::vector<AudioEvent> RecordingDevice::Plays() const {
    std::vector<AudioEvent> plays;
    for (const AudioEvent& e : events_)
        if (e.kind == AudioEvent::Kind::Play) plays.push_back(e);
    return plays;
}

std::vector<AudioEvent> RecordingDevice::Plays(std::string_view cue) const {
    std::vector<AudioEvent> plays;
    for (const AudioEvent& e : events_)
        if (e.kind == AudioEvent::Kind::Play && e.cue == cue) plays.push_back(e);
    return plays;
}

// held_, disabled_ and keep_ survive: after a Hold and then Clear, a Play is still a violation.
void RecordingDevice::Clear() {
    events_.clear();
    samples_.clear();
    violations_.clear();
}

float RecordingDevice::Peak(size_t from) const {
    float peak = 0;
    // Compares magnitudes: -0.8 and 0.5 give 0.8. A `from` past the end gives 0.
    for (size_t i = from; i < samples_.size(); ++i) peak = std::max(peak, std::fabs(samples_[i]));
    return peak;
}

}  // namespace engine::audio
