// The game controller against small doubles of the character, collector, camera and screens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "collect/GoddiesPickupBehaviour.h"
#include "collect/ICollector.h"
#include "game/GameC.h"
#include "player/CameraController.h"
#include "player/CameraLookAtScript.h"
#include "player/InputSystem.h"
#include "player/PlayerMovementController.h"
#include "save/SLS.h"
#include "save/SaveLoadSystem.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

using engine::sdk::Haptics;

namespace {

// Records what the controller asks of the character.
struct FakeMovement : PlayerMovementController {
    // Calls are kept in order of arrival, so a test can check the sequence as well as the fact.
    // The overrides don't call the base class, so its versions of these methods don't run.
    std::vector<std::string> calls;
    engine::Vec3 minClamp{0}, maxClamp{0};
    void ChangeWalkingState(bool state) override { calls.push_back(state ? "walk" : "stop"); }
    void EnableControll() override { calls.push_back("control"); }
    void TurnOfPlayerControll() override { calls.push_back("control off"); }
    void RotatePlayerTo90Degree(bool right) override { calls.push_back(right ? "turn right" : "turn left"); }
    // The lane limits are kept as values and not added to calls, so a corner test can compare them
    // exactly while "turn right" remains the last call.
    void SetClampValue(engine::Vec3 min, engine::Vec3 max) override {
        minClamp = min;
        maxClamp = max;
    }
    void PlayDanceAnimation() override { calls.push_back("dance"); }
    void ChangeRagdollActivity(bool on) override { calls.push_back(on ? "ragdoll" : "animated"); }
};

// Holds the arguments as the controller sent them: ring counts to draw, after ringPointToShowRing
// has been applied, and the rings shown flying off.
struct FakeCollector : ICollector {
    std::vector<int> necks;   // every MakeNeckWithRings
    std::vector<int> bursts;  // every SpawnDamageEffect
    void MakeNeckWithRings(int rings) override { necks.push_back(rings); }
    void SpawnDamageEffect(int rings) override { bursts.push_back(rings); }
    void SetLookAt(CameraLookAtScript* lookAt) { cameraLookAt = lookAt; }
};

struct FakeCamera : CameraController {
    // Follow positions are kept apart from calls, since they arrive as frames pass and would bury
    // the one-off camera moves that tests look for.
    std::vector<engine::Vec3> follows;
    std::vector<std::string> calls;
    void UpdatePosition(engine::Vec3 p) override { follows.push_back(p); }
    void RotateCameraTo90Degree(bool right) override { calls.push_back(right ? "turn right" : "turn left"); }
    void PlayWinWalkAnimation() override { calls.push_back("win walk"); }
    void PlayEndAnimation() override { calls.push_back("end"); }
};

struct FakeMenu : MenuUI {
    int tutorialHidden = 0;
    void HideTutorial() override { ++tutorialHidden; }
};

// Subscribes in its Start, as the game's other controllers do.
struct LateSubscriber : engine::Behaviour {
    // One list for all three events, so that back() is the latest of any kind and the order
    // between them can be checked.
    std::vector<std::string> seen;
    void Start() override {
        // The frame number is recorded so that a test can tell in which frame the start-up came,
        // not just that it came.
        GameC::Instance()->OnInitComplite.Add(
            [this] { seen.push_back("init " + std::to_string(engine::Time::FrameCount())); });
        // The ring count is read inside the handler, so it shows the controller's state at the
        // moment of the event, before anything that follows it.
        GameC::Instance()->OnLevelStart.Add([this](int level) {
            seen.push_back("start " + std::to_string(level) + " rings " +
                           std::to_string(GameC::Instance()->RingCount()));
        });
        GameC::Instance()->OnLevelEnd.Add([this](bool win) { seen.push_back(win ? "win" : "lose"); });
    }
};

class GameCTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }

    // The main scene's controllers, built as a scene load builds them.
    void Boot(const std::string& prefs = "{}") {
        // The prefs go in before the scene is built, so the save system finds them when it comes
        // up.
        w.SetPrefsJson(prefs);
        w.BuildScene([&] {
            w.Create("Save")->AddComponent<SaveLoadSystem>();
            game = w.Create("Game")->AddComponent<GameC>();
            camera = w.Create("Camera")->AddComponent<FakeCamera>();
            auto* canvas = w.Create("Canvas");
            input = canvas->AddComponent<InputSystem>();
            menu = canvas->AddComponent<FakeMenu>();
            // Wired by hand because the tests press Continue through menu->WinUI().
            menu->winUI = w.Create("Win", canvas->GetTransform())->AddComponent<WinUI>();
            // Created after the controller, so a start-up announced from the controller's own
            // Start could come before this listener has subscribed.
            subscriber = w.Create("Listener")->AddComponent<LateSubscriber>();
        });
    }

    // A character as the environment would spawn it, handed over to the controller.
    FakeMovement* Spawn() {
        // Each call points the fixture's collector and lookAt at the newest character. Pointers
        // from an earlier Spawn() belong to a character that InitPlayer replaces, and must not be
        // used after the next step.
        auto* root = w.Create("Player");
        root->SetTag("Player");
        auto* movement = root->AddComponent<FakeMovement>();
        collector = root->AddComponent<FakeCollector>();
        lookAt = w.Create("LookAt", root->GetTransform())->AddComponent<CameraLookAtScript>();
        collector->SetLookAt(lookAt);
        movement->collector = collector;
        // Handed over last, once the collector and the look-at point are in place for the
        // controller to use.
        game->InitPlayer(root->GetTransform());
        return movement;
    }

    // Raises the event directly, so no touch input or frame step is needed and the effect can be
    // checked at once.
    void Swipe() { input->OnSwipe.Raise(InputSystem::SwipeDirection::Up, 3.0f); }

    // Started, a character spawned and running.
    FakeMovement* Running() {
        // Two steps: the Start hooks run in frame 0 and the controller's start-up in frame 1. The
        // character has to come before the swipe, because a swipe without one starts nothing.
        w.Step(2);
        FakeMovement* player = Spawn();
        Swipe();
        return player;
    }

    engine::GameObject* Pickup(const char* tag) {
        auto* pickup = w.Create(tag);
        pickup->SetTag(tag);
        // Disabled is the state of a pickup not yet taken. The controller enables the component to
        // mark it as taken.
        pickup->AddComponent<GoddiesPickupBehaviour>()->SetEnabled(false);
        return pickup;
    }

    // The stored balance, which outlasts a level. Colected() is the count for the current level.
    int Coins() { return SLS::Data().Game.Coins.Value(); }

    TestWorld w;
    // These point into the world, which owns the objects, so the fixture doesn't delete them.
    GameC* game = nullptr;
    FakeCamera* camera = nullptr;
    InputSystem* input = nullptr;
    FakeMenu* menu = nullptr;
    LateSubscriber* subscriber = nullptr;
    FakeCollector* collector = nullptr;
    CameraLookAtScript* lookAt = nullptr;
};

