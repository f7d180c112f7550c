#include "game/AI/VorlaAI2.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/AI/Waypoint.h"

void VorlaAI2::OnFixedUpdate() {
    const Waypoint* target = wp.Get();
    if (!target) return;
    engine::Transform& self = GetTransform();
    const float dt = engine::Time::FixedDeltaTime();
    const engine::Vector3 p = self.InverseTransformPoint(target->GetTransform().Position());
    const float d = glm::length(p);
    if (d > 1e-4f) {
        newsteer = p.x / d * maxSteerAngle;
        // P is local, taken here as a world direction: a vehicle not
        // heading +z turns toward where the waypoint would be if it did.
        const engine::Quaternion toward = engine::Math::LookRotation(p / d);
        self.SetRotation(engine::Math::RotateTowards(self.Rotation(), toward, dt * newsteer));
    }
    self.SetPosition(self.Position() + self.Forward() * (dt * speed));
}
