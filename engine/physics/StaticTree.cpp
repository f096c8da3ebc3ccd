/*
 * Builds and refits a binary tree of boxes kept in one flat array. Build copies the item indices,
 * Split reorders them in place so that each leaf owns a consecutive run, and the boxes are then
 * copied in that order. Refit leaves the nodes and the item order alone and recomputes the boxes
 * from the leaves up. Both need `bounds` to reach every item index.
 */
#include "engine/physics/StaticTree.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {
// Ranges of up to this many items stay unsplit: 10 items become 5 and 5, then leaves of 2, 3, 2
// and 3.
constexpr int32_t kLeafSize = 4;
// Deep enough for any tree this builds: the split below always halves the range.
constexpr int kMaxDepth = 60;
}  // namespace

void StaticTree::Clear() {
    nodes_.clear();
    items_.clear();
    itemBoxes_.clear();
}

void StaticTree::Build(const std::vector<Aabb>& bounds) {
    std::vector<int32_t> all(bounds.size());
    std::iota(all.begin(), all.end(), 0);
    Build(bounds, all);
}

void StaticTree::Build(const std::vector<Aabb>& bounds, const std::vector<int32_t>& items) {
    Clear();
    if (items.empty()) return;
    items_ = items;
    // An estimate, not a limit: 10 items reserve 6 nodes but need 7, so the array may still grow
    // and move during Split.
    nodes_.reserve(2 * items.size() / kLeafSize + 1);
    nodes_.push_back({});
    Split(0, 0, static_cast<int32_t>(items_.size()), 0, bounds);
    itemBoxes_.resize(items_.size());
    // Has to follow Split, which changes the order of items_.
    for (size_t i = 0; i < items_.size(); ++i) itemBoxes_[i] = bounds[items_[i]];
}

void StaticTree::Refit(const std::vector<Aabb>& bounds) {
    for (size_t i = 0; i < items_.size(); ++i) itemBoxes_[i] = bounds[items_[i]];
    // Children always come after their parent: from the back, every child is done first.
    for (size_t n = nodes_.size(); n-- > 0;) {
        Node& node = nodes_[n];
        if (node.count > 0) {
            Aabb box = itemBoxes_[node.first];
            for (int32_t i = node.first + 1; i < node.first + node.count; ++i)
                box = box.Merged(itemBoxes_[i]);
            node.box = box;
        } else {
            node.box = nodes_[node.first].box.Merged(nodes_[node.first + 1].box);
        }
    }
}

void StaticTree::Split(int32_t node, int32_t begin, int32_t end, int depth, const std::vector<Aabb>& bounds) {
    Aabb box = bounds[items_[begin]];
    Aabb centers{box.Center(), box.Center()};
    for (int32_t i = begin + 1; i < end; ++i) {
        const Aabb& b = bounds[items_[i]];
        box = box.Merged(b);
        centers = centers.Merged({b.Center(), b.Center()});
    }
    nodes_[node].box = box;
    if (end - begin <= kLeafSize || depth >= kMaxDepth) {
        nodes_[node].first = begin;
        nodes_[node].count = end - begin;
        return;
    }
    // Median split along the longest spread of the centres; ties keep their index order so
    // the same input always gives the same tree.
    const Vec3 spread = centers.max - centers.min;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const int32_t mid = begin + (end - begin) / 2;
    // Items are only parted around mid, not sorted within each side. The key min + max is twice
    // the centre, which orders them just as well.
    std::nth_element(items_.begin() + begin, items_.begin() + mid, items_.begin() + end,
                     [&](int32_t a, int32_t b) {
                         const float ca = bounds[a].min[axis] + bounds[a].max[axis];
                         const float cb = bounds[b].min[axis] + bounds[b].max[axis];
                         return ca < cb || (ca == cb && a < b);
                     });
    // The children are added as a pair, so `first` alone finds both. Nodes are reached by index
    // because push_back can invalidate references.
    const int32_t left = static_cast<int32_t>(nodes_.size());
    nodes_.push_back({});
    nodes_.push_back({});
    nodes_[node].first = left;
    nodes_[node].count = 0;
    Split(left, begin, mid, depth + 1, bounds);
    Split(left + 1, mid, end, depth + 1, bounds);
}

}  // namespace engine
