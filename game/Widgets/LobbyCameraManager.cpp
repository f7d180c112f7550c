/*
 * Turns each drag event into one orbit step: OnDrag reduces the movement to its direction, and
 * RotateArround turns the camera about rotationCenter on the axes switched on.
 */
#include "game/Widgets/LobbyCameraManager.h"

#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"

#include <cmath>

void LobbyCameraManager::RotateArround(const engine::Vector2& delta) {
    engine::Transform& camera = GetTransform();
    if (isX) camera.RotateAround(rotationCenter, engine::Vector3(0.f, 1.f, 0.f), delta.x * sensitivity);
    if (isY) {
        // Dragging up lowers the camera; at the centre's height it stops.
        const bool atFloor = camera.Position().y <= rotationCenter.y;
        if (!(atFloor && delta.y > 0.f))
            camera.RotateAround(rotationCenter, camera.Right(), -delta.y * sensitivity);
    }
}

void LobbyCameraManager::OnDrag(const engine::PointerEventData& drag) {
    const float length = std::sqrt(drag.delta.x * drag.delta.x + drag.delta.y * drag.delta.y);
    // No movement means no direction, and the division below would be by zero.
    if (length <= 0.f) return;
    // A drag of (3, 4) has length 5 and becomes (0.6, 0.8), so the distance dragged does not
    // change the step.
    RotateArround({drag.delta.x / length, drag.delta.y / length});
}
