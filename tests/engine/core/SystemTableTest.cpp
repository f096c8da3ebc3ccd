// The world's table of frame systems: in every step of the frame the engine's systems run in
// rank order, whichever was made first, then the systems added from outside; the world owns
// the ranked ones and tears them down in reverse rank order.
#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Recorder.h"
#include "TestWorld.h"
#include "engine/core/World.h"

namespace {

using engine::SystemRank;

constexpr const char* kNames[] = {"Physics",   "Sdk",   "InputDevices", "Ui",
                                  "Animation", "Tween", "Render",       "Audio"};
static_assert(std::size(kNames) == engine::kSystemRanks);

// Where the ranked recorders write (they are made by the world, from the world alone).
Trace* gTrace = nullptr;

// Stands at one rank and records every step it is called for, and its teardown.
template <SystemRank R>
class RankRecorder final : public engine::FrameSystem {
public:
    static constexpr SystemRank kRank = R;
    explicit RankRecorder(engine::World&) {}
    ~RankRecorder() override { Note("gone"); }
    void FixedStep(float) override { Note("FixedStep"); }
    void Input() override { Note("Input"); }
    void Animate() override { Note("Animate"); }
    void AfterLateUpdate() override { Note("AfterLateUpdate"); }
    void Draw() override { Note("Draw"); }

private:
    static void Note(const std::string& step) {
        gTrace->push_back(step + " " + kNames[static_cast<size_t>(R)]);
    }
};

// Makes the recorder of every rank, in the order given.
template <size_t... I>
void MakeAll(engine::World& world, const std::vector<size_t>& order, std::index_sequence<I...>) {
    using Maker = void (*)(engine::World&);
    const Maker makers[] = {
        [](engine::World& w) { w.System<RankRecorder<static_cast<SystemRank>(I)>>(); }...};
    for (size_t i : order) makers[i](world);
}

// One frame's trace: each step, every rank in order, then the outside system.
Trace ExpectedFrame() {
    Trace out;
    for (const char* step : {"FixedStep", "Input", "Animate", "AfterLateUpdate", "Draw"}) {
        for (const char* name : kNames) out.push_back(std::string(step) + " " + name);
        out.push_back(std::string(step) + " outside");
    }
    return out;
}

class OutsideRecorder final : public engine::FrameSystem {
public:
    explicit OutsideRecorder(Trace& trace) : trace_(trace) {}
    void FixedStep(float) override { trace_.push_back("FixedStep outside"); }
    void Input() override { trace_.push_back("Input outside"); }
    void Animate() override { trace_.push_back("Animate outside"); }
    void AfterLateUpdate() override { trace_.push_back("AfterLateUpdate outside"); }
    void Draw() override { trace_.push_back("Draw outside"); }

private:
    Trace& trace_;
};

TEST(SystemTable, EveryStepRunsTheSystemsInRankOrderWhicheverWasMadeFirst) {
    // Creation orders: rank order, its reverse, and shuffles.
    std::vector<std::vector<size_t>> orders;
    std::vector<size_t> order(engine::kSystemRanks);
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    orders.push_back(order);
    orders.emplace_back(order.rbegin(), order.rend());
    std::mt19937 shuffle(17);
    for (int i = 0; i < 10; ++i) {
        std::shuffle(order.begin(), order.end(), shuffle);
        orders.push_back(order);
    }
    Trace gone;
    for (const char* name : kNames) gone.insert(gone.begin(), std::string("gone ") + name);

    for (const std::vector<size_t>& made : orders) {
        std::string label;
        for (size_t i : made) label += std::string(kNames[i]) + " ";
        SCOPED_TRACE("made: " + label);
        Trace trace;
        gTrace = &trace;
        OutsideRecorder outside(trace);
        {
            TestWorld w(0.02f);  // one physics step per frame from frame 1 on
            // Added from outside before any ranked one is made: it still runs after them.
            w.World().AddSystem(&outside);
            MakeAll(w.World(), made, std::make_index_sequence<engine::kSystemRanks>{});
            w.Step(2);
            trace.clear();
            w.Step();
            EXPECT_EQ(trace, ExpectedFrame());
            w.World().RemoveSystem(&outside);
            trace.clear();
        }
        EXPECT_EQ(trace, gone) << "torn down from the highest rank";
    }
    gTrace = nullptr;
}

TEST(SystemTable, ASystemIsFoundByItsRankAndMadeOnce) {
    Trace trace;
    gTrace = &trace;
    {
        TestWorld w;
        engine::World& world = w.World();
        EXPECT_EQ(world.FindSystem<RankRecorder<SystemRank::Tween>>(), nullptr);
        EXPECT_EQ(world.SystemAt(SystemRank::Tween), nullptr);
        auto& tween = world.System<RankRecorder<SystemRank::Tween>>();
        EXPECT_EQ(&world.System<RankRecorder<SystemRank::Tween>>(), &tween);
        EXPECT_EQ(world.FindSystem<RankRecorder<SystemRank::Tween>>(), &tween);
        EXPECT_EQ(world.SystemAt(SystemRank::Tween), &tween);
        EXPECT_EQ(world.SystemAt(SystemRank::Render), nullptr) << "only what was asked for is made";
    }
    EXPECT_EQ(trace, (Trace{"gone Tween"}));
    gTrace = nullptr;
}

// Made during a step: a higher rank runs in that same step, a lower one from the next.
template <SystemRank R, SystemRank Makes>
class MakerDuringInput final : public engine::FrameSystem {
public:
    static constexpr SystemRank kRank = R;
    explicit MakerDuringInput(engine::World& world) : world_(world) {}
    void Input() override {
        gTrace->push_back("Input maker");
        world_.System<RankRecorder<Makes>>();
    }

private:
    engine::World& world_;
};

TEST(SystemTable, ASystemMadeDuringAStepRunsInItWhenItsRankComesLater) {
    Trace trace;
    gTrace = &trace;
    {
        TestWorld w;
        w.World().System<MakerDuringInput<SystemRank::Ui, SystemRank::Animation>>();
        w.World().System<MakerDuringInput<SystemRank::Sdk, SystemRank::Physics>>();
        w.Step();
        EXPECT_EQ(trace, (Trace{"Input maker", "Input maker", "Input Animation", "Animate Physics",
                                "Animate Animation", "AfterLateUpdate Physics", "AfterLateUpdate Animation",
                                "Draw Physics", "Draw Animation"}))
            << "no Input for Physics: its rank had passed when it was made";
        trace.clear();
    }
    gTrace = nullptr;
}

}  // namespace
