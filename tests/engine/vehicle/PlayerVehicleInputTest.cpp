// The player's input: the devices reach the vehicle that has it, and only
// while the controller lets them; control taken away and given back.
#include "VehicleWorld.h"

#include <algorithm>
#include <functional>

using namespace engine;
using vehicletest::VehicleWorld;

namespace {

// Injects keys, gamepad axes and on-screen pedals, runs the world and checks which vehicle's
// inputs follow. Devices count only for the vehicle that the player's input is attached to, and
// only while it is enabled, canControl is on and aiMode is off. Much of the testing is about the
// moment one of these changes with a key still down: what the player held is let go, while a value
// set by code stays. Keys keep their injected state until released, so a test may press once and
// run on.
class PlayerControlTest : public VehicleWorld {};

TEST_F(PlayerControlTest, PlayerDevicesDriveOnlyWhileControlIsOn) {
    // A device is a name and a function that holds or releases it, so the same sequence can be run
    // for key, gamepad and screen.
    struct Device {
        const char* name;
        std::function<void(InputSystem&, bool)> hold;
    };
    const Device devices[] = {
        {"gas key", [](InputSystem& in, bool down) { in.InjectKey(eKey::W, down); }},
        {"gamepad trigger",
         [](InputSystem& in, bool down) {
             in.InjectGamepadAxis(0, eGamepadAxis::RightTrigger, down ? 1.f : 0.f);
         }},
        {"on-screen pedal", [](InputSystem&, bool down) { DashboardInput::gasHeld = down; }},
    };
    input->InjectGamepadConnected(0);
    VehicleController* bus = MakePlayerBus();
    for (const Device& device : devices) {
        bus->canControl = false;
        bus->gasInput = 0.f;
        // The device is held before control is given and is not pressed anew afterwards, so the
        // gas that appears later comes from a state that was already there.
        device.hold(*input, true);
        const Vector3 start = bus->GetTransform().Position();
        Run(2.f);
        EXPECT_FLOAT_EQ(bus->gasInput, 0.f) << device.name;
        EXPECT_LT(Travelled(*bus, start), 0.05f) << device.name;

        bus->canControl = true;
        Run(2.f);
        EXPECT_FLOAT_EQ(bus->gasInput, 1.f) << device.name;
        EXPECT_GT(bus->speed, 2.f) << device.name;

        device.hold(*input, false);
        // Brings the bus to rest for the next device, whose first check allows only 0.05 of
        // travel. Control goes off along with the braking because the player's devices would
        // otherwise set the brake back to 0.
        bus->brakeInput = 1.f;
        bus->canControl = false;
        RunUntil([&] { return bus->speed < 0.2f; }, 10.f);
        Run(0.5f);
    }
}

TEST_F(PlayerControlTest, TakingControlAwayLetsGoOfAHeldPedalButKeepsWhatCodeSet) {
    VehicleController* bus = MakePlayerBus();
    input->InjectKey(eKey::W, true);
    input->InjectKey(eKey::D, true);
    Run(1.f);
    ASSERT_FLOAT_EQ(bus->gasInput, 1.f);
    ASSERT_GT(bus->steerInput, 0.f);

    // The brake comes from code and not from a key. When control goes, the held gas and steering
    // fall to 0 but this value must survive, so that a script can stop the bus.
    bus->brakeInput = 1.f;
    bus->canControl = false;
    Run(STEP);
    EXPECT_FLOAT_EQ(bus->gasInput, 0.f);
    EXPECT_FLOAT_EQ(bus->steerInput, 0.f);
    EXPECT_FLOAT_EQ(bus->brakeInput, 1.f);

    // Back in control, the player's devices decide the brake again.
    bus->canControl = true;
    Run(STEP);
    // No brake key is down, so the returning devices overwrite the 1 set by code with 0. W is
    // still down and gives gas again without a new press.
    EXPECT_FLOAT_EQ(bus->brakeInput, 0.f);
    EXPECT_FLOAT_EQ(bus->gasInput, 1.f);

    // A pedal let go while control was away stays let go when it returns.
    bus->canControl = false;
    Run(STEP);
    // Released while the vehicle is not listening. On return the present state of the keys must
    // count, not the one remembered from before.
    input->InjectKey(eKey::W, false);
    input->InjectKey(eKey::D, false);
    Run(0.5f);
    bus->canControl = true;
    Run(STEP);
    EXPECT_FLOAT_EQ(bus->gasInput, 0.f);
    EXPECT_FLOAT_EQ(bus->steerInput, 0.f);
}

TEST_F(PlayerControlTest, GearAndEngineKeysActOncePerPressAndNotInAiMode) {
    VehicleController* bus = MakePlayerBus();
    input->InjectKey(eKey::R, true);
    // The key stays down for many steps. Were it to act on more than the press itself, the
    // direction would keep flipping.
    Run(0.5f);
    EXPECT_EQ(bus->direction, -1);
    input->InjectKey(eKey::R, false);
    input->InjectKey(eKey::I, true);
    Run(STEP);
    EXPECT_FALSE(bus->engineRunning);
    input->InjectKey(eKey::I, false);
    // A step with both keys up, so that pressing them again below counts as a fresh press, which
    // aiMode then has to ignore.
    Run(STEP);

    bus->aiMode = true;
    input->InjectKey(eKey::R, true);
    input->InjectKey(eKey::I, true);
    // Direction and engine must stay as the presses above left them: in reverse, with the engine
    // off and not starting.
    Run(0.2f);
    EXPECT_EQ(bus->direction, -1);
    EXPECT_FALSE(bus->engineRunning);
    EXPECT_FALSE(bus->engineStarting);
}

TEST_F(PlayerControlTest, OnlyTheVehicleWithThePlayersInputHearsThePlayer) {
    VehicleController* player = MakePlayerBus();
    VehicleController* other = MakeBus({12.f, 0.f, 0.f});
    input->InjectKey(eKey::W, true);
    Run(2.f);
    EXPECT_GT(player->speed, 2.f);
    EXPECT_FLOAT_EQ(other->gasInput, 0.f);
    EXPECT_LT(other->speed, 0.2f);
    input->InjectKey(eKey::R, true);
    Run(STEP);
    input->InjectKey(eKey::R, false);
    EXPECT_EQ(player->direction, -1);
    EXPECT_EQ(other->direction, 1) << "the gear key is the player's vehicle's";

    // The player changes buses: the first one's pedal is let go.
    playerInput->SetVehicle(other);
    // W has been down all along, so the one step both releases the old bus and gives gas to the
    // new one. The old bus must also drop its input source, or it would go on asking for the
    // player's input.
    Run(STEP);
    EXPECT_FLOAT_EQ(player->gasInput, 0.f);
    EXPECT_FLOAT_EQ(other->gasInput, 1.f);
    EXPECT_EQ(player->inputSource, nullptr);
}

TEST_F(PlayerControlTest, KeyboardSteeringRampsAtItsRateAndReturnsAtItsOwn) {
    VehicleController* bus = MakePlayerBus();
    struct Case {
        float rate, returnRate; // per second
    } cases[] = {{2.5f, 4.f}, {1.f, 1.f}, {5.f, 10.f}};
    for (const Case& c : cases) {
        playerInput->steerKeyRate = c.rate;
        playerInput->steerKeyReturnRate = c.returnRate;
        // One physics step either way: frames and steps need not line up.
        const float slack = c.rate * STEP * 1.01f;
        input->InjectKey(eKey::D, true);
        Run(0.2f);
        // At a rate of 2.5 the key held for 0.2 s reaches 0.5, and at 5 it reaches 1. The release
        // of 0.05 s then takes off returnRate * 0.05: 0.5 - 4 * 0.05 = 0.3 in the first case.
        const float held = std::min(1.f, c.rate * 0.2f);
        EXPECT_NEAR(bus->steerInput, held, slack) << c.rate;
        input->InjectKey(eKey::D, false);
        Run(0.05f);
        EXPECT_NEAR(bus->steerInput, std::max(0.f, held - c.returnRate * 0.05f), c.returnRate * STEP * 1.01f)
            << c.returnRate;
        // A second covers even the slowest return, so the next case begins from a true zero.
        Run(1.f);
        EXPECT_FLOAT_EQ(bus->steerInput, 0.f) << "back in the centre";
    }
}

TEST_F(PlayerControlTest, SwitchedOffItLetsGoOfWhatThePlayerHeld) {
    VehicleController* bus = MakePlayerBus();
    input->InjectKey(eKey::W, true);
    input->InjectKey(eKey::D, true);
    Run(1.f);
    ASSERT_FLOAT_EQ(bus->gasInput, 1.f);

    // Both keys stay down while the component is off, so the inputs can only fall to 0 because it
    // lets go of them itself.
    playerInput->SetEnabled(false);
    Run(1.f);
    EXPECT_FLOAT_EQ(bus->gasInput, 0.f);
    EXPECT_FLOAT_EQ(bus->steerInput, 0.f);
    input->InjectKey(eKey::R, true);
    Run(STEP);
    EXPECT_EQ(bus->direction, 1) << "nor do its keys act";

    // R goes up before the component is switched on again, so only the held W and D are left to
    // act.
    input->InjectKey(eKey::R, false);
    playerInput->SetEnabled(true);
    Run(STEP);
    EXPECT_FLOAT_EQ(bus->gasInput, 1.f) << "the key still held drives again";
}

} // namespace
