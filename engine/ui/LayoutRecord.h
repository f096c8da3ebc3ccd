// LayoutRecord: what a canvas's last full layout passed through, so that the next one can be
// skipped when it would write nothing new.
//
// A layout places each element from its rect data and its parent's rectangle. The rect
// setters lay their own subtree out at once, so between two full layouts what can leave an
// element where a new layout would not is: an element given another parent (or a parent of
// it, or of the canvas), an object joining or leaving the tree, a rect or a canvas coming or
// going anywhere, and an element's Transform moved by hand. The record keeps, for each object
// the pass went through, its Transform's change stamp (which a new parent always raises), its
// number of children and the rect it wrote; Holds() tells that none of that has changed. (The
// canvas checks the screen and its own settings itself.) The record watches the Transforms it
// keeps: while none of them has changed since the record was last found to hold, it holds
// without a look at each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class RectTransform;

namespace detail {

// A member of RectTransform and Canvas: making, copying or destroying one of them counts as a
// change for every canvas's layout record.
struct LayoutWatch {
    LayoutWatch() { ++generation; }
    LayoutWatch(const LayoutWatch&) { ++generation; }
    LayoutWatch& operator=(const LayoutWatch&) { return *this; }
    ~LayoutWatch() { ++generation; }
    static inline uint64_t generation = 0;
};

}  // namespace detail

class LayoutRecord {
public:
    // Forgets what was recorded (keeping the storage) for a pass that starts now.
    void Begin();
    // An object above the canvas: only its place in the tree counts.
    void AddAbove(const engine::Transform* transform);
    // An object the pass laid out (the canvas's own object or one below it), with the rect the
    // pass wrote on it, or nullptr.
    void Add(const engine::Transform* transform, const RectTransform* rect);

    // A full pass now would give what the recorded one left, given the same screen and canvas
    // settings. False before the first record.
    bool Holds() const;

private:
    // Kept apart by kind, so that the check of each is one straight run of comparisons.
    struct Above {
        const engine::Transform* transform;
        engine::ObjectId id;
        uint64_t stamp;  // Transform::ChangeStamp: a new parent always raises it
    };
    struct Plain {
        const engine::Transform* transform;
        engine::ObjectId id;
        uint64_t stamp;
        size_t childCount;
    };
    // An element cannot go without its rect, and a rect going moves the generation: no
    // object id to check.
    struct Element {
        const engine::Transform* transform;
        const RectTransform* rect;
        uint64_t stamp;
        size_t childCount;
    };
    std::vector<Above> above_;
    std::vector<Plain> plain_;
    std::vector<Element> elements_;
    uint64_t generation_ = 0;
    bool recorded_ = false;
    // Transform::WatchedChanges when the record was last found to hold.
    static constexpr uint64_t kNever = ~uint64_t{0};
    mutable uint64_t heldAt_ = kNever;
};

}  // namespace engine::ui
