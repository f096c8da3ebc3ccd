/*
 * Moves dynamic bodies, pushes them out of what they sink into, and tells behaviours which
 * contacts began, go on or ended. FixedStep runs the chain in a fixed order: Integrate copies the
 * shapes of bodies that may have moved into moving_, Resolve shifts those copies, WriteBack puts
 * the positions into the transforms, and the contact steps compare the same copies with the last
 * step's pairs_ to queue events for Deliver. Colliders live in reusable slots of colliders_; those
 * without a body also have an entry in statics_. Serials, not slots, order pairs and break ties.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Push-out passes per step: the first settles a body on what it fell onto, the others clear
// what that push left it in (a wall beside the floor, the next body of a stack).
constexpr int kResolvePasses = 6;
// Sliding speed lost per unit of speed stopped against a surface: a body at rest on the
// ground slows at kFriction times gravity.
constexpr float kFriction = 0.6f;
// Steps the tree of moving colliders is refitted before it is built anew (the boxes of a
// character running down the level drift far from the neighbours it had at the build).
constexpr int kTreeRefits = 30;
// Up to this many moving triggers and dynamic bodies' colliders, the solid colliders of
// kinematic bodies look at them one by one for contacts.
constexpr size_t kFewPartners = 32;

// The smaller serial takes the high half, so the order of the arguments does not matter: serials 7
// and 3 give (3 << 32) | 7 either way. Sorting by key sorts by the older collider first, then by
// the newer.
uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}

// Objects that are going (destroyed, or below one that is) hear of no more contacts.
bool Going(const GameObject* object) {
    for (const Transform* t = object->GetTransform(); t; t = t->Parent()) {
        if (t->GetGameObject()->IsDestroying()) return true;
    }
    return false;
}

int Depth(const Transform* t) {
    int depth = 0;
    while ((t = t->Parent())) ++depth;
    return depth;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& /*world*/) {
    // All 32 bits of each row are set, so each pair of layers collides until IgnoreLayerCollision
    // clears its bits.
    std::fill(std::begin(collides_), std::end(collides_), ~0u);
}

// Components may outlive the world, so each one still registered is told that it no longer is. A
// freed slot has no collider and is skipped; bodies_ has no such holes, because removing a body
// closes the gap.
PhysicsWorld::~PhysicsWorld() {
    for (ColliderRecord& record : colliders_) {
        if (!record.collider) continue;
        record.collider->physicsSlot.world = nullptr;
        record.collider->physicsSlot.index = -1;
    }
    for (BodyRecord& record : bodies_) {
        record.body->physicsSlot.world = nullptr;
        record.body->physicsSlot.index = -1;
    }
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    return world.System<PhysicsWorld>();
}

PhysicsWorld& PhysicsWorld::Current() {
    return Of(World::Current());
}

// --- Registration ----------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const Collider* collider) const {
    for (const Transform* t = collider->GetTransform(); t; t = t->Parent()) {
        for (const auto& component : t->GetGameObject()->Components()) {
            auto* body = ComponentCast<Rigidbody>(component.get());
            // The first match on the way up is the nearest body. One that is not registered in
            // this world is passed over, which is how a body taken out by Remove gives way to the
            // next one above it.
            if (body && body->physicsSlot.world == this) return body;
        }
    }
    return nullptr;
}

Rigidbody* PhysicsWorld::BodyOf(const Collider* collider) const {
    assert(collider->physicsSlot.world == this && "the collider is not registered here");
    return colliders_[collider->physicsSlot.index].body;
}

void PhysicsWorld::Add(Collider* collider) {
    assert(!collider->physicsSlot.Registered() && "a collider registered twice");
    int32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int32_t>(colliders_.size());
        colliders_.emplace_back();
    }
    // A reused slot starts blank, so no cached shape, candidate list or listener of its former
    // owner survives. The fresh serial also keeps its pair keys apart from those of that owner.
    colliders_[slot] = ColliderRecord{};
    colliders_[slot].collider = collider;
    colliders_[slot].serial = nextSerial_++;
    collider->physicsSlot.world = this;
    collider->physicsSlot.index = slot;
    Attach(slot, FindBody(collider));
}

// Exits are queued before Forget runs, because PushEvent looks up both bodies through the slots
// and Forget sets this one to -1. Deliver then sends them at once, unless a delivery is already
// running, in which case they wait at the end of its queue.
void PhysicsWorld::Remove(Collider* collider) {
    assert(collider->physicsSlot.world == this && "the collider is not registered here");
    // Its own object hears of the end only when just the collider was switched off.
    const uint8_t own = collider->Enabled() ? 0 : 1;
    const size_t before = events_.size();
    std::erase_if(pairs_, [&](const Pair& pair) {
        if (pair.a != collider && pair.b != collider) return false;
        // Bit 1 stands for the side of pair.a, bit 2 for that of pair.b. If the collider is pair.b
        // and is still enabled itself, own is 0 and sides is 1: only pair.a's side hears. If it
        // was switched off, own is 1 and sides is 3.
        const uint8_t sides =
            pair.a == collider ? static_cast<uint8_t>(own | 2) : static_cast<uint8_t>(1 | own << 1);
        PushEvent(EventType::Exit, pair, sides);
        return true;
    });
    Forget(collider);
    if (events_.size() > before) Deliver();
}