TEST_F(GameCTest, StartsUpOneFrameAfterItsStartOnceEveryStartHasSubscribed) {
    w.Step();  // frame 0: every Start runs
    EXPECT_TRUE(subscriber->seen.empty());
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    // Ten more frames, to show that the start-up happens once and isn't repeated.
    w.Step(10);
    EXPECT_EQ(subscriber->seen, (std::vector<std::string>{"init 1", "start 0 rings 0"}));
}

TEST(GameCStartUp, TheFirstLevelIsTheStoredOne) {
    TestWorld w;
    // The prefs hold the save as a string under "Data", which is itself JSON, hence the escaped
    // inner quotes.
    w.SetPrefsJson(R"({"Data": "{\"Game\":{\"Level\":{\"Value\":7}}}"})");
    std::vector<int> starts;
    w.BuildScene([&] {
        w.Create("Save")->AddComponent<SaveLoadSystem>();
        auto* game = w.Create("Game")->AddComponent<GameC>();
        auto* canvas = w.Create("Canvas");
        canvas->AddComponent<InputSystem>();
        canvas->AddComponent<MenuUI>()->winUI = w.Create("Win")->AddComponent<WinUI>();
        // Subscribed while the scene is being built, before any frame runs, so the first level
        // start can't be missed.
        game->OnLevelStart.Add([&](int level) { starts.push_back(level); });
    });
    w.Step(3);
    EXPECT_EQ(starts, std::vector<int>{7});
}

