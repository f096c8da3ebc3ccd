/*
 * Keeps local position, rotation and scale as the source of truth and derives world values from
 * them on demand. Setters store a local value and call MarkDirty, which flags the subtree;
 * LocalToWorld rebuilds the cached matrix on the next read, parents first. World setters convert
 * into the parent's space and end in the local ones. Children sit in a vector that may hold null
 * gaps, so code here that walks children_ directly must skip them.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// One clock for every transform: a stamp read before a change is always below the one after.
uint64_t gChangeClock = 0;
}  // namespace

Transform::~Transform() {
    if (watched_.value) ++watchedChanges_;
}

void Transform::MarkDirty() {
    // A set that changes nothing a stamp shows (the pose is dirty already) still counts for
    // whoever watches.
    if (watched_.value) ++watchedChanges_;
    // Descendants of a dirty transform are dirty already, and stamped since their pose was
    // last computed.
    if (dirty_) return;
    dirty_ = true;
    changeStamp_ = ++gChangeClock;
    for (Transform* child : children_) {
        if (child) child->MarkDirty();
    }
}

// Needs a parent. Nulling the slot keeps the siblings' siblingIndex_ valid: if B leaves [A, B, C]
// the list is [A, null, C]; if C then leaves, both end slots go and [A] remains with no gaps.
void Transform::LeaveParent() {
    if (parent_->watched_.value) ++watchedChanges_;
    std::vector<Transform*>& siblings = parent_->children_;
    siblings[siblingIndex_] = nullptr;
    ++parent_->childGaps_;
    // Gaps at the end go at once: a last child leaving costs nothing later.
    while (!siblings.empty() && !siblings.back()) {
        siblings.pop_back();
        --parent_->childGaps_;
    }
    parent_ = nullptr;
}

void Transform::JoinParent(Transform* parent) {
    if (parent->watched_.value) ++watchedChanges_;
    parent_ = parent;
    siblingIndex_ = static_cast<uint32_t>(parent->children_.size());
    parent->children_.push_back(this);
}

// Compacts in place and keeps the order: [A, null, C] becomes [A, C], and C's siblingIndex_ drops
// from 2 to 1.
void Transform::CloseChildGaps() const {
    size_t kept = 0;
    for (Transform* child : children_) {
        if (!child) continue;
        child->siblingIndex_ = static_cast<uint32_t>(kept);
        children_[kept++] = child;
    }
    children_.resize(kept);
    childGaps_ = 0;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        Mat4 local = glm::mat4_cast(localRotation_);
        local[0] *= localScale_.x;
        local[1] *= localScale_.y;
        local[2] *= localScale_.z;
        local[3] = Vec4(localPosition_, 1);
        // The recursion cleans every ancestor before this transform, so a clean transform never
        // has a dirty ancestor. MarkDirty's early return relies on that.
        localToWorld_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return localToWorld_;
}

Vec3 Transform::Position() const {
    return Vec3(LocalToWorld()[3]);
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

// Composed from the quaternions up the parent chain, not taken from the matrix, so scale never
// enters it.
Quat Transform::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

Vec3 Transform::LossyScale() const {
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1));
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    SetRotation(math::LookRotation(target - Position(), up));
}

void Transform::Rotate(Vec3 degrees, bool selfSpace) {
    const Quat q = math::FromEuler(degrees);
    if (selfSpace) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * Rotation());
    }
}

// In self space the delta is only rotated, so the object's scale does not stretch the distance.
void Transform::Translate(Vec3 delta, bool selfSpace) {
    SetPosition(Position() + (selfSpace ? Rotation() * delta : delta));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    assert(parent != this && !(parent && parent->IsChildOf(this)) &&
           "a transform cannot be its own ancestor");
    // The world pose is read only when it is to be kept: a new child keeps its local values.
    Vec3 position{0}, scale{1};
    Quat rotation{1, 0, 0, 0};
    // This must come before the links change, since these reads go through the old parent.
    if (worldPositionStays) {
        position = Position();
        rotation = Rotation();
        scale = LossyScale();
    }
    if (parent_) LeaveParent();
    if (parent) JoinParent(parent);
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * rotation) : rotation;
        const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 gives local 3; under a parent scale of 0 it
        // stays 6, which avoids dividing by zero.
        for (int i = 0; i < 3; ++i)
            localScale_[i] = parentScale[i] != 0 ? scale[i] / parentScale[i] : scale[i];
    }
    // Cleared so that MarkDirty does not return early: a transform that was already dirty still
    // gets a new stamp.
    dirty_ = false;
    MarkDirty();
    GetGameObject()->OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (!child || child->GetGameObject()->Name() != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed branch does not end the search: with two children named "A", "A/B" tries the
        // second when the first has no "B".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as its own child; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace engine
