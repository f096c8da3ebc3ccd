// PhysicsWorld: the physics of one World, stepped by it at the fixed rate (50 Hz by default;
// FixedStep may also be called directly with any step). Made on first use and owned by its
// world; colliders and bodies register themselves while they are enabled.
//
// One step:
//   1. dynamic bodies take gravity and move by their velocity;
//   2. they are pushed out of static colliders and of kinematic bodies' colliders along the
//      contact normal, losing the velocity that runs into the surface (no bounce) and some
//      of their sliding (friction); two dynamic bodies push each other apart by the share
//      of their masses, unless one stands on something firm (then it holds the other);
//   3. their objects' world positions are set, parents before children;
//   4. touching pairs are found, and compared with those of the previous step;
//   5. after the step, the enter, stay and exit calls go out in the order of the pairs
//      (lower registration first) to the behaviours on each collider's object and on its
//      body's object (once each when they are the same object).
//
// Which pairs touch: a pair needs a body on at least one side, and neither side's body may
// have detectCollisions off; two colliders of one body never touch; layers can be ignored
// (Physics::IgnoreLayerCollision). With a trigger on either side it is a trigger contact
// (overlap); otherwise a collision, which also needs a dynamic body on one side and counts
// within kContactOffset.
//
// A collider that leaves the physics scene (disabled, deactivated, destroyed) ends its
// contacts at once: their exits go out then (from inside a contact call: after the calls
// already queued, and before the collider is freed), to behaviours that are active and
// enabled and whose object is not being destroyed; its own object hears of it only when the
// collider itself was disabled. Behaviours on objects being destroyed get no more contact
// calls.
//
// The broad phase: static colliders sit in two trees (solid ones and triggers) built once,
// rebuilt when many were added or removed (meanwhile the newest are checked one by one);
// only colliders with a body are tested against them, and pushing out looks at the solid
// tree only, so ten thousand static pickups cost little. The colliders of bodies that moved
// sit in a third tree, refitted to where they are at each step and rebuilt when they change
// or have drifted for a while; those of bodies at rest in a fourth, made when the bodies at
// rest are others than at the last step.
//
// What did not move costs little: a kinematic body whose colliders' transforms, fields and
// layers are as they were at the last step (and whose flags and colliders are the same) rests:
// it keeps the shapes read then, is not read again, and its contacts with static colliders
// and with other resting bodies stand as they were; only the pairs with a side that moved are
// looked for again, from the moving side. Anything
// that could change what touches without moving (a static collider added, the layer matrix
// changed, SyncTransforms) has every pair looked for again at the next step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Shape.h"
#include "engine/physics/StaticTree.h"

namespace engine {

class Behaviour;
class Collider;
class GameObject;
class Transform;
class Rigidbody;

class PhysicsWorld final : public FrameSystem {
public:
    static constexpr SystemRank kRank = SystemRank::Physics;
    // Collisions count as touching up to this gap (world units).
    static constexpr float kContactOffset = 0.01f;

    // Made by its world (World::System), which it needs no further.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics of `world`, made (and added to its systems) on first use.
    static PhysicsWorld& Of(World& world);
    // The physics of the current world.
    static PhysicsWorld& Current();

    // One step of `step` seconds, with its contact calls.
    void FixedStep(float step) override;

    // Registration, from the components' OnEnable/OnDisable.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    // For a component freed while still registered: forgets it without any calls.
    void Forget(Collider* collider);
    void Forget(Rigidbody* body);
    // From a collider's OnDestroy: exits still queued for it go out now, while it exists.
    void FlushExits(const Collider* collider);

    // The body a registered collider moves with, or nullptr (static).
    Rigidbody* BodyOf(const Collider* collider) const;

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                 bool hitTriggers);

    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity) { gravity_ = gravity; }
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const { return (collides_[a] >> b) & 1u; }

    // Re-reads every static collider and rebuilds the static tree now.
    void SyncTransforms();

    size_t StaticCount() const { return statics_.size() - deadStatics_; }
    size_t BodyCount() const { return bodies_.size(); }
    // Pairs touching after the last step.
    size_t ContactCount() const { return pairs_.size(); }