TEST_F(GameCTest, TheFirstSwipeStartsTheRunOnce) {
    w.Step(2);
    // Besides doing nothing, this early swipe must not use up the start: the swipe after Spawn()
    // still has to work.
    Swipe();  // no character yet: nothing to start
    FakeMovement* player = Spawn();
    // InitPlayer leaves the character disabled, and the first swipe enables it.
    EXPECT_FALSE(player->Enabled());
    Swipe();
    Swipe();
    EXPECT_EQ(player->calls, (std::vector<std::string>{"walk", "control"}));
    EXPECT_TRUE(player->Enabled());
    EXPECT_EQ(menu->tutorialHidden, 1);
}

TEST_F(GameCTest, ARestartBeforeTheFirstSwipeLeavesOneSubscription) {
    w.Step(2);
    Spawn();
    // The run was never started, so the controller is still waiting for a swipe. Subscribing again
    // on top of that would make one swipe give "walk" and "control" twice.
    game->RestartLevel();
    w.Step();
    FakeMovement* second = Spawn();
    EXPECT_EQ(input->OnSwipe.Count(), 1u);
    Swipe();
    EXPECT_EQ(second->calls, (std::vector<std::string>{"walk", "control"}));
}

TEST_F(GameCTest, ANewCharacterReplacesTheOldOne) {
    w.Step(2);
    FakeMovement* first = Spawn();
    // Taken before the second Spawn(), while the first character still exists.
    engine::Ref<engine::GameObject> old(first->GetGameObject());
    Spawn();
    // The old character is looked at after a step because destruction isn't immediate.
    w.Step();
    EXPECT_FALSE(old);
}

TEST_F(GameCTest, TheCameraFollowsTheLookAtPointWhileAnimated) {
    Running();
    lookAt->GetTransform()->SetPosition({1, 2, 3});
    w.Step();
    ASSERT_FALSE(camera->follows.empty());
    // The character walks on during the frame; the camera gets where the point is after it.
    const engine::Vec3 followed = camera->follows.back();
    EXPECT_EQ(followed, lookAt->GetTransform()->Position());
    EXPECT_NEAR(followed.x, 1, 1e-4);
    EXPECT_NEAR(followed.y, 2, 1e-4);
    game->PlayerFallDown();
    // Counted after the fall, so the step that follows must add no position at all.
    const size_t follows = camera->follows.size();
    w.Step();
    EXPECT_EQ(camera->follows.size(), follows);
}

TEST_F(GameCTest, RingsDrawTheNeckPerRingPoint) {
    Running();
    // Whole-number division by 2 turns the counts 1, 2, 3, 4 into necks of 0, 1, 1, 2. The neck is
    // redrawn on each pickup, even when its length stays the same.
    game->ringPointToShowRing = 2;
    // With a null pickup there is nothing to mark as taken, so each call counts. Other tests use
    // this as a quick way to add rings.
    for (int i = 0; i < 4; ++i) game->RingCollected(nullptr, false);
    EXPECT_EQ(collector->necks, (std::vector<int>{0, 1, 1, 2}));
}

