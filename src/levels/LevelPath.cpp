#include "levels/LevelPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"

namespace {

engine::Ref<LevelPath> gCurrent;

engine::Vec2 Ground(engine::Vec3 p) {
    return {p.x, p.z};
}

}  // namespace

LevelPath* LevelPath::Current() {
    return gCurrent.Get();
}

void LevelPath::Awake() {
    gCurrent = this;
}

float LevelPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += glm::distance(Ground(points[i - 1]), Ground(points[i]));
    return length;
}

float LevelPath::Progress(engine::Vec3 position) const {
    const float total = Length();
    if (total <= 0) return 0;
    const engine::Vec2 p = Ground(position);
    float best = INFINITY, along = 0, walked = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 a = Ground(points[i - 1]), b = Ground(points[i]);
        const float length = glm::distance(a, b);
        const float t =
            length > 0 ? std::clamp(glm::dot(p - a, b - a) / (length * length), 0.0f, 1.0f) : 0.0f;
        const float distance = glm::distance(p, a + (b - a) * t);
        if (distance < best) {
            best = distance;
            along = walked + t * length;
        }
        walked += length;
    }
    return std::clamp(along / total, 0.0f, 1.0f);
}
