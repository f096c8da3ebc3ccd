/*
 * Finds how far apart or how deep two shapes are, and where a ray first meets a shape. Spheres and
 * capsules are reduced to a core with a radius, so one routine handles each pairing of round and
 * box. The shape builders also store world bounds, which Contact uses to reject distant pairs
 * before the exact test. Distances are negative when shapes overlap, and contact normals point
 * from the second shape to the first. Nothing here keeps state between calls.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Mostly compared with squared lengths, where it stands for a length of about 1e-6.
constexpr float kTiny = 1e-12f;

// Round shapes are a core (a point or a segment) swept by a radius.
struct Core {
    Vec3 p0, p1;
    float radius;
};

// A sphere gives a segment of zero length, so whatever takes a core must cope with p0 equal to p1.
Core CoreOf(const Shape& s) {
    if (s.kind == Shape::Kind::Capsule) return {s.center - s.segment, s.center + s.segment, s.radius};
    return {s.center, s.center, s.radius};
}

// Closest points of two segments: parameters s on [p1, q1] and t on [p2, q2].
void ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    // Segments shrunk to points are handled first, because the divisions by a and e below need
    // real lengths.
    if (a <= kTiny && e <= kTiny) {
        s = t = 0;
        return;
    }
    if (a <= kTiny) {
        s = 0;
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    const float b = glm::dot(d1, d2), denom = a * e - b * b;
    // Parallel segments make denom vanish. Any s is then as good a start as another, so 0 is taken
    // and t follows from it.
    s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    // When t leaves its segment it is held at that end, and s must be solved again for that end
    // point. With p1 = (0,0,0), q1 = (2,0,0), p2 = (5,1,0), q2 = (5,3,0), t comes out as -0.5,
    // becomes 0, and s is 10/4 clamped to 1.
    if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

// Projecting on the axes undoes the box's rotation only while they are unit length and square to
// each other.
Vec3 ToLocal(const Shape& box, Vec3 p) {
    const Vec3 d = p - box.center;
    return {glm::dot(d, box.axis[0]), glm::dot(d, box.axis[1]), glm::dot(d, box.axis[2])};
}

Vec3 ToWorldDirection(const Shape& box, Vec3 v) {
    return box.axis[0] * v.x + box.axis[1] * v.y + box.axis[2] * v.z;
}

// The point of the segment P0 + t·D (t in [0, 1], box-local) nearest to the box, exactly:
// the squared distance is a convex quadratic between the points where the segment crosses a
// face plane, so each piece is minimised in closed form.
float NearestOnSegmentToBox(Vec3 p0, Vec3 d, Vec3 h, float& bestT) {
    // Room for both ends and at most two face plane crossings on each of three axes.
    float ts[8];
    int n = 0;
    ts[n++] = 0;
    ts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) <= kTiny) continue;
        for (const float plane : {-h[i], h[i]}) {
            const float t = (plane - p0[i]) / d[i];
            if (t > 0 && t < 1) ts[n++] = t;
        }
    }
    std::sort(ts, ts + n);
    auto squaredDistance = [&](float t) {
        const Vec3 s = p0 + d * t;
        const Vec3 e = s - glm::clamp(s, -h, h);
        return glm::dot(e, e);
    };
    float best = std::numeric_limits<float>::max();
    bestT = 0;
    // For p0 = (-2,3,0), d = (4,0,0) and h = (1,1,1) the cuts are 0, 0.25, 0.75 and 1. The first
    // piece has its minimum at 0.25 with squared distance 4; the later pieces only equal it, so
    // 0.25 stays.
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = ts[k], t1 = ts[k + 1];
        // No face plane is crossed inside a piece, so its midpoint tells which axes are outside
        // the box for the whole piece.
        const float mid = 0.5f * (t0 + t1);
        float qa = 0, qb = 0;
        for (int i = 0; i < 3; ++i) {
            const float v = p0[i] + mid * d[i];
            float plane;
            if (v > h[i]) {
                plane = h[i];
            } else if (v < -h[i]) {
                plane = -h[i];
            } else {
                continue;
            }
            qa += d[i] * d[i];
            qb += 2 * d[i] * (p0[i] - plane);
        }
        // A piece with no slope, such as one running parallel to a face, has the same distance
        // throughout, so its start will do.
        const float t = qa > kTiny ? std::clamp(-qb / (2 * qa), t0, t1) : t0;
        const float f = squaredDistance(t);
        if (f < best) {
            best = f;
            bestT = t;
        }
    }
    return best;
}

// A round shape against a box; the normal points from the box to the round shape.
void RoundAgainstBox(const Core& core, const Shape& box, ShapeContact& out) {
    const Vec3 p0 = ToLocal(box, core.p0);
    const Vec3 d = ToLocal(box, core.p1) - p0;
    const Vec3 h = box.half;
    float t;
    const float f = NearestOnSegmentToBox(p0, d, h, t);
    const Vec3 s = p0 + d * t;
    const Vec3 q = glm::clamp(s, -h, h);
    // This is a squared distance, so the limit is 1e-5 units. Any closer, and the difference s - q
    // is too short to give a reliable direction.
    if (f > 1e-10f) {
        const float dist = std::sqrt(f);
        out.distance = dist - core.radius;
        out.normal = ToWorldDirection(box, (s - q) / dist);
        out.point = box.center + ToWorldDirection(box, q);
        return;
    }
    // The core reaches into the box: leave through the nearest face.
    float best = std::numeric_limits<float>::max();
    Vec3 normal(0, 1, 0);
    for (int i = 0; i < 3; ++i) {
        // The extent includes the radius, so the whole round shape clears the face, not just its
        // core. A sphere of radius 0.5 at local x = 0.8 in a box of half size 1 has lo = 0.3 and
        // hi = 1.3: leaving by +x takes 0.7, by -x 2.3.
        const float lo = std::min(p0[i], p0[i] + d[i]) - core.radius;
        const float hi = std::max(p0[i], p0[i] + d[i]) + core.radius;
        const float up = h[i] - lo, down = hi + h[i];
        if (up < best) {
            best = up;
            normal = Vec3(0);
            normal[i] = 1;
        }
        if (down < best) {
            best = down;
            normal = Vec3(0);
            normal[i] = -1;
        }
    }
    out.distance = -best;
    out.normal = ToWorldDirection(box, normal);
    out.point = box.center + ToWorldDirection(box, q);
}

void RoundAgainstRound(const Core& a, const Core& b, ShapeContact& out) {
    float s, t;
    ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1, s, t);
    const Vec3 ca = a.p0 + (a.p1 - a.p0) * s;
    const Vec3 cb = b.p0 + (b.p1 - b.p0) * t;
    const Vec3 between = ca - cb;
    const float dist = glm::length(between);
    Vec3 normal(0, 1, 0);
    // Cores that meet leave no direction to divide out, and dividing by their distance would give
    // a useless normal.
    if (dist > 1e-6f) {
        normal = between / dist;
    } else {
        // Cores that cross: any direction across the first segment.
        const Vec3 along = a.p1 - a.p0;
        const Vec3 side = glm::cross(along, Vec3(0, 1, 0));
        // A sphere's point core or an upright segment yields no cross product to normalize, so the
        // upward default stays.
        if (glm::dot(along, along) > kTiny && glm::dot(side, side) > kTiny) normal = glm::normalize(side);
    }
    out.distance = dist - a.radius - b.radius;
    out.normal = normal;
    out.point = cb + normal * b.radius;
}

// Point of `box` furthest along `direction`; faces almost square to it give their middle.
Vec3 Support(const Shape& box, Vec3 direction) {
    Vec3 p = box.center;
    for (int i = 0; i < 3; ++i) {
        const float k = glm::dot(box.axis[i], direction);
        // The dead zone keeps tiny rotations from making the contact point jump to a corner. For
        // an upright box, direction (0,-1,0) gives the middle of the bottom face.
        if (k > 1e-3f) p += box.axis[i] * box.half[i];
        if (k < -1e-3f) p -= box.axis[i] * box.half[i];
    }
    return p;
}

// Separating axes of two boxes. Face axes are preferred over edge axes unless an edge axis
// is clearly better, so a box resting on another is pushed along the face normal.
bool BoxAgainstBox(const Shape& a, const Shape& b, float maxDistance, ShapeContact& out) {
    const Vec3 between = a.center - b.center;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axis[i], b.axis[j]);
            // The small addition widens the projected sizes a little, so rounding does not report
            // a gap between boxes that barely touch.
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    }
    float faceSeparation = -std::numeric_limits<float>::max(), edgeSeparation = faceSeparation;
    Vec3 faceAxis(0, 1, 0), edgeAxis(0, 1, 0);
    bool faceOfA = false;
    auto consider = [&](Vec3 axis, float ra, float rb, bool edge, bool ofA) {
        const float t = glm::dot(between, axis);
        const float separation = std::abs(t) - (ra + rb);
        // Turned to point from b towards a, whichever way the axis itself ran.
        const Vec3 oriented = t < 0 ? -axis : axis;
        if (edge) {
            if (separation > edgeSeparation) {
                edgeSeparation = separation;
                edgeAxis = oriented;
            }
        } else if (separation > faceSeparation) {
            // The largest separation wins: for overlapping boxes that is the axis with the
            // shortest way out.
            faceSeparation = separation;
            faceAxis = oriented;
            faceOfA = ofA;
        }
        // One axis with a gap beyond maxDistance proves the boxes apart, so the caller stops
        // there.
        return separation <= maxDistance;
    };
    for (int i = 0; i < 3; ++i) {
        const float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (!consider(a.axis[i], a.half[i], rb, false, true)) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        if (!consider(b.axis[j], ra, b.half[j], false, false)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Vec3 axis = glm::cross(a.axis[i], b.axis[j]);
            const float length = glm::length(axis);
            // Nearly parallel edges have no usable cross product, and the face axes already cover
            // that case. If every pair is skipped, edgeSeparation keeps its lowest value and a
            // face is chosen.
            if (length < 1e-4f) continue;
            axis /= length;
            float ra = 0, rb = 0;
            for (int k = 0; k < 3; ++k) {
                ra += a.half[k] * std::abs(glm::dot(a.axis[k], axis));
                rb += b.half[k] * std::abs(glm::dot(b.axis[k], axis));
            }
            if (!consider(axis, ra, rb, true, false)) return false;
        }
    }
    // With a face separation of -0.2 the bar is -0.18, so an edge axis must be more than 0.02
    // shallower to be used.
    const bool useEdge = edgeSeparation > 0.95f * faceSeparation + 0.01f;
    out.distance = useEdge ? edgeSeparation : faceSeparation;
    out.normal = useEdge ? edgeAxis : faceAxis;
    // The deepest point of the box that the separating face does not belong to.
    const Vec3 deepest = (!useEdge && faceOfA) ? Support(b, out.normal) : Support(a, -out.normal);
    // The point is moved half the distance along the normal, to midway between the two surfaces.
    // At distance -0.2 it moves 0.1 back towards the box it was taken from; with a gap it moves
    // into the gap.
    const float towardsA = (!useEdge && faceOfA) ? -1.0f : 1.0f;
    out.point = deepest - out.normal * (towardsA * out.distance * 0.5f);
    return true;
}

}  // namespace

Shape Shape::Box(Vec3 center, const Vec3 axes[3], Vec3 half) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.half = half;
    Vec3 extent(0);
    for (int i = 0; i < 3; ++i) {
        s.axis[i] = axes[i];
        // Summing the absolute axis parts gives the tightest upright box. Half sizes of 1 turned
        // 45 degrees about z reach about 1.414 along x and y.
        extent += glm::abs(axes[i]) * half[i];
    }
    s.bounds = {center - extent, center + extent};
    return s;
}

Shape Shape::Sphere(Vec3 center, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    s.bounds = {center - Vec3(radius), center + Vec3(radius)};
    return s;
}

Shape Shape::Capsule(Vec3 center, Vec3 segment, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.center = center;
    s.segment = segment;
    s.radius = radius;
    // The segment runs from the centre to one end of the core, so it is half the core's length.
    // Segment (0,1,0) with radius 0.5 reaches 1.5 up and down.
    const Vec3 extent = glm::abs(segment) + Vec3(radius);
    s.bounds = {center - extent, center + extent};
    return s;
}

// The contact in out is meaningful only when this returns true; a failed test may leave it partly
// or wholly written.
bool Contact(const Shape& a, const Shape& b, float maxDistance, ShapeContact& out) {
    if (!a.bounds.Inflated(maxDistance).Overlaps(b.bounds)) return false;
    const bool boxA = a.kind == Shape::Kind::Box, boxB = b.kind == Shape::Kind::Box;
    if (boxA && boxB) return BoxAgainstBox(a, b, maxDistance, out);
    if (boxB) {
        RoundAgainstBox(CoreOf(a), b, out);
    } else if (boxA) {
        RoundAgainstBox(CoreOf(b), a, out);
        // The helper's normal leaves the box, which is a here, so it is flipped to keep pointing
        // from b to a.
        out.normal = -out.normal;
    } else {
        RoundAgainstRound(CoreOf(a), CoreOf(b), out);
    }
    return out.distance <= maxDistance;
}

namespace {

bool RaySphere(Vec3 center, float radius, Vec3 origin, Vec3 direction, float& t) {
    const Vec3 m = origin - center;
    const float b = glm::dot(m, direction);
    const float c = glm::dot(m, m) - radius * radius;
    // Starting outside and heading away can only meet the sphere behind the origin.
    if (c > 0 && b > 0) return false;
    const float disc = b * b - c;
    if (disc < 0) return false;
    // This form of the root needs a direction of unit length. From (-3,0,0) along +x to a unit
    // sphere at the origin, b = -3, c = 8 and disc = 1, so t = 2. From inside, t is negative.
    t = -b - std::sqrt(disc);
    return true;
}

}  // namespace

// A miss leaves distance and normal untouched. A ray that starts inside the shape does not hit it.
bool Raycast(const Shape& shape, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
             Vec3& normal) {
    if (shape.kind == Shape::Kind::Box) {
        const Vec3 o = ToLocal(shape, origin);
        const Vec3 d(glm::dot(direction, shape.axis[0]), glm::dot(direction, shape.axis[1]),
                     glm::dot(direction, shape.axis[2]));
        float enter = -std::numeric_limits<float>::max(), exit = std::numeric_limits<float>::max();
        int enterAxis = -1;
        for (int i = 0; i < 3; ++i) {
            const float h = shape.half[i];
            // A ray parallel to these faces never crosses them, so it must already lie between
            // them.
            if (std::abs(d[i]) < kTiny) {
                if (o[i] < -h || o[i] > h) return false;
                continue;
            }
            float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            // The ray is inside the box only once it has entered all three slabs, so the last
            // entry is the hit and its axis gives the face.
            if (t1 > enter) {
                enter = t1;
                enterAxis = i;
            }
            exit = std::min(exit, t2);
        }
        // A negative entry means the origin is inside the box or already past it.
        if (enterAxis < 0 || enter < 0 || enter > exit || enter > maxDistance) return false;
        distance = enter;
        normal = shape.axis[enterAxis] * (d[enterAxis] > 0 ? -1.0f : 1.0f);
        return true;
    }
    const Core core = CoreOf(shape);
    const Vec3 axis = core.p1 - core.p0;
    const float axis2 = glm::dot(axis, axis);
    {
        // Starting inside: no hit.
        const float s =
            axis2 > kTiny ? std::clamp(glm::dot(origin - core.p0, axis) / axis2, 0.0f, 1.0f) : 0.0f;
        const Vec3 nearest = core.p0 + axis * s;
        if (glm::dot(origin - nearest, origin - nearest) <= core.radius * core.radius) return false;
    }
    float best = std::numeric_limits<float>::max();
    Vec3 bestNormal(0);
    auto take = [&](float t, Vec3 centerOnAxis) {
        // Drops hits behind the origin and keeps the nearest of the cap and side hits.
        if (t < 0 || t >= best) return;
        best = t;
        bestNormal = glm::normalize(origin + direction * t - centerOnAxis);
    };
    float t;
    if (RaySphere(core.p0, core.radius, origin, direction, t)) take(t, core.p0);
    if (axis2 > kTiny) {
        if (RaySphere(core.p1, core.radius, origin, direction, t)) take(t, core.p1);
        const Vec3 ao = origin - core.p0;
        // Removing the parts along the axis turns the side into a circle seen end on. A ray
        // running along the axis has nothing left and can only meet the caps.
        const Vec3 dPerp = direction - axis * (glm::dot(direction, axis) / axis2);
        const Vec3 oPerp = ao - axis * (glm::dot(ao, axis) / axis2);
        const float qa = glm::dot(dPerp, dPerp);
        if (qa > kTiny) {
            const float qb = 2 * glm::dot(dPerp, oPerp);
            const float qc = glm::dot(oPerp, oPerp) - core.radius * core.radius;
            const float disc = qb * qb - 4 * qa * qc;
            if (disc >= 0) {
                t = (-qb - std::sqrt(disc)) / (2 * qa);
                const float s = glm::dot(ao + direction * t, axis) / axis2;
                // Beyond the segment's ends the endless cylinder is not part of the capsule; the
                // spheres at the ends answer there.
                if (s >= 0 && s <= 1) take(t, core.p0 + axis * s);
            }
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

bool RayHitsAabb(const Aabb& box, Vec3 origin, Vec3 inverseDirection, float tMax, float& tEnter) {
    // Starting at 0 makes an origin inside the box count as a hit with tEnter 0, unlike the shape
    // raycast above.
    float lo = 0, hi = tMax;
    for (int i = 0; i < 3; ++i) {
        float t1 = (box.min[i] - origin[i]) * inverseDirection[i];
        float t2 = (box.max[i] - origin[i]) * inverseDirection[i];
        // A zero direction component has an infinite inverse, and zero times infinity is NaN when
        // the origin lies on a plane.
        if (std::isnan(t1) || std::isnan(t2)) {
            // Parallel to this slab, and on its plane: inside only if within it.
            if (origin[i] < box.min[i] || origin[i] > box.max[i]) return false;
            continue;
        }
        if (t1 > t2) std::swap(t1, t2);
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    tEnter = lo;
    return true;
}

}  // namespace engine
