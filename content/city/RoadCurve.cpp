/*
 * Turns a list of road corners into a polyline with rounded bends and answers questions about it
 * by distance. The constructor fills points_ and then lengths_, the running length at each point,
 * both of the same size; the queries just read them. SegmentAt turns a distance into a segment for
 * PointAt and TangentAt, and RightAt and HeadingAt build on the latter. Closest goes the other
 * way, from a ground point to a distance, through Consider. A Vector2's y holds the ground's z.
 */
#include "content/city/RoadCurve.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Vector2;
namespace Math = engine::Math;

namespace {

// The step angle governs tight bends and the chord wide ones; they meet at a radius of about 43 m,
// where 4 degrees of arc is 3 m long.
constexpr float ARC_STEP_DEGREES = 4.f;
constexpr float ARC_MAX_CHORD = 3.f;
// Just short of turning straight back. At half a circle the arc's tangent
// points would lie without bound away (the tangent of a right angle, which
// in floats comes out huge and negative); the map reader refuses such
// bends, and one that slips past gets the tightest arc that fits.
constexpr float MAX_TURN = Math::PI - 1e-3f;

// A vector too short to have a direction becomes north, so that callers get a unit vector and no
// division by zero.
Vector2 Normalised(const Vector2& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vector2(0, 1);
}

} // namespace

float RoadCurve::HeadingOf(const Vector2& d) {
    // atan2 of x over z: 0 north (+z), 90 east (+x), turning right.
    float h = std::atan2(d.x, d.y) * Math::RAD2DEG;
    if (h < 0.f) h += 360.f;
    return h;
}

RoadCurve::RoadCurve(const std::vector<Vector2>& rawCorners, float cornerRadius) {
    // Drop repeated corners: they have no direction.
    std::vector<Vector2> corners;
    // Compares with the last corner kept, not the last one read, so a run of tiny steps still
    // yields a corner once it has drifted far enough.
    for (const auto& c : rawCorners)
        if (corners.empty() || glm::length(c - corners.back()) > SAME_POINT) corners.push_back(c);
    if (corners.empty()) return;
    points_.push_back(corners.front());
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        const Vector2 prev = corners[i - 1], here = corners[i], next = corners[i + 1];
        const Vector2 in = Normalised(here - prev), out = Normalised(next - here);
        const float cosTurn = Math::Clamp(glm::dot(in, out), -1.f, 1.f);
        const float turn = std::min(std::acos(cosTurn), MAX_TURN);
        // Below about 0.6 degrees the corner stays as it is; the division by the tangent below
        // would otherwise approach zero over zero.
        if (turn < 0.01f) {
            points_.push_back(here);
            continue;
        }
        // Each neighbouring segment may give at most half of itself to one bend.
        const float room = 0.49f * std::min(glm::length(here - prev), glm::length(next - here));
        // A right-angle bend of radius 10 wants 10 m of each segment. If the shorter one is 12 m,
        // room is 5.88, and the radius shrinks to 5.88 with it so the arc still touches both
        // segments.
        float tangent = cornerRadius * std::tan(turn * 0.5f);
        tangent = std::min(tangent, room);
        const float radius = tangent / std::tan(turn * 0.5f);
        const Vector2 start = here - in * tangent;
        const Vector2 end = here + out * tangent;
        // Negative means a right turn: north (0,1) into east (1,0) gives -1. The same sign picks
        // the arc's side and its direction of rotation, so the two must change together.
        const float cross = in.x * out.y - in.y * out.x;
        // Centre of the arc: to the side the road turns to.
        const Vector2 side = cross < 0.f ? RightOf(in) : -RightOf(in);
        const Vector2 centre = start + side * radius;
        const int steps =
            std::max(2, static_cast<int>(std::ceil(std::max(turn * Math::RAD2DEG / ARC_STEP_DEGREES,
                                                            radius * turn / ARC_MAX_CHORD))));
        const Vector2 a0 = start - centre;
        const float sign = cross < 0.f ? -1.f : 1.f;
        for (int s = 0; s <= steps; ++s) {
            const float angle = sign * turn * static_cast<float>(s) / static_cast<float>(steps);
            const float c = std::cos(angle), sn = std::sin(angle);
            const Vector2 p = centre + Vector2(a0.x * c - a0.y * sn, a0.x * sn + a0.y * c);
            // Leaves out samples that fall on the previous point, which would make segments too
            // short to have a reliable direction.
            if (glm::length(p - points_.back()) > 0.01f) points_.push_back(p);
        }
        (void)end;
    }
    if (corners.size() > 1 && glm::length(corners.back() - points_.back()) > 0.01f)
        points_.push_back(corners.back());
    lengths_.resize(points_.size());
    lengths_[0] = 0.f;
    for (std::size_t i = 1; i < points_.size(); ++i)
        lengths_[i] = lengths_[i - 1] + glm::length(points_[i] - points_[i - 1]);
}