// Brings forward the exits that still wait in the queue for this collider, since DeliverSide drops
// an event once either of its colliders is gone. The search starts after deliveryIndex_, as the
// event there is already being delivered.
void PhysicsWorld::FlushExits(const Collider* collider) {
    if (!delivering_) return;  // nothing waits outside a delivery
    auto involves = [&](const ContactEvent& e) {
        return e.collider[0].Get() == collider || e.collider[1].Get() == collider;
    };
    for (size_t i = deliveryIndex_ + 1; i < events_.size(); ++i) {
        ContactEvent& exit = events_[i];
        if (exit.type != EventType::Exit || exit.sides == 0 || !involves(exit)) continue;
        // A contact whose enter has not gone out yet never happened for anyone.
        bool unseen = false;
        // Older waiting events of the same pair are cancelled, so no stay can arrive after the
        // exit. With a stay waiting, the exit still goes out; with an enter waiting, both are
        // dropped, and nobody gets an exit without its enter.
        for (size_t j = deliveryIndex_ + 1; j < i; ++j) {
            if (events_[j].key != exit.key || events_[j].sides == 0) continue;
            unseen = unseen || events_[j].type == EventType::Enter;
            events_[j].sides = 0;
        }
        // Copied, and its sides cleared, before any call: a callback may add events and move the
        // array under the reference, and the Deliver loop will reach this entry later and must not
        // send it again.
        const ContactEvent now = exit;
        exit.sides = 0;
        if (unseen) continue;
        if (now.sides & 1) DeliverSide(now, 0);
        if (now.sides & 2) DeliverSide(now, 1);
    }
}

// Takes the collider out without queuing exits; Remove has queued them before it comes here.
// Detach has to run before the record is blanked, because it reads the body or the static entry
// from it.
void PhysicsWorld::Forget(Collider* collider) {
    const int32_t slot = collider->physicsSlot.index;
    assert(collider->physicsSlot.world == this && slot >= 0);
    std::erase_if(pairs_, [&](const Pair& pair) { return pair.a == collider || pair.b == collider; });
    Detach(slot);
    colliders_[slot] = {};
    freeSlots_.push_back(slot);
    collider->physicsSlot.world = nullptr;
    collider->physicsSlot.index = -1;
}

// The list of a body stays sorted by serial, whatever the order of attaching: with serials 2, 5
// and 9 in it, 7 goes in before 9. Setting changed keeps Integrate from treating the body as still
// in the next step.
void PhysicsWorld::Attach(int32_t slot, Rigidbody* body) {
    ColliderRecord& record = colliders_[slot];
    record.body = body;
    if (!body) {
        AddStatic(slot);
        return;
    }
    BodyRecord& carrier = bodies_[body->physicsSlot.index];
    carrier.changed = true;
    std::vector<int32_t>& list = carrier.colliders;
    const auto at =
        std::lower_bound(list.begin(), list.end(), record.serial,
                         [&](int32_t s, uint32_t serial) { return colliders_[s].serial < serial; });
    list.insert(at, slot);
}

void PhysicsWorld::Detach(int32_t slot) {
    ColliderRecord& record = colliders_[slot];
    if (record.body) {
        BodyRecord& carrier = bodies_[record.body->physicsSlot.index];
        carrier.changed = true;
        std::erase(carrier.colliders, slot);
        record.body = nullptr;
    } else {
        RemoveStatic(slot);
    }
}

// Visits the whole subtree, but moves just the colliders whose nearest body is now another one;
// those below a nested body keep theirs. Their pairs are left in place, so a change of body alone
// sends no exit here.
void PhysicsWorld::ReattachBelow(GameObject* root) {
    std::vector<Transform*> stack{root->GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (const auto& component : t->GetGameObject()->Components()) {
            auto* collider = ComponentCast<Collider>(component.get());
            if (!collider || collider->physicsSlot.world != this) continue;
            const int32_t slot = collider->physicsSlot.index;
            Rigidbody* body = FindBody(collider);
            if (body == colliders_[slot].body) continue;
            Detach(slot);
            Attach(slot, body);
        }
        for (Transform* child : t->Children()) stack.push_back(child);
    }
}

void PhysicsWorld::Add(Rigidbody* body) {
    assert(!body->physicsSlot.Registered() && "a body registered twice");
    body->physicsSlot.world = this;
    body->physicsSlot.index = static_cast<int>(bodies_.size());
    BodyRecord record;
    record.body = body;
    record.serial = nextSerial_++;
    bodies_.push_back(std::move(record));
    // Has to come last: FindBody accepts only a body whose slot names this world, and Attach uses
    // its index to reach the record just added.
    ReattachBelow(body->GetGameObject());
}

void PhysicsWorld::Remove(Rigidbody* body) {
    assert(body->physicsSlot.world == this && "the body is not registered here");
    const size_t index = static_cast<size_t>(body->physicsSlot.index);
    const std::vector<int32_t> carried = std::move(bodies_[index].colliders);
    bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(index));
    // Erasing keeps the bodies in registration order but moves the later ones down by one, so
    // their stored indices must follow before Attach uses them below.
    for (size_t i = index; i < bodies_.size(); ++i) bodies_[i].body->physicsSlot.index = static_cast<int>(i);
    // restingBodies_ holds indices, which may now mean other bodies. If it was {1} and body 1
    // goes, the next body moves to index 1, and an equal list would wrongly pass for an unchanged
    // one.
    restingStale_ = true;
    body->physicsSlot.world = nullptr;
    body->physicsSlot.index = -1;
    // Its colliders go to the next body up, or become static; their contacts are looked at
    // again in the next step.
    for (const int32_t slot : carried) {
        // Cleared directly rather than through Detach, which would look up the record of a body
        // that is no longer in bodies_. The body's own slot is already reset, so FindBody cannot
        // pick it again.
        colliders_[slot].body = nullptr;
        Attach(slot, FindBody(colliders_[slot].collider));
    }
}

// Removing a body sends no events, so there is nothing to leave out here.
void PhysicsWorld::Forget(Rigidbody* body) {
    Remove(body);
}

// --- Static colliders ------------------------------------------------------------------

void PhysicsWorld::AddStatic(int32_t slot) {
    everythingMoved_ = true;  // a body that stands still may touch it
    // The candidate lists kept by QueryStaticsNear do not know the new entry; the new version
    // makes each of them be gathered again. The shape itself is read later, by RefreshStatics.
    ++staticsVersion_;
    StaticEntry entry;
    entry.slot = slot;
    entry.serial = colliders_[slot].serial;
    colliders_[slot].staticEntry = static_cast<int32_t>(statics_.size());
    statics_.push_back(entry);
}

