#include "content/Environments.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

std::shared_ptr<engine::Material> Sky(std::string name, Color zenith, Color horizon) {
    auto sky = std::make_shared<engine::Material>();
    sky->name = std::move(name);
    sky->color = zenith;
    sky->horizonColor = horizon;
    sky->lit = false;
    return sky;
}

GameObject* Place(const std::string& name, engine::Transform* parent, Vec3 position, Vec3 scale) {
    GameObject* object = GameObject::Create(name, parent);
    object->GetTransform()->SetLocalPosition(position);
    object->GetTransform()->SetLocalScale(scale);
    return object;
}

}  // namespace

void BuildEnvironments(EnvironementController& controller) {
    GameObject* scenery = GameObject::Create("Scenery");

    // Blocks of town along both sides of where the tracks run (they head +z, and corners
    // take them up to a few dozen units sideways).
    GameObject* buildings = Place("Buildings", scenery->GetTransform(), Vec3(0), Vec3(1));
    for (int i = 0; i < 12; ++i) {
        const float z = 15.0f + 22.0f * static_cast<float>(i);
        const float height = 8.0f + static_cast<float>((i * 7) % 5) * 4.0f;
        for (float side : {-1.0f, 1.0f}) {
            Place("Building", buildings->GetTransform(), Vec3(side * (38 + (i % 3) * 6), height / 2 - 12, z),
                  Vec3(10, height, 10));
        }
    }
    GameObject* fogPlane = Place("FogPlane", scenery->GetTransform(), Vec3(0, -14, 120), Vec3(400, 1, 400));
    GameObject* sea = Place("Sea", scenery->GetTransform(), Vec3(0, -10, 120), Vec3(400, 1, 400));
    GameObject* lagoon = Place("Lagoon", scenery->GetTransform(), Vec3(0, -8, 120), Vec3(400, 1, 400));

    controller.buildings = buildings->GetTransform();
    controller.fogPlane = fogPlane->GetTransform();
    controller.waters = {sea->GetTransform(), lagoon->GetTransform()};

    // A bright day over the town and the sea.
    EnvironementState day;
    day.isBuildingTime = true;
    day.fogColor = {0.72f, 0.86f, 0.97f, 1};
    day.fogDencity = 0.008f;
    day.SkyBox = Sky("Day", {0.33f, 0.62f, 0.95f, 1}, {0.80f, 0.91f, 1.0f, 1});
    day.whaterIndex = 0;

    // Morning mist over a green lagoon, the town gone in the fog.
    EnvironementState mist;
    mist.isBuildingTime = false;
    mist.fogColor = {0.84f, 0.86f, 0.90f, 1};
    mist.fogDencity = 0.02f;
    mist.SkyBox = Sky("Mist", {0.62f, 0.70f, 0.80f, 1}, {0.88f, 0.90f, 0.93f, 1});
    mist.whaterIndex = 1;

    // Sunset over the town, no water.
    EnvironementState sunset;
    sunset.isBuildingTime = true;
    sunset.fogColor = {0.98f, 0.72f, 0.52f, 1};
    sunset.fogDencity = 0.012f;
    sunset.SkyBox = Sky("Sunset", {0.42f, 0.30f, 0.62f, 1}, {1.0f, 0.62f, 0.38f, 1});
    sunset.whaterIndex = -1;

    controller.EnvironementStates = {day, mist, sunset};
}

}  // namespace content
