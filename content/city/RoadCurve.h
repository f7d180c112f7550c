#pragma once
// A road's centre line on the ground plane: the polyline through its nodes
// and bends, each bend rounded off with an arc, sampled densely enough that
// a ribbon built along it looks smooth. Distances are metres along it.

#include "engine/core/Math.h"

#include <vector>

namespace content {

class RoadCurve {
public:
    // Corners closer than this to the one before are one corner.
    static constexpr float SAME_POINT = 0.01f;

    RoadCurve() = default;
    // Rounds each interior corner with an arc of `cornerRadius` (less when
    // the neighbouring segments are too short for it).
    RoadCurve(const std::vector<engine::Vector2>& corners, float cornerRadius);

    float Length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
    const std::vector<engine::Vector2>& Points() const { return points_; }
    // Distance along the curve of each point.
    const std::vector<float>& Distances() const { return lengths_; }

    // Clamped to the ends.
    engine::Vector2 PointAt(float distance) const;
    // Unit direction of travel there.
    engine::Vector2 TangentAt(float distance) const;
    // Unit vector to the right of the direction of travel.
    engine::Vector2 RightAt(float distance) const;
    // Heading in degrees (0 along +z, positive turning right).
    float HeadingAt(float distance) const;

    struct Nearest {
        float distance = 0.f; // along the curve
        float lateral = 0.f;  // signed, positive to the right
        float gap = 0.f;      // straight-line distance to the curve
    };
    Nearest Closest(const engine::Vector2& point) const;
    // The same over only the given segments (segment i runs from point i
    // to i + 1), in ascending order: for a caller that knows the others
    // lie farther away.
    Nearest Closest(const engine::Vector2& point, const std::vector<int>& segments) const;

    // Distances at which to put cross-sections between `from` and `to`:
    // every sample point in between, the two ends, and extra stations so
    // that no gap is longer than `maxStep`.
    std::vector<float> Stations(float from, float to, float maxStep) const;

    static engine::Vector2 RightOf(const engine::Vector2& direction) { return {direction.y, -direction.x}; }
    static float HeadingOf(const engine::Vector2& direction);

private:
    int SegmentAt(float distance) const;
    void Consider(const engine::Vector2& point, std::size_t segment, Nearest& best) const;

    std::vector<engine::Vector2> points_;
    std::vector<float> lengths_;
};

} // namespace content