// The entry stays as a hole with slot -1, because the trees and the candidate lists refer to
// entries by index. Queries skip holes, so the version need not change; RebuildStatics closes them
// later.
void PhysicsWorld::RemoveStatic(int32_t slot) {
    int32_t& entry = colliders_[slot].staticEntry;
    assert(entry >= 0);
    statics_[entry].slot = -1;
    ++deadStatics_;
    entry = -1;
}

void PhysicsWorld::ReadStatic(StaticEntry& entry) {
    const Collider* collider = colliders_[entry.slot].collider;
    entry.shape = collider->WorldShape();
    entry.trigger = collider->isTrigger;
    entry.layer = static_cast<uint8_t>(collider->GetGameObject()->Layer());
    entry.ready = true;
}

// Entries past treeCount_ are in no tree and are tested one by one, which is fine while they are
// few. With 1600 entries in the trees, 100 loose ones are allowed and 101 cause a rebuild; the
// limit is never below 32. Holes cause one when there are more than 64 and they make up over half:
// 70 of 130 do, 70 of 200 do not.
void PhysicsWorld::RefreshStatics() {
    const size_t loose = statics_.size() - treeCount_;
    const bool manyNew = loose > std::max<size_t>(32, treeCount_ / 16);
    const bool manyDead = deadStatics_ > 64 && deadStatics_ * 2 > statics_.size();
    if (manyNew || manyDead) {
        RebuildStatics();
        return;
    }
    for (size_t e = treeCount_; e < statics_.size(); ++e) {
        if (statics_[e].slot >= 0 && !statics_[e].ready) ReadStatic(statics_[e]);
    }
}

// Closes the holes in place. kept never runs ahead of e, so no entry is overwritten before it has
// been copied. Indices change, so each collider's staticEntry is rewritten and the version raised,
// or candidate lists would name the wrong entries.
void PhysicsWorld::RebuildStatics() {
    size_t kept = 0;
    for (size_t e = 0; e < statics_.size(); ++e) {
        if (statics_[e].slot < 0) continue;
        if (kept != e) statics_[kept] = statics_[e];
        StaticEntry& entry = statics_[kept];
        if (!entry.ready) ReadStatic(entry);
        colliders_[entry.slot].staticEntry = static_cast<int32_t>(kept);
        ++kept;
    }
    statics_.resize(kept);
    deadStatics_ = 0;
    ++staticsVersion_;
    scratchBounds_.resize(kept);
    scratchItems_[0].clear();
    scratchItems_[1].clear();
    for (size_t e = 0; e < kept; ++e) {
        scratchBounds_[e] = statics_[e].shape.bounds;
        // Triggers get a tree of their own, so a query that wants only solid shapes does not meet
        // them there. Both trees use the same entry indices and the same array of bounds.
        scratchItems_[statics_[e].trigger ? 1 : 0].push_back(static_cast<int32_t>(e));
    }
    solidTree_.Build(scratchBounds_, scratchItems_[0]);
    triggerTree_.Build(scratchBounds_, scratchItems_[1]);
    treeCount_ = kept;
}

// Marking the entries unread makes the rebuild read each live one again, which also moves a
// collider whose trigger flag changed to the other tree. everythingMoved_ makes the next Integrate
// treat no body as still, so contacts with the new shapes are looked for.
void PhysicsWorld::SyncTransforms() {
    everythingMoved_ = true;
    for (StaticEntry& entry : statics_) entry.ready = false;
    RebuildStatics();
}

template <class Visit>
void PhysicsWorld::QueryStatics(const Aabb& box, bool triggers, Visit&& visit) {
    auto live = [&](int32_t e) {
        if (statics_[e].slot >= 0) visit(e);
    };
    solidTree_.Query(box, live);
    if (triggers) triggerTree_.Query(box, live);
    for (size_t e = treeCount_; e < statics_.size(); ++e) {
        const StaticEntry& entry = statics_[e];
        if (entry.slot >= 0 && (triggers || !entry.trigger) && entry.shape.bounds.Overlaps(box))
            visit(static_cast<int32_t>(e));
    }
}

template <class Visit>
void PhysicsWorld::QueryStaticsNear(int32_t slot, const Aabb& box, bool triggers, Visit&& visit) {
    ColliderRecord& c = colliders_[slot];
    const bool inside =
        glm::all(glm::lessThanEqual(c.fat.min, box.min)) && glm::all(glm::lessThanEqual(box.max, c.fat.max));
    // The list stays good while the box lies within the fat box it was gathered for and no static
    // was added or re-indexed. A body that moves a little each step therefore searches the trees
    // only now and then.
    if (c.candidatesVersion != staticsVersion_ || !inside) {
        // Room to move or turn by about half its size before the list is gathered again.
        const Vec3 extent = box.max - box.min;
        // The margin is half the longest side, but at least 0.25: a box of 1 by 2 by 1 gets 1, a
        // cube of 0.2 gets 0.25.
        c.fat = box.Inflated(std::max(0.25f, 0.5f * std::max({extent.x, extent.y, extent.z})));
        // The list has three parts in a row: solid entries from the tree up to solidCandidates,
        // triggers from the tree up to treeCandidates, then the loose entries, where both kinds
        // are mixed.
        c.candidates.clear();
        const auto add = [&](int32_t e) { c.candidates.push_back(e); };
        solidTree_.Query(c.fat, add);
        c.solidCandidates = static_cast<uint32_t>(c.candidates.size());
        triggerTree_.Query(c.fat, add);
        c.treeCandidates = static_cast<uint32_t>(c.candidates.size());
        for (size_t e = treeCount_; e < statics_.size(); ++e) {
            if (statics_[e].shape.bounds.Overlaps(c.fat)) add(static_cast<int32_t>(e));
        }
        c.candidatesVersion = staticsVersion_;
    }
    // Visited as QueryStatics visits them: a query of a smaller box meets a part of the same
    // nodes, in the same order.
    // Without triggers, the trigger tree's part of the list is stepped over at once.
    const auto visitRange = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const int32_t e = c.candidates[i];
            const StaticEntry& entry = statics_[e];
            // The candidates were gathered for the larger box, and some may have been removed
            // since, so each is tested again against the box asked for.
            if (entry.slot < 0 || !entry.shape.bounds.Overlaps(box)) continue;
            if (!triggers && i >= c.treeCandidates && entry.trigger) continue;
            visit(e);
        }
    };
    if (triggers) {
        visitRange(0, c.candidates.size());
    } else {
        visitRange(0, c.solidCandidates);
        visitRange(c.treeCandidates, c.candidates.size());
    }
}

