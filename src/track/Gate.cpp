/*
 * Shows a gate's ring count as label and colour, then applies that count once to the first
 * collider that passes the tag and layer tests. A positive count is handed out over time by the
 * CollectRing routine, a negative one goes to GameC as a single hit.
 */
#include "track/Gate.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameC.h"

std::string Gate::Label(int ringCount) {
    return ringCount > 0 ? "+" + std::to_string(ringCount) : std::to_string(ringCount);
}

void Gate::Start() {
    if (engine::TextMesh* text = TextMesh.Get()) text->SetText(Label(ringCount));
    const std::shared_ptr<engine::Material>& material = ringCount >= 1 ? PositiveColor : NegativeColor;
    if (engine::MeshRenderer* plane = PlaneRenderer.Get()) plane->material = material;
    if (engine::MeshRenderer* frame = GateRenderer.Get()) frame->material = material;
}

void Gate::OnTriggerEnter(engine::Collider* other) {
    if (fired_ || !other || ringCount == 0) return;
    engine::GameObject* entering = other->GetGameObject();
    if (TagRequirement && !entering->CompareTag(*TagRequirement)) return;
    const int layerBit = 1 << entering->Layer();
    // Adding the layer's bit leaves the mask unchanged only if it was there: layer 3 gives 8, so
    // mask 8 passes while mask 4 becomes 12 and fails.
    if ((WhoCanInterract | layerBit) != WhoCanInterract) return;
    fired_ = true;
    OnGateEnter.Raise(ringCount);
    engine::Debug::Log(std::to_string(ringCount), this);
    if (ringCount >= 1) {
        StartCoroutine(CollectRing(ringCount));
    } else if (GameC* game = GameC::Instance()) {
        // The sign is dropped because a hit takes a positive amount: -3 is sent as 3.
        game->HitObsticle(ObsticleType::Gate, std::abs(ringCount));
    }
    SetEnabled(false);
}

engine::Routine Gate::CollectRing(int n) {
    for (int i = 0; i < n; ++i) {
        if (GameC* game = GameC::Instance()) game->RingCollected(nullptr, false);
        co_await engine::WaitForSeconds{DelayBetweenRingAdd};
    }
}
