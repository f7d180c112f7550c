/*
 * Builds a Bullet sphere and computes a volume from the radius times the largest scale axis; a new
 * radius is announced through ShapeChanged().
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Largest(const Vector3& s) {
    return std::max({s.x, s.y, s.z});
}
} // namespace

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) {
    // A zero radius still yields a sphere of 1 mm radius, while Volume() returns 0 for it.
    return std::make_unique<btSphereShape>(std::max(std::fabs(radius_) * Largest(scale), 1e-3f));
}

float SphereCollider::Volume(const Vector3& scale) const {
    const float r = std::fabs(radius_) * Largest(scale);
    return 4.f / 3.f * Math::PI * r * r * r;
}

} // namespace engine