// --- Layers ----------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    assert(a >= 0 && a < 32 && b >= 0 && b < 32 && "layers are 0..31");
    // Bodies at rest would otherwise carry their old pairs over and never notice that the layers
    // changed.
    everythingMoved_ = true;
    if (ignore) {
        // Both halves are written so that the matrix stays symmetric: for layers 2 and 5, bit 5 of
        // row 2 and bit 2 of row 5 change together.
        collides_[a] &= ~(1u << b);
        collides_[b] &= ~(1u << a);
    } else {
        collides_[a] |= 1u << b;
        collides_[b] |= 1u << a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    assert(a >= 0 && a < 32 && b >= 0 && b < 32 && "layers are 0..31");
    return !LayersCollide(a, b);
}

// --- The step --------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float step) {
    RefreshStatics();
    Integrate(step);
    Resolve();
    WriteBack();
    FindContacts();
    CompareContacts();
    // Comes after pairs_ has become this step's list, so a callback that switches a collider off
    // ends the contacts just found, not those of the step before.
    Deliver();
}

void PhysicsWorld::Integrate(float step) {
    moving_.clear();
    treeCurrent_ = false;
    // Taken and cleared before the loop, so one change wakes the still bodies for a single step.
    const bool everything = everythingMoved_;
    everythingMoved_ = false;
    restingNow_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodyRecord& record = bodies_[i];
        Rigidbody* body = record.body;
        const bool dynamic = !body->isKinematic;
        const bool detect = body->detectCollisions;
        // Still: kinematic now and at the last step, with the same flags and colliders, and
        // every collider's shape as it was read then. Its shapes rest where they are.
        bool still = !everything && !record.changed && !dynamic && !record.dynamic && detect == record.detect;
        for (size_t n = 0; n < record.colliders.size() && still; ++n) {
            const ColliderRecord& c = colliders_[record.colliders[n]];
            still = c.cached && c.stamp == c.transform->ChangeStamp() &&
                    c.layer == static_cast<uint8_t>(c.object->Layer()) && c.key == c.collider->Key();
        }
        // The record holds the last step's values until here, because the test above compares with
        // them. A body that has just turned kinematic thus goes through one more full step before
        // it can count as still.
        record.changed = false;
        record.dynamic = dynamic;
        record.detect = detect;
        record.supported = false;
        record.still = still;
        if (still) {
            restingNow_.push_back(static_cast<int32_t>(i));
            // An empty range, because a still body has no shapes in moving_; they are found
            // through resting_ instead.
            record.firstShape = 0;
            record.shapeCount = 0;
            continue;
        }
        record.start = body->GetTransform()->Position();
        record.position = record.start;
        // The shapes of a body lie side by side in moving_, from firstShape for shapeCount
        // entries; moving the body means translating that range.
        record.firstShape = static_cast<uint32_t>(moving_.size());
        for (const int32_t slot : record.colliders) {
            ColliderRecord& c = colliders_[slot];
            const Collider* collider = c.collider;
            const uint8_t layer = static_cast<uint8_t>(collider->GetGameObject()->Layer());
            const Collider::ShapeKey key = collider->Key();
            const uint64_t stamp = collider->GetTransform()->ChangeStamp();
            if (!c.cached || c.stamp != stamp || c.layer != layer || !(c.key == key)) {
                c.shape = collider->WorldShape();
                c.stamp = stamp;
                c.layer = layer;
                c.key = key;
                c.transform = collider->GetTransform();
                c.object = collider->GetGameObject();
                c.cached = true;
            }
            // moving_ gets a copy of the shape. The steps that follow translate the copy, while
            // the cached one keeps matching the transform stamp it was read with.
            moving_.push_back({slot, static_cast<int32_t>(i), c.serial, key.trigger, layer, c.shape});
        }
        record.shapeCount = static_cast<uint32_t>(moving_.size()) - record.firstShape;
        if (!record.dynamic) continue;
        // Velocity changes first and the move uses the new value: from rest, with gravity -9.81
        // and a step of 0.02, the speed becomes -0.1962 and the body moves by -0.003924 in this
        // same step.
        if (body->useGravity) body->velocity += gravity_ * step;
        const Vec3 move = body->velocity * step;
        record.position += move;
        for (uint32_t k = 0; k < record.shapeCount; ++k) moving_[record.firstShape + k].shape.Translate(move);
    }
    // While the same bodies rest, their cached shapes are the ones in the tree, so it can be kept
    // as it is.
    if (restingNow_ != restingBodies_ || restingStale_) FitRestingTree();
}

void PhysicsWorld::FitRestingTree() {
    restingBodies_ = restingNow_;
    restingStale_ = false;
    resting_.clear();
    restingTriggers_.clear();
    for (const int32_t i : restingBodies_) {
        for (const int32_t slot : bodies_[i].colliders) {
            const ColliderRecord& c = colliders_[slot];
            // Noted before the entry is added, so the size of resting_ is the index it is about to
            // get. FindContacts uses this list when it goes without the tree.
            if (c.key.trigger) restingTriggers_.push_back(static_cast<int32_t>(resting_.size()));
            resting_.push_back({slot, i, c.serial, c.key.trigger, c.layer, c.shape});
        }
    }
    scratchBounds_.resize(resting_.size());
    for (size_t k = 0; k < resting_.size(); ++k) scratchBounds_[k] = resting_[k].shape.bounds;
    restingTree_.Build(scratchBounds_);
}

