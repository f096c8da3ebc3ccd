#include "content/SceneryClearance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "levels/EnvironementController.h"

namespace content {
namespace {

// The distance between two rectangles in the xz plane (0 when they touch or overlap).
float Distance(const GroundRect& a, const GroundRect& b) {
    const float dx = std::max({0.0f, a.minX - b.maxX, b.minX - a.maxX});
    const float dz = std::max({0.0f, a.minZ - b.maxZ, b.minZ - a.maxZ});
    return std::sqrt(dx * dx + dz * dz);
}

// A building's footprint: its box is the unit box scaled by its own scale.
GroundRect Footprint(const engine::Transform& building) {
    const engine::Vec3 p = building.Position();
    const engine::Vec3 half = building.LossyScale() * 0.5f;
    return {p.x - half.x, p.z - half.z, p.x + half.x, p.z + half.z};
}

}  // namespace

void SceneryClearance::Apply() const {
    const EnvironementController* environment = EnvironementController::Instance();
    engine::Transform* buildings = environment ? environment->buildings.Get() : nullptr;
    if (!buildings) return;
    for (engine::Transform* building : buildings->Children()) {
        const GroundRect footprint = Footprint(*building);
        const bool clear = std::all_of(ground.begin(), ground.end(), [&](const GroundRect& g) {
            return Distance(footprint, g) >= clearance;
        });
        building->GetGameObject()->SetActive(clear);
    }
}

}  // namespace content