TEST_F(GameCTest, ARingPickupCountsOnceADiamondEveryTime) {
    Running();
    engine::GameObject* ring = Pickup("Ring");
    game->RingCollected(ring, false);
    game->RingCollected(ring, false);
    EXPECT_EQ(game->RingCount(), 1);
    EXPECT_TRUE(ring->GetComponent<GoddiesPickupBehaviour>()->Enabled());

    engine::GameObject* diamond = Pickup("Diamond");
    game->DiamondCollected(diamond);
    game->DiamondCollected(diamond);
    EXPECT_EQ(game->Colected(), 2);
    // Diamonds go into the stored balance as they are collected, not at the end of the level.
    EXPECT_EQ(Coins(), 2);
    // One tap for the ring and one for each of the two diamonds. The repeated ring gives none.
    EXPECT_EQ(Haptics::TapCount(), 3);
}

TEST_F(GameCTest, HitsKnockRingsOff) {
    struct Case {
        int rings;
        ObsticleType type;
        int damage;
        int left;
        std::vector<int> bursts;
    };
    // The loss is the smaller of damage and rings held: 5 rings with damage 2 leave 3, while 3
    // rings with damage 5 leave 0 and burst 3. The last row uses a kind outside those named, which
    // must take nothing.
    const Case cases[] = {
        {5, ObsticleType::Ground, 2, 3, {2}},
        {3, ObsticleType::Lava, 5, 0, {3}},  // the burst shows the rings actually lost
        {3, ObsticleType::Wall, 0, 3, {}},   // nothing to lose
        {4, ObsticleType::Gate, 6, 0, {4}},  // a gate takes at most what there is
        {0, ObsticleType::Gate, 6, 0, {}},   // and never ends the level
        {2, static_cast<ObsticleType>(9), 1, 2, {}},
    };
    w.Step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rings << " rings, kind " << static_cast<int>(c.type) << ", damage " << c.damage);
        // The cases share one controller, so a restart clears the previous case's rings, and a new
        // character takes the swipe.
        game->RestartLevel();
        w.Step();
        FakeMovement* player = Spawn();
        Swipe();
        for (int i = 0; i < c.rings; ++i) game->RingCollected(nullptr, false);
        collector->bursts.clear();
        game->HitObsticle(c.type, c.damage);
        EXPECT_EQ(game->RingCount(), c.left);
        EXPECT_EQ(collector->bursts, c.bursts);
        // Losing the last ring doesn't end the run. That takes a hit on a neck that was already
        // bare.
        EXPECT_TRUE(player->Enabled()) << "the run goes on";
    }
}

TEST_F(GameCTest, AHitWhileBareEndsTheLevelAtOnce) {
    FakeMovement* player = Running();
    for (int i = 0; i < 3; ++i) game->RingCollected(nullptr, false);
    // What counts is the number of rings before the hit. Here it is 3, so damage 5 strips the neck
    // but doesn't end the level.
    game->HitObsticle(ObsticleType::Ground, 5);  // bare now, still running
    game->HitObsticle(ObsticleType::Gate, 2);    // a gate finds nothing to take
    game->LimitRings(1);                         // nor does a wall limit
    EXPECT_TRUE(subscriber->seen.back().starts_with("start"));
    game->HitObsticle(ObsticleType::Ground, 1);
    // Checked without a step in between: this loss comes at once, unlike a fall or a win, which
    // wait two seconds.
    EXPECT_EQ(subscriber->seen.back(), "lose");
    EXPECT_EQ(player->calls.back(), "ragdoll");
    EXPECT_FALSE(player->Enabled());
    EXPECT_TRUE(camera->calls.empty()) << "no camera end move";
}

TEST_F(GameCTest, AWallLimitCutsTheNeckDown) {
    Running();
    for (int i = 0; i < 8; ++i) game->RingCollected(nullptr, false);
    game->LimitRings(3);
    EXPECT_EQ(game->RingCount(), 3);
    // 8 rings cut to 3 burst the 5 that were lost. The limit of 5 that follows is above the 3 left
    // and must not add rings.
    EXPECT_EQ(collector->bursts, std::vector<int>{5});
    game->LimitRings(5);
    EXPECT_EQ(game->RingCount(), 3);
}

