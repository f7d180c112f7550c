#include "engine/vehicle/SteeringWheelControl.h"

namespace engine {

float SteeringWheelControl::Value() const { return maxWheelAngle > 0.f ? angle_ / maxWheelAngle : 0.f; }
void SteeringWheelControl::SetMirrored(bool mirrored) { mirrored_ = mirrored; }
void SteeringWheelControl::BeginDrag(const Vector2&) { held_ = true; }
void SteeringWheelControl::Drag(const Vector2&) {}
void SteeringWheelControl::EndDrag() { held_ = false; }
void SteeringWheelControl::OnCreate() {}
void SteeringWheelControl::OnUpdate() {}
void SteeringWheelControl::OnDisable() { held_ = false; }
Vector2 SteeringWheelControl::Centre() const { return {0.f, 0.f}; }
void SteeringWheelControl::HookWidget() {}

} // namespace engine
