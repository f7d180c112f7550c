/*
 * Turns a box's size and the object's scale into a Bullet box shape and a volume. A new size only
 * marks the shape as changed; CreateShape reads it when called.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConvert.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) {
    // Bullet takes half extents. The floor of 1 mm keeps a flat box from having no thickness.
    const Vector3 half = glm::max(glm::abs(size_) * scale * 0.5f, Vector3(1e-3f));
    // A box 0.1 m thick has a half extent of 0.05 and gets a margin of 0.01; from a half extent of
    // 0.2 upward the margin stays at 0.04.
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // Bullet's default margin would round thin boxes (kerbs, barrier arms).
    shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return shape;
}

// Not floored as the shape is: a box with a zero edge has no volume.
float BoxCollider::Volume(const Vector3& scale) const {
    const Vector3 s = glm::abs(size_) * scale;
    return s.x * s.y * s.z;
}

} // namespace engine
