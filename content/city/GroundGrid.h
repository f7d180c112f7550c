#pragma once
// Square cells over the ground plane, numbered by whole numbers along x
// and z: the city's 200 m mesh cells and the finer buckets that let a
// question about one spot look only at what lies near it. A walk along a
// segment visits the cells it passes a cell's length at a time, so its
// cost follows the segment and not the box around it.

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {

class GroundGrid {
public:
    static int Index(float coordinate, float size) { return static_cast<int>(std::floor(coordinate / size)); }
    static std::uint64_t Key(int x, int z) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(z);
    }

    // Whether the segment a-b touches the box [lo, hi].
    static bool SegmentTouchesBox(const engine::Vector2& a, const engine::Vector2& b,
                                  const engine::Vector2& lo, const engine::Vector2& hi);

    // Calls visit(x, z) for each cell of `size` that comes within `pad`
    // (along either axis) of the segment a-b, a cell possibly more than
    // once.
    template <class Visit>
    static void AlongSegment(const engine::Vector2& a, const engine::Vector2& b, float size, float pad,
                             Visit visit) {
        const engine::Vector2 d = b - a;
        const int pieces = std::max(1, static_cast<int>(std::ceil(glm::length(d) / size)));
        for (int i = 0; i < pieces; ++i) {
            const engine::Vector2 p = a + d * (static_cast<float>(i) / static_cast<float>(pieces));
            const engine::Vector2 q = a + d * (static_cast<float>(i + 1) / static_cast<float>(pieces));
            const engine::Vector2 lo = glm::min(p, q) - engine::Vector2(pad),
                                  hi = glm::max(p, q) + engine::Vector2(pad);
            for (int x = Index(lo.x, size); x <= Index(hi.x, size); ++x)
                for (int z = Index(lo.y, size); z <= Index(hi.y, size); ++z) {
                    const engine::Vector2 cell(static_cast<float>(x) * size, static_cast<float>(z) * size);
                    if (SegmentTouchesBox(p, q, cell - engine::Vector2(pad),
                                          cell + engine::Vector2(size + pad)))
                        visit(x, z);
                }
        }
    }
};

} // namespace content
