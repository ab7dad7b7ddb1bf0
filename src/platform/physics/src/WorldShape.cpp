// Exact overlap and ray tests of spheres, boxes and capsules. Rays run in double
// precision so that long camera rays do not lose centimetres near surfaces.
#include "WorldShape.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace platform {

namespace {

using D3 = glm::dvec3;

D3 d3(Vec3 v) {
    return D3(v.x, v.y, v.z);
}

float lengthSq(Vec3 v) {
    return glm::dot(v, v);
}

// Squared distance from a point to the segment a-b.
float pointSegmentSq(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a;
    float len = lengthSq(ab);
    // The projection of p is clamped to the segment: for a = (0,0,0), b = (4,0,0), p = (6,3,0) it
    // is 24 / 16 = 1.5, cut to 1, so the result is 4 + 9 = 13 from b. A zero-length segment takes
    // t = 0 and measures to a, without dividing by zero.
    float t = len > 0.0f ? std::clamp(glm::dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    return lengthSq(p - (a + ab * t));
}

// Squared distance between segments p1-q1 and p2-q2 (closest points of both).
float segmentSegmentSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    // Compared with squared lengths, so a segment shorter than about 1e-6 counts as a point and
    // its length is not divided by.
    const float eps = 1e-12f;
    Vec3 d1 = q1 - p1;
    Vec3 d2 = q2 - p2;
    Vec3 r = p1 - p2;
    float a = glm::dot(d1, d1);
    float e = glm::dot(d2, d2);
    float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= eps && e <= eps) {
        return lengthSq(p1 - p2);
    }
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // denom is near zero for parallel segments. Any starting s does then, since t follows
            // from it and a t outside the segment moves s again.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the closest point on the second segment to one of its ends, so s is
            // solved again for that end; keeping the old s could overstate the distance.
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return lengthSq((p1 + d1 * s) - (p2 + d2 * t));
}

// Squared distance from a point to a box.
float pointBoxSq(Vec3 p, const WorldShape& box) {
    Vec3 d = p - box.center;
    float sq = 0.0f;
    // Adds up, per box axis, how far p lies beyond the faces: with h = 2 and v = -5 the excess is
    // -3 and adds 9. Inside or on a face nothing is added, so the result is exactly 0 there, which
    // contains() relies on. The axes must be unit length and perpendicular.
    for (int k = 0; k < 3; ++k) {
        float v = glm::dot(d, box.axes[k]);
        float h = box.halfExtents[k];
        if (v > h) {
            sq += (v - h) * (v - h);
        } else if (v < -h) {
            sq += (v + h) * (v + h);
        }
    }
    return sq;
}

// The squared distance to a box along a segment is convex in the segment
// parameter, so a ternary search finds its minimum.
float segmentBoxSq(Vec3 a, Vec3 b, const WorldShape& box) {
    float lo = 0.0f;
    float hi = 1.0f;
    // Each round keeps two thirds of the interval, so about 40 rounds reach 1e-7; the cap bounds
    // the loop whatever rounding does.
    for (int i = 0; i < 60 && hi - lo > 1e-7f; ++i) {
        float m1 = lo + (hi - lo) / 3.0f;
        float m2 = hi - (hi - lo) / 3.0f;
        // By convexity a minimum lies in [lo, m2] when m1 is no farther than m2. Equal values, as
        // on a stretch inside the box, may drop either end.
        if (pointBoxSq(a + (b - a) * m1, box) <= pointBoxSq(a + (b - a) * m2, box)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    float best = pointBoxSq(a + (b - a) * ((lo + hi) * 0.5f), box);
    // The search only closes in on the ends, so both are measured directly for segments that come
    // nearest there.
    return std::min({best, pointBoxSq(a, box), pointBoxSq(b, box)});
}

// Separating axis test of two boxes (closed: touching boxes overlap).
bool boxBox(const WorldShape& a, const WorldShape& b) {
    float r[3][3];
    float absR[3][3];
    const float eps = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // r holds b's axes in a's frame, so the tests below need no world-space vectors. The
            // eps in absR widens the radii slightly: for parallel edges the cross product axes
            // shrink to zero, and rounding alone could otherwise report a gap.
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + eps;
        }
    }
    Vec3 d = b.center - a.center;
    float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;
    // Fifteen axes are tried: three of a, three of b, then the nine cross products of one from
    // each. On each, the boxes are apart if the centre offset exceeds the sum of their projected
    // radii.
    for (int i = 0; i < 3; ++i) {
        float ra = ea[i];
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ra + rb) {
            return false;
        }
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float rb = eb[j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) {
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            // The axis a[i] x b[j] is not normalised; both sides of the comparison scale by the
            // same length. It has no part along a[i] or b[j], so only the other two extents of
            // each box count.
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) {
                return false;
            }
        }
    }
    return true;
}