void PhysicsWorld::FitMovingTree() {
    treeCurrent_ = true;
    const size_t n = moving_.size();
    if (n < 2) {
        movingTree_.Clear();
        treeLayout_.clear();
        return;
    }
    scratchBounds_.resize(n);
    for (size_t k = 0; k < n; ++k) scratchBounds_[k] = moving_[k].shape.bounds;
    // Refitting is possible only if each index still means the same collider, so the slots are
    // compared in order. After a build the tree is refitted 30 times at most; the next call builds
    // it again.
    bool same = treeLayout_.size() == n && treeAge_ < kTreeRefits;
    for (size_t k = 0; k < n && same; ++k) same = treeLayout_[k] == moving_[k].slot;
    if (same) {
        movingTree_.Refit(scratchBounds_);
        ++treeAge_;
        return;
    }
    movingTree_.Build(scratchBounds_);
    treeLayout_.resize(n);
    for (size_t k = 0; k < n; ++k) treeLayout_[k] = moving_[k].slot;
    treeAge_ = 0;
}

// A pair may be carried over only if neither side moved; a static side counts as still. Pairs
// answered with false have to be found again by FindContacts, or CompareContacts ends them.
bool PhysicsWorld::Still(const Pair& pair) const {
    const Rigidbody* a = colliders_[pair.a->physicsSlot.index].body;
    const Rigidbody* b = colliders_[pair.b->physicsSlot.index].body;
    // Two static colliders never touch (a body's colliders turn static when it goes).
    if (!a && !b) return false;
    return (!a || bodies_[a->physicsSlot.index].still) && (!b || bodies_[b->physicsSlot.index].still);
}

namespace {

// Takes the sliding part of `velocity` (across `n`) down by `friction`, never past zero.
Vec3 SlideLoss(Vec3 velocity, Vec3 n, float friction) {
    const Vec3 slide = velocity - n * glm::dot(velocity, n);
    const float speed = glm::length(slide);
    if (speed <= 1e-9f) return Vec3(0);
    // Gives the part to subtract, which is never more than the whole slide: at a sliding speed of
    // 2, a friction of 0.5 takes away a quarter of it, and a friction of 3 takes all 2. The check
    // above avoids dividing by a speed of zero.
    return slide * (std::min(friction, speed) / speed);
}

}  // namespace

// The normal points towards `a`, and the distance is negative by the depth of the overlap. A null
// `b` stands for something that is not pushed back, a static collider or a kinematic body, so `a`
// takes the whole correction.
void PhysicsWorld::PushApart(BodyRecord& a, BodyRecord* b, const ShapeContact& contact) {
    const float depth = -contact.distance;
    const Vec3 n = contact.normal;
    auto move = [&](BodyRecord& r, Vec3 by) {
        r.position += by;
        for (uint32_t k = 0; k < r.shapeCount; ++k) moving_[r.firstShape + k].shape.Translate(by);
    };
    // What pushes `r` up from below holds it: it then carries what lands on it.
    const float gravityLength = glm::length(gravity_);
    const Vec3 up = gravityLength > 0 ? -gravity_ / gravityLength : Vec3(0, 1, 0);
    auto stop = [&](BodyRecord& r, Vec3 normal) {
        Vec3& v = r.body->velocity;
        const float into = glm::dot(v, normal);
        if (into < 0) {
            // Only speed into the surface is removed, and what is stopped sets the friction:
            // landing on level ground with (8, -10, 0) leaves (8, 0, 0), then friction takes 0.6 *
            // 10 = 6 and (2, 0, 0) remains.
            v -= normal * into;
            v -= SlideLoss(v, normal, kFriction * -into);
        }
        // A dot product above 0.5 means that the surface leans less than 60 degrees from level,
        // with level taken across gravity, or across +y if there is none.
        if (glm::dot(normal, up) > 0.5f) r.supported = true;
    };
    if (!b) {
        move(a, n * depth);
        stop(a, n);
        return;
    }
    // A body standing on something is as firm as that for the one on top of it.
    if (a.supported != b->supported) {
        if (b->supported) {
            move(a, n * depth);
            stop(a, n);
        } else {
            move(*b, -n * depth);
            stop(*b, -n);
        }
        return;
    }
    // The overlap is shared by inverse mass: with masses 1 and 3, `a` moves three quarters of the
    // depth and `b` one quarter. A mass of zero or less counts as 1, so the division always has a
    // usable value.
    const float ia = 1.0f / (a.body->mass > 0 ? a.body->mass : 1.0f);
    const float ib = 1.0f / (b->body->mass > 0 ? b->body->mass : 1.0f);
    move(a, n * (depth * ia / (ia + ib)));
    move(*b, n * (-depth * ib / (ia + ib)));
    Vec3& va = a.body->velocity;
    Vec3& vb = b->body->velocity;
    const float closing = glm::dot(va - vb, n);
    if (closing < 0) {
        // Sized to bring the closing speed to exactly zero, without a bounce. With masses 1 and 3
        // closing at 4, the impulse is 4 / (4/3) = 3, which changes `a` by 3 and `b` by 1. Bodies
        // already moving apart are left alone.
        const float impulse = -closing / (ia + ib);
        va += n * (impulse * ia);
        vb -= n * (impulse * ib);
        const Vec3 slide = SlideLoss(va - vb, n, kFriction * -closing);
        va -= slide * (ia / (ia + ib));
        vb += slide * (ib / (ia + ib));
    }
}