// Gives the last segment starting at or before the distance. With lengths 0, 10, 25, a distance of
// 10 gives segment 1, while 25 and beyond are clamped to 1 and negatives to 0. Returns -1 when
// there is no segment.
int RoadCurve::SegmentAt(float distance) const {
    if (points_.size() < 2) return -1;
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    int index = static_cast<int>(it - lengths_.begin()) - 1;
    return std::clamp(index, 0, static_cast<int>(points_.size()) - 2);
}

Vector2 RoadCurve::PointAt(float distance) const {
    if (points_.empty()) return Vector2(0.f);
    if (points_.size() == 1) return points_[0];
    const int i = SegmentAt(distance);
    const float len = lengths_[i + 1] - lengths_[i];
    const float t = len > 0.f ? Math::Clamp((distance - lengths_[i]) / len, 0.f, 1.f) : 0.f;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

Vector2 RoadCurve::TangentAt(float distance) const {
    const int i = SegmentAt(distance);
    if (i < 0) return Vector2(0, 1);
    // At a sample point, the average of the two segments meeting there, so
    // that cross-sections on a bend split the angle.
    const Vector2 here = Normalised(points_[i + 1] - points_[i]);
    if (std::abs(distance - lengths_[i]) < 1e-3f && i > 0)
        return Normalised(here + Normalised(points_[i] - points_[i - 1]));
    // Rounding can leave a distance just short of a sample, in the segment before it; this gives
    // it the same averaged direction.
    if (std::abs(distance - lengths_[i + 1]) < 1e-3f && i + 2 < static_cast<int>(points_.size()))
        return Normalised(here + Normalised(points_[i + 2] - points_[i + 1]));
    return here;
}

Vector2 RoadCurve::RightAt(float distance) const {
    return RightOf(TangentAt(distance));
}

float RoadCurve::HeadingAt(float distance) const {
    return HeadingOf(TangentAt(distance));
}

RoadCurve::Nearest RoadCurve::Closest(const Vector2& point) const {
    Nearest best;
    best.gap = 1e30f;
    if (points_.empty()) return best;
    if (points_.size() == 1) {
        best.gap = glm::length(point - points_[0]);
        return best;
    }
    for (std::size_t i = 0; i + 1 < points_.size(); ++i)
        Consider(point, i, best);
    return best;
}

// Indices out of range are skipped, and an empty list leaves the gap at 1e30. A curve without
// segments ignores the list.
RoadCurve::Nearest RoadCurve::Closest(const Vector2& point, const std::vector<int>& segments) const {
    if (points_.size() < 2) return Closest(point);
    Nearest best;
    best.gap = 1e30f;
    for (int i : segments)
        if (i >= 0 && static_cast<std::size_t>(i) + 1 < points_.size())
            Consider(point, static_cast<std::size_t>(i), best);
    return best;
}

void RoadCurve::Consider(const Vector2& point, std::size_t i, Nearest& best) const {
    const Vector2 a = points_[i], b = points_[i + 1];
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.f ? Math::Clamp(glm::dot(point - a, ab) / len2, 0.f, 1.f) : 0.f;
    const Vector2 on = a + ab * t;
    const float gap = glm::length(point - on);
    // Strictly less, so the earlier segment wins a tie. Beyond an end of the curve, lateral holds
    // just the sideways part of the offset and is smaller than gap.
    if (gap < best.gap) {
        best.gap = gap;
        best.distance = lengths_[i] + (lengths_[i + 1] - lengths_[i]) * t;
        const Vector2 dir = Normalised(ab);
        best.lateral = glm::dot(point - on, RightOf(dir));
    }
}

std::vector<float> RoadCurve::Stations(float from, float to, float maxStep) const {
    std::vector<float> out;
    if (to <= from || maxStep <= 0.f) return out;
    std::vector<float> marks{from};
    // Samples within 5 cm of either end are dropped to avoid sliver sections.
    for (float d : lengths_)
        if (d > from + 0.05f && d < to - 0.05f) marks.push_back(d);
    marks.push_back(to);
    for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
        const float gap = marks[i + 1] - marks[i];
        // Each piece emits its start and the final `to` closes the list. With samples at 0, 10,
        // 25, going from 2 to 20 by at most 4 gives 2, 6, 10, 13.3, 16.7, 20.
        const int pieces = std::max(1, static_cast<int>(std::ceil(gap / maxStep)));
        for (int p = 0; p < pieces; ++p)
            out.push_back(marks[i] + gap * static_cast<float>(p) / static_cast<float>(pieces));
    }
    out.push_back(to);
    return out;
}

} // namespace content