// First entry into a sphere of a ray from outside; t in [0, maxT].
bool raySphere(const D3& o, const D3& d, const D3& c, double radius, double maxT, double& t) {
    D3 m = o - c;
    // Solves t * t + 2 * b * t + cc = 0, which holds only for a unit d. From (-5,0,0) along +x to
    // a sphere of radius 2 at the origin: b = -5, cc = 21, disc = 4, hit = 3.
    double b = glm::dot(m, d);
    double cc = glm::dot(m, m) - radius * radius;
    // Outside and heading away: both roots lie behind the origin.
    if (cc > 0.0 && b > 0.0) {
        return false;
    }
    double disc = b * b - cc;
    if (disc < 0.0) {
        return false;
    }
    // From inside the sphere the nearer root is negative, so the hit is reported at 0.
    double hit = std::max(0.0, -b - std::sqrt(disc));
    if (hit > maxT) {
        return false;
    }
    t = hit;
    return true;
}

} // namespace

WorldShape WorldShape::sphere(Vec3 center, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

WorldShape WorldShape::box(Vec3 center, Quat rotation, Vec3 halfExtents) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.halfExtents = halfExtents;
    // The rotation must be a unit quaternion: the overlap and ray tests take these axes as unit
    // vectors.
    s.axes[0] = rotation * Vec3(1, 0, 0);
    s.axes[1] = rotation * Vec3(0, 1, 0);
    s.axes[2] = rotation * Vec3(0, 0, 1);
    return s;
}

WorldShape WorldShape::capsule(Vec3 a, Vec3 b, float radius) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    // The ends are not stored; other methods rebuild them as center - halfSegment (a) and center +
    // halfSegment (b).
    s.center = (a + b) * 0.5f;
    s.halfSegment = (b - a) * 0.5f;
    s.radius = radius;
    return s;
}

Aabb WorldShape::bounds() const {
    switch (kind) {
    case ShapeKind::Sphere:
        return {center - Vec3(radius), center + Vec3(radius)};
    case ShapeKind::Box: {
        // Each world axis sums the reach of the three box axes. Half extents (2,1,1) turned 90
        // degrees about z give e = (1,2,1).
        Vec3 e = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y +
                 glm::abs(axes[2]) * halfExtents.z;
        return {center - e, center + e};
    }
    case ShapeKind::Capsule: {
        Vec3 e = glm::abs(halfSegment) + Vec3(radius);
        return {center - e, center + e};
    }
    }
    return {};
}

bool WorldShape::contains(Vec3 p) const {
    switch (kind) {
    case ShapeKind::Sphere:
        return lengthSq(p - center) <= radius * radius;
    case ShapeKind::Box:
        return pointBoxSq(p, *this) <= 0.0f;
    case ShapeKind::Capsule:
        return pointSegmentSq(p, center - halfSegment, center + halfSegment) <= radius * radius;
    }
    return false;
}

