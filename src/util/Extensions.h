// Small helpers on vectors, colours and scene objects used throughout the game.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

struct Extensions {
    // A copy of `v` with one component replaced.
    static engine::Vec3 WithX(engine::Vec3 v, float x);
    static engine::Vec3 WithY(engine::Vec3 v, float y);
    static engine::Vec3 WithZ(engine::Vec3 v, float z);
    static engine::Vec2 WithY(engine::Vec2 v, float y);
    // (v.x, v.y, 0).
    static engine::Vec3 ToVector3(engine::Vec2 v);
    // The same colour with another alpha (0 transparent .. 1 opaque).
    static engine::Color WithAlpha(engine::Color c, float alpha);

    // Activate or deactivate the scene object the component is attached to (it must exist).
    static void SetActive(engine::Component* component);
    static void SetInactive(engine::Component* component);
    // Activate the scene object (it must exist).
    static void SetActive(engine::GameObject* gameObject);
};
