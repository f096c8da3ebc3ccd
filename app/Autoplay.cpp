#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventSystem.h"
#include "game/GameC.h"
#include "player/PlayerMovementController.h"
#include "track/Gate.h"
#include "track/Obstacle.h"

namespace app {

namespace {

constexpr int kSwipeMoves = 4;
constexpr int kSettleFrames = 30;
constexpr float kSwipeStep = 30;  // screen pixels per move; the whole swipe is well over 20
// Sideways error (world units) small enough to let go.
constexpr float kOnTarget = 0.03f;
// Drag pixels per frame, at most: a hand does not jump across the screen.
constexpr float kMaxDragPixels = 60;

// The planner looks this far ahead (world units) and weighs the sideways offsets in steps.
constexpr float kLookAhead = 5.0f;
constexpr float kSampleStep = 0.25f;
constexpr float kOffsetStep = 0.1f;
// Kept between the feet and the ground's edge.
constexpr float kEdgeMargin = 0.3f;
// Half the width of the character, as it touches pickups, gates and hazards.
constexpr float kReach = 0.35f;

using Box = engine::Collider::Bounds;

// The world boxes of the active colliders of an object and its children.
void CollectBoxes(const engine::GameObject& object, std::vector<Box>& boxes) {
    if (!object.ActiveInHierarchy()) return;
    for (engine::Collider* collider : object.GetComponents<engine::Collider>()) {
        if (collider->Enabled()) boxes.push_back(collider->WorldBounds());
    }
    for (engine::Transform* child : object.GetTransform()->Children())
        CollectBoxes(*child->GetGameObject(), boxes);
}

bool Inside(const Box& b, engine::Vec3 p, float margin) {
    return p.x >= b.min.x + margin && p.x <= b.max.x - margin && p.z >= b.min.z + margin &&
           p.z <= b.max.z - margin;
}

// What lies ahead of the character: ground to stay on, things to run into or past.
struct Scene {
    std::vector<Box> ground;
    struct Thing {
        Box box;
        float value;  // positive: run through it; negative: keep away
    };
    std::vector<Thing> things;
};

Scene Look() {
    Scene scene;
    engine::GameObject* level = engine::GameObject::Find("Level");
    if (!level) return scene;
    if (engine::Transform* track = level->GetTransform()->Find("Track"))
        CollectBoxes(*track->GetGameObject(), scene.ground);
    if (engine::Transform* finish = level->GetTransform()->Find("Finish")) {
        for (engine::Collider* c : finish->GetGameObject()->GetComponents<engine::Collider>())
            scene.ground.push_back(c->WorldBounds());
    }
    auto add = [&](const engine::GameObject& object, float value) {
        std::vector<Box> boxes;
        CollectBoxes(object, boxes);
        for (const Box& b : boxes) scene.things.push_back({b, value});
    };
    // The rings a character wears round its neck carry the tag too: only those on the track count.
    auto onTrack = [](const engine::GameObject& object) {
        return object.GetComponentInParent<PlayerMovementController>() == nullptr;
    };
    for (engine::GameObject* ring : engine::GameObject::FindGameObjectsWithTag("Ring")) {
        if (onTrack(*ring)) add(*ring, 1.0f);
    }
    for (engine::GameObject* diamond : engine::GameObject::FindGameObjectsWithTag("Diamond")) {
        if (onTrack(*diamond)) add(*diamond, 1.5f);
    }
    if (engine::Transform* objects = level->GetTransform()->Find("Objects")) {
        for (engine::Transform* child : objects->Children()) {
            engine::GameObject* object = child->GetGameObject();
            if (!object->ActiveInHierarchy()) continue;
            if (Gate* gate = object->GetComponentInChildren<Gate>()) {
                if (!gate->HasFired())
                    add(*object,
                        gate->ringCount > 0 ? 2.0f * gate->ringCount : 3.0f * gate->ringCount - 5.0f);
            } else if (object->GetComponentInChildren<Obstacle>()) {
                add(*object, -50.0f);
            }
        }
    }
    return scene;
}

}  // namespace

void Autoplay::Press(engine::Vec2 at) {
    pointer_ = at;
    pressed_ = true;
    engine::Input::SetPointer(at.x, at.y, true);
}

void Autoplay::MoveTo(engine::Vec2 at) {
    pointer_ = at;
    engine::Input::SetPointer(at.x, at.y, true);
}

void Autoplay::Release() {
    if (!pressed_) return;
    pressed_ = false;
    engine::Input::SetPointer(pointer_.x, pointer_.y, false);
}

void Autoplay::Feed(int levelEnds) {
    const engine::Vec2 home{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.35f};
    if (levelEnds > seenEnds_) {
        seenEnds_ = levelEnds;
        Release();
        state_ = State::Finish;
    }
    GameC* game = GameC::Instance();
    PlayerMovementController* player = game ? game->PlayerMovementController.Get() : nullptr;
    switch (state_) {
        case State::WaitForLevel:
            // The ended level's character may still be there for a moment after the click.
            if (++step_ > kSettleFrames && player && player->GetGameObject()->ActiveInHierarchy()) {
                state_ = State::Swipe;
                step_ = 0;
            }
            break;
        case State::Swipe:
            if (step_ == 0) {
                Press(home);
            } else if (step_ <= kSwipeMoves) {
                MoveTo({home.x, home.y + kSwipeStep * static_cast<float>(step_)});
            } else {
                Release();
                state_ = State::Steer;
            }
            ++step_;
            break;
        case State::Steer:
            if (player) Steer(*player);
            break;
        case State::Finish:
            // The panel's button answers only once the panel shows.
            if (engine::ui::EventSystem::ClickByName("WinButton") ||
                engine::ui::EventSystem::ClickByName("LoseButton")) {
                ++clicks_;
                state_ = State::WaitForLevel;
                step_ = 0;
            }
            break;
    }
}

float Autoplay::TargetOffset(PlayerMovementController& player, float current) const {
    GameC* game = GameC::Instance();
    const bool alongZ = game && game->IsHorrizontalMove();
    const float lo = std::min(alongZ ? player.MinClamp.z : player.MinClamp.x,
                              alongZ ? player.MaxClamp.z : player.MaxClamp.x);
    const float hi = std::max(alongZ ? player.MinClamp.z : player.MinClamp.x,
                              alongZ ? player.MaxClamp.z : player.MaxClamp.x);
    engine::Transform* body =
        player.playerTransform.Get() ? player.playerTransform.Get() : player.GetTransform();
    const engine::Vec3 p = body->Position();
    // The lane's axis and the way ahead, flat and snapped to the track's headings.
    const engine::Vec3 axis = alongZ ? engine::Vec3{0, 0, 1} : engine::Vec3{1, 0, 0};
    engine::Vec3 ahead = body->Forward();
    ahead.y = 0;
    if (alongZ)
        ahead = {ahead.x >= 0 ? 1.0f : -1.0f, 0, 0};
    else
        ahead = {0, 0, ahead.z >= 0 ? 1.0f : -1.0f};
    const Scene scene = Look();

    float best = current;
    float bestScore = -1e30f;
    for (float s = lo; s <= hi + 1e-4f; s += kOffsetStep) {
        float score = -0.3f * std::fabs(s - current) - 0.05f * std::fabs(s - (lo + hi) * 0.5f);
        // Every step ahead without ground under the feet is a fall; the nearer, the worse.
        for (float d = 0; d <= kLookAhead; d += kSampleStep) {
            engine::Vec3 q = p + ahead * d;
            if (alongZ)
                q.z = s;
            else
                q.x = s;
            bool onGround = false;
            for (const Box& g : scene.ground) {
                if (Inside(g, q, kEdgeMargin)) {
                    onGround = true;
                    break;
                }
            }
            if (!onGround) score -= 1000.0f * (kLookAhead + 1 - d);
        }
        // Pickups, gates and hazards ahead whose extent across the lane meets the character's.
        for (const Scene::Thing& t : scene.things) {
            const float along0 = glm::dot(t.box.min - p, ahead);
            const float along1 = glm::dot(t.box.max - p, ahead);
            const float nearAlong = std::min(along0, along1);
            const float farAlong = std::max(along0, along1);
            if (farAlong < -0.2f || nearAlong > kLookAhead) continue;
            const float a0 = glm::dot(t.box.min, axis);
            const float a1 = glm::dot(t.box.max, axis);
            if (s + kReach < std::min(a0, a1) || s - kReach > std::max(a0, a1)) continue;
            const float weight = 1.0f / (1.0f + std::max(nearAlong, 0.0f));
            score += t.value * weight * 10.0f;
        }
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

void Autoplay::Steer(PlayerMovementController& player) {
    GameC* game = GameC::Instance();
    const bool alongZ = game && game->IsHorrizontalMove();
    engine::Transform* body =
        player.playerTransform.Get() ? player.playerTransform.Get() : player.GetTransform();
    const engine::Vec3 p = body->Position();
    const float current = alongZ ? p.z : p.x;
    const float error = TargetOffset(player, current) - current;
    // The drag moves the character along its own right; its share on the lane's axis gives the
    // sign (and the size, mid-turn).
    const engine::Vec3 right = body->Right();
    const float share = alongZ ? right.z : right.x;
    const float perPixel = player.SideSpeedScale() * static_cast<float>(engine::Time::DeltaTime()) * share;
    if (std::fabs(error) < kOnTarget || std::fabs(share) < 0.3f || perPixel == 0) {
        Release();
        return;
    }
    const float drag = std::clamp(error / perPixel, -kMaxDragPixels, kMaxDragPixels);
    if (!pressed_) {
        Press({engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.35f});
        return;
    }
    float x = pointer_.x + drag;
    // Near the screen's edge, lift the finger and put it down again in the middle.
    if (x < 0 || x > static_cast<float>(engine::Screen::Width())) {
        Release();
        return;
    }
    MoveTo({x, pointer_.y});
}

}  // namespace app
