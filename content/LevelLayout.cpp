/*
 * Walks a cursor of entry point, heading and lane width along the track: each piece's frame takes
 * the cursor as it stands, then the piece moves it to where the next one begins. The finish
 * platform takes what the cursor holds after the last piece, and the bounds are gathered once all
 * frames are known. Headings may run outside 0 to 3, because the direction and name lookups wrap
 * them first.
 */
#include "content/LevelLayout.h"

#include <algorithm>

namespace content {

using engine::Vec3;

namespace {

// Pieces that only touch may differ by rounding; this much overlap still counts as touching.
constexpr float kTouchTolerance = 1e-3f;

Heading Wrap(Heading heading) {
    // % keeps the sign of its left operand, so -1 stays -1 after the first step; adding 4 and
    // reducing again gives 3, a valid table index.
    return ((heading % 4) + 4) % 4;
}

void Include(GroundRect& bounds, const GroundRect& r) {
    bounds.minX = std::min(bounds.minX, r.minX);
    bounds.minZ = std::min(bounds.minZ, r.minZ);
    bounds.maxX = std::max(bounds.maxX, r.maxX);
    bounds.maxZ = std::max(bounds.maxZ, r.maxZ);
}

}  // namespace

Vec3 HeadingForward(Heading heading) {
    static constexpr Vec3 kForward[4] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    return kForward[Wrap(heading)];
}

Vec3 HeadingRight(Heading heading) {
    return HeadingForward(heading + 1);
}

const char* HeadingName(Heading heading) {
    static constexpr const char* kNames[4] = {"+z", "+x", "-z", "-x"};
    return kNames[Wrap(heading)];
}

bool GroundRect::Overlaps(const GroundRect& o) const {
    return std::min(maxX, o.maxX) - std::max(minX, o.minX) > kTouchTolerance &&
           std::min(maxZ, o.maxZ) - std::max(minZ, o.minZ) > kTouchTolerance;
}

GroundRect PieceFrame::Ground() const {
    // Two opposite corners in the piece's own axes. Which one is smaller in x or z depends on the
    // heading, hence the min and max: heading 1, length 10, width 4 and no offset at the origin
    // give (0, 2) and (10, -2) in x and z.
    const Vec3 a = At(0, groundOffset - width * 0.5f);
    const Vec3 b = At(length, groundOffset + width * 0.5f);
    return {std::min(a.x, b.x), std::min(a.z, b.z), std::max(a.x, b.x), std::max(a.z, b.z)};
}

TrackLayout LayOutTrack(const std::vector<TrackPiece>& track, const FinishDefinition& finish) {
    TrackLayout layout;
    layout.pieces.reserve(track.size());
    Vec3 entry{0};
    Heading heading = 0;
    float lane = kSpawnLaneWidth;
    for (const TrackPiece& piece : track) {
        PieceFrame frame;
        frame.entry = entry;
        frame.heading = heading;
        frame.laneWidth = lane;
        if (piece.type == PieceType::Corner) {
            // A square: entered along one heading, left from its centre along the next.
            frame.length = frame.width = piece.width;
            const Vec3 center = frame.At(piece.width * 0.5f, 0);
            heading = Wrap(heading + (piece.turn == Turn::Right ? 1 : -1));
            // Entered at the origin along +z, a right corner of width 4 has its centre at z = 2
            // and passes on the entry (2, 0, 2), heading +x.
            entry = center + HeadingForward(heading) * (piece.width * 0.5f);
            // The corner's own frame keeps the lane it was entered with; the new width holds from
            // the next piece until another corner changes it.
            lane = piece.laneWidth;
        } else {
            frame.length = piece.length;
            frame.width = piece.width;
            frame.groundOffset = piece.type == PieceType::Bridge ? piece.offset : 0.0f;
            // Follows the track's centre line, so a bridge's offset shifts its ground sideways but
            // not the piece after it.
            entry = frame.At(piece.length, 0);
        }
        layout.pieces.push_back(frame);
    }
    layout.exitHeading = heading;
    layout.finish.entry = entry;
    layout.finish.heading = heading;
    layout.finish.length = finish.length;
    layout.finish.width = finish.width;
    layout.finish.laneWidth = lane;

    // Starts from a real rectangle, so an empty track still gets bounds: those of the finish
    // platform alone.
    layout.bounds = layout.finish.Ground();
    for (const PieceFrame& frame : layout.pieces) Include(layout.bounds, frame.Ground());
    return layout;
}

}  // namespace content
