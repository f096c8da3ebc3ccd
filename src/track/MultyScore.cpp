/*
 * Labels a multiplier zone and, on each entry of the player, plays a ribbon cut, reports the
 * multiplier to GameC, spawns confetti and deactivates the wall. Each of these steps is skipped on
 * its own when its reference is unset, without holding up the others.
 */
#include "track/MultyScore.h"

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "game/GameC.h"

std::string MultyScore::Label(int multiplicatorValue) {
    std::string label = "x";
    label += std::to_string(multiplicatorValue);
    return label;
}

void MultyScore::Start() {
    if (engine::TextMesh* text = MultyText.Get()) text->SetText(Label(multiplicatorValue));
}

void MultyScore::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->GetGameObject()->CompareTag("Player")) return;
    // A zone without cut animations just skips the cut.
    if (engine::Animator* ribbon = lentaAnimator.Get(); ribbon && !animationsName.empty()) {
        // The upper bound has to be exclusive for the pick to be a valid index: two names give 0
        // or 1.
        const int pick = engine::Random::Range(0, static_cast<int>(animationsName.size()));
        ribbon->Play(animationsName[static_cast<size_t>(pick)]);
    }
    if (GameC* game = GameC::Instance()) game->MultiplicatorHit(multiplicatorValue);
    if (engine::GameObject* burst = confetti.Get()) {
        for (const engine::Ref<engine::Transform>& point : confettiSpawnPoints) {
            if (!point) continue;
            engine::GameObject* spawned =
                engine::Instantiate(burst, point->Position(), burst->GetTransform()->Rotation());
            // Each burst gets its own timed removal, so repeated entries do not pile up objects.
            engine::Destroy(spawned, kConfettiLifetime);
        }
    }
    if (engine::GameObject* opened = wall.Get()) opened->SetActive(false);
}
