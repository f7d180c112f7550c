/*
 * Turns radius, total height and axis into a Bullet capsule and its volume. CreateShape and Volume
 * both go through Dimensions, so the shape and its weight agree on scaling and limits. The setters
 * store a value and report the change, and the new shape is made when CreateShape is next called.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Radius scales with the larger of the two axes across the capsule.
void Dimensions(float radius, float height, int axis, const Vector3& scale, float& r, float& cylinder) {
    const float across = axis == 0   ? std::max(scale.y, scale.z)
                         : axis == 1 ? std::max(scale.x, scale.z)
                                     : std::max(scale.x, scale.y);
    // With radius 0.5, height 2, axis y and scale (2, 3, 1), across is 2 and r is 1; h is 6, which
    // leaves a cylinder of 4.
    r = std::max(std::fabs(radius) * across, 1e-3f);
    const float h = std::fabs(height) * scale[axis];
    // Bullet wants the height without the caps. Height 0.8 with r 0.5 would give -0.2, so it
    // becomes 0, a sphere.
    cylinder = std::max(h - 2.f * r, 0.f);
}
} // namespace

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // The axis later indexes the scale vector in Dimensions, so a value outside 0 to 2 must not be
    // stored.
    if (axis < 0 || axis > 2) {
        Log::Error("physics: capsule direction ", axis, " is not an axis (0, 1 or 2); keeping ", direction_);
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) {
    float r = 0, cylinder = 0;
    Dimensions(radius_, height_, direction_, scale, r, cylinder);
    switch (direction_) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    // Direction 1: Bullet's plain capsule stands along y.
    default:
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float r = 0, cylinder = 0;
    Dimensions(radius_, height_, direction_, scale, r, cylinder);
    // Cylinder plus the two caps, which form one sphere: r 0.5 and cylinder 1 give about 1.31.
    return Math::PI * r * r * (cylinder + 4.f / 3.f * r);
}

} // namespace engine
