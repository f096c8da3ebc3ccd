#include "app/Autoplay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "collect/GiantRingBehaviour.h"
#include "collect/NeckRings.h"
#include "content/SceneNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/SdkHost.h"
#include "engine/ui/EventSystem.h"
#include "game/GameC.h"
#include "player/PlayerMovementController.h"
#include "track/Gate.h"
#include "track/Obstacle.h"
#include "track/TrackMovers.h"

namespace app {

namespace {

// The swipe that starts a level: this many moves up of kSwipeStep screen pixels each (the
// whole swipe is well over the 20 pixels of a drag).
constexpr int kSwipeMoves = 4;
constexpr float kSwipeStep = 30;
// Frames waited after a level's character appears before the swipe.
constexpr int kSettleFrames = 30;
// Sideways error (world units) small enough to let go.
constexpr float kOnTarget = 0.03f;
// Frames a full-screen ad is watched before its close button is clicked.
constexpr int kAdWatchFrames = 90;
// Frames a plan of where to steer holds (a twelfth of a second at 60 frames per second).
constexpr int kPlanFrames = 5;
// Drag pixels per frame, at most: a hand does not jump across the screen.
constexpr float kMaxDragPixels = 60;
// Where the finger goes down: the screen's middle, this share of its height from the bottom.
constexpr float kHomeHeight = 0.35f;
// Mid-turn, when less than this share of a drag moves the character along the lane, the
// finger lets go until the turn is done.
constexpr float kMinDragShare = 0.3f;

// The planner looks this far ahead (world units), at the ground every kSampleStep, and
// weighs the sideways offsets across the lane every kOffsetStep.
constexpr float kLookAhead = 5.0f;
constexpr float kSampleStep = 0.25f;
constexpr float kOffsetStep = 0.1f;
// Kept between the feet and the ground's edge.
constexpr float kEdgeMargin = 0.3f;
// Half the width of the character, as it touches pickups, gates and hazards.
constexpr float kReach = 0.35f;
// The sides of the squares (world units, on the ground plane) the course is filed under, so
// that a plan looks only at what lies near the character: the ground's few long boxes in large
// ones, the many small things in small ones.
constexpr float kGroundCell = 8.0f;
constexpr float kThingCell = 2.0f;
// Beyond its colliders' farthest corner a thing is filed this much further out.
constexpr float kExtentMargin = 0.5f;
// The planner looks this much beyond the look-ahead and the lane's width for what it may meet.
constexpr float kReachMargin = 1.0f;
// A thing still counts while it is no further than this behind the character.
constexpr float kBehind = 0.2f;
// What is met across the lane counts within the character's half width of the offsets weighed;
// a thing is looked at this much beyond that, for rounding.
constexpr float kAcrossSlack = 0.01f;

// What each thing is worth to the planner: positive to run through it, negative to keep away.
constexpr float kRingValue = 1.0f;
constexpr float kDiamondValue = 1.5f;
// A gate that hands rings out is worth this per ring; one that takes them costs this per ring
// taken, and kTakingGateCost besides.
constexpr float kGivingGatePerRing = 2.0f;
constexpr float kTakingGatePerRing = 3.0f;
constexpr float kTakingGateCost = 5.0f;
// The blocks, arms, beams and lava: worse than anything but a fall.
constexpr float kHazardValue = -50.0f;
// For a player who ignores the rings: the rings, the giant rings and the gates that hand rings
// out (a gate that takes them is worth nothing to it).
constexpr float kUnwantedValue = -3.0f;

// The score of an offset: a thing's value times this, weighed by 1 / (1 + distance ahead);
constexpr float kValueScale = 10.0f;
// less this per world unit of sideways move from where the character is, and per unit from
// the lane's middle;
constexpr float kMoveCost = 0.3f;
constexpr float kOffCentreCost = 0.05f;
// less this for each step ahead without ground under the feet, times how near it is (the
// look-ahead plus one world unit, less its distance).
constexpr float kFallCost = 1000.0f;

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

// Every collider of an object and its children, active or not.
void CollectColliders(const engine::GameObject& object,
                      std::vector<engine::Ref<engine::Collider>>& colliders) {
    for (const auto& component : object.Components()) {
        if (auto* collider = engine::ComponentCast<engine::Collider>(component.get()))
            colliders.emplace_back(collider);
    }
    for (engine::Transform* child : object.GetTransform()->Children())
        CollectColliders(*child->GetGameObject(), colliders);
}

// A ring or diamond to pick up (its tag says so). It holds nothing but its look.
bool IsPickup(const engine::GameObject& object) {
    return object.CompareTag(NeckRings::kRingTag) || object.CompareTag(NeckRings::kDiamondTag);
}

// Whether a box comes within `reach` of the square round `p` (on the ground plane).
bool Near(const Box& b, engine::Vec3 p, float reach) {
    return b.max.x >= p.x - reach && b.min.x <= p.x + reach && b.max.z >= p.z - reach &&
           b.min.z <= p.z + reach;
}

}  // namespace

// What a level holds for the planner, read once when the level is there: the ground (which
// does not move) and the objects to run into or past (which may move, or go, or fire).
struct Autoplay::Course {
    engine::Ref<engine::GameObject> level;
    std::vector<Box> ground;
    struct Thing {
        engine::Ref<engine::GameObject> object;
        float value;             // positive: run through it; negative: keep away
        engine::Ref<Gate> gate;  // a gate counts until it has fired
        // Its own colliders and its children's, each with its world box as last read, kept
        // while neither the collider's transform nor its fields changed.
        struct Part {
            engine::Ref<engine::Collider> collider;
            bool own;  // on the thing's object itself (so active with it, and moved with it)
            const engine::SphereCollider* sphere;  // the collider, when it is a sphere
            uint64_t stamp;
            engine::Collider::ShapeKey key;
            Box box;
        };
        std::vector<Part> parts;
        float extent = 0;  // no part of it lies further from where it stands (as it turns too)
        // Where it stands, as last read, kept while its transform's stamp holds.
        engine::Transform* transform = nullptr;  // its object's, there while the object is
        uint64_t atStamp = 0;
        engine::Vec3 at{0};
    };
    std::vector<Thing> things;

