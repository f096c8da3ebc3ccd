/*
 * Keeps the object kinds in a plain list searched by name from front to back, and makes the shared
 * built-in set on first use by letting each family add its own.
 */
#include "content/LevelObjectKinds.h"

#include <algorithm>
#include <cassert>

#include "content/PickupKinds.h"
#include "content/TrackObjectKinds.h"

namespace content {

const LevelObjectKinds& LevelObjectKinds::Builtin() {
    // Each family of kinds joins with one line.
    static const LevelObjectKinds kinds = [] {
        LevelObjectKinds all;
        AddPickupKinds(all);
        AddTrackObjectKinds(all);
        return all;
    }();
    return kinds;
}

void LevelObjectKinds::Add(LevelObjectKind kind) {
    // With NDEBUG the asserts are gone: a second kind of one name would be stored, but Find would
    // keep returning the first.
    assert(!Find(kind.name) && "two object kinds of one name");
    assert(kind.read && kind.build && "an object kind needs both read and build");
    // The vector may reallocate here, so a pointer from Find must not be kept across an Add.
    kinds_.push_back(std::move(kind));
}

const LevelObjectKind* LevelObjectKinds::Find(std::string_view name) const {
    for (const LevelObjectKind& kind : kinds_) {
        if (kind.name == name) return &kind;
    }
    return nullptr;
}

std::vector<std::string> LevelObjectKinds::Names() const {
    std::vector<std::string> names;
    for (const LevelObjectKind& kind : kinds_) names.push_back(kind.name);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace content
