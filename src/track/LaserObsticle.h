// LaserObsticle: a beam between two shoot points along the laser's local x axis. At start it
// draws the beam, writes its damage on its label and fits its box collider to the beam; a
// solid beam costs `damage` rings through the base collision handling. It leaves no broken
// version.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "track/Obstacle.h"

class LaserObsticle : public Obstacle {
public:
    // Editor-set: the beam's ends, children of the laser (their local x spans the beam).
    engine::Ref<engine::Transform> firstShootPoint;
    engine::Ref<engine::Transform> secondShootPoint;
    // Editor-set: on the laser's own object; sized to the beam at start.
    engine::Ref<engine::BoxCollider> laserCollider;
    // Editor-set: shows the damage.
    engine::Ref<engine::TextMesh> ringDamageText;
    // The line renderer on the laser's own object, found at start.
    engine::Ref<engine::LineRenderer> lineRenderer;

    // The laser set-up only: the kind stays Ground, no broken version is looked up. The line is
    // set once, from the points' world positions; it does not follow them afterwards.
    void Start() override;
};
