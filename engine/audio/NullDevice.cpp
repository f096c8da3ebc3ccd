#include "engine/audio/NullDevice.h"

#include "engine/audio/Mixer.h"

namespace engine::audio {

void NullDevice::Pump(Mixer& mixer, double untilSeconds) {
    const int64_t due = SamplesIn(untilSeconds) - mixer.SamplesMixed();
    if (due <= 0) return;
    if (!Listened()) {
        // Nobody listens: the mix only moves on, so sounds still end when they would.
        mixer.Advance(static_cast<int>(due));
        return;
    }
    scratch_.resize(static_cast<size_t>(due));
    mixer.Mix(scratch_.data(), static_cast<int>(due));
    Deliver(scratch_);
}

void NullDevice::Deliver(std::span<const float> samples) {
    if (sink_) sink_(samples);
}

}  // namespace engine::audio