void PhysicsWorld::Resolve() {
    const bool anyPushed = std::any_of(bodies_.begin(), bodies_.end(),
                                       [](const BodyRecord& r) { return r.dynamic && r.detect; });
    if (!anyPushed) return;
    FitMovingTree();
    // Each pass pushes every solid shape of a dynamic body out of the deepest thing it is in:
    // a body standing across the seam of two boxes rises off the one it sinks into, rather
    // than being pushed back by the edge of the next.
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        bool pushed = false;
        for (size_t i = 0; i < bodies_.size(); ++i) {
            BodyRecord& record = bodies_[i];
            if (!record.dynamic || !record.detect) continue;
            for (uint32_t k = record.firstShape; k < record.firstShape + record.shapeCount; ++k) {
                if (moving_[k].trigger) continue;
                const Moving& m = moving_[k];
                ShapeContact deepest;
                // Starting at zero, only a real overlap, with a negative distance, can become the
                // deepest; shapes that merely touch are not pushed.
                deepest.distance = 0;
                BodyRecord* against = nullptr;
                QueryStaticsNear(m.slot, m.shape.bounds, false, [&](int32_t e) {
                    const StaticEntry& entry = statics_[e];
                    if (!LayersCollide(m.layer, entry.layer)) return;
                    ShapeContact contact;
                    if (Contact(m.shape, entry.shape, 0, contact) && contact.distance < deepest.distance) {
                        deepest = contact;
                        against = nullptr;
                    }
                });
                const auto consider = [&](const Moving& other) {
                    if (other.body == static_cast<int32_t>(i) || other.trigger) return;
                    BodyRecord& otherBody = bodies_[other.body];
                    if (!otherBody.detect || !LayersCollide(m.layer, other.layer)) return;
                    ShapeContact contact;
                    if (Contact(m.shape, other.shape, 0, contact) && contact.distance < deepest.distance) {
                        deepest = contact;
                        // A kinematic body is treated like a static one here: it pushes, but is
                        // not pushed back.
                        against = otherBody.dynamic ? &otherBody : nullptr;
                    }
                };
                movingTree_.Query(m.shape.bounds, [&](int32_t j) { consider(moving_[j]); });
                restingTree_.Query(m.shape.bounds, [&](int32_t j) { consider(resting_[j]); });
                if (deepest.distance < 0) {
                    // Acts at once, so the body's next shape and the bodies after it are tested
                    // against the corrected positions. The tree's bounds no longer match after
                    // that, which clearing treeCurrent_ tells FindContacts.
                    PushApart(record, against, deepest);
                    pushed = true;
                    treeCurrent_ = false;
                }
            }
        }
        if (!pushed) break;
    }
}

void PhysicsWorld::WriteBack() {
    writeOrder_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (bodies_[i].dynamic) writeOrder_.push_back(i);
    }
    if (writeOrder_.empty()) return;
    // Parents first, so a body below another ends where it was computed to be.
    if (writeOrder_.size() > 1) {
        std::vector<int>& depth = depthScratch_;
        // Indexed by body index, hence as long as bodies_, though only dynamic bodies get a value.
        // The stable sort keeps registration order among bodies of equal depth.
        depth.assign(bodies_.size(), 0);
        for (const size_t i : writeOrder_) depth[i] = Depth(bodies_[i].body->GetTransform());
        std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                         [&](size_t a, size_t b) { return depth[a] < depth[b]; });
    }
    for (const size_t i : writeOrder_) bodies_[i].body->GetTransform()->SetPosition(bodies_[i].position);
}

// The trigger test comes before the one for dynamic bodies, so a trigger reports kinematic and
// static colliders too. Two solid shapes need at least one dynamic body: a kinematic platform
// against a static wall gives None.
PhysicsWorld::Kind PhysicsWorld::Qualify(const Moving& a, const Moving* b, bool otherTrigger,
                                         uint8_t otherLayer) const {
    if (b && b->body == a.body) return Kind::None;
    if (!LayersCollide(a.layer, otherLayer)) return Kind::None;
    if (a.trigger || otherTrigger) return Kind::Trigger;
    const bool dynamic = bodies_[a.body].dynamic || (b && bodies_[b->body].dynamic);
    return dynamic ? Kind::Collision : Kind::None;
}

void PhysicsWorld::AddPair(const Moving& m, int32_t otherSlot, uint32_t otherSerial, Kind kind,
                           const ShapeContact& contact) {
    Collider* mine = colliders_[m.slot].collider;
    Collider* other = colliders_[otherSlot].collider;
    Pair pair{PairKey(m.serial, otherSerial), mine, other, kind, contact};
    // The older collider becomes pair.a, as in the key. If m has serial 9 and the other 4, they
    // swap and the normal is turned round, so that it still points towards pair.a.
    if (otherSerial < m.serial) {
        std::swap(pair.a, pair.b);
        pair.contact.normal = -pair.contact.normal;
    }
    current_.push_back(pair);
}

