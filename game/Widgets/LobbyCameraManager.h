#pragma once
// Lets the player walk the lobby's camera round the bus with a finger or
// the mouse: sideways drags orbit it about the upright axis through the
// bus, and, when allowed, upward and downward drags tilt it over the bus
// without ever taking it below the bus's middle.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
struct PointerEventData;
}

class LobbyCameraManager : public engine::Component {
public:
    engine::Vector3 rotationCenter{0.f};
    float sensitivity = 1.f; // degrees per step of a drag
    bool isX = true;
    bool isY = false;

    // `delta` is the unit direction the finger moved in, on the screen.
    void RotateArround(const engine::Vector2& delta);
    // A drag on the empty part of the lobby's screen: one orbit step in the
    // direction it moved.
    void OnDrag(const engine::PointerEventData& drag);
};