private:
    // The behaviours that hear of a collider's contacts: those on its object and on its
    // body's object. Kept while neither object's component list changed (components are only
    // ever appended, so its length and last component tell).
    struct Listeners {
        ObjectId objects[2]{};
        ObjectId lastComponents[2]{};
        size_t counts[2]{};
        bool ready = false;
        std::vector<Ref<Behaviour>> behaviours;
    };
    struct ColliderRecord {
        Collider* collider = nullptr;  // nullptr: a free slot
        uint32_t serial = 0;           // registration order: sorts pairs and bodies' colliders
        Rigidbody* body = nullptr;     // nullptr: static
        int32_t staticEntry = -1;      // index in statics_ while static
        Listeners listeners;
        // With a body: the world shape as read at a step, and what it was read from.
        bool cached = false;
        const Transform* transform = nullptr;  // the collider's, and its object: set with the shape
        const GameObject* object = nullptr;
        uint8_t layer = 0;
        uint64_t stamp = 0;
        Collider::ShapeKey key;
        Shape shape;
        // With a body: the static entries whose boxes meet a box somewhat larger than the
        // shape's (`fat`), as the static queries visit them: the solid tree's, the trigger
        // tree's, then the loose ones. Queries for boxes inside `fat` only filter this list.
        uint32_t candidatesVersion = 0;  // staticsVersion_ when gathered; 0: never
        Aabb fat;
        uint32_t solidCandidates = 0, treeCandidates = 0;
        std::vector<int32_t> candidates;
    };
    struct StaticEntry {
        int32_t slot = -1;  // collider slot; -1 once removed
        uint32_t serial = 0;
        bool ready = false;  // shape, trigger flag and layer read
        bool trigger = false;
        uint8_t layer = 0;
        Shape shape;
    };
    struct BodyRecord {
        Rigidbody* body = nullptr;
        uint32_t serial = 0;
        std::vector<int32_t> colliders;  // collider slots, in serial order
        // Per step:
        Vec3 start{0}, position{0};
        bool dynamic = false, detect = false;
        bool supported = false;  // pushed up by something firm in this step
        bool still = false;      // kinematic and not moved since the last step
        bool changed = true;     // colliders joined or left since the last step
        uint32_t firstShape = 0, shapeCount = 0;
    };
    struct Moving {
        int32_t slot;
        int32_t body;
        uint32_t serial;
        bool trigger;
        uint8_t layer;
        Shape shape;
    };
    enum class Kind : uint8_t { None, Trigger, Collision };
    struct Pair {
        uint64_t key;  // the two serials, lower one high
        Collider* a;   // the collider with the lower serial
        Collider* b;
        Kind kind;
        ShapeContact contact;  // normal from b towards a
    };
    enum class EventType : uint8_t { Enter, Stay, Exit };
    struct ContactEvent {
        uint64_t key;  // the pair's
        EventType type;
        Kind kind;
        uint8_t sides;  // bit 0: a's side hears of it, bit 1: b's side; 0: dropped
        Ref<Collider> collider[2];
        Ref<Rigidbody> body[2];
        Vec3 point, normal;  // normal towards side 0
    };

    void ReadStatic(StaticEntry& entry);
    void AddStatic(int32_t slot);
    void RemoveStatic(int32_t slot);
    void RefreshStatics();
    void RebuildStatics();
    // Visits the static entries whose box overlaps `box`: solid ones, and triggers if asked.
    template <class Visit>
    void QueryStatics(const Aabb& box, bool triggers, Visit&& visit);
    // The same for a box of the collider in `slot` (which has a body), through its candidates.
    template <class Visit>
    void QueryStaticsNear(int32_t slot, const Aabb& box, bool triggers, Visit&& visit);

    Rigidbody* FindBody(const Collider* collider) const;
    void Attach(int32_t slot, Rigidbody* body);
    void Detach(int32_t slot);
    void ReattachBelow(GameObject* root);

    void Integrate(float step);
    // The tree of moving_'s boxes as they are now: refitted, or rebuilt when the shapes are
    // others than at the last build or have drifted for long.
    void FitMovingTree();
    // The resting shapes (of the bodies in restingNow_) and their tree, made anew.
    void FitRestingTree();
    void Resolve();
    // Neither side moved since the last step (and one has a body).
    bool Still(const Pair& pair) const;
    void PushApart(BodyRecord& a, BodyRecord* b, const ShapeContact& contact);
    void WriteBack();
    void FindContacts();
    Kind Qualify(const Moving& a, const Moving* b, bool otherTrigger, uint8_t otherLayer) const;
    void AddPair(const Moving& m, int32_t otherSlot, uint32_t otherSerial, Kind kind,
                 const ShapeContact& contact);
    void CompareContacts();
    void PushEvent(EventType type, const Pair& pair, uint8_t sides);
    void Deliver();
    void DeliverSide(const ContactEvent& event, int side);
    static void Gather(GameObject* const objects[2], std::vector<Ref<Behaviour>>& out);

    Vec3 gravity_{0, -9.81f, 0};
    uint32_t collides_[32];
    uint32_t nextSerial_ = 1;

    std::vector<ColliderRecord> colliders_;
    std::vector<int32_t> freeSlots_;
    std::vector<BodyRecord> bodies_;  // in registration order

    std::vector<StaticEntry> statics_;  // [0, treeCount_) in the tree, the rest checked one by one
    size_t treeCount_ = 0;
    size_t deadStatics_ = 0;
    uint32_t staticsVersion_ = 1;  // rises when static entries are added or rebuilt
    StaticTree solidTree_;         // static colliders that push
    StaticTree triggerTree_;       // static triggers (pickups): only looked at for contacts
    std::vector<int32_t> scratchItems_[2];
    std::vector<Aabb> scratchBounds_;

    std::vector<Moving> moving_;
    StaticTree movingTree_;
    std::vector<int32_t> partners_;  // moving_ entries that are triggers or dynamic, this step
    // The shapes of still bodies, in a tree of their own that stands while the same bodies
    // stay still: a step does not look at them unless something moving comes near.
    std::vector<Moving> resting_;
    StaticTree restingTree_;
    std::vector<int32_t> restingTriggers_;  // resting_ entries that are triggers
    std::vector<int32_t> restingBodies_;    // the bodies resting_ was made of
    std::vector<int32_t> restingNow_;       // the bodies still in this step
    bool restingStale_ = true;              // body indices shifted since resting_ was made
    std::vector<int32_t> treeLayout_;       // the collider slot of each item at the last build
    int treeAge_ = 0;                       // refits since that build
    bool treeCurrent_ = false;              // the tree has moving_'s boxes as they are now
    bool everythingMoved_ = true;           // at the next step, look for every pair again
    std::vector<Pair> pairs_;               // touching after the last step, by key
    std::vector<Pair> current_;             // being found in this step
    std::vector<ContactEvent> events_;
    size_t deliveryIndex_ = 0;  // the event going out now
    std::vector<Ref<Behaviour>> receivers_;
    std::vector<size_t> writeOrder_;
    std::vector<int> depthScratch_;
    bool delivering_ = false;
};

}  // namespace engine
