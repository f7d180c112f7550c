/*
 * Sorts the triangles of one submesh into a grid of squares over x and z, and records where the
 * run of each square begins, its length and its bounds. Triangle numbers are sorted by square
 * first, then the indices are written out in that order; the vertices stay where they are.
 */
#include "engine/render/MeshPieces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace engine {

std::vector<MeshPiece> MeshPieces::Cut(const std::vector<Vector3>& positions,
                                       std::vector<std::uint32_t>& indices) {
    const std::size_t triangles = indices.size() / 3;
    if (triangles < MIN_TRIANGLES) return {};
    Vector3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (std::uint32_t i : indices) {
        lo = glm::min(lo, positions[i]);
        hi = glm::max(hi, positions[i]);
    }
    // An extent of 200 m by 120 m gives 4 columns and 3 rows, and one of no width still gives 1.
    const int columns = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / SIZE)));
    const int rows = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / SIZE)));
    if (columns * rows < 2) return {};

    // Each triangle goes to the piece its middle lies in.
    std::vector<int> pieceOf(triangles);
    for (std::size_t t = 0; t < triangles; ++t) {
        const Vector3 middle =
            (positions[indices[t * 3]] + positions[indices[t * 3 + 1]] + positions[indices[t * 3 + 2]]) / 3.f;
        // A middle on the far edge would fall outside the grid: 200 / 50 = 4 is clamped to column
        // 3.
        const int x = std::clamp(static_cast<int>((middle.x - lo.x) / SIZE), 0, columns - 1);
        const int z = std::clamp(static_cast<int>((middle.z - lo.z) / SIZE), 0, rows - 1);
        pieceOf[t] = z * columns + x;
    }
    std::vector<std::uint32_t> order(triangles);
    std::iota(order.begin(), order.end(), 0u);
    // Stable: coplanar triangles of one piece keep the order they were drawn in.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return pieceOf[a] < pieceOf[b]; });

    std::vector<std::uint32_t> sorted;
    sorted.reserve(indices.size());
    std::vector<MeshPiece> pieces;
    // No square has the number -1, so the first triangle opens a piece. Squares without triangles
    // get none.
    int current = -1;
    for (const std::uint32_t triangle : order) {
        const std::size_t t = triangle;
        if (pieceOf[t] != current) {
            current = pieceOf[t];
            MeshPiece piece;
            piece.first = static_cast<std::uint32_t>(sorted.size());
            piece.bounds = Bounds(positions[indices[t * 3]], Vector3(0));
            pieces.push_back(piece);
        }
        MeshPiece& piece = pieces.back();
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = indices[t * 3 + k];
            sorted.push_back(v);
            piece.bounds.Encapsulate(positions[v]);
        }
        piece.count += 3;
    }
    indices.swap(sorted);
    // With all middles in one square the stable sort has kept the first order.
    if (pieces.size() < 2) return {};
    return pieces;
}

} // namespace engine
