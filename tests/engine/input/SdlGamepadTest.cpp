// Hot-plugging through SDL itself, with SDL's virtual controller standing
// in for a real pad.

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::eGamepadAxis;
using engine::eGamepadButton;

class SdlGamepad : public ::testing::Test {
protected:
    // Carries the virtual pad's state through SDL's event queue into the input system, then runs a
    // frame so the getters can see it. Each change made to the pad below needs one call before it
    // is checked.
    void Pump() {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            input.HandleSdlEvent(e);
        engine.Frame(1.f / 60.f);
    }
    // Must be declared before input, which is added to it.
    engine::Engine engine;
    engine::InputSystem& input = engine.AddSystem<engine::InputSystem>();
};

TEST_F(SdlGamepad, APadPluggedInWhileRunningIsReadAndForgottenWhenPulled) {
    // Opened before the pad is attached, so the pad has to come in as a hot-plug event.
    if (!input.OpenDevices()) GTEST_SKIP() << "SDL has no game-controller support here";
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump();
    ASSERT_EQ(input.GamepadCount(), 1);
    EXPECT_FALSE(input.GamepadName().empty());

    // SDL returns only joysticks that are open, so a non-null result also shows that the input
    // system opened the pad.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL reports a stick pushed up as negative; the input system flips the sign, so -32767 reads
    // as +1.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY,
                               -32767); // pushed up, in SDL's y-down terms
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Pump();
    EXPECT_TRUE(input.GetGamepadButtonDown(eGamepadButton::A));
    EXPECT_NEAR(input.GetGamepadAxis(eGamepadAxis::LeftY), 1.f, 1e-3f) << "up is positive for us";
    EXPECT_NEAR(input.GetGamepadAxis(eGamepadAxis::RightTrigger), 1.f, 1e-3f);

    SDL_JoystickDetachVirtual(device);
    // The pad leaves only when SDL's removal event is handled, and the held A button must go with
    // it.
    Pump();
    EXPECT_EQ(input.GamepadCount(), 0);
    EXPECT_FALSE(input.GetGamepadButton(eGamepadButton::A));
}

} // namespace
