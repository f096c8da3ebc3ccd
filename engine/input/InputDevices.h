// InputDevices: the screen, the pointer and the gyroscope of one world, as the platform (the
// desktop window, the browser, a headless or scripted run) reports them. Game code reads them
// through the static front ends Input and Screen; the UI event system (the next system in the
// input step) takes the pointer samples each frame and turns them into pointer notifications.
//
// Screen pixels have their origin at the bottom-left corner of the screen, x to the right and
// y up (the platforms flip their top-left window coordinates when they feed the pointer).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

// One report of the pointer: where it is (screen pixels) and whether it is pressed.
struct PointerSample {
    Vec2 position{0};
    bool pressed = false;
    friend bool operator==(const PointerSample&, const PointerSample&) = default;
};

class InputDevices final : public FrameSystem {
public:
    static constexpr SystemRank kRank = SystemRank::InputDevices;
    // Reference screen of the game's layouts: a portrait phone.
    static constexpr int kReferenceWidth = 720;
    static constexpr int kReferenceHeight = 1280;
    // Pointer reports kept between two frames; more are merged (the latest state is kept).
    static constexpr size_t kMaxPendingSamples = 64;

    explicit InputDevices(World& world);
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    // The devices of `world`, made on first use and owned by the world.
    static InputDevices& Of(World& world);

    // --- Screen -------------------------------------------------------------------------
    // Size in pixels; 720 x 1280 until the platform says otherwise. A size that is not
    // positive (a minimised window) is ignored: false, and the previous size stays.
    bool SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // --- Pointer ------------------------------------------------------------------------
    // The platform's report. Presses and releases are all kept with their positions (a press
    // and release between two frames is still a tap); the moves after each merge into one, so
    // a frame holds at most one movement per press or release.
    // A position that is not finite is ignored (false).
    bool SetPointer(Vec2 position, bool pressed);
    // What readers see: the latest report, except while the event system delivers a sample,
    // when it is that sample (so a handler reads the position its notification is about).
    PointerSample Pointer() const { return delivering_ ? delivered_ : latest_; }
    // The samples since the previous call, oldest first (swapped into `out`).
    void TakePointerSamples(std::vector<PointerSample>& out);
    // The event system brackets each sample it delivers.
    void BeginDelivery(PointerSample sample);
    void EndDelivery() { delivering_ = false; }

    // --- Gyroscope ----------------------------------------------------------------------
    // Rotation rate about the device's x, y and z axes in radians per second, zero where the
    // device has none. Reads zero while the gyroscope is switched off (the default).
    void SetGyroRate(Vec3 radiansPerSecond);
    Vec3 GyroRate() const { return gyroEnabled_ ? gyroRate_ : Vec3(0); }
    void SetGyroEnabled(bool enabled) { gyroEnabled_ = enabled; }
    bool GyroEnabled() const { return gyroEnabled_; }

private:
    int screenWidth_ = kReferenceWidth;
    int screenHeight_ = kReferenceHeight;
    PointerSample latest_;
    PointerSample delivered_;
    bool delivering_ = false;
    std::vector<PointerSample> pending_;
    bool lastIsMove_ = false;  // the last pending sample only moved the pointer
    Vec3 gyroRate_{0};
    bool gyroEnabled_ = false;
};

}  // namespace engine
