#include "content/Environments.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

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

std::shared_ptr<engine::Material> Paint(std::string name, Color color, bool lit = true) {
    auto material = std::make_shared<engine::Material>();
    material->name = std::move(name);
    material->color = color;
    material->lit = lit;
    return material;
}

// Unit shapes, scaled by the objects that show them; one mesh for all of a kind, so each kind
// is one draw call.
std::shared_ptr<const engine::Mesh> UnitMesh(engine::Mesh mesh, const char* name) {
    mesh.name = name;
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}

void Show(GameObject* object, const std::shared_ptr<const engine::Mesh>& mesh,
          std::shared_ptr<engine::Material> material) {
    object->AddComponent<engine::MeshRenderer>(mesh, std::move(material));
}

}  // namespace

void BuildEnvironments(EnvironementController& controller) {
    GameObject* scenery = GameObject::Create("Scenery");

    const auto box = UnitMesh(engine::Primitives::Box(Vec3(1)), "Block");
    const auto plane = UnitMesh(engine::Primitives::Plane(1, 1), "Flat");
    // Pastel walls, so the town stays light behind the track.
    const std::shared_ptr<engine::Material> walls[] = {
        Paint("Wall white", {0.98f, 0.97f, 0.95f, 1}),
        Paint("Wall coral", {1.0f, 0.62f, 0.50f, 1}),
        Paint("Wall blue", {0.45f, 0.66f, 1.0f, 1}),
        Paint("Wall mint", {0.50f, 0.90f, 0.68f, 1}),
    };

    // Blocks of town along both sides of where the tracks run (they head +z, and corners
    // take them up to a few dozen units sideways).
    GameObject* buildings = Place("Buildings", scenery->GetTransform(), Vec3(0), Vec3(1));
    for (int i = 0; i < 12; ++i) {
        const float z = 15.0f + 22.0f * static_cast<float>(i);
        const float height = 8.0f + static_cast<float>((i * 7) % 5) * 4.0f;
        for (float side : {-1.0f, 1.0f}) {
            GameObject* building =
                Place("Building", buildings->GetTransform(),
                      Vec3(side * (38 + (i % 3) * 6), height / 2 - 12, z), Vec3(10, height, 10));
            Show(building, box, walls[(i * 2 + (side > 0 ? 1 : 0)) % 4]);
        }
    }
    // The flats below the track: a plane in the mist's colour where there is neither town nor
    // water, the sea, and a green lagoon.
    GameObject* fogPlane = Place("FogPlane", scenery->GetTransform(), Vec3(0, -14, 120), Vec3(400, 1, 400));
    Show(fogPlane, plane, Paint("Mist", {0.84f, 0.86f, 0.90f, 1}, false));
    GameObject* sea = Place("Sea", scenery->GetTransform(), Vec3(0, -10, 120), Vec3(400, 1, 400));
    Show(sea, plane, Paint("Sea", {0.22f, 0.70f, 0.95f, 1}));
    GameObject* lagoon = Place("Lagoon", scenery->GetTransform(), Vec3(0, -8, 120), Vec3(400, 1, 400));
    Show(lagoon, plane, Paint("Lagoon", {0.36f, 0.82f, 0.66f, 1}));

    // The sun, high behind the camera's left shoulder, so tops are bright and the sides that
    // face the camera get some of it too.
    GameObject* sun = GameObject::Create("Sun", scenery->GetTransform());
    sun->GetTransform()->SetEulerAngles({55, 30, 0});
    sun->AddComponent<engine::Light>();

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
