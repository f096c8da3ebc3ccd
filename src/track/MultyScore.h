// MultyScore: a multiplier zone near the finish: a ribbon with a wall behind it, labelled
// "x2", "x3", ... Reaching it raises the multiplier the level's diamonds are worth at the win
// (the game controller keeps the highest reached), cuts the ribbon, bursts confetti and opens
// the wall. Each entry of the character does all of it again.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/TextMesh.h"

class MultyScore : public engine::Behaviour {
public:
    // Seconds a confetti burst lives.
    static constexpr float kConfettiLifetime = 1.5f;

    // Editor-set: the multiplier this zone grants.
    int multiplicatorValue = 1;
    // Editor-set: deactivated when the zone is reached.
    engine::Ref<engine::GameObject> wall;
    // Editor-set: where confetti bursts spawn, one each, in this order.
    std::vector<engine::Ref<engine::Transform>> confettiSpawnPoints;
    // Editor-set: the object template of one confetti burst.
    engine::Ref<engine::GameObject> confetti;
    // Editor-set: the ribbon's animation, with a state for each name below.
    engine::Ref<engine::Animator> lentaAnimator;
    // The ribbon's cut animations; one is picked at random each time.
    std::vector<std::string> animationsName{"cut_anim1", "cut_anim2"};
    // Editor-set: shows the multiplier.
    engine::Ref<engine::TextMesh> MultyText;

    // The label of a zone: "x3".
    static std::string Label(int multiplicatorValue);

    // Writes the label.
    void Start() override;
    // The character enters: cut, multiplier, confetti, open wall.
    void OnTriggerEnter(engine::Collider* other) override;
};
