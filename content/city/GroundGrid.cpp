/*
 * Tests a segment against a box by narrowing the stretch of it that lies inside both axes' ranges.
 */
#include "content/city/GroundGrid.h"

#include <utility>

namespace content {

bool GroundGrid::SegmentTouchesBox(const engine::Vector2& a, const engine::Vector2& b,
                                   const engine::Vector2& lo, const engine::Vector2& hi) {
    // Clip the segment's parameter range against each slab in turn.
    float t0 = 0.f, t1 = 1.f;
    const engine::Vector2 d = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) {
            if (a[axis] < lo[axis] || a[axis] > hi[axis]) return false;
            continue;
        }
        // From (0, 0) to (10, 10) with a box from (2, 6) to (4, 8), x allows 0.2 to 0.4 and z 0.6
        // to 0.8: no overlap, so no touch.
        float enter = (lo[axis] - a[axis]) / d[axis], leave = (hi[axis] - a[axis]) / d[axis];
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1) return false;
    }
    return true;
}

} // namespace content
