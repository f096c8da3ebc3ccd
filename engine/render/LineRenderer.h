// LineRenderer: a line through a list of points (a laser beam), drawn by the back end as a
// flat band of `width` that faces the camera, in one colour, unlit. Plain data: the game sets
// the points and the look; nothing here moves them.
#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderSource.h"

namespace engine {

class LineRenderer : public RenderSource {
public:
    // The points are world positions (true) or positions in the object's own space (false),
    // which then move with it.
    bool useWorldSpace = true;
    // World units across the band.
    float width = 0.1f;
    Color color{1, 1, 1, 1};

    // Two points at the origin until set.
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // Keeps the first points; new ones are at the origin.
    void SetPositionCount(int count);
    // `index` must be below PositionCount().
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetPositions(std::span<const Vec3> positions);
    const std::vector<Vec3>& Positions() const { return positions_; }
    // Point `index` in world space, whichever space the points are kept in.
    Vec3 WorldPosition(int index) const;

    void Gather(FrameGather& frame) override;

private:
    std::vector<Vec3> positions_{Vec3(0), Vec3(0)};
};

}  // namespace engine
