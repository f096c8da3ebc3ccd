/*
 * Turns the camera's settings and its object's transform into the view and projection matrices,
 * and converts single points between screen pixels and world space. The two point conversions run
 * the same arithmetic in opposite directions without going through the matrices, so a change to
 * the projection has to be repeated in both. The screen size is read afresh on each call.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"

namespace engine {

Camera* Camera::Main() {
    for (GameObject* object : GameObject::FindGameObjectsWithTag("MainCamera")) {
        if (auto* camera = object->GetComponent<Camera>(); camera && camera->IsActiveAndEnabled())
            return camera;
    }
    return nullptr;
}

float Camera::Aspect() const {
    // A screen without height counts as square, which avoids dividing by zero.
    const int h = Screen::Height();
    return h > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(h) : 1.0f;
}

float Camera::HorizontalFieldOfView(float verticalDegrees, float aspect) {
    // The aspect scales the tangent of the half angle, not the angle: 60 degrees at 16:9 gives 2 *
    // atan(0.577 * 1.778), about 91.5 degrees.
    return glm::degrees(2 * std::atan(std::tan(glm::radians(verticalDegrees) / 2) * aspect));
}

float Camera::VerticalFieldOfView(float horizontalDegrees, float aspect) {
    return glm::degrees(2 * std::atan(std::tan(glm::radians(horizontalDegrees) / 2) / aspect));
}

Mat4 Camera::ViewMatrix() const {
    // Clip conventions look down -z with +x right; the camera looks along its +z with +x
    // right, so only z turns round (which also mirrors the triangles' winding).
    const Transform* t = GetTransform();
    const Mat4 flip = glm::scale(Mat4(1), Vec3(1, 1, -1));
    // Built from position and rotation only, so scale on the object does not distort the view.
    Mat4 world = glm::translate(Mat4(1), t->Position()) * glm::mat4_cast(t->Rotation());
    return flip * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Normalised device position in -1..1, then the point at distance z along the view axis.
    const float nx = w > 0 ? screen.x / w * 2 - 1 : 0;
    const float ny = h > 0 ? screen.y / h * 2 - 1 : 0;
    const float aspect = Aspect();
    Vec3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect, ny * orthographicSize, screen.z};
    } else {
        // Half the view's height at that distance; with z = 0 it is 0, so every pixel maps to the
        // camera's own position.
        const float halfHeight = std::tan(glm::radians(fieldOfView) / 2) * screen.z;
        local = {nx * halfHeight * aspect, ny * halfHeight, screen.z};
    }
    const Transform* t = GetTransform();
    return t->Position() + t->Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform* t = GetTransform();
    const Vec3 local = glm::inverse(t->Rotation()) * (world - t->Position());
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const float aspect = Aspect();
    float nx, ny;
    if (orthographic) {
        nx = local.x / (orthographicSize * aspect);
        ny = local.y / orthographicSize;
    } else {
        // Negative for points behind the camera, which mirrors their x and y; the sign of the
        // returned z tells them apart. At exactly 0 the point is put at the screen's centre.
        const float halfHeight = std::tan(glm::radians(fieldOfView) / 2) * local.z;
        nx = halfHeight != 0 ? local.x / (halfHeight * aspect) : 0;
        ny = halfHeight != 0 ? local.y / halfHeight : 0;
    }
    return {(nx + 1) / 2 * w, (ny + 1) / 2 * h, local.z};
}

}  // namespace engine
