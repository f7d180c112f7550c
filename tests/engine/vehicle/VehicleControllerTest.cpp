// The controller on real wheel physics: pulling away, shifting, braking,
// holding, reversing, steering and the engine. The tests set its inputs.
#include "VehicleWorld.h"

#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using vehicletest::VehicleWorld;

namespace {

// Sets the inputs of a bus on simulated wheels directly, steps the world with Run or RunUntil, and
// checks speed, gear, distance, wheel torque and engine state. Inputs keep their value until a
// test changes them, so many phases build on a pedal still held from the phase before. RunUntil
// gives back the seconds it took; where that time is checked, its limit is no lower than the
// bound, so a run that times out fails. The last test has no physics: it moves the object itself
// and expects the controller to work out speed and gear from that motion.
class VehicleControllerTest : public VehicleWorld {};

TEST_F(VehicleControllerTest, BusPullsAwayToFiftyShiftingUpThenBrakesToAStopInGearZero) {
    VehicleController* bus = MakeBus();
    EXPECT_LT(bus->speed, 0.2f) << "standing still before the gas";
    EXPECT_EQ(bus->currentGear, 0);

    bus->gasInput = 1.f;
    int highestGear = 0;
    bool sawShift = false;
    const float toFifty = RunUntil(
        [&] {
            // Sampled at every step, because a shift is over long before 50 km/h and would leave
            // no trace in the state at the end.
            highestGear = std::max(highestGear, bus->currentGear);
            sawShift = sawShift || bus->changingGear;
            return bus->speed >= 50.f;
        },
        30.f);
    // A loaded intercity bus: neither a sports car nor a tractor.
    EXPECT_GT(toFifty, 6.f);
    // 50 km/h is 13.9 m/s, so 6 to 22 s means an average of about 2.3 down to 0.6 m/s2.
    EXPECT_LT(toFifty, 22.f);
    EXPECT_GE(highestGear, 2);
    EXPECT_TRUE(sawShift);
    EXPECT_GT(bus->forwardSpeed, 0.f);
    EXPECT_NEAR(bus->GetTransform().Position().x, 0.f, 1.f) << "runs straight with the wheel centred";

    bus->gasInput = 0.f;
    bus->brakeInput = 1.f;
    const Vector3 brakingAt = bus->GetTransform().Position();
    const float toStop = RunUntil([&] { return bus->speed < 0.3f; }, 15.f);
    EXPECT_LT(toStop, 7.f);
    // Stopping from 13.9 m/s within 45 m takes at least about 2.1 m/s2 on average.
    EXPECT_LT(Travelled(*bus, brakingAt), 45.f);
    Run(1.f);
    EXPECT_EQ(bus->currentGear, 0);
    EXPECT_LT(bus->speed, 0.2f);
}

TEST_F(VehicleControllerTest, FullBrakeWithThrottleCutStopsAndHoldsWithoutCreep) {
    VehicleController* bus = MakeBus();
    bus->gasInput = 1.f;
    RunUntil([&] { return bus->speed >= 30.f; }, 20.f);

    // What a toll gate does: brake 1, throttle cut, while the gas is still down.
    bus->brakeInput = 1.f;
    // gasInput is still 1, so the cut alone has to keep the engine from pushing against the brake.
    bus->throttleCut = true;
    RunUntil([&] { return bus->speed < 0.2f; }, 10.f);
    Run(1.f);
    // Creep shows as distance over time; the suspension may still tremble
    // a little, which the speed read-out bounds.
    const Vector3 held = bus->GetTransform().Position();
    float fastest = 0.f;
    for (int i = 0; i < 150; ++i) {
        Run(STEP);
        fastest = std::max(fastest, bus->speed);
    }
    EXPECT_LT(Travelled(*bus, held), 0.02f);
    EXPECT_LT(fastest, 0.3f);
    EXPECT_FALSE(bus->engineStarting);
    EXPECT_TRUE(bus->engineRunning) << "holding does not stall the engine";

    // The gas was never let go, so lifting the cut and the brake is enough to move off again.
    bus->throttleCut = false;
    bus->brakeInput = 0.f;
    RunUntil([&] { return bus->speed > 5.f; }, 10.f);
    EXPECT_GT(bus->speed, 5.f) << "drives on once released";
}

// The rear wheels carry both brakes: whichever asks for more torque wins,
// so pulling the handbrake never takes the foot brake away from them.
TEST_F(VehicleControllerTest, RearWheelsKeepTheFootBrakeUnderTheHandbrake) {
    VehicleController* bus = MakeBus();
    const float footBrake = bus->brakeTorque;
    // Read before the loop, which overwrites the handbrake torque of the bus for each case.
    const float busHandbrake = bus->handbrakeTorque;
    struct Case {
        const char* what;
        float brake, handbrake;
        float handbrakeTorque; // of the vehicle kind
    } cases[] = {
        {"foot brake alone", 1.f, 0.f, busHandbrake},
        {"handbrake alone", 0.f, 1.f, busHandbrake},
        {"both, the handbrake the stronger", 1.f, 1.f, busHandbrake},
        {"both, the handbrake pulled a little", 1.f, 0.25f, busHandbrake},
        {"both, a kind whose handbrake is weaker", 1.f, 1.f, footBrake * 0.4f},
        {"neither", 0.f, 0.f, busHandbrake},
    };
    for (const Case& c : cases) {
        bus->handbrakeTorque = c.handbrakeTorque;
        bus->brakeInput = c.brake;
        bus->handbrakeInput = c.handbrake;
        Run(STEP);
        int front = 0, rear = 0;
        for (const VehicleWheel& w : bus->wheels) {
            // The greater torque counts, not the sum. With a foot brake of 10000 and a handbrake
            // of 4000, both full, a rear wheel gets 10000: not 14000, and not the 4000 of the
            // handbrake alone. Front wheels follow the foot brake only.
            const float expected = w.handbrake
                                       ? std::max(footBrake * c.brake, c.handbrakeTorque * c.handbrake)
                                       : footBrake * c.brake;
            EXPECT_FLOAT_EQ(w.collider->brakeTorque, expected)
                << c.what << (w.handbrake ? ", a rear wheel" : ", a front wheel");
            ++(w.handbrake ? rear : front);
        }
        // Without the counts, a bus with no wheel marked for the handbrake would pass every case
        // on the front-wheel formula.
        ASSERT_EQ(front, 2);
        ASSERT_EQ(rear, 2);
    }
}

TEST_F(VehicleControllerTest, ReverseDrivesBackwardsSlowlyAndGasAgainstTheRollBrakes) {
    VehicleController* bus = MakeBus();
    bus->direction = -1;
    bus->gasInput = 1.f;
    Run(8.f);
    // forwardSpeed carries the sign of the motion, while speed is its size, so reversing shows as
    // a negative value here and a positive one below.
    EXPECT_LT(bus->forwardSpeed, -5.f);
    EXPECT_LE(bus->speed, 20.f);
    EXPECT_GE(bus->speed, 0.f) << "speed is never negative";
    EXPECT_EQ(bus->currentGear, 0);

    // Put into drive while still rolling back: the gas first stops it.
    bus->direction = 1;
    // Only the direction has changed; the gas is still down from reversing. It has to brake the
    // backward roll first and may drive forward after that.
    const float stop = RunUntil([&] { return bus->forwardSpeed > -0.3f; }, 10.f);
    EXPECT_LT(stop, 6.f);
    RunUntil([&] { return bus->forwardSpeed > 3.f; }, 10.f);
    EXPECT_GT(bus->forwardSpeed, 3.f);
}

TEST_F(VehicleControllerTest, ReverseAskedForOnTheMoveWaitsForTheStopWhileTheBusBrakes) {
    struct Case {
        const char* what;
        float gas;     // held all along, as a player keeps a foot on it
        float maxStop; // seconds from 14 km/h to the stop, at most
    } cases[] = {
        {"foot off the pedals: the brakes bring it to the stop", 0.f, 8.f},
        {"gas held: it brakes harder", 1.f, 4.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VehicleController* bus = MakeBus();
        bus->gasInput = 1.f;
        // A bus that never reaches 14 km/h returns the full 15 s and ends the test here.
        ASSERT_LT(RunUntil([&] { return bus->speed >= 14.f; }, 15.f), 15.f);
        bus->gasInput = c.gas;
        bus->ToggleDirection();
        EXPECT_EQ(bus->direction, -1) << "the lever is taken at once";
        // direction changes with the call, but whether the change is pending shows only after the
        // controller has run a step.
        Run(STEP);
        EXPECT_TRUE(bus->DirectionPending());
        EXPECT_EQ(bus->engagedDirection, 1);
        EXPECT_GT(bus->forwardSpeed, 12.f) << "still rolling forward";

        float previous = bus->forwardSpeed;
        bool slowedAllAlong = true;
        const float stop = RunUntil(
            [&] {
                // Each step is compared with the one before, with 0.05 km/h of tolerance. Once
                // false the flag stays false, so a single push forward on the way is not
                // forgotten.
                slowedAllAlong = slowedAllAlong && bus->forwardSpeed <= previous + 0.05f;
                previous = bus->forwardSpeed;
                return !bus->DirectionPending();
            },
            15.f);
        // 14 km/h is 3.9 m/s: stopping within 8 s takes about 0.5 m/s2, within 4 s about 1 m/s2.
        EXPECT_LT(stop, c.maxStop);
        EXPECT_TRUE(slowedAllAlong) << "no drive reached the wheels meanwhile";
        EXPECT_LT(bus->speed, bus->directionChangeSpeed + 0.5f) << "reverse engaged at the stop";
        EXPECT_EQ(bus->engagedDirection, -1);

        bus->gasInput = 1.f;
        Run(3.f);
        EXPECT_LT(bus->forwardSpeed, -2.f) << "and then it reverses";
        bus->gasInput = 0.f;
        // The next case makes its own bus, so this one is removed first, and one step lets the
        // removal go through.
        SceneObject::Destroy(&bus->Owner());
        Run(STEP);
    }
}

TEST_F(VehicleControllerTest, SteeringLockShrinksWithSpeedAndTheBusTurnsTheWaySteered) {
    VehicleController* bus = MakeBus();
    bus->steerInput = 1.f;
    bus->gasInput = 0.4f;
    Run(3.f);
    const float lowSpeedLock = bus->steerAngle;
    EXPECT_GT(lowSpeedLock, 25.f);
    EXPECT_GT(bus->GetTransform().Position().x, 0.5f) << "positive steering turns right";

    // The wheel is centred while the bus gathers speed, so that full lock is applied only once it
    // is above 60 km/h.
    bus->steerInput = 0.f;
    bus->gasInput = 1.f;
    RunUntil([&] { return bus->speed > 60.f; }, 40.f);
    bus->steerInput = 1.f;
    Run(1.f);
    // If the lock was 30 degrees at low speed, it has to be under 18 here.
    EXPECT_LT(bus->steerAngle, lowSpeedLock * 0.6f);
    EXPECT_GT(bus->steerAngle, 0.f);
    // The y of the up axis is the cosine of the tilt; 0.9 is about 26 degrees.
    EXPECT_GT(bus->GetTransform().Up().y, 0.9f) << "full lock at speed does not roll it over";
}

TEST_F(VehicleControllerTest, EngineStartingFlagDuringTheStartAndNoDriveWithTheEngineOff) {
    VehicleController* bus = MakeBus();
    ASSERT_TRUE(bus->engineRunning);
    bus->KillEngine();
    EXPECT_FALSE(bus->engineStarting);
    EXPECT_FALSE(bus->engineRunning);

    // Held through the stop and the restart below, so the bus moves off by itself as soon as the
    // engine runs.
    bus->gasInput = 1.f;
    const Vector3 start = bus->GetTransform().Position();
    Run(2.f);
    EXPECT_LT(Travelled(*bus, start), 0.05f) << "a dead engine does not drive";

    bus->ToggleEngine();
    EXPECT_TRUE(bus->engineStarting) << "true right after the start";
    EXPECT_FALSE(bus->engineRunning);
    Run(bus->engine.startDuration + 0.1f);
    EXPECT_FALSE(bus->engineStarting);
    EXPECT_TRUE(bus->engineRunning);
    Run(1.f);
    EXPECT_GT(bus->speed, 2.f) << "drives once it runs";

    bus->ToggleEngine();
    EXPECT_FALSE(bus->engineStarting) << "false right after switching off";
    EXPECT_FALSE(bus->engineRunning);
    bus->StartEngine();
    bus->ToggleEngine(); // switched off again while still cranking
    // Time for a start that was not cancelled to show itself.
    Run(2.f);
    EXPECT_FALSE(bus->engineRunning);
}

TEST_F(VehicleControllerTest, FrontLeftWheelIsTheLeftWheelOfTheFrontAxle) {
    VehicleController* bus = MakeBus();
    WheelCollider* wheel = bus->FrontLeftWheel();
    ASSERT_NE(wheel, nullptr);
    const Vector3 local = bus->GetTransform().InverseTransformPoint(wheel->GetTransform().Position());
    EXPECT_LT(local.x, 0.f);
    EXPECT_GT(local.z, 0.f);
}

// Game tests move a bus by its transform, without physics.
TEST(VehicleControllerWithoutPhysicsTest, SpeedAndGearComeFromTheMotionOfTheObject) {
    Engine engine;
    engine.Scenes().Register("Bare", [](SceneBuild&) {});
    engine.Scenes().Load("Bare");
    SceneObject* object = SceneObject::Create("Bus");
    auto* bus = object->AddComponent<VehicleController>();
    bus->aiMode = true;
    engine.Frame(0.02f);

    const float dt = 0.02f;
    float metresPerSecond = 0.f;
    int highest = 0;
    for (int i = 0; i < 1500; ++i) {
        // Gains 1 m/s each second up to 25 m/s, which is 90 km/h. That takes 1250 of the 1500
        // frames; the remaining 5 s at constant speed let the read-out and the gear settle.
        metresPerSecond = std::min(25.f, metresPerSecond + 1.f * dt);
        object->GetTransform().Translate({0.f, 0.f, metresPerSecond * dt});
        engine.Frame(dt);
        highest = std::max(highest, bus->currentGear);
    }
    EXPECT_NEAR(bus->speed, 90.f, 1.f);
    EXPECT_NEAR(bus->forwardSpeed, 90.f, 1.f);
    EXPECT_GE(highest, 3);
    for (int i = 0; i < 200; ++i)
        engine.Frame(dt); // standing
    EXPECT_FLOAT_EQ(bus->speed, 0.f);
    EXPECT_EQ(bus->currentGear, 0);
    // Placed somewhere else (a resumed drive): not a burst of speed.
    object->GetTransform().SetPosition({500.f, 0.f, 2000.f});
    // The object has moved some 1640 m in 0.02 s, which taken as motion would be 82 km per second.
    // The controller has to treat such a jump as a placement and read zero.
    engine.Frame(dt);
    EXPECT_FLOAT_EQ(bus->speed, 0.f);
}

} // namespace