    // Indices filed by the squares of a grid on the ground plane.
    struct Grid {
        explicit Grid(float side) : cell(side) {}

        float cell;
        std::vector<uint32_t> always;  // found by every search, wherever it looks

        int CellOf(float v) const { return static_cast<int>(std::floor(v / cell)); }
        // Files `index` in every square the rectangle from (x0, z0) to (x1, z1) meets.
        void File(uint32_t index, float x0, float z0, float x1, float z1) {
            for (int cx = CellOf(x0); cx <= CellOf(x1); ++cx) {
                for (int cz = CellOf(z0); cz <= CellOf(z1); ++cz) filed.push_back({Key(cx, cz), index});
            }
            sorted = false;
            last.valid = false;
        }
        // The indices filed in the squares that meet the rectangle, with `always`, in increasing
        // order, each once. Kept until the next search: one over the same squares (as most plans
        // in a row are) finds them again without looking.
        const std::vector<uint32_t>& Find(float x0, float z0, float x1, float z1) {
            const int cx0 = CellOf(x0), cx1 = CellOf(x1), cz0 = CellOf(z0), cz1 = CellOf(z1);
            if (last.valid && last.cx0 == cx0 && last.cx1 == cx1 && last.cz0 == cz0 && last.cz1 == cz1)
                return last.indices;
            if (!sorted) {
                std::sort(filed.begin(), filed.end());
                sorted = true;
            }
            std::vector<uint32_t>& out = last.indices;
            out.assign(always.begin(), always.end());
            // The squares of a column lie together, in order.
            for (int cx = cx0; cx <= cx1; ++cx) {
                const int64_t end = Key(cx, cz1);
                for (auto e = std::lower_bound(filed.begin(), filed.end(), Entry{Key(cx, cz0), 0});
                     e != filed.end() && e->key <= end; ++e)
                    out.push_back(e->index);
            }
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
            last.valid = true;
            last.cx0 = cx0;
            last.cx1 = cx1;
            last.cz0 = cz0;
            last.cz1 = cz1;
            return out;
        }

