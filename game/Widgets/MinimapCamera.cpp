/*
 * Takes the bus's x and z at each enable and keeps the camera's own y; without a bus the camera
 * stays put.
 */
#include "game/Widgets/MinimapCamera.h"

#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"

void MinimapCamera::OnEnable() {
    const engine::VehicleController* bus = BusElementAssistant::Vehicle();
    if (!bus) return;
    const engine::Vector3 below = bus->Owner().GetTransform().Position();
    engine::Transform& own = GetTransform();
    own.SetPosition({below.x, own.Position().y, below.z});
}
