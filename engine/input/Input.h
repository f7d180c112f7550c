#pragma once
// Static access to the current engine's InputSystem for game code
// (Input::GetKeyDown(eKey::Space)). With no InputSystem in the engine
// everything reads as released, untouched and level.

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"

#include <string>

namespace engine {

class InputSystem;

class Input {
public:
    static InputSystem* System();

    static bool GetKey(eKey key);
    static bool GetKeyDown(eKey key);
    static bool GetKeyUp(eKey key);
    static bool AnyKeyDown();

    static Vector2 PointerPosition();
    static bool GetPointerButton(int button);
    static bool GetPointerButtonDown(int button);
    static bool GetPointerButtonUp(int button);

    static int TouchCount();
    static Touch GetTouch(int index);

    static Vector3 Tilt();
    static const std::string& InputString();

    static int GamepadCount();
    static bool GetGamepadButton(eGamepadButton button, int pad = 0);
    static bool GetGamepadButtonDown(eGamepadButton button, int pad = 0);
    static float GetGamepadAxis(eGamepadAxis axis, int pad = 0);
};

} // namespace engine
