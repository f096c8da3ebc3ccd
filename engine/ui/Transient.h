// Transient<T>: run-time state of a component that a clone does not take over. Instantiating a
// template copies components; a pressed button, a focused field or a layout already applied
// belongs to the original alone, so the copy starts from T's default.
#pragma once

namespace engine::ui {

template <class T>
struct Transient {
    T value{};

    Transient() = default;
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) { return *this; }
};

}  // namespace engine::ui