TEST_F(GameCTest, TheMultiplierIsTheHighestZoneAndOnlyARiseTaps) {
    Running();
    game->MultiplicatorHit(3);
    // A lower zone after a higher one changes nothing and gives no tap, so the tap count is still
    // 1.
    game->MultiplicatorHit(2);
    EXPECT_EQ(game->Multiplicator(), 3);
    EXPECT_EQ(Haptics::TapCount(), 1);
    game->MultiplicatorHit(5);
    EXPECT_EQ(game->Multiplicator(), 5);
    EXPECT_EQ(Haptics::TapCount(), 2);
}

TEST_F(GameCTest, DiamondsAreRebookedMultipliedOnContinue) {
    SLS::Data().Game.Coins.SetValue(10);
    Running();
    std::vector<int> balances;
    // Added after the balance is set to 10, so the list starts with the first diamond.
    SLS::Data().Game.Coins.OnValueChanged.Add([&](int coins) { balances.push_back(coins); });
    for (int i = 0; i < 4; ++i) game->DiamondCollected(Pickup("Diamond"));
    EXPECT_EQ(Coins(), 14);
    game->MultiplicatorHit(3);
    EXPECT_EQ(game->Colected(), 4);
    EXPECT_EQ(game->Multiplicator(), 3);
    EXPECT_EQ(game->TotalDiamondsPerLevel(), 12);
    menu->WinUI()->OnContinueButtonPreased.Raise();
    // Four diamonds take the balance from 10 to 14. Continue first takes those 4 back, giving 10,
    // and then adds 4 x 3 = 12, giving 22, so listeners see both steps.
    EXPECT_EQ(balances, (std::vector<int>{11, 12, 13, 14, 10, 22}));
    EXPECT_EQ(game->Multiplicator(), 1);
    menu->WinUI()->OnContinueButtonPreased.Raise();  // both counters reset: nothing changes
    EXPECT_EQ(Coins(), 22);
}

TEST_F(GameCTest, ARestartTakesTheLevelsDiamondsBack) {
    SLS::Data().Game.Coins.SetValue(10);
    Running();
    for (int i = 0; i < 4; ++i) game->DiamondCollected(Pickup("Diamond"));
    game->MultiplicatorHit(3);
    game->isHorrizontalMove = true;
    game->RestartLevel();
    // The 4 coins added during the level are taken back, 14 - 4 = 10. The multiplier of 3 plays no
    // part, as it is applied on Continue.
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(game->Multiplicator(), 1);
    EXPECT_EQ(game->Colected(), 0);
    // A restart clears the turn flag, whereas NextLevel() leaves it set.
    EXPECT_FALSE(game->IsHorrizontalMove());
    EXPECT_EQ(subscriber->seen.back(), "start 0 rings 0");
}

TEST_F(GameCTest, TheLevelStartSeesTheOldRingCountAndResetsItAfter) {
    Running();
    for (int i = 0; i < 3; ++i) game->RingCollected(nullptr, false);
    game->RestartLevel();
    // The event is raised before the count is cleared, so a listener can still read the rings of
    // the level just left.
    EXPECT_EQ(subscriber->seen.back(), "start 0 rings 3");
    EXPECT_EQ(game->RingCount(), 0);
}

TEST_F(GameCTest, NextLevelRaisesTheStoredLevelAndKeepsTheTurnFlag) {
    Running();
    game->isHorrizontalMove = true;
    game->NextLevel();
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
    // The level is raised before the event, so listeners are given the new number.
    EXPECT_EQ(subscriber->seen.back(), "start 1 rings 0");
    EXPECT_TRUE(game->IsHorrizontalMove());
}

