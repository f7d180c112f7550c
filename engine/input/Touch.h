#pragma once
// One finger on the screen as seen in the current frame. Positions are in
// screen pixels with (0, 0) at the bottom left and y up, like the UI.

#include "engine/core/Math.h"
#include "engine/input/TouchPhase.h"

#include <cstdint>

namespace engine {

struct Touch {
    // Stable while the finger stays down; reused by later fingers.
    int fingerId = 0;
    Vector2 position{0, 0};
    // Movement since the previous frame.
    Vector2 deltaPosition{0, 0};
    Vector2 startPosition{0, 0};
    eTouchPhase phase = eTouchPhase::Began;
    float pressure = 1.f;
};

} // namespace engine
