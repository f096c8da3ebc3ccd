// Transform: position, rotation and scale of a scene object, local to its parent, and the
// hierarchy of parents and children. Euler angles are in degrees, applied Z, then X, then Y,
// and reported in [0, 360).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transient.h"

namespace engine {

class Transform final : public Component {
public:
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(math::FromEuler(degrees)); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(math::FromEuler(degrees)); }
    // World scale, ignoring shear.
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * math::kForward; }
    Vec3 Right() const { return Rotation() * math::kRight; }
    Vec3 Up() const { return Rotation() * math::kUp; }

    const Mat4& LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

    // Turns the object so that its forward axis points at `target` (a world position).
    void LookAt(Vec3 target, Vec3 up = math::kUp);
    // Rotates by Euler angles (degrees), about local axes (selfSpace) or world axes.
    void Rotate(Vec3 degrees, bool selfSpace = true);
    void Translate(Vec3 delta, bool selfSpace = true);

    Transform* Parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: to the root of its scene). With
    // worldPositionStays the world pose is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return children_.size() - childGaps_; }
    Transform* GetChild(size_t index) const { return Children()[index]; }
    // In the order they became children.
    const std::vector<Transform*>& Children() const {
        if (childGaps_ > 0) CloseChildGaps();
        return children_;
    }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

    // Rises whenever the world pose may have changed (this transform's or a parent's local
    // values were set, or it moved to another parent); unchanged, the world pose is the same.
    // Whoever caches something of the world pose keeps the stamp it read it at.
    uint64_t ChangeStamp() const { return changeStamp_; }

    // A watched transform moves one clock shared by all of them whenever its local values are
    // set, a parent's setting reaches it, it changes parent, a child joins or leaves it, or it
    // goes. Whoever keeps something read from many transforms watches them and compares the
    // clock: unmoved, none of them changed. Watching is no part of the transform's state: a
    // copy is not watched, and a watch is never taken back.
    void Watch() const { watched_.value = true; }
    static uint64_t WatchedChanges() { return watchedChanges_; }

    ~Transform() override;

private:
    friend class World;
    void MarkDirty();
    // Leaves the parent's children at once, whatever their number: the place is left empty
    // and the list closes its gaps when next read.
    void LeaveParent();
    void JoinParent(Transform* parent);
    void CloseChildGaps() const;

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    mutable std::vector<Transform*> children_;  // with a nullptr where a child left, `childGaps_` of them
    mutable uint32_t childGaps_ = 0;
    mutable uint32_t siblingIndex_ = 0;  // the place in the parent's children_
    mutable Mat4 localToWorld_{1};
    mutable bool dirty_ = true;
    mutable Transient<bool> watched_;
    uint64_t changeStamp_ = 0;
    static inline uint64_t watchedChanges_ = 0;
};

}  // namespace engine
