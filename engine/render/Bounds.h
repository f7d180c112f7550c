#pragma once
// An axis-aligned box: a mesh's extent and what culling tests.

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0}; // half the size

    Bounds() = default;
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return Bounds((min + max) * 0.5f, max - min);
    }

    Vector3 Size() const { return extents * 2.f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // The box around this box carried by a transform (world bounds of a mesh).
    Bounds Transformed(const Matrix4& matrix) const;
};

} // namespace engine
