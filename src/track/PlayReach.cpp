/*
 * Tells whether a point is out of play, using one measurement per frame shared through gReach.
 * FarFromPlay measures again when the world, the camera rig or the frame number differs from the
 * stored one, then tests the point against the stored centre, direction and distance. When no
 * reach can be worked out, every point counts as near.
 */
#include "track/PlayReach.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "player/CameraController.h"

namespace {

// Worked out once a frame: the first asker of a frame does it for the others.
struct Reach {
    const engine::World* world = nullptr;
    const CameraController* rig = nullptr;
    int frame = -1;
    bool everywhere = true;
    engine::Vec3 centre{0};
    engine::Vec3 forward{0, 0, 1};
    float squared = 0;
};

Reach gReach;

void Measure(Reach& reach) {
    reach.everywhere = true;
    const CameraController* rig = reach.rig;
    if (!rig) return;
    const engine::Camera* lens = rig->GetGameObject()->GetComponentInChildren<engine::Camera>();
    if (!lens) return;
    float seen = lens->farClipPlane;
    if (engine::Scene* scene = engine::World::Current().Scenes().ActiveScene()) {
        const engine::SceneRenderSettings& settings = scene->Render();
        // Beyond log(256) / density the fog leaves less than 1/256 of a surface's colour.
        if (settings.fog && settings.fogDensity > 0)
            seen = std::min(seen, std::log(256.0f) / settings.fogDensity);
    }
    // Written as a negation so that NaN is caught along with zero and negative values; everywhere
    // then stays true.
    if (!(seen > 0) || !std::isfinite(seen)) return;
    // With a far plane of 1000 and fog density 0.05, seen is about 111 and the distance about 211.
    const float distance = seen + kPlayReachMargin;
    reach.centre = lens->GetTransform()->Position();
    reach.forward = lens->GetTransform()->Forward();
    reach.squared = distance * distance;
    reach.everywhere = false;
}

}  // namespace

bool FarFromPlay(engine::Vec3 point) {
    if (!engine::World::HasCurrent()) return false;
    const engine::World* world = &engine::World::Current();
    const CameraController* rig = CameraController::Instance();
    const int frame = engine::Time::FrameCount();
    if (gReach.world != world || gReach.rig != rig || gReach.frame != frame) {
        gReach.world = world;
        // Has to be stored before Measure, which reads the rig from the struct.
        gReach.rig = rig;
        gReach.frame = frame;
        Measure(gReach);
    }
    if (gReach.everywhere) return false;
    const engine::Vec3 d = point - gReach.centre;
    // The second test cuts off the sphere behind the camera: a point 101 units straight behind is
    // far, even with a radius of 211.
    return glm::dot(d, d) > gReach.squared || glm::dot(d, gReach.forward) < -kPlayReachMargin;
}