TEST_F(GameCTest, AWinEndsTheLevelTwoSecondsAfterTheFinish) {
    FakeMovement* player = Running();
    const double finish = w.Now();
    // A negative time stands for "not ended yet", as world time doesn't go below zero.
    double endedAt = -1;
    game->OnLevelEnd.Add([&](bool win) {
        EXPECT_TRUE(win);
        endedAt = w.Now();
    });
    game->HitWinGame(true);
    EXPECT_EQ(player->calls.back(), "dance");
    // The character is stopped at the finish itself, and just the end of the level waits.
    EXPECT_FALSE(player->Enabled());
    w.Simulate(1.9);
    EXPECT_LT(endedAt, 0);
    w.Simulate(0.2);
    // The end falls on a frame, so it may miss the two seconds by up to one frame of 1/60 s.
    EXPECT_NEAR(endedAt - finish, 2.0, 1.0 / 60);
}

TEST_F(GameCTest, AFallEndsTheLevelAsALossTwoSecondsLater) {
    FakeMovement* player = Running();
    game->PlayerFallDown();
    EXPECT_EQ(camera->calls, std::vector<std::string>{"end"});
    EXPECT_EQ(player->calls.back(), "ragdoll");
    // Cleared at once, which is what stops the camera following during the two seconds before the
    // loss.
    EXPECT_FALSE(game->IsCameraAnimated);
    w.Simulate(2.1);
    EXPECT_EQ(subscriber->seen.back(), "lose");
}

TEST_F(GameCTest, ARestartWithinTheTwoSecondsCancelsThePendingEnd) {
    Running();
    game->PlayerFallDown();
    w.Simulate(1.0);
    game->RestartLevel();
    // Runs to 4 s after the fall, well past the 2 s mark where the old end was due.
    w.Simulate(3.0);
    EXPECT_EQ(subscriber->seen.back(), "start 0 rings 0") << "the old level's end must not end the new level";
}

TEST_F(GameCTest, ACornerTurnsCharacterAndCameraAndSetsTheLane) {
    FakeMovement* player = Running();
    auto* maxMarker = w.Create("Max");
    auto* minMarker = w.Create("Min");
    maxMarker->GetTransform()->SetPosition({5, 0, 20});
    minMarker->GetTransform()->SetPosition({1, 0, 24});
    // The markers are passed max first, while SetClampValue takes min first. Max has the smaller z
    // here, 20 against 24, so the test also shows that the corners are handed on as they are, not
    // sorted by component.
    game->TurnPlayerAndCamera(true, maxMarker->GetTransform(), minMarker->GetTransform());
    EXPECT_EQ(player->calls.back(), "turn right");
    EXPECT_EQ(player->minClamp, engine::Vec3(1, 0, 24));
    EXPECT_EQ(player->maxClamp, engine::Vec3(5, 0, 20));
    EXPECT_TRUE(game->IsHorrizontalMove());
    EXPECT_EQ(camera->calls.back(), "turn right");
}

TEST_F(GameCTest, TheFinishApproachChangesOnlyTheHeading) {
    FakeMovement* player = Running();
    engine::Transform* body = player->GetTransform();
    // A tilt in x and z, to show that turning toward the centre leaves both alone.
    body->SetEulerAngles({10, 0, 5});
    auto* centre = w.Create("Centre");
    centre->GetTransform()->SetPosition({10, 3, 10});  // ahead and to the right
    game->RunCameraWinAnimation();
    game->PlayeMoveToCenterPosition(centre->GetTransform());
    const engine::Vec3 euler = body->EulerAngles();
    EXPECT_NEAR(euler.x, 10, 1e-3);
    // From the origin the centre is 10 to the right and 10 ahead, so the heading is atan(10 / 10)
    // = 45 degrees. Its height of 3 must not tilt the character.
    EXPECT_NEAR(euler.y, 45, 1e-3);
    EXPECT_NEAR(euler.z, 5, 1e-3);
    EXPECT_EQ(player->calls.back(), "control off");
    EXPECT_EQ(camera->calls.back(), "win walk");
    game->MakePlayerLookInFront();
    // Looking in front clears all three angles, including the 10 and 5 that the approach kept.
    EXPECT_NEAR(glm::length(body->EulerAngles()), 0, 1e-3);
}

}  // namespace