void PhysicsWorld::FindContacts() {
    current_.clear();
    // Pairs of things that did not move stand as they were.
    for (const Pair& pair : pairs_) {
        // Pairs carried over here are not searched for below, since the loop starts only from
        // shapes in moving_; no pair can end up in the list twice.
        if (Still(pair)) current_.push_back(pair);
    }
    // A solid collider of a kinematic body touches only triggers and dynamic bodies among the
    // moving: where those are few, they are looked at one by one instead of through the tree.
    partners_.clear();
    for (size_t k = 0; k < moving_.size(); ++k) {
        if (moving_[k].trigger || bodies_[moving_[k].body].dynamic)
            partners_.push_back(static_cast<int32_t>(k));
    }
    const bool fewPartners = partners_.size() + restingTriggers_.size() <= kFewPartners;
    for (size_t k = 0; k < moving_.size(); ++k) {
        const Moving& m = moving_[k];
        if (!bodies_[m.body].detect) continue;
        // Resolve leaves a pushed body just touching what it rests on, at a distance of about
        // zero. The offset keeps such a contact alive from step to step; triggers are measured
        // without it and need a true touch.
        const Aabb box = m.shape.bounds.Inflated(kContactOffset);
        QueryStaticsNear(m.slot, box, true, [&](int32_t e) {
            const StaticEntry& entry = statics_[e];
            const Kind kind = Qualify(m, nullptr, entry.trigger, entry.layer);
            if (kind == Kind::None) return;
            ShapeContact contact;
            if (!Contact(m.shape, entry.shape, kind == Kind::Trigger ? 0.0f : kContactOffset, contact))
                return;
            AddPair(m, entry.slot, entry.serial, kind, contact);
        });
        // A pair of two moving shapes is looked at from the first of them, one with a resting
        // shape from the moving side; either way measured from the body registered first.
        const auto test = [&](const Moving& other) {
            if (!bodies_[other.body].detect) return;
            const Moving& first = other.body < m.body ? other : m;
            const Moving& second = other.body < m.body ? m : other;
            const Kind kind = Qualify(first, &second, second.trigger, second.layer);
            if (kind == Kind::None) return;
            ShapeContact contact;
            if (!Contact(first.shape, second.shape, kind == Kind::Trigger ? 0.0f : kContactOffset, contact))
                return;
            AddPair(first, second.slot, second.serial, kind, contact);
        };
        const auto visitMoving = [&](int32_t j) {
            // Each pair of moving shapes is met from both sides and tested only from the earlier
            // one. That holds for the short list too: a trigger or dynamic shape earlier in
            // moving_ has already tested this one through the tree.
            if (j > static_cast<int32_t>(k)) test(moving_[j]);
        };
        const auto visitResting = [&](int32_t j) { test(resting_[j]); };
        if (fewPartners && !m.trigger && !bodies_[m.body].dynamic) {
            for (const int32_t j : partners_) {
                if (moving_[j].shape.bounds.Overlaps(box)) visitMoving(j);
            }
            for (const int32_t j : restingTriggers_) {
                if (resting_[j].shape.bounds.Overlaps(box)) visitResting(j);
            }
            continue;
        }
        if (moving_.size() >= 2) {
            // The bounds are out of date if Resolve pushed anything, and were not fitted in this
            // step if it had nothing to push.
            if (!treeCurrent_) FitMovingTree();
            movingTree_.Query(box, visitMoving);
        }
        restingTree_.Query(box, visitResting);
    }
    // CompareContacts walks both lists in step and relies on this order. pairs_ has it already,
    // being an earlier current_ from which entries were only erased.
    std::sort(current_.begin(), current_.end(), [](const Pair& a, const Pair& b) { return a.key < b.key; });
}

// Merges two lists sorted by key. Old keys 3, 5, 8 and new keys 5, 9 give exit 3, stay 5, exit 8,
// enter 9. A pair that changed between trigger and collision gets the exit of the old kind, then
// the enter of the new.
void PhysicsWorld::CompareContacts() {
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && pairs_[i].key < current_[j].key)) {
            PushEvent(EventType::Exit, pairs_[i++], 3);
        } else if (i == pairs_.size() || current_[j].key < pairs_[i].key) {
            PushEvent(EventType::Enter, current_[j++], 3);
        } else {
            if (pairs_[i].kind == current_[j].kind) {
                PushEvent(EventType::Stay, current_[j], 3);
            } else {
                PushEvent(EventType::Exit, pairs_[i], 3);
                PushEvent(EventType::Enter, current_[j], 3);
            }
            ++i;
            ++j;
        }
    }
    pairs_.swap(current_);
}

// --- Contact calls ---------------------------------------------------------------------

void PhysicsWorld::PushEvent(EventType type, const Pair& pair, uint8_t sides) {
    ContactEvent event;
    event.key = pair.key;
    event.type = type;
    event.kind = pair.kind;
    event.sides = sides;
    event.collider[0] = pair.a;
    event.collider[1] = pair.b;
    event.body[0] = colliders_[pair.a->physicsSlot.index].body;
    event.body[1] = colliders_[pair.b->physicsSlot.index].body;
    event.point = pair.contact.point;
    event.normal = pair.contact.normal;
    events_.push_back(event);
}

void PhysicsWorld::Deliver() {
    // Calls made from inside a call (a callback that switches a collider off) join the queue
    // being delivered, after everything already in it.
    if (delivering_) return;
    delivering_ = true;
    for (deliveryIndex_ = 0; deliveryIndex_ < events_.size(); ++deliveryIndex_) {
        // Copied, and the loop goes by index, because a callback may add events and so move the
        // array. The size is read anew each time round, which is how added events get delivered
        // too.
        const ContactEvent event = events_[deliveryIndex_];
        if (event.sides & 1) DeliverSide(event, 0);
        if (event.sides & 2) DeliverSide(event, 1);
    }
    events_.clear();
    delivering_ = false;
}

void PhysicsWorld::Gather(GameObject* const objects[2], std::vector<Ref<Behaviour>>& out) {
    for (int i = 0; i < 2; ++i) {
        if (!objects[i]) continue;
        for (const auto& component : objects[i]->Components()) {
            if (component.get() == objects[i]->GetTransform()) continue;
            if (auto* behaviour = ComponentCast<Behaviour>(component.get())) out.emplace_back(behaviour);
        }
    }
}

