#include "engine/core/Ref.h"

#include <algorithm>

namespace engine::detail {

namespace {
uint64_t KeyOf(ObjectId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}
}  // namespace

void CloneMap::Add(const Object* original, Object* clone) {
    entries_.push_back({KeyOf(original->Id()), {original, clone}});
}

void CloneMap::Seal() {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

const CloneMap::Match* CloneMap::Find(ObjectId original) const {
    if (original.generation == 0) return nullptr;
    const uint64_t key = KeyOf(original);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, uint64_t k) { return e.key < k; });
    return it != entries_.end() && it->key == key ? &it->match : nullptr;
}

void RefRecorder::Forget(void* ref) {
    // Temporaries die soon after they are made: look from the back.
    for (size_t i = refs_.size(); i-- > 0;) {
        if (refs_[i].ref == ref) refs_.erase(refs_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void RefRecorder::Apply(const CloneMap& map) {
    // A ref may be listed twice (copied, then assigned); the second pass finds the clone's id,
    // which is no original, and leaves it alone.
    for (const Recorded& r : refs_) r.fixer(r.ref, map);
    refs_.clear();
}

}  // namespace engine::detail
