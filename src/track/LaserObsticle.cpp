/*
 * Fits line, label and collider to the laser's values once, at start. Obstacle::Start is not
 * called, so Destruktable stays empty and a hit removes the laser without a broken version.
 */
#include "track/LaserObsticle.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"

void LaserObsticle::Start() {
    lineRenderer = GetComponent<engine::LineRenderer>();
    engine::Transform* first = firstShootPoint.Get();
    engine::Transform* second = secondShootPoint.Get();
    if (engine::LineRenderer* line = lineRenderer.Get(); line && first && second) {
        line->SetPosition(0, first->Position());
        line->SetPosition(1, second->Position());
    }
    if (engine::TextMesh* text = ringDamageText.Get()) text->SetText(std::to_string(damage));
    if (engine::BoxCollider* box = laserCollider.Get(); box && first && second) {
        // Local x of -2 and 4 gives size 6 and centre 1.
        const float a = first->LocalPosition().x;
        const float b = second->LocalPosition().x;
        box->size.x = std::abs(a - b);
        box->center.x = (a + b) * 0.5f;
    }
}
