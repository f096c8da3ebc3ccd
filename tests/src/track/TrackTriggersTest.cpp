// The track's triggers forward the right contacts to the game controller.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameC.h"
#include "player/InputSystem.h"
#include "player/PlayerMovementController.h"
#include "save/SaveLoadSystem.h"
#include "track/TrackTriggers.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

namespace {

using engine::GameObject;

// Calls the contact handlers of the track's triggers directly and checks how the game controller
// and the character respond. The fixture builds a scene with a controller, a player and a
// bystander that shares the player's layer but not its tag. Results show in the controller's
// flags, the character's rotation, the number of dances counted here and the level ends collected
// from OnLevelEnd. Level ends arrive with a delay, so those tests have to simulate time before
// they look.
struct DancingMovement : PlayerMovementController {
    int dances = 0;
    void PlayDanceAnimation() override { ++dances; }
};

class TrackTriggers : public ::testing::Test {
protected:
    void SetUp() override {
        w.BuildScene([&] {
            w.Create("Save")->AddComponent<SaveLoadSystem>();
            game = w.Create("Game")->AddComponent<GameC>();
            auto* canvas = w.Create("Canvas");
            canvas->AddComponent<InputSystem>();
            canvas->AddComponent<MenuUI>()->winUI = w.Create("Win")->AddComponent<WinUI>();
        });
        // Runs the start-up of the scene objects before InitPlayer hands the character to the
        // controller.
        w.Step(2);
        GameObject* root = w.Create("Player");
        root->SetTag("Player");
        // Layer 8 is the bit that the corner test puts into its mask.
        root->SetLayer(8);
        player = root->AddComponent<engine::CapsuleCollider>();
        movement = root->AddComponent<DancingMovement>();
        game->InitPlayer(root->GetTransform());
        bystander = w.Create("Ring")->AddComponent<engine::SphereCollider>();
        bystander->GetGameObject()->SetTag("Ring");
        // On the player's layer but tagged "Ring", so a trigger that tells the player by layer
        // alone would wrongly accept it.
        bystander->GetGameObject()->SetLayer(8);
        game->OnLevelEnd.Add([this](bool win) { ends.push_back(win); });
    }

    // The object gets no collider: tests call the handlers themselves, and physics plays no part.
    template <class T>
    T* Trigger() {
        return w.Create("Trigger")->AddComponent<T>();
    }

    TestWorld w;
    GameC* game = nullptr;
    engine::Collider* player = nullptr;
    engine::Collider* bystander = nullptr;
    DancingMovement* movement = nullptr;
    std::vector<bool> ends;
};

TEST_F(TrackTriggers, ACornerTurnsTheRunOnceAndOnlyForItsLayers) {
    auto* corner = Trigger<RotationTrigger>();
    // A bit mask with one bit per layer: 1 << 8 accepts layer 8, while the other object's layer 3
    // has a bit outside it.
    corner->WhoCanInteract = 1 << 8;
    corner->MaxClamp = w.Create("Max")->GetTransform();
    corner->MinClamp = w.Create("Min")->GetTransform();

    auto* other = w.Create("Other")->AddComponent<engine::BoxCollider>();
    other->GetGameObject()->SetTag("Player");  // the tag does not matter to a corner, the layer does
    other->GetGameObject()->SetLayer(3);
    corner->OnTriggerEnter(other);
    EXPECT_FALSE(game->IsHorrizontalMove());

    corner->OnTriggerEnter(player);
    EXPECT_TRUE(game->IsHorrizontalMove());
    EXPECT_FALSE(corner->isTurnedOn);
    // The corner switched itself off at the first crossing, so this call must leave the direction
    // as it is.
    corner->OnTriggerEnter(player);
    EXPECT_TRUE(game->IsHorrizontalMove()) << "a corner crossed twice turns once";
}

TEST_F(TrackTriggers, TheFallVolumeLosesTheLevelTwoSecondsLaterForThePlayerOnly) {
    auto* fall = Trigger<FallDown>();
    fall->OnTriggerEnter(bystander);
    // The flag is still set after the bystander; the player's fall clears it at once, long before
    // the level is lost.
    EXPECT_TRUE(game->IsCameraAnimated);
    fall->OnTriggerEnter(player);
    EXPECT_FALSE(game->IsCameraAnimated);
    // Runs 0.1 s past the two-second delay. The single false in the list also shows that the loss
    // is reported once and that the bystander caused none.
    w.Simulate(2.1);
    EXPECT_EQ(ends, std::vector<bool>{false});
}

// Covers two routes to a win: a volume entered as a trigger with its dance turned off, and the
// stop wall hit as a solid body.
TEST_F(TrackTriggers, WinVolumesAndTheStopWallWinWithOrWithoutADance) {
    auto* quiet = Trigger<WinLevel>();
    quiet->IsDance = false;
    quiet->OnTriggerEnter(player);
    EXPECT_EQ(movement->dances, 0);
    w.Simulate(2.1);
    EXPECT_EQ(ends, std::vector<bool>{true});

    // Built by hand with the object and the collider filled in; the body stays unset.
    engine::Collision hit;
    hit.gameObject = player->GetGameObject();
    hit.collider = player;
    Trigger<StopWallTrigger>()->OnCollisionEnter(hit);
    // The quiet win left the count at 0, so this one dance belongs to the stop wall.
    EXPECT_EQ(movement->dances, 1);
}

TEST_F(TrackTriggers, TheFinishTurnsTheCharacterToItsCentreThenStraight) {
    auto* entry = Trigger<EnterWinGameTrigger>();
    GameObject* centre = w.Create("Centre");
    // Seen from the player at the origin, (5, 0, 5) lies halfway between +z and +x, a yaw of 45
    // degrees.
    centre->GetTransform()->SetPosition({5, 0, 5});
    entry->PlayerCenterPosition = centre->GetTransform();
    entry->OnTriggerEnter(player);
    EXPECT_NEAR(player->GetTransform()->EulerAngles().y, 45, 1e-3);
    // Reaching the centre sets the yaw back to 0, whatever the entry turned it to.
    Trigger<EnterCenterTrigger>()->OnTriggerEnter(player);
    EXPECT_NEAR(player->GetTransform()->EulerAngles().y, 0, 1e-3);
}

}  // namespace
