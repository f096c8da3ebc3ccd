/*
 * Holds the points of a line and hands the line to the frame being gathered. Points are stored as
 * given; only WorldPosition applies the object's transform, and only when useWorldSpace is off.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count is taken as 0, which empties the line.
    positions_.resize(static_cast<size_t>(std::max(count, 0)), Vec3(0));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    assert(index >= 0 && index < PositionCount() && "LineRenderer::SetPosition: index past the points");
    // Where assertions are compiled out, a write outside the points is ignored.
    if (index >= 0 && index < PositionCount()) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    assert(index >= 0 && index < PositionCount() && "LineRenderer::GetPosition: index past the points");
    return index >= 0 && index < PositionCount() ? positions_[static_cast<size_t>(index)] : Vec3(0);
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    // Also changes the number of points to the span's length.
    positions_.assign(positions.begin(), positions.end());
}

Vec3 LineRenderer::WorldPosition(int index) const {
    const Vec3 point = GetPosition(index);
    return useWorldSpace ? point : GetTransform()->TransformPoint(point);
}

void LineRenderer::Gather(FrameGather& frame) {
    frame.AddLine(*this);
}

}  // namespace engine
