// Transient<T>: run-time state that a copy does not take over and a comparison leaves out.
// Instantiating a template copies components; a pressed button, a focused field or a layout
// already applied belongs to the original alone, so the copy starts from T's default. The same
// holds for a cache kept beside a value (where an animation curve last found its keys): two
// values that differ only in it are equal.
#pragma once

namespace engine {

template <class T>
struct Transient {
    T value{};

    Transient() = default;
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) { return *this; }
    friend bool operator==(const Transient&, const Transient&) { return true; }
};

}  // namespace engine
