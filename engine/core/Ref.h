// Ref<T>: a weak handle to a scene object or component. It tests empty once its target has
// been removed, so code that keeps references across frames never touches a dead object.
//
// Refs are how scene objects point at each other: when a hierarchy is instantiated, every Ref
// inside a cloned component that points into the original hierarchy is redirected to the
// matching clone (raw pointers are copied as they are).
//
// How the redirection works, and what it asks of a component (Template.h says when it runs;
// tests/engine/core/TemplateTest.cpp shows each rule):
// - While one component is copied for a clone, a recorder is open. Every Ref copied or
//   assigned from another Ref in that time (a member, one inside a container, an optional or a
//   captured lambda) notes its address; one destroyed before the copy ends (a temporary) is
//   struck off again. A Ref constructed from a raw pointer is not noted: it keeps its target
//   (but assigning that Ref to a member is a copy, and noted).
//   (TemplateTest: RefsIntoTheTemplatePointIntoTheCloneAndRefsOutsideStay,
//   ARefMadeFromARawPointerInACopyKeepsItsTarget.)
// - Once every object and component of the clone exists, each noted Ref whose target is an
//   object of the original hierarchy (or one of its components) is pointed at the matching
//   clone; refs to anything else, or to nothing, stay as they are.
// - The clone of a component has the original's own type, so a Ref to a base part of it
//   (a Ref<Behaviour> to a class with another base first) is moved by the same offset into
//   the clone. (TemplateTest: ARefToABasePartOfAComponentPointsAtTheSamePartOfTheClone.)
// So a copy constructor must not keep the address of a Ref it copied anywhere that outlives
// the copy other than the new component itself (it would be redirected too, or written after
// it moved), must not move its Refs once the copy has returned, and must not instantiate.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {

// The objects of an original hierarchy and their clones, while an instantiation redirects
// the refs its copies hold.
class CloneMap {
public:
    struct Match {
        const Object* original;
        Object* clone;
    };
    void Clear() { entries_.clear(); }
    void Add(const Object* original, Object* clone);
    // Call once after the last Add, before Find.
    void Seal();
    const Match* Find(ObjectId original) const;

private:
    struct Entry {
        uint64_t key;
        Match match;
    };
    std::vector<Entry> entries_;
};

// Collects the addresses of the refs made while components are copied for a clone. Only one
// is open at a time (World::Current() is single-threaded); none is open outside the copies.
class RefRecorder {
public:
    using Fixer = void (*)(void* ref, const CloneMap& map);
    void Record(void* ref, Fixer fixer) { refs_.push_back({ref, fixer}); }
    // A recorded ref went away during the copy (a temporary): forget it.
    void Forget(void* ref);
    // Redirects every recorded ref whose target has a clone, then forgets them all.
    void Apply(const CloneMap& map);

private:
    struct Recorded {
        void* ref;
        Fixer fixer;
    };
    std::vector<Recorded> refs_;
};

// The recorder of the copy in progress, or nullptr (nearly always).
inline RefRecorder* gRefRecorder = nullptr;

}  // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) id_ = static_cast<const Object*>(target)->Id();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {
        Track();
    }
    Ref(const Ref& other) : id_(other.id_), ptr_(other.ptr_) { Track(); }
    Ref& operator=(const Ref& other) {
        id_ = other.id_;
        ptr_ = other.ptr_;
        Track();
        return *this;
    }
    ~Ref() {
        if (detail::gRefRecorder) [[unlikely]]
            detail::gRefRecorder->Forget(this);
    }

    // The target, or nullptr once it has been removed.
    T* Get() const { return Object::IsAlive(id_) ? ptr_ : nullptr; }
    explicit operator bool() const { return Object::IsAlive(id_); }
    T* operator->() const {
        T* target = Get();
        assert(target && "Ref used after its target was destroyed: test it first");
        return target;
    }
    T& operator*() const { return *operator->(); }

    void Reset() { *this = Ref(); }
    ObjectId Id() const { return id_; }

    // Two refs are equal when they name the same target (two empty refs are equal).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    void Track() {
        if (detail::gRefRecorder) [[unlikely]]
            detail::gRefRecorder->Record(this, &Fix);
    }
    // The clone has the original's type, so the target sits at the same offset in it. T may
    // be incomplete here: only addresses are used.
    static void Fix(void* self, const detail::CloneMap& map) {
        Ref& ref = *static_cast<Ref*>(self);
        const detail::CloneMap::Match* match = map.Find(ref.id_);
        if (!match) return;
        const std::ptrdiff_t offset =
            reinterpret_cast<const char*>(ref.ptr_) - reinterpret_cast<const char*>(match->original);
        ref.ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(match->clone) + offset);
        ref.id_ = match->clone->Id();
    }

    ObjectId id_{};
    T* ptr_ = nullptr;
};

}  // namespace engine
