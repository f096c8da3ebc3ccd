/*
 * Switches a showcase scene object on and off and brings the main camera to one of its viewpoints.
 * SetCamera makes the camera a child of the viewpoint first, so arriving means a local position of
 * zero and no local rotation. Settle sets that at once; SetCameraCor blends towards it frame by
 * frame and ends with Settle. The callback comes after Settle on both paths.
 */
#include "util/MiniSceneHelper.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace {

// The normalised linear blend of two rotations along the shorter way.
engine::Quat Nlerp(engine::Quat from, engine::Quat to, float u) {
    // q and -q are the same rotation. With the dot product not negative, the blend of two unit
    // quaternions keeps a length of at least about 0.7, so normalising it is well defined.
    if (glm::dot(from, to) < 0) to = -to;
    const engine::Quat blend = from * (1 - u) + to * u;
    return glm::normalize(blend);
}

void Settle(engine::Transform* camera) {
    camera->SetLocalPosition(engine::Vec3(0));
    camera->SetLocalRotation(engine::Quat(1, 0, 0, 0));
}

}  // namespace

void MiniSceneHelper::Start() {
    GetGameObject()->SetActive(false);
}

void MiniSceneHelper::StartScene() {
    GetGameObject()->SetActive(true);
}

void MiniSceneHelper::StopScene() {
    GetGameObject()->SetActive(false);
}

void MiniSceneHelper::SetCamera(int position, float time, std::function<void()> callback) {
    // The sign is tested before the cast, since -1 would become a huge unsigned index.
    engine::Transform* viewpoint = position >= 0 && static_cast<size_t>(position) < CameraPositions.size()
                                       ? CameraPositions[static_cast<size_t>(position)].Get()
                                       : nullptr;
    if (!viewpoint) {
        engine::Debug::LogWarning("no viewpoint " + std::to_string(position) + " to move the camera to",
                                  GetGameObject());
        return;
    }
    engine::Camera* main = engine::Camera::Main();
    if (!main) {
        engine::Debug::LogWarning("no main camera to move", GetGameObject());
        return;
    }
    engine::Transform* camera = main->GetTransform();
    camera->SetParent(viewpoint, true);
    // SetCameraCor divides by the time, so only a positive one may reach it.
    if (time > 0) {
        StartCoroutine(SetCameraCor(camera, time, std::move(callback)));
        return;
    }
    Settle(camera);
    if (callback) callback();
}

engine::Routine MiniSceneHelper::SetCameraCor(engine::Ref<engine::Transform> camera, float time,
                                              std::function<void()> callback) {
    if (!camera) co_return;
    const engine::Vec3 fromPosition = camera->LocalPosition();
    const engine::Quat fromRotation = camera->LocalRotation();
    float u = 0;
    while (u < 1) {
        // With a time of 0.5 s and frames of 0.2 s, u goes 0.4, 0.8, 1.2, and the last is clamped
        // to 1.
        u += engine::Time::DeltaTime() / time;
        const float k = std::clamp(u, 0.0f, 1.0f);
        camera->SetLocalPosition(fromPosition * (1 - k));
        camera->SetLocalRotation(Nlerp(fromRotation, engine::Quat(1, 0, 0, 0), k));
        co_await engine::WaitForNextFrame{};
        // The camera may have gone during the wait, so the reference is tested again; the routine
        // then ends without the callback.
        if (!camera) co_return;
    }
    Settle(camera.Get());
    if (callback) callback();
}
