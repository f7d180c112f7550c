/*
 * Grows, tests and transforms boxes held as centre and half size. Growing goes through the corners
 * and back, while the tests compare centre distances axis by axis and count touching faces as a
 * hit.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

// A default box is a point at the origin, which stays inside as it grows: adding (2, 0, 0) gives
// centre (1, 0, 0).
void Bounds::Encapsulate(const Vector3& point) {
    *this = FromMinMax(glm::min(Min(), point), glm::max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 d = glm::abs(o.center - center);
    const Vector3 r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
}

// Extents (2, 1, 1) turned 90 degrees about z become (1, 2, 1). Translation moves the centre
// alone.
Bounds Bounds::Transformed(const Matrix4& m) const {
    Bounds out;
    out.center = Vector3(m * Vector4(center, 1.f));
    // Each world extent sums the absolute contributions of the local axes.
    for (int i = 0; i < 3; ++i)
        out.extents[i] =
            std::abs(m[0][i]) * extents.x + std::abs(m[1][i]) * extents.y + std::abs(m[2][i]) * extents.z;
    return out;
}

} // namespace engine
