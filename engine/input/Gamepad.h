#pragma once
// Game controllers in the common two-stick layout. Sticks read -1..1 with
// y up, after a dead zone; triggers read 0..1.

namespace engine {

enum class eGamepadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

enum class eGamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

} // namespace engine
