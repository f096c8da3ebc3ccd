/*
 * Measures how far along a polyline a point has come, on the ground plane only. Progress projects
 * the point onto the nearest segment and divides the length up to there by the total. ReadSegments
 * builds the cached segments, run boxes and total that it works from, and Progress rebuilds them
 * when `points` differs from the copy last read.
 */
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

void LevelPath::ReadSegments() const {
    readPoints_ = points;
    segments_.clear();
    runs_.clear();
    float walked = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const engine::Vec2 a = Ground(points[i - 1]), b = Ground(points[i]);
        const float length = glm::distance(a, b);
        segments_.push_back({a, b, length, walked});
        walked += length;
        // Every 16th segment opens a new box: 20 segments give two runs, 0 to 15 and 16 to 19.
        // Progress finds a run's segments by this same arithmetic.
        if ((i - 1) % kRun == 0) runs_.push_back({glm::min(a, b), glm::max(a, b)});
        runs_.back().min = glm::min(runs_.back().min, glm::min(a, b));
        runs_.back().max = glm::max(runs_.back().max, glm::max(a, b));
    }
    total_ = walked;
    nearest_ = 0;
}

float LevelPath::Progress(engine::Vec3 position) const {
    if (points != readPoints_) ReadSegments();
    // Also covers an empty path: past this line there is at least one segment, so
    // `segments_.size() - 1` below cannot wrap around.
    if (total_ <= 0) return 0;
    const engine::Vec2 p = Ground(position);
    auto distanceTo = [&](const Segment& s, float& t) {
        // The share along the segment, clamped so that a point beyond an end measures to that end;
        // a zero-length segment would divide by zero.
        t = s.length > 0 ? std::clamp(glm::dot(p - s.a, s.b - s.a) / (s.length * s.length), 0.0f, 1.0f)
                         : 0.0f;
        return glm::distance(p, s.a + (s.b - s.a) * t);
    };
    // The segment found last bounds how far the nearest can be; a run whose box lies further
    // (by more than rounding could make up) cannot hold it. Among the segments at the least
    // distance, the first along the path counts.
    float t = 0;
    const float bound = distanceTo(segments_[std::min(nearest_, segments_.size() - 1)], t);
    const float reach = bound * 1.0001f + 1e-3f;
    float best = INFINITY, along = 0;
    for (size_t r = 0; r < runs_.size(); ++r) {
        // Per axis, how far the point lies outside the box, 0 within it: for a box from 0 to 10
        // and a point at 13, max(-13, 3) = 3.
        const engine::Vec2 gap = glm::max(glm::max(runs_[r].min - p, p - runs_[r].max), engine::Vec2(0));
        if (glm::length(gap) > reach) continue;
        const size_t end = std::min(segments_.size(), (r + 1) * kRun);
        for (size_t i = r * kRun; i < end; ++i) {
            const float distance = distanceTo(segments_[i], t);
            if (distance < best) {
                best = distance;
                along = segments_[i].walked + t * segments_[i].length;
                nearest_ = i;
            }
        }
    }
    return std::clamp(along / total_, 0.0f, 1.0f);
}
