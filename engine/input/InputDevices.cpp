#include "engine/input/InputDevices.h"

#include <cmath>

namespace engine {

InputDevices::InputDevices(World& /*world*/) {}

InputDevices& InputDevices::Of(World& world) {
    return world.System<InputDevices>();
}

bool InputDevices::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    screenWidth_ = width;
    screenHeight_ = height;
    return true;
}

bool InputDevices::SetPointer(Vec2 position, bool pressed) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return false;
    const PointerSample sample{position, pressed};
    const bool move = pressed == latest_.pressed;
    latest_ = sample;
    // A press or release keeps its own position; the moves after it merge into one. When the
    // list is full the last report is replaced whatever it was, so the final state is always
    // right even for a flood of presses.
    if ((move && lastIsMove_ && !pending_.empty()) || pending_.size() >= kMaxPendingSamples) {
        pending_.back() = sample;
    } else {
        pending_.push_back(sample);
    }
    lastIsMove_ = move;
    return true;
}

void InputDevices::TakePointerSamples(std::vector<PointerSample>& out) {
    out.clear();
    out.swap(pending_);
}

void InputDevices::BeginDelivery(PointerSample sample) {
    delivered_ = sample;
    delivering_ = true;
}

void InputDevices::SetGyroRate(Vec3 radiansPerSecond) {
    const bool finite = std::isfinite(radiansPerSecond.x) && std::isfinite(radiansPerSecond.y) &&
                        std::isfinite(radiansPerSecond.z);
    gyroRate_ = finite ? radiansPerSecond : Vec3(0);
}

}  // namespace engine
