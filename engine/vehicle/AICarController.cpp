#include "engine/vehicle/AICarController.h"

#include "engine/core/SceneObject.h"
#include "engine/vehicle/AIBrakeZone.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

AIBrakeZone* AICarController::CurrentBrakeZone() const { return zone_.Get(); }

void AICarController::OnCreate() {
    if (!carController) carController = GetComponent<VehicleController>();
    if (carController) carController->aiMode = true;
}

void AICarController::OnStart() {}
void AICarController::OnFixedUpdate() {}
void AICarController::Resetting() {}
void AICarController::FixedRaycasts() {}
void AICarController::OnTriggerEnter(Collider&) {}
void AICarController::OnTriggerExit(Collider&) {}
Vector3 AICarController::RayOrigin() const { return GetTransform().Position(); }
Vector3 AICarController::RayDirection(float degrees) const {
    return Math::AngleAxis(degrees, GetTransform().Up()) * GetTransform().Forward();
}
bool AICarController::CastSensor(float, float, LayerMask, float&) const { return false; }
void AICarController::Navigate(float) {}

} // namespace engine
