// StaticTree: a bounding-volume tree over the static colliders' boxes (or the moving ones',
// refitted between builds), built in O(n log n) and queried in about O(log n + hits). Items are
// indices chosen by the caller.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Shape.h"

namespace engine {

class StaticTree {
public:
    // Rebuilds the tree over `items`, item i having the box bounds[i].
    void Build(const std::vector<Aabb>& bounds, const std::vector<int32_t>& items);
    // Over every index of `bounds`.
    void Build(const std::vector<Aabb>& bounds);
    void Clear();
    // Keeps the tree's shape and takes new boxes for its items (bounds[i] for item i, as in
    // Build): O(n), and queries find the same items as in a tree built anew, though the
    // tree gets slower to query as the items drift from where they were at the build.
    void Refit(const std::vector<Aabb>& bounds);
    size_t ItemCount() const { return items_.size(); }

    // Calls visit(item) for every item whose box overlaps `box`.
    template <class Visit>
    void Query(const Aabb& box, Visit&& visit) const {
        if (nodes_.empty()) return;
        int32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = nodes_[stack[--top]];
            if (!node.box.Overlaps(box)) continue;
            if (node.count > 0) {
                for (int32_t i = node.first; i < node.first + node.count; ++i) {
                    if (itemBoxes_[i].Overlaps(box)) visit(items_[i]);
                }
            } else {
                stack[top++] = node.first;
                stack[top++] = node.first + 1;
            }
        }
    }

    // Calls visit(item, tEnter) for the items whose box the ray meets before `best`, nearer
    // nodes first; visit returns the new `best` (the nearest hit so far).
    template <class Visit>
    void Raycast(Vec3 origin, Vec3 direction, float best, Visit&& visit) const {
        if (nodes_.empty()) return;
        const Vec3 inverse(1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z);
        int32_t stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = nodes_[stack[--top]];
            float enter;
            if (!RayHitsAabb(node.box, origin, inverse, best, enter)) continue;
            if (node.count > 0) {
                for (int32_t i = node.first; i < node.first + node.count; ++i) {
                    if (RayHitsAabb(itemBoxes_[i], origin, inverse, best, enter))
                        best = visit(items_[i], enter);
                }
            } else {
                stack[top++] = node.first;
                stack[top++] = node.first + 1;
            }
        }
    }

private:
    struct Node {
        Aabb box;
        int32_t first = 0;  // leaf: first item; inner node: first of its two children
        int32_t count = 0;  // items of a leaf; 0 for an inner node
    };
    void Split(int32_t node, int32_t begin, int32_t end, int depth, const std::vector<Aabb>& bounds);

    std::vector<Node> nodes_;
    std::vector<int32_t> items_;   // item indices, grouped by leaf
    std::vector<Aabb> itemBoxes_;  // their boxes, in the same order
};

}  // namespace engine