// Calls the behaviours on the collider's own object and on its body's object. An event whose
// colliders are no longer both there is dropped.
void PhysicsWorld::DeliverSide(const ContactEvent& event, int side) {
    Collider* own = event.collider[side].Get();
    Collider* other = event.collider[1 - side].Get();
    if (!own || !other) return;
    Rigidbody* ownBody = event.body[side].Get();
    GameObject* objects[2] = {own->GetGameObject(), ownBody ? ownBody->GetGameObject() : nullptr};
    // With the body on the same object, its behaviours would otherwise be gathered and called
    // twice.
    if (objects[1] == objects[0]) objects[1] = nullptr;
    // receivers_ is used as a stack: a callback can lead back here through FlushExits, and the
    // inner call adds its entries after these and cuts them off again. Entries are therefore
    // reached by index, not by reference.
    const size_t first = receivers_.size();
    if (own->physicsSlot.world == this) {
        Listeners& listeners = colliders_[own->physicsSlot.index].listeners;
        bool same = listeners.ready;
        for (int i = 0; i < 2 && same; ++i) {
            // The kept list is valid while the object, its number of components and its last
            // component are the same. Removing one component and adding another leaves the count
            // as it was, but shows in the id of the last.
            const GameObject* o = objects[i];
            same = o ? listeners.objects[i] == o->Id() && listeners.counts[i] == o->Components().size() &&
                           listeners.lastComponents[i] == o->Components().back()->Id()
                     : listeners.objects[i] == ObjectId{};
        }
        if (!same) {
            listeners.behaviours.clear();
            Gather(objects, listeners.behaviours);
            for (int i = 0; i < 2; ++i) {
                const GameObject* o = objects[i];
                listeners.objects[i] = o ? o->Id() : ObjectId{};
                listeners.counts[i] = o ? o->Components().size() : 0;
                listeners.lastComponents[i] = o ? o->Components().back()->Id() : ObjectId{};
            }
            listeners.ready = true;
        }
        // Copied: a call may register colliders, which moves the records.
        receivers_.insert(receivers_.end(), listeners.behaviours.begin(), listeners.behaviours.end());
    } else {
        Gather(objects, receivers_);  // leaving the physics scene: heard once, not kept
    }
    const size_t end = receivers_.size();
    Collision collision;
    if (event.kind == Kind::Collision) {
        collision.rigidbody = event.body[1 - side].Get();
        collision.point = event.point;
        // The stored normal points towards collider 0; turned round for side 1, it points towards
        // the receiver's own collider in both cases.
        collision.normal = side == 0 ? event.normal : -event.normal;
    }
    for (size_t r = first; r < end; ++r) {
        Behaviour* behaviour = receivers_[r].Get();
        if (!behaviour) continue;
        if (event.type == EventType::Stay &&
            (event.kind == Kind::Trigger ? behaviour->noTriggerStay_ : behaviour->noCollisionStay_))
            continue;
        if (!behaviour->IsActiveAndEnabled() || Going(behaviour->GetGameObject())) continue;
        // A call before this one may have removed anything involved.
        other = event.collider[1 - side].Get();
        // Ends the loop rather than skipping one receiver, since all of them would be told about
        // the same two colliders.
        if (!other || !event.collider[side]) break;
        if (event.kind == Kind::Trigger) {
            switch (event.type) {
                case EventType::Enter:
                    behaviour->OnTriggerEnter(other);
                    break;
                case EventType::Stay:
                    behaviour->OnTriggerStay(other);
                    break;
                case EventType::Exit:
                    behaviour->OnTriggerExit(other);
                    break;
            }
            continue;
        }
        collision.collider = other;
        collision.gameObject = other->GetGameObject();
        // The pointer was taken before the first call, and a callback may have destroyed that body
        // since.
        if (collision.rigidbody && !event.body[1 - side]) collision.rigidbody = nullptr;
        switch (event.type) {
            case EventType::Enter:
                behaviour->OnCollisionEnter(collision);
                break;
            case EventType::Stay:
                behaviour->OnCollisionStay(collision);
                break;
            case EventType::Exit:
                behaviour->OnCollisionExit(collision);
                break;
        }
    }
    receivers_.resize(first);
}

// --- Rays ------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask,
                           bool hitTriggers) {
    const float length = glm::length(direction);
    // Written as negations so that NaN, which fails any comparison, is turned away along with zero
    // and negative values.
    if (!(length > 0) || !(maxDistance > 0)) return false;
    const Vec3 dir = direction / length;
    // Reads colliders that became static since the last step, so a ray finds them without waiting
    // for one.
    RefreshStatics();
    float best = maxDistance;
    bool found = false;
    uint32_t bestSerial = 0;
    int32_t bestSlot = -1;
    Vec3 bestNormal(0);
    auto consider = [&](const Shape& shape, int32_t slot, uint32_t serial, bool trigger, uint8_t layer) {
        if (trigger && !hitTriggers) return;
        // A mask of 8 lets only layer 3 through, as 8 >> 3 is 1. The cast to unsigned makes the
        // shift fill with zeros, also for ~0.
        if (!((static_cast<uint32_t>(layerMask) >> layer) & 1u)) return;
        float distance;
        Vec3 normal;
        if (!engine::Raycast(shape, origin, dir, best, distance, normal)) return;
        // Equally near: the earlier registration wins, so the answer never depends on order.
        if (found && (distance > best || (distance == best && serial > bestSerial))) return;
        found = true;
        best = distance;
        bestSerial = serial;
        bestSlot = slot;
        bestNormal = normal;
    };
    auto visit = [&](int32_t e, float) {
        const StaticEntry& entry = statics_[e];
        if (entry.slot >= 0) consider(entry.shape, entry.slot, entry.serial, entry.trigger, entry.layer);
        return best;
    };
    solidTree_.Raycast(origin, dir, best, visit);
    if (hitTriggers) triggerTree_.Raycast(origin, dir, best, visit);
    for (size_t e = treeCount_; e < statics_.size(); ++e) {
        const StaticEntry& entry = statics_[e];
        if (entry.slot >= 0) consider(entry.shape, entry.slot, entry.serial, entry.trigger, entry.layer);
    }
    // Colliders with a body are tested one by one with shapes read now, not with the copies in
    // moving_, so a body moved since the last step is hit where its transform puts it.
    for (const BodyRecord& record : bodies_) {
        for (const int32_t slot : record.colliders) {
            const ColliderRecord& c = colliders_[slot];
            consider(c.collider->WorldShape(), slot, c.serial, c.collider->isTrigger,
                     static_cast<uint8_t>(c.collider->GetGameObject()->Layer()));
        }
    }
    if (!found) return false;
    hit.collider = colliders_[bestSlot].collider;
    hit.rigidbody = colliders_[bestSlot].body;
    // dir has length one, so best is a distance in world units whatever the length of the
    // direction passed in.
    hit.point = origin + dir * best;
    hit.normal = bestNormal;
    hit.distance = best;
    return true;
}

}  // namespace engine
