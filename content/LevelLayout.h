// Where the pieces of a level's track lie in the world: each piece's frame (entry point,
// heading, extent), the finish platform's frame and the bounds of all the ground. Headings
// are multiples of 90 degrees, so every piece of ground is an axis-aligned rectangle.
#pragma once

#include <vector>

#include "content/LevelFile.h"
#include "engine/core/Math.h"

namespace content {

// 0: +z (yaw 0), 1: +x (yaw 90), 2: -z (yaw 180), 3: -x (yaw 270). A right turn adds one.
using Heading = int;
engine::Vec3 HeadingForward(Heading heading);
// The right-hand side of the heading (+x when heading +z).
engine::Vec3 HeadingRight(Heading heading);
// "+z", "+x", "-z", "-x".
const char* HeadingName(Heading heading);

// A rectangle of ground on the xz plane.
struct GroundRect {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    // Shares more than an edge or a point with `other`.
    bool Overlaps(const GroundRect& other) const;
};

// One piece of the track, or the finish platform, in world space.
struct PieceFrame {
    engine::Vec3 entry{0};   // the centre of its entry edge, on the ground's top (y = 0)
    Heading heading = 0;     // a corner: the heading it is entered along
    float length = 0;        // along the heading
    float width = 0;         // of the ground, across the heading
    float groundOffset = 0;  // the ground's centre line, to the right of the track's
    float laneWidth = 0;     // the lane in force on this piece, centred on the track

    engine::Vec3 Forward() const { return HeadingForward(heading); }
    engine::Vec3 Right() const { return HeadingRight(heading); }
    float Yaw() const { return 90.0f * static_cast<float>(heading); }
    // The world point `along` from the entry and `side` to the right of the track's centre.
    engine::Vec3 At(float along, float side) const { return entry + Forward() * along + Right() * side; }
    // The centre of the ground's top.
    engine::Vec3 GroundCenter() const { return At(length * 0.5f, groundOffset); }
    GroundRect Ground() const;
};

struct TrackLayout {
    std::vector<PieceFrame> pieces;  // one per track piece, in order
    PieceFrame finish;               // heading the way the track leaves its last piece
    Heading exitHeading = 0;         // the heading after the last piece
    GroundRect bounds;               // of every piece's ground and the finish platform
};

// Lays the track of `level` out head to tail from the origin, heading +z.
TrackLayout LayOutTrack(const std::vector<TrackPiece>& track, const FinishDefinition& finish);

}  // namespace content
