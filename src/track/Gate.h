// Gate: a gate the character walks through, with its number written on it ("+5", "-3") and
// coloured by its sign. A positive gate adds its rings one after another, DelayBetweenRingAdd
// apart; a negative one removes that many, never more than the character has, and never ends
// the run.
//
// A gate fires once: the first qualifying collider fires it, and nothing fires it again, not
// even another qualifying collider or a gate enabled again. Rings a positive gate is still
// handing out keep coming after it fired.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/routine/Routine.h"

class Gate : public engine::Behaviour {
public:
    // Raised with ringCount when the gate fires; nothing in the game listens.
    engine::Event<int> OnGateEnter;
    // Editor-set: rings added (positive) or removed (negative); 0 makes the gate inert.
    int ringCount = 0;
    // Editor-set: the layers whose colliders may pass the gate (all unless set).
    int WhoCanInterract = ~0;
    // Editor-set: the tag the entering collider's object must carry; no tag test when absent.
    std::optional<std::string> TagRequirement;
    // Editor-set: the number's label and the gate's two surfaces.
    engine::Ref<engine::TextMesh> TextMesh;
    engine::Ref<engine::MeshRenderer> PlaneRenderer;
    engine::Ref<engine::MeshRenderer> GateRenderer;
    // Editor-set: the materials of a gate that adds, and of one that removes (or is 0).
    std::shared_ptr<engine::Material> PositiveColor;
    std::shared_ptr<engine::Material> NegativeColor;
    // Editor-set: seconds between the rings a positive gate adds.
    float DelayBetweenRingAdd = 0.02f;

    // The label of a gate with `ringCount` rings: "+5", "-3", "0".
    static std::string Label(int ringCount);
    // The gate has fired.
    bool HasFired() const { return fired_; }

    // Writes the label and colours the surfaces.
    void Start() override;
    // Fires for the first collider that passes the tests (tag, layer), unless the count is 0.
    void OnTriggerEnter(engine::Collider* other) override;
    // Adds `n` rings: the first at once, then one every DelayBetweenRingAdd seconds; ends one
    // wait after the last.
    engine::Routine CollectRing(int n);

private:
    bool fired_ = false;
};
