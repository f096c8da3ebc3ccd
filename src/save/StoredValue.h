// StoredValue<T>: one persisted value of the save record, with a change event. A real change
// asks the save-load system for a save before the event is raised, so a handler already finds
// the new value stored. Used with T = int, bool and std::vector<int>.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

// The part of every cell that does not depend on T.
class StoredValueBase {
protected:
    // Asks SaveLoadSystem::Instance() for a save; does nothing while there is no instance
    // (a record read or built before the save-load system exists).
    static void RequestSave();
};

template <class T>
class StoredValue : public StoredValueBase {
public:
    // The value-initialised T: 0, false or an empty list. Raises nothing, saves nothing.
    StoredValue() = default;
    // Starts with `value`. Raises nothing, saves nothing.
    explicit StoredValue(T value) : value_(std::move(value)) {}

    const T& Value() const { return value_; }
    // For editing the list in place. Such edits are never seen as a change: whoever edits in
    // place asks for a save itself (SLS::Save()).
    T& Value() { return value_; }

    // A real change stores `v`, asks for a save, then raises OnValueChanged with the new value.
    // Numbers and switches change when the value differs; the list changes when `v` is another
    // list object, even one with equal contents, and never when it is the cell's own list.
    void SetValue(const T& v) {
        if (IsSame(v)) return;
        value_ = v;
        RequestSave();
        OnValueChanged.Raise(value_);
    }

    // Raised after each real change, with the new value.
    engine::Event<T> OnValueChanged;

private:
    bool IsSame(const T& v) const {
        if constexpr (std::is_arithmetic_v<T>) {
            return value_ == v;
        } else {
            // Lists compare by identity: the tutorial edits its list in place and saves on its
            // own, and handing over any other list always counts as new.
            return &value_ == &v;
        }
    }

    T value_{};
};