    private:
        // A square's key orders the squares column by column, each column from its lowest
        // square up.
        static int64_t Key(int cx, int cz) {
            return static_cast<int64_t>(cx) * (int64_t{1} << 32) + (static_cast<int64_t>(cz) - INT32_MIN);
        }
        struct Entry {
            int64_t key;
            uint32_t index;
            friend bool operator<(const Entry& a, const Entry& b) {
                return a.key < b.key || (a.key == b.key && a.index < b.index);
            }
        };
        std::vector<Entry> filed;  // sorted (by square, column by column) for the searches
        bool sorted = true;
        struct Search {
            bool valid = false;
            int cx0 = 0, cx1 = 0, cz0 = 0, cz1 = 0;
            std::vector<uint32_t> indices;
        };
        Search last;
    };
    // The ground boxes and the things that stay where they are, by the squares they lie in
    // (a ground box in every square it covers, a thing in the square it stands in); things
    // that move along the track are found by every search of theirs.
    Grid groundCells{kGroundCell}, thingCells{kThingCell};
    float farthest = 0;  // the largest extent of the things filed

    // The planner's scratch, kept for its storage.
    static constexpr int kSteps = static_cast<int>(kLookAhead / kSampleStep) + 1;
    // A ground box's stretch of the lane, and the steps ahead it lies under (a bit a step).
    struct Stretch {
        float from, to;  // across the lane
        uint32_t steps;
    };
    std::vector<Stretch> stretches;
    struct Met {
        float from, to;  // across the lane
        float score;     // what running into it is worth, weighed by how near it is
    };
    std::vector<Met> met;
    std::vector<float> offsets, scores;
    std::vector<uint32_t> grounded;  // per offset: a bit for each step ahead with ground under it
};

Autoplay::Autoplay() = default;
Autoplay::~Autoplay() = default;

Autoplay::Course* Autoplay::CurrentCourse() {
    // Levels are played one at a time: while the one read is there and active, it is the one.
    if (course_) {
        const engine::GameObject* read = course_->level.Get();
        if (read && read->ActiveInHierarchy()) return course_.get();
    }
    engine::GameObject* level = engine::GameObject::Find(content::names::kLevel);
    if (!level) return nullptr;
    if (course_ && course_->level.Get() == level) return course_.get();
    course_ = std::make_unique<Course>();
    Course& course = *course_;
    course.level = engine::Ref<engine::GameObject>(level);
    if (engine::Transform* track = level->GetTransform()->Find(content::names::kTrack))
        CollectBoxes(*track->GetGameObject(), course.ground);
    if (engine::Transform* finish = level->GetTransform()->Find(content::names::kFinish)) {
        for (engine::Collider* c : finish->GetGameObject()->GetComponents<engine::Collider>())
            course.ground.push_back(c->WorldBounds());
    }
    std::vector<engine::Ref<engine::Collider>> colliders;
    auto add = [&](engine::GameObject& object, float value, Gate* gate = nullptr) {
        Course::Thing& thing = course.things.emplace_back();
        thing.object = engine::Ref<engine::GameObject>(&object);
        thing.value = value;
        thing.gate = engine::Ref<Gate>(gate);
        thing.transform = object.GetTransform();
        thing.atStamp = thing.transform->ChangeStamp();
        thing.at = thing.transform->Position();
        colliders.clear();
        CollectColliders(object, colliders);
        thing.parts.reserve(colliders.size());
        for (const engine::Ref<engine::Collider>& collider : colliders) {
            // The boxes read here are the first reads of the plans.
            const Course::Thing::Part& part = thing.parts.emplace_back(Course::Thing::Part{
                collider, collider->GetGameObject() == &object,
                engine::ComponentCast<engine::SphereCollider>(collider.Get()),
                collider->GetTransform()->ChangeStamp(), collider->Key(), collider->WorldBounds()});
            const Box& b = part.box;
            const engine::Vec3 far = glm::max(glm::abs(b.min - thing.at), glm::abs(b.max - thing.at));
            thing.extent = std::max(thing.extent, glm::length(engine::Vec3(far.x, 0, far.z)) + kExtentMargin);
        }
    };
    // The rings a character wears round its neck carry the tag too: only those on the track count.
    auto onTrack = [](const engine::GameObject& object) {
        return object.GetComponentInParent<PlayerMovementController>() == nullptr;
    };
    // A ring-ignoring player keeps clear of every ring it can.
    const float ringValue = ignoreRings_ ? kUnwantedValue : kRingValue;
    const std::vector<engine::GameObject*> rings =
        engine::GameObject::FindGameObjectsWithTag(NeckRings::kRingTag);
    const std::vector<engine::GameObject*> diamonds =
        engine::GameObject::FindGameObjectsWithTag(NeckRings::kDiamondTag);
    // Mostly pickups: room for them all is made at once.
    course.things.reserve(rings.size() + diamonds.size() + 64);
    for (engine::GameObject* ring : rings) {
        if (onTrack(*ring)) add(*ring, ringValue);
    }
    for (engine::GameObject* diamond : diamonds) {
        if (onTrack(*diamond)) add(*diamond, kDiamondValue);
    }
    const size_t pickups = course.things.size();
    // What a placed object is to the planner: a gate, a hazard, or (ignoring the rings) a giant
    // ring. An object that is none of them itself may be a group: its members are looked at
    // one by one.
    auto consider = [&](engine::GameObject& object, bool mayHoldMembers, auto& self) -> void {
        // The pickups were found by their tags.
        if (IsPickup(object)) return;
        const bool itself = object.GetComponent<Gate>() || object.GetComponent<Obstacle>() ||
                            object.GetComponent<GiantRingBehaviour>();
        if (!itself && mayHoldMembers) {
            for (engine::Transform* member : object.GetTransform()->Children())
                self(*member->GetGameObject(), false, self);
            return;
        }
        if (Gate* gate = object.GetComponentInChildren<Gate>(true)) {
            // Ignoring the rings, a gate that takes them is the way round one that hands them out.
            const float value = ignoreRings_ ? (gate->ringCount > 0 ? kUnwantedValue : 0.0f)
                                : gate->ringCount > 0
                                    ? kGivingGatePerRing * gate->ringCount
                                    : kTakingGatePerRing * gate->ringCount - kTakingGateCost;
            add(object, value, gate);
        } else if (object.GetComponentInChildren<Obstacle>(true)) {
            add(object, kHazardValue);
        } else if (ignoreRings_ && object.GetComponentInChildren<GiantRingBehaviour>(true)) {
            add(object, kUnwantedValue);
        }
    };
    if (engine::Transform* objects = level->GetTransform()->Find(content::names::kObjects)) {
        for (engine::Transform* child : objects->Children())
            consider(*child->GetGameObject(), true, consider);
    }
    // What a split group handed over to the root of the level's scene.
    if (engine::Scene* scene = level->GetScene()) {
        for (engine::GameObject* root : scene->RootObjects()) {
            if (root != level && root->ActiveInHierarchy()) consider(*root, false, consider);
        }
    }
    for (uint32_t i = 0; i < course.ground.size(); ++i) {
        const Box& g = course.ground[i];
        course.groundCells.File(i, g.min.x, g.min.z, g.max.x, g.max.z);
    }
    for (uint32_t i = 0; i < course.things.size(); ++i) {
        const Course::Thing& t = course.things[i];
        engine::GameObject* object = t.object.Get();
        // A group that turns or slides carries its members round or along, and a mover of a
        // thing's own moves it (a pickup has none: it holds only its look).
        engine::Transform* parent = object->GetTransform()->Parent();
        const engine::GameObject* carrier = parent ? parent->GetGameObject() : nullptr;
        if ((i >= pickups && object->GetComponentInChildren<MoveBack>(true)) ||
            (carrier &&
             (carrier->GetComponent<MoveBack>() || carrier->GetComponent<ObjectRotateControl>()))) {
            course.thingCells.always.push_back(i);
            continue;
        }
        const engine::Vec3 at = object->GetTransform()->Position();
        course.thingCells.File(i, at.x, at.z, at.x, at.z);
        course.farthest = std::max(course.farthest, t.extent);
    }
    return course_.get();
}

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
    // A full-screen ad holds the game still: a player lets go, watches it a moment and
    // closes it.
    const engine::sdk::AdMediation& ads = engine::sdk::SdkHost::Of(engine::World::Current()).Ads();
    if (ads.IsInterstitialShowing() || ads.IsRewardedVideoShowing()) {
        Release();
        if (++adFrames_ > kAdWatchFrames &&
            engine::ui::EventSystem::ClickByName(engine::sdk::AdOverlay::kCloseButtonName))
            adFrames_ = 0;
        return;
    }
    adFrames_ = 0;
    // A paused game (the window or page was left) waits behind its pause screen for a tap.
    if (engine::Time::TimeScale() == 0 && engine::ui::EventSystem::ClickByName(content::names::kPausePanel)) {
        Release();
        return;
    }
    const engine::Vec2 home{engine::Screen::Width() * 0.5f, engine::Screen::Height() * kHomeHeight};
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
                planAge_ = 0;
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
            if (engine::ui::EventSystem::ClickByName(content::names::kWinButton) ||
                engine::ui::EventSystem::ClickByName(content::names::kLoseButton)) {
                ++clicks_;
                state_ = State::WaitForLevel;
                step_ = 0;
            }
            break;
    }
}