bool WorldShape::raycast(Vec3 origin, Vec3 direction, float maxDistance, float& distance,
                         Vec3& normal) const {
    // distance and normal are written only on a hit. The direction may have any length but zero;
    // distances are in world units, not multiples of it.
    const D3 o = d3(origin);
    // Unit length in double too: the quadratics below rely on it.
    const D3 d = glm::normalize(d3(direction));
    const double maxT = maxDistance;
    double t = 0.0;
    switch (kind) {
    case ShapeKind::Sphere: {
        D3 c = d3(center);
        if (!raySphere(o, d, c, radius, maxT, t)) {
            return false;
        }
        D3 n = glm::normalize(o + d * t - c);
        distance = static_cast<float>(t);
        normal = Vec3(n);
        return true;
    }
    case ShapeKind::Box: {
        D3 rel = o - d3(center);
        // The ray is clipped to the slab between each pair of faces; tMin is the latest entry and
        // tMax the earliest exit. Starting tMax at maxT makes a box beyond the range fail as an
        // empty interval.
        double tMin = -1e300;
        double tMax = maxT;
        int axis = -1;
        double sign = 1.0;
        for (int k = 0; k < 3; ++k) {
            D3 ax = d3(axes[k]);
            double lo = glm::dot(rel, ax);
            double ld = glm::dot(d, ax);
            double h = halfExtents[k];
            // A ray parallel to the slab never crosses its faces: it misses if it starts outside,
            // and otherwise this axis sets no limit. This also avoids dividing by zero.
            if (std::fabs(ld) < 1e-15) {
                if (lo > h || lo < -h) {
                    return false;
                }
                continue;
            }
            double t1 = (-h - lo) / ld;
            double t2 = (h - lo) / ld;
            // A ray going along +axis enters through the -h face, whose outward normal is -axis.
            // If the crossings come in reverse order it enters through +h and the sign flips.
            double s = -1.0;
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1.0;
            }
            if (t1 > tMin) {
                tMin = t1;
                axis = k;
                sign = s;
            }
            tMax = std::min(tMax, t2);
            if (tMin > tMax) {
                return false;
            }
        }
        // A negative entry means the box is behind the origin or contains it; neither is a hit.
        if (axis < 0 || tMin < 0.0) {
            return false;
        }
        distance = static_cast<float>(tMin);
        normal = axes[axis] * static_cast<float>(sign);
        return true;
    }
    case ShapeKind::Capsule: {
        D3 a = d3(center - halfSegment);
        D3 b = d3(center + halfSegment);
        D3 ab = b - a;
        double len = glm::length(ab);
        double r = radius;
        double best = maxT;
        bool found = false;
        D3 bestNormal(0.0);
        // The nearest hit among the cylinder's side and the two end spheres wins. A capsule
        // without length has no axis to normalise and is left to the spheres.
        if (len > 1e-12) {
            // The side of the cylinder: the ray and the origin without their part along the axis.
            D3 ax = ab / len;
            D3 m = o - a;
            D3 dp = d - ax * glm::dot(d, ax);
            D3 mp = m - ax * glm::dot(m, ax);
            double qa = glm::dot(dp, dp);
            // A ray along the axis never crosses the side, and its quadratic would divide by zero;
            // it can only meet the end spheres.
            if (qa > 1e-18) {
                double qb = glm::dot(mp, dp);
                double qc = glm::dot(mp, mp) - r * r;
                double disc = qb * qb - qa * qc;
                if (disc >= 0.0) {
                    double th = (-qb - std::sqrt(disc)) / qa;
                    double s = glm::dot(m + d * th, ax);
                    // s is the hit's distance along the axis from a. Past either end the infinite
                    // cylinder is no longer the capsule's surface, and the spheres decide.
                    if (th >= 0.0 && th <= maxT && s >= 0.0 && s <= len) {
                        best = th;
                        found = true;
                        D3 p = o + d * th;
                        bestNormal = glm::normalize(p - (a + ax * s));
                    }
                }
            }
        }
        for (const D3& c : {a, b}) {
            double th = 0.0;
            // best starts at maxT, so without the check on found a first hit at exactly maxT would
            // be lost.
            if (raySphere(o, d, c, r, maxT, th) && (!found || th < best)) {
                best = th;
                found = true;
                bestNormal = glm::normalize(o + d * th - c);
            }
        }
        if (!found) {
            return false;
        }
        distance = static_cast<float>(best);
        normal = Vec3(bestNormal);
        return true;
    }
    }
    return false;
}

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
    // Ordering the pair by kind leaves each mixed pair one case below. This relies on the enum
    // running Sphere, Box, Capsule; the swapped call cannot swap again.
    if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) {
        return shapesOverlap(b, a);
    }
    switch (a.kind) {
    case ShapeKind::Sphere: {
        switch (b.kind) {
        case ShapeKind::Sphere: {
            float r = a.radius + b.radius;
            return lengthSq(a.center - b.center) <= r * r;
        }
        case ShapeKind::Box:
            return pointBoxSq(a.center, b) <= a.radius * a.radius;
        case ShapeKind::Capsule: {
            float r = a.radius + b.radius;
            return pointSegmentSq(a.center, b.center - b.halfSegment, b.center + b.halfSegment) <=
                   r * r;
        }
        }
        return false;
    }
    case ShapeKind::Box:
        if (b.kind == ShapeKind::Box) {
            return boxBox(a, b);
        }
        // Only a capsule is left for b here. It meets the box when its inner segment comes within
        // its radius; squared values are compared to avoid a root.
        return segmentBoxSq(b.center - b.halfSegment, b.center + b.halfSegment, a) <=
               b.radius * b.radius;
    case ShapeKind::Capsule: {
        float r = a.radius + b.radius;
        return segmentSegmentSq(a.center - a.halfSegment, a.center + a.halfSegment,
                                b.center - b.halfSegment, b.center + b.halfSegment) <= r * r;
    }
    }
    return false;
}

} // namespace platform
