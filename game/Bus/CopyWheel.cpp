/*
 * Copies the height and rolling angle of a referenced wheel onto this object at each update,
 * leaving its own x and z as they are; without a wheel nothing moves.
 */
#include "game/Bus/CopyWheel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void CopyWheel::OnUpdate() {
    engine::SceneObject* real = wheel.Get();
    if (!real) return;
    const engine::Transform& from = real->GetTransform();
    engine::Transform& t = GetTransform();
    engine::Vector3 p = t.Position();
    p.y = from.Position().y;
    t.SetPosition(p);
    // Only the rolling angle: EulerAngles gives each angle in [0, 360).
    rotEuler = engine::Vector3(from.LocalEulerAngles().x, 0.f, 0.f);
    targetRot = engine::Math::Euler(rotEuler);
    t.SetLocalRotation(targetRot);
}