float Autoplay::TargetOffset(PlayerMovementController& player, float current) {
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
    Course* course = CurrentCourse();
    if (!course) return current;
    // What lies ahead: the stretches of the lane with ground under them (clear of the edges)
    // at each step ahead, and the pickups, gates and hazards met across a part of the lane.
    const float reach = kLookAhead + (hi - lo) + kReachMargin;
    static_assert(Course::kSteps <= 32);
    std::vector<Course::Stretch>& stretches = course->stretches;
    stretches.clear();
    for (const uint32_t index :
         course->groundCells.Find(p.x - reach, p.z - reach, p.x + reach, p.z + reach)) {
        const Box& g = course->ground[index];
        if (!Near(g, p, reach)) continue;
        const float alongMin = alongZ ? g.min.x : g.min.z;
        const float alongMax = alongZ ? g.max.x : g.max.z;
        uint32_t steps = 0;
        for (int i = 0; i < Course::kSteps; ++i) {
            const engine::Vec3 q = p + ahead * (kSampleStep * static_cast<float>(i));
            const float along = alongZ ? q.x : q.z;
            if (along < alongMin + kEdgeMargin || along > alongMax - kEdgeMargin) continue;
            steps |= 1u << i;
        }
        if (steps != 0)
            stretches.push_back({(alongZ ? g.min.z : g.min.x) + kEdgeMargin,
                                 (alongZ ? g.max.z : g.max.x) - kEdgeMargin, steps});
    }
    std::vector<Course::Met>& met = course->met;
    met.clear();
    // A collider counts where it lies between kBehind behind the character and the look-ahead,
    // and across the lane within the character's half width of an offset weighed (and within
    // `reach` of the character); a thing's colliders lie within its extent of where it stands.
    // So only what stands that near the stretch ahead can count: the things filed there, and
    // the things that move.
    // Along the way ahead and across the lane: the one coordinate of each the headings leave
    // (what a dot product with them gives).
    const float aheadSign = alongZ ? ahead.x : ahead.z;
    const auto alongOf = [&](engine::Vec3 v) { return aheadSign * (alongZ ? v.x : v.z); };
    const auto acrossOf = [&](engine::Vec3 v) { return alongZ ? v.z : v.x; };
    const float acrossHere = acrossOf(p);
    const float acrossMin = std::max(lo - kReach - kAcrossSlack, acrossHere - reach);
    const float acrossMax = std::min(hi + kReach + kAcrossSlack, acrossHere + reach);
    const engine::Vec3 back = p - ahead * (kBehind + course->farthest);
    const engine::Vec3 front = p + ahead * (kLookAhead + course->farthest);
    const engine::Vec3 from =
        glm::min(back, front) * (engine::Vec3(1) - axis) + axis * (acrossMin - course->farthest);
    const engine::Vec3 to =
        glm::max(back, front) * (engine::Vec3(1) - axis) + axis * (acrossMax + course->farthest);
    for (const uint32_t index : course->thingCells.Find(from.x, from.z, to.x, to.z)) {
        Course::Thing& t = course->things[index];
        const engine::GameObject* object = t.object.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        if (t.gate && t.gate->HasFired()) continue;
        // Far things are passed over before their colliders are looked at.
        const uint64_t stamp = t.transform->ChangeStamp();
        if (stamp != t.atStamp) {
            t.at = t.transform->Position();
            t.atStamp = stamp;
        }
        const engine::Vec3 at = t.at;
        const float atAlong = alongOf(at - p);
        if (atAlong < -kBehind - t.extent || atAlong > kLookAhead + t.extent) continue;
        // Within `reach` (and the extent) of the character: along the way ahead, the test above
        // is the narrower.
        if (std::fabs(acrossOf(at - p)) > reach + t.extent) continue;
        const float atAcross = acrossOf(at);
        if (atAcross < acrossMin - t.extent || atAcross > acrossMax + t.extent) continue;
        for (Course::Thing::Part& part : t.parts) {
            const engine::Collider* collider = part.collider.Get();
            if (!collider || !collider->Enabled() ||
                !(part.own || collider->GetGameObject()->ActiveInHierarchy()))
                continue;
            const uint64_t partStamp = part.own ? stamp : collider->GetTransform()->ChangeStamp();
            // (A pickup's sphere is asked without the virtual call.)
            const engine::Collider::ShapeKey key =
                part.sphere ? part.sphere->engine::SphereCollider::Key() : collider->Key();
            if (part.stamp != partStamp || !(part.key == key)) {
                part.box = collider->WorldBounds();
                part.stamp = partStamp;
                part.key = key;
            }
            const Box b = part.box;
            if (!Near(b, p, reach)) continue;
            const float along0 = alongOf(b.min - p);
            const float along1 = alongOf(b.max - p);
            const float nearAlong = std::min(along0, along1);
            const float farAlong = std::max(along0, along1);
            if (farAlong < -kBehind || nearAlong > kLookAhead) continue;
            const float a0 = acrossOf(b.min);
            const float a1 = acrossOf(b.max);
            // The nearer, the more it counts.
            const float weight = 1.0f / (1.0f + std::max(nearAlong, 0.0f));
            met.push_back({std::min(a0, a1), std::max(a0, a1), t.value * weight * kValueScale});
        }
    }

    // The offsets weighed, and what each scores: first its distance from here and from the
    // middle and the falls ahead, then what the character's width meets there, each thing in
    // the order met (so every sum is made in the same order whichever way it is walked).
    std::vector<float>& offsets = course->offsets;
    std::vector<float>& scores = course->scores;
    offsets.clear();
    for (float s = lo; s <= hi + 1e-4f; s += kOffsetStep) offsets.push_back(s);
    // The offsets rise, so those on a stretch of ground, or meeting a thing, are one run of
    // them: from the first where `from` holds to the first after it where `to` does not. Each
    // end is looked for from where the offsets' even steps put the given bound.
    const auto edge = [&](float bound, size_t low, auto holds) {
        const float guess = std::floor((bound - lo) / kOffsetStep);
        const size_t start =
            guess >= 0 ? static_cast<size_t>(static_cast<int64_t>(std::min(guess, 1e9f))) : 0;
        size_t k = std::clamp(start, low, offsets.size());
        while (k > low && !holds(offsets[k - 1])) --k;
        while (k < offsets.size() && holds(offsets[k])) ++k;
        return k;
    };
    const auto run = [&](float fromBound, auto from, float toBound, auto to) {
        const size_t first = edge(fromBound, 0, [&](float s) { return !from(s); });
        return std::pair{first, edge(toBound, first, to)};
    };
    // Which steps ahead have ground under each offset, a bit a step.
    constexpr uint32_t kEveryStep = Course::kSteps == 32 ? ~0u : (1u << Course::kSteps) - 1;
    std::vector<uint32_t>& grounded = course->grounded;
    grounded.assign(offsets.size(), 0);
    for (const Course::Stretch& st : stretches) {
        const auto [first, last] = run(
            st.from, [&](float s) { return s >= st.from; }, st.to, [&](float s) { return s <= st.to; });
        for (size_t k = first; k < last; ++k) grounded[k] |= st.steps;
    }
    scores.clear();
    for (size_t k = 0; k < offsets.size(); ++k) {
        const float s = offsets[k];
        float score = -kMoveCost * std::fabs(s - current) - kOffCentreCost * std::fabs(s - (lo + hi) * 0.5f);
        // Every step ahead without ground under the feet is a fall; the nearer, the worse.
        for (uint32_t falls = ~grounded[k] & kEveryStep; falls != 0; falls &= falls - 1) {
            const int i = std::countr_zero(falls);
            score -= kFallCost * (kLookAhead + 1 - kSampleStep * static_cast<float>(i));
        }
        scores.push_back(score);
    }
    // Things in a line along the track meet the same run of offsets: the last few runs found
    // are kept for the plan.
    struct Known {
        float from, to;
        std::pair<size_t, size_t> run;
    };
    std::array<Known, 8> known;
    size_t knownCount = 0, nextKnown = 0;
    for (const Course::Met& m : met) {
        const Known* hit = nullptr;
        for (size_t j = 0; j < knownCount && !hit; ++j) {
            if (known[j].from == m.from && known[j].to == m.to) hit = &known[j];
        }
        if (!hit) {
            Known& slot = known[nextKnown];
            slot = {m.from, m.to,
                    run(
                        m.from - kReach, [&](float s) { return s + kReach >= m.from; }, m.to + kReach,
                        [&](float s) { return s - kReach <= m.to; })};
            hit = &slot;
            nextKnown = (nextKnown + 1) % known.size();
            knownCount = std::min(knownCount + 1, known.size());
        }
        const auto [first, last] = hit->run;
        const float score = m.score;
        for (size_t k = first; k < last; ++k) scores[k] += score;
    }
    float best = current;
    float bestScore = -1e30f;
    for (size_t k = 0; k < offsets.size(); ++k) {
        if (scores[k] > bestScore) {
            bestScore = scores[k];
            best = offsets[k];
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
    // A hand does not rethink every frame: the plan holds for a few of them.
    if (planAge_ <= 0) {
        target_ = TargetOffset(player, current);
        planAge_ = kPlanFrames;
    }
    --planAge_;
    const float error = target_ - current;
    // The drag moves the character along its own right; its share on the lane's axis gives the
    // sign (and the size, mid-turn).
    const engine::Vec3 right = body->Right();
    const float share = alongZ ? right.z : right.x;
    // Screen pixels of drag: the character takes them as reference pixels.
    const float referencePerScreen = static_cast<float>(engine::InputDevices::kReferenceWidth) /
                                     static_cast<float>(engine::Screen::Width());
    const float perPixel = player.SideStepPerDragPixel() * referencePerScreen * share;
    if (std::fabs(error) < kOnTarget || std::fabs(share) < kMinDragShare || perPixel == 0) {
        Release();
        return;
    }
    const float drag = std::clamp(error / perPixel, -kMaxDragPixels, kMaxDragPixels);
    if (!pressed_) {
        Press({engine::Screen::Width() * 0.5f, engine::Screen::Height() * kHomeHeight});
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
