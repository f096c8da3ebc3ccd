// A game controller with a character for the track-object tests: the character is a root
// tagged "Player" on the player's layer, with a capsule, a rigid body (no gravity unless a test
// turns it on), a movement controller that records dances and a collector that records what it
// is asked to draw.
#pragma once

#include <vector>

#include "TestWorld.h"
#include "collect/ICollector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameC.h"
#include "player/InputSystem.h"
#include "player/PlayerMovementController.h"
#include "save/SaveLoadSystem.h"
#include "ui/MenuUI.h"
#include "ui/WinUI.h"

namespace tracktest {

inline constexpr int kPlayerLayer = 8;

struct RecordingCollector : ICollector {
    std::vector<int> necks;   // every MakeNeckWithRings
    std::vector<int> bursts;  // every SpawnDamageEffect
    void MakeNeckWithRings(int ringsToShow) override { necks.push_back(ringsToShow); }
    void SpawnDamageEffect(int ringCount) override { bursts.push_back(ringCount); }
};

struct StillMovement : PlayerMovementController {
    int dances = 0;
    void PlayDanceAnimation() override { ++dances; }
    void ChangeRagdollActivity(bool) override {}
};

class TrackGame {
public:
    explicit TrackGame(TestWorld& w) {
        w.BuildScene([&] {
            w.Create("Save")->AddComponent<SaveLoadSystem>();
            game = w.Create("Game")->AddComponent<GameC>();
            auto* canvas = w.Create("Canvas");
            canvas->AddComponent<InputSystem>();
            canvas->AddComponent<MenuUI>()->winUI = w.Create("Win")->AddComponent<WinUI>();
        });
        w.Step(2);
        root = w.Create("Player");
        root->SetTag("Player");
        root->SetLayer(kPlayerLayer);
        body = root->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        capsule = root->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        capsule->center = {0, 0.9f, 0};
        collector = root->AddComponent<RecordingCollector>();
        movement = root->AddComponent<StillMovement>();
        movement->collector = collector;
        game->InitPlayer(root->GetTransform());
        game->OnLevelEnd.Add([this](bool win) { ends.push_back(win); });
    }

    // Hands the character `rings` rings, as pickups would.
    void GiveRings(int rings) {
        for (int i = 0; i < rings; ++i) game->RingCollected(nullptr, false);
    }
    int Rings() const { return game->RingCount(); }

    // A collision of the character with something, as that thing's behaviours hear it.
    engine::Collision HitByPlayer() const {
        engine::Collision hit;
        hit.collider = capsule;
        hit.rigidbody = body;
        hit.gameObject = root;
        return hit;
    }

    GameC* game = nullptr;
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    RecordingCollector* collector = nullptr;
    StillMovement* movement = nullptr;
    std::vector<bool> ends;
};

}  // namespace tracktest
