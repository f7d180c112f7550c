#pragma once
// One finger's (or the mouse's) event as a widget receives it.

#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    static constexpr int MOUSE_ID = -1;
    int pointerId = MOUSE_ID;
    Vector2 position{0, 0}; // screen pixels, (0, 0) bottom left
    Vector2 delta{0, 0};    // since the last event of this pointer
    Vector2 pressPosition{0, 0};
    bool dragging = false;
    // On release: whether the pointer is still over the widget it pressed.
    bool overPressTarget = false;
    // On release: the pointer was taken away (a scroll list took the drag,
    // the widget was hidden, the system cancelled the touch).
    bool cancelled = false;
};

} // namespace engine
