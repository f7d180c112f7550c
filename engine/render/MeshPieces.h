#pragma once
// A large mesh (a city cell's ground, roads and props, 200 m across) cut
// into square pieces of ground, each with its own bounds, so that a view or
// a shadow that sees part of it draws only that part. On a software
// renderer, as on a phone, every vertex of a draw is shaded and every
// triangle set up, whether it lands on the screen or behind the camera.
//
// Only the order of the triangles in the index buffer changes: the
// triangles of one piece follow each other (in their first order), the
// pieces in rows. A submesh keeps its place and its length.

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshPiece {
    std::uint32_t first = 0; // the piece's first index in its submesh's indices
    std::uint32_t count = 0; // its indices (whole triangles)
    Bounds bounds;           // round its triangles, in the mesh's space
};

class MeshPieces {
public:
    // The side of a piece of ground, in metres.
    static constexpr float SIZE = 50.f;

    // Sorts `indices` (whole triangles into `positions`) piece by piece and
    // returns the pieces in that order. A submesh of fewer than
    // MIN_TRIANGLES, or that does not reach across two pieces, stays as it
    // is and has none: it is drawn whole.
    static std::vector<MeshPiece> Cut(const std::vector<Vector3>& positions,
                                      std::vector<std::uint32_t>& indices);

    static constexpr std::size_t MIN_TRIANGLES = 64;
};

} // namespace engine
