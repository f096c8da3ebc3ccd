// LevelPath: the line a level is walked along, from the start to the stop wall, as a
// polyline of world points on the track's centre line (the level's builder sets it). It tells
// what share of the level's length lies behind a point. The path of the level loaded last is
// the current one.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LevelPath : public engine::Behaviour {
public:
    // The path of the level loaded last; nullptr while none is there.
    static LevelPath* Current();

    // Editor-set: the polyline, start first; heights are not used.
    std::vector<engine::Vec3> points;

    // The length of the polyline on the ground (x and z).
    float Length() const;
    // The share (0..1) of the length behind `position`: its distance along the path where the
    // path comes nearest to it, over the length. 0 for a path without length.
    float Progress(engine::Vec3 position) const;

    // Becomes the current path.
    void Awake() override;

private:
    // The segments as read from `points` the last time (read again when they differ), in
    // runs of kRun with the ground box of each run: a query looks closely only at the runs
    // that can hold the nearest segment, so its cost does not follow the path's length.
    static constexpr size_t kRun = 16;
    struct Segment {
        engine::Vec2 a, b;
        float length, walked;  // walked: the length before it
    };
    struct Run {
        engine::Vec2 min, max;
    };
    mutable std::vector<engine::Vec3> readPoints_;
    mutable std::vector<Segment> segments_;
    mutable std::vector<Run> runs_;
    mutable float total_ = 0;
    mutable size_t nearest_ = 0;  // the segment found last: where the next query starts
    void ReadSegments() const;
};
