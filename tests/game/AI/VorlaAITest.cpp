// The sensing drivers on the vehicle controller. The car's driver: what
// each ray of the six-ray fan adds to the steering, the pair rule that
// puts it into its brake zone instead, the three-ray mode that only
// brakes, its throttle and brake away from and inside a brake zone, and
// a red light's zone on the road. The bus's driver: the braking ray that
// grows with speed, the red-phase volume that suspends it and the stuck
// recovery, and the fan that steers and never brakes.

#include "game/AI/VorlaAI.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinition.h"
#include "game/AI/VorlaBusAI.h"
#include "tests/game/AI/TrafficWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

using namespace gametest;

namespace {

// Holds the driver disabled on a real car, so that a test can set the fields, call Sensing,
// Navigation or ApplyInputs once and read what that step alone has written.
class VorlaAITest : public TrafficWorld {
protected:
    VorlaAITest() {
        engine::SceneObject* o = engine::VehicleDefinition::Car().Build("Vorla", {0.f, 0.f, 0.f});
        o->SetLayerRecursively(GameLayers::TRAFFIC);
        car = o->GetComponent<engine::VehicleController>();
        driver = o->AddComponent<VorlaAI>();
        driver->SetEnabled(false); // the tests call its steps
        // Half a second lets the car settle on its wheels before a test measures from its
        // position.
        Run(0.5f);
    }
    // The point from which the tests aim their posts. PostOnRay takes x and z from it and stands a
    // 3 m post on the ground, so a post's distance is also the length at which the ray meets its
    // face.
    engine::Vector3 Origin() const {
        engine::Vector3 o = car->GetTransform().Position();
        o.y = car->FrontLeftWheel()->GetTransform().Position().y;
        return o;
    }

    engine::VehicleController* car = nullptr;
    VorlaAI* driver = nullptr;
};

// Degrees are positive to the right, as in PostOnRay. A fraction of 0 would be at the ray's origin
// and 1 at its end.
struct Obstacle {
    float degrees;
    float fraction; // of the ray's length
};

// The obstacles of one sensing and what it must leave behind: the steering push (negative is to
// the left), whether the waypoint is ignored, and whether the driver counts itself in a brake
// zone.
struct FanCase {
    const char* name;
    std::vector<Obstacle> obstacles;
    float rayInput;
    bool ignoreWaypoint;
    bool brakeZone;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const FanCase& c, std::ostream* os) {
    *os << c.name;
}

class VorlaAIFan : public VorlaAITest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(VorlaAIFan, EachRayPushesByHowCloseItsHitIs) {
    driver->canOvertake = true;
    // A value that no sensing in the table adds up to. A clear road must set it back to 0, while a
    // pair hit must leave it as it is, so both outcomes can be told apart from doing nothing or
    // clearing too much.
    driver->rayInput = 0.25f; // what the last sensing left
    for (const Obstacle& o : GetParam().obstacles) {
        // Lengths are read from the driver, so the cases hold for whatever lengths it has. The
        // table uses 90, 25 and 7 degrees to either side, all exact as floats, which makes the
        // equality tests sound.
        const float length = std::fabs(o.degrees) == 90.f   ? driver->sideRayLength
                             : std::fabs(o.degrees) == 25.f ? driver->wideRayLength
                                                            : driver->tightRayLength;
        PostOnRay(Origin(), o.degrees, o.fraction * length);
    }
    driver->Sensing();
    EXPECT_EQ(driver->inBrakeZone, GetParam().brakeZone);
    EXPECT_NEAR(driver->rayInput, GetParam().rayInput, 0.01f);
    EXPECT_EQ(driver->ignoreWaypointNow, GetParam().ignoreWaypoint);
    // For a pair hit the raycasting flag is left unchecked; the other cases expect it to be set
    // exactly when something was hit.
    if (!GetParam().brakeZone) {
        EXPECT_EQ(driver->raycasting, !GetParam().obstacles.empty());
    }
}

// A tight or side ray pushes away from its hit by 1 - fraction, a wide ray by half of that. Wide
// right at 0.2 gives -0.5 * 0.8 = -0.4; adding tight right at 0.6 gives another -0.4, in all -0.8.
// A sum of 0.495 still follows the waypoint, while 0.75 and 0.8 ignore it. A hit on both tight
// rays or both wide rays brakes instead, whatever the two distances.
INSTANTIATE_TEST_SUITE_P(
    Rays, VorlaAIFan,
    ::testing::Values(
        FanCase{"Nothing", {}, 0.f, false, false},
        FanCase{"TightRightJustInsideHalf", {{7.f, 0.505f}}, -0.495f, false, false},
        FanCase{"TightRightHalfWideRightAtItsEnd", {{7.f, 0.505f}, {25.f, 0.999f}}, -0.495f, false, false},
        FanCase{"TightLeftAtAQuarter", {{-7.f, 0.25f}}, 0.75f, true, false},
        FanCase{"WideRightClose", {{25.f, 0.2f}}, -0.4f, false, false},
        FanCase{"WideLeftFar", {{-25.f, 0.6f}}, 0.2f, false, false},
        FanCase{"SideRightAtHalf", {{90.f, 0.505f}}, -0.495f, false, false},
        FanCase{"SideLeftFar", {{-90.f, 0.7f}}, 0.3f, false, false},
        FanCase{"RightAndLeftCancel", {{7.f, 0.5f}, {-90.f, 0.5f}}, 0.f, false, false},
        FanCase{"WideRightAndTightRightAdd", {{25.f, 0.2f}, {7.f, 0.6f}}, -0.8f, true, false},
        // Square in front: brake, and the steering keeps what it had.
        FanCase{"BothTight", {{7.f, 0.5f}, {-7.f, 0.5f}}, 0.25f, false, true},
        FanCase{"BothWide", {{25.f, 0.5f}, {-25.f, 0.9f}}, 0.25f, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One post and whether it must brake the car. The distance is in metres here, not a fraction,
// because the three rays take their lengths from wideRayLength in different proportions.
struct ThreeRayCase {
    const char* name;
    float degrees;
    float distance; // metres
    bool trigger;
    bool brakes;
};

void PrintTo(const ThreeRayCase& c, std::ostream* os) {
    *os << c.name;
}

class VorlaAIThreeRays : public VorlaAITest, public ::testing::WithParamInterface<ThreeRayCase> {};

TEST_P(VorlaAIThreeRays, AnyHitBrakesAndNothingSteers) {
    // Without leave to overtake, Sensing works in its three-ray mode.
    driver->canOvertake = false;
    driver->wideRayLength = 20; // ahead 14 m, the side rays 12 m
    driver->rayInput = 0.25f;
    PostOnRay(Origin(), GetParam().degrees, GetParam().distance, GetParam().trigger);
    // Starts from the opposite of the expected answer, so a sensing that wrote nothing would fail
    // in every case, and a clear road is seen to end the braking as well.
    driver->inBrakeZone = !GetParam().brakes;
    driver->Sensing();
    EXPECT_EQ(driver->inBrakeZone, GetParam().brakes);
    EXPECT_FLOAT_EQ(driver->rayInput, 0.25f);
}

// The distances lie half a metre either side of the ray ends: 13.5 and 14.5 around 14 m ahead,
// 11.5 and 12.5 around 12 m at 15 degrees. The post at 40 degrees is near but between no rays, so
// it must go unseen.
INSTANTIATE_TEST_SUITE_P(Rays, VorlaAIThreeRays,
                         ::testing::Values(ThreeRayCase{"AheadWithin", 0.f, 13.5f, false, true},
                                           ThreeRayCase{"AheadBeyond", 0.f, 14.5f, false, false},
                                           ThreeRayCase{"RightWithin", 15.f, 11.5f, false, true},
                                           ThreeRayCase{"LeftBeyond", -15.f, 12.5f, false, false},
                                           ThreeRayCase{"ATriggerAheadCounts", 0.f, 8.f, true, true},
                                           ThreeRayCase{"OffTheFan", 40.f, 5.f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A zone of 0 is a real zone, one to stop in, which is why "none" has to be a negative number.
struct PedalCase {
    const char* name;
    float speed;    // km/h
    float rayInput; // left by the last sensing
    float zone;     // the brake zone's speed; negative for none
    float gas, brake;
};

void PrintTo(const PedalCase& c, std::ostream* os) {
    *os << c.name;
}

class VorlaAIPedals : public VorlaAITest, public ::testing::WithParamInterface<PedalCase> {};

TEST_P(VorlaAIPedals, ThrottleAndBrakeFollowSpeedRaysAndZone) {
    const PedalCase& c = GetParam();
    // Speed and gear change are written on the controller by hand, and no frame runs before
    // Navigation, so the simulation cannot overwrite them.
    car->speed = c.speed;
    car->changingGear = false;
    driver->rayInput = c.rayInput;
    driver->inBrakeZone = c.zone >= 0.f;
    // Turns the table's "none" into 0, so the driver is not handed a negative speed; inBrakeZone
    // already says that there is no zone.
    driver->maximumSpeedInBrakeZone = std::max(c.zone, 0.f);
    driver->Navigation();
    EXPECT_NEAR(driver->gasInput, c.gas, 1e-4f);
    EXPECT_NEAR(driver->brakeInput, c.brake, 1e-4f);
}

// On a clear road at 15 km/h the throttle is a half; a push of 4 raises it to 0.8, and one of -6
// to full, not beyond. In a zone the brake answers to the speed above the zone's: 30 in a zone of
// 20 gives 0.5, 10 in a zone of 0 gives 1, both with no throttle. Below the zone's speed, 10 in
// 20, the car may still drive at half throttle.
INSTANTIATE_TEST_SUITE_P(Pedals, VorlaAIPedals,
                         ::testing::Values(PedalCase{"Crawling", 5.f, 0.f, -1.f, 1.f, 0.f},
                                           PedalCase{"ClearRoadHalfThrottle", 15.f, 0.f, -1.f, 0.5f, 0.f},
                                           PedalCase{"StrongRaysMoreThrottle", 15.f, 4.f, -1.f, 0.8f, 0.f},
                                           PedalCase{"StrongerStillFull", 15.f, -6.f, -1.f, 1.f, 0.f},
                                           PedalCase{"ZoneAboveItsSpeed", 30.f, 0.f, 20.f, 0.f, 0.5f},
                                           PedalCase{"ZoneBelowItsSpeed", 10.f, 0.f, 20.f, 0.5f, 0.f},
                                           PedalCase{"ZoneOfNought", 10.f, 0.f, 0.f, 0.f, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VorlaAITest, BendsBrakeALittleOnlyFromTwentyFive) {
    // The first node is 30 m ahead and 30 m to the right, 45 degrees off the car's heading, which
    // calls for strong steering.
    std::vector<Waypoint*> aside = Lane({30.f, 0.3f, 30.f}, {1.f, 0.f, 0.f}, 2);
    driver->currentWaypoint = aside[0];
    for (float speed : {20.f, 30.f}) {
        car->speed = speed;
        driver->Navigation();
        // The brake is a quarter of the steering, so half lock at 30 km/h would brake by 0.125; at
        // 20 km/h the same bend brakes by nothing.
        EXPECT_EQ(driver->brakeInput, speed >= 25.f ? 0.25f * std::fabs(driver->steerInput) : 0.f) << speed;
    }
    // Without real steering the comparison above would be 0 against 0 and prove nothing.
    EXPECT_GT(std::fabs(driver->steerInput), 0.5f);
}

TEST_F(VorlaAITest, TheSpeedLimitFadesTheThrottleOverItsLastTenth) {
    driver->limitSpeed = true;
    driver->maximumSpeed = 100.f;
    driver->gasInput = 1.f;
    // Pairs of speed and expected throttle. The fade runs from 90 to 100 km/h, so 95 gives (100 -
    // 95) / 10 = 0.5, and above the limit the result stays at 0 and does not turn negative.
    const float cases[][2] = {{50.f, 1.f}, {90.f, 1.f}, {95.f, 0.5f}, {100.f, 0.f}, {120.f, 0.f}};
    for (const auto& c : cases) {
        car->speed = c[0];
        driver->ApplyInputs(0.02f);
        EXPECT_NEAR(car->gasInput, c[1], 1e-4f) << c[0] << " km/h";
    }
}

TEST_F(VorlaAITest, StopsInARedLightsZoneAndGoesOnGreen) {
    // Nodes every 20 m from z = 10 to 590, far more road than the car can cover in this test.
    std::vector<Waypoint*> lane = Lane({0.f, 0.3f, 10.f}, {0.f, 0.f, 1.f}, 30, 20.f);
    driver->currentWaypoint = lane[0];
    driver->canOvertake = true;
    driver->limitSpeed = true;
    driver->maximumSpeed = 40.f;
    // Here the driver runs by itself, so sensing, navigation and the applying of the inputs are
    // tried together.
    driver->SetEnabled(true);
    // Centred on 90 and 20 m deep, the zone reaches from z = 80 to 100, the same range in which
    // the car must be found standing.
    engine::AIBrakeZone* red = BrakeZone(90.f, 0.f, 20.f); // from the stop line to the junction
    Run(30.f);
    EXPECT_LT(car->speed, 0.5f);
    EXPECT_NEAR(car->GetTransform().Position().z, 90.f, 10.f);
    // Green switches the zone off around the standing car; nothing moves out of anything. The
    // driver must drop the zone by itself, or it would never get past 120.
    red->Owner().SetActive(false);
    Run(10.f);
    EXPECT_GT(car->GetTransform().Position().z, 120.f);
}

// ---- the bus ----

class VorlaBusAITest : public TrafficWorld {
protected:
    // The masks are set after the driver has been added, so the tests that step it by hand first
    // call OnEnable, where the masks are put together. Those that enable it have this done by the
    // engine.
    VorlaBusAITest() {
        engine::SceneObject* o = engine::VehicleDefinition::Bus().Build("AI bus", {0.f, 0.f, 0.f});
        o->SetLayerRecursively(GameLayers::TRAFFIC);
        bus = o->GetComponent<engine::VehicleController>();
        driver = o->AddComponent<VorlaBusAI>();
        driver->vehicleLayer = engine::Layers::Bit(GameLayers::TRAFFIC);
        driver->obstacleLayers = engine::Layers::Bit(GameLayers::ROAD);
        driver->SetEnabled(false);
        Run(0.5f);
    }
    // A lamp's volume laid over the bus at the origin, reaching 10 m ahead and behind. Without the
    // marker it has the tag but no brake zone, so a test can tell the effect of one from the
    // other.
    engine::SceneObject* Lamp(bool red, bool marker = true) {
        engine::SceneObject* o = engine::SceneObject::Create("Lamp");
        o->SetTag(VorlaBusAI::TRAFFIC_LAMP_TAG);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize({8.f, 3.f, 20.f});
        box->SetTrigger(true);
        o->GetTransform().SetPosition({0.f, 1.5f, 0.f});
        if (marker) o->AddComponent<engine::AIBrakeZone>()->targetSpeed = 0.f;
        o->SetActive(red);
        return o;
    }
    engine::Vector3 Origin() const {
        engine::Vector3 o = bus->GetTransform().Position();
        o.y = bus->FrontLeftWheel()->GetTransform().Position().y;
        return o;
    }

    engine::VehicleController* bus = nullptr;
    VorlaBusAI* driver = nullptr;
};

// One vehicle ahead at a given speed, and whether the braking ray must reach it.
struct BrakeRayCase {
    float speed;    // km/h
    float distance; // metres from the ray's origin to the vehicle ahead
    bool brakes;
};

void PrintTo(const BrakeRayCase& c, std::ostream* os) {
    *os << c.speed << " km/h, " << c.distance << " m";
}

class VorlaBusAIBrakeRay : public VorlaBusAITest, public ::testing::WithParamInterface<BrakeRayCase> {};

TEST_P(VorlaBusAIBrakeRay, ReachesSixTenthsOfTheSpeedPastItsStandingLength) {
    const BrakeRayCase& c = GetParam();
    driver->OnEnable();
    PostOnRay(Origin(), 0.f, c.distance);
    bus->speed = c.speed;
    // Begins with the opposite of the expected answer, and with a zone speed of 30 that must
    // become 0 whether or not the ray hits.
    driver->inBrakeZone = !c.brakes;
    driver->maximumSpeedInBrakeZone = 30.f;
    driver->FixedRaycasts();
    EXPECT_FLOAT_EQ(driver->brakeRayLength, c.speed * 0.6f + 2.5f);
    EXPECT_EQ(driver->inBrakeZone, c.brakes);
    EXPECT_EQ(driver->maximumSpeedInBrakeZone, 0.f);
    EXPECT_EQ(driver->rayInput, 0.f);
}

// At 50 km/h the ray is 50 * 0.6 + 2.5 = 32.5 m long, so 32 m brakes and 33 m does not. At 20 km/h
// it is 14.5 m, and at 80 km/h 50.5 m.
INSTANTIATE_TEST_SUITE_P(Lengths, VorlaBusAIBrakeRay,
                         ::testing::Values(BrakeRayCase{50.f, 32.f, true}, BrakeRayCase{50.f, 33.f, false},
                                           BrakeRayCase{20.f, 14.f, true}, BrakeRayCase{20.f, 15.f, false},
                                           BrakeRayCase{80.f, 50.f, true}));

TEST_F(VorlaBusAITest, TheBrakingRayLooksOnlyAtVehicles) {
    driver->OnEnable();
    // Its face is at 14.5 m, well within the 32.5 m ray, so only its ROAD layer can keep it from
    // braking the bus.
    Block({0.f, 0.f, 15.f}, {4.f, 2.f, 1.f}, GameLayers::ROAD);
    bus->speed = 50.f;
    driver->FixedRaycasts();
    EXPECT_FALSE(driver->inBrakeZone);
}

TEST_F(VorlaBusAITest, InARedPhaseVolumeItLeavesTheStoppingToTheZone) {
    driver->OnEnable();
    engine::SceneObject* lamp = Lamp(true);
    auto& volume = *lamp->GetComponent<engine::BoxCollider>();
    // The trigger calls are made by hand, so the order of entering, sensing and leaving is fixed
    // by the test and not by the physics.
    driver->OnTriggerEnter(volume);
    EXPECT_TRUE(driver->inTrafficLamp);
    EXPECT_TRUE(driver->inBrakeZone) << "the zone's marker";
    bus->speed = 0.f;
    // On an open road this call would clear inBrakeZone, as the missed cases of the braking ray
    // show. That it stays set means the ray is suspended inside the volume.
    driver->FixedRaycasts(); // nothing ahead, yet the zone holds it
    EXPECT_TRUE(driver->inBrakeZone);
    EXPECT_EQ(driver->maximumSpeedInBrakeZone, 0.f);
    driver->OnTriggerExit(volume);
    EXPECT_FALSE(driver->inTrafficLamp);
    // Leaving only ends the suspension; it takes the next sensing, with nothing ahead, to clear
    // the brake zone.
    driver->FixedRaycasts();
    EXPECT_FALSE(driver->inBrakeZone);
}

TEST_F(VorlaBusAITest, AGreenLightSwitchingTheVolumeOffLetsTheBusGo) {
    driver->OnEnable();
    engine::SceneObject* lamp = Lamp(true);
    Run(FRAME);
    driver->OnTriggerEnter(*lamp->GetComponent<engine::BoxCollider>());
    // The driver stands inside when the volume goes, so FixedRaycasts has to find out by itself; a
    // flag cleared on exit alone would hold the bus for good.
    lamp->SetActive(false);
    driver->FixedRaycasts();
    EXPECT_FALSE(driver->inTrafficLamp) << "no exit call comes for a volume switched off";
}

TEST_F(VorlaBusAITest, InALampsVolumeItNeverStartsItsRecovery) {
    // Held against a wall its braking ray does not see, the bus would back
    // off and try again; standing in a lamp's volume it waits instead.
    driver->canReverse = true;
    driver->stuckTime = 0.5f;
    driver->targetSpeed = 30.f;
    // The wall is on the ROAD layer, which the braking ray leaves out, so the bus drives up to it
    // and gets stuck.
    Block({0.f, 0.f, 8.f}, {6.f, 3.f, 1.f}, GameLayers::ROAD);
    engine::SceneObject* lamp = Lamp(true, false);
    driver->SetEnabled(true);
    bool reversed = false;
    // Looks at the direction after each frame, because a short spell of reversing could be over by
    // the end of the run.
    for (int i = 0; i < 200; ++i) {
        Run(FRAME);
        reversed = reversed || bus->direction == -1;
    }
    // Confirms that the volume was really entered; otherwise the missing reverse would say nothing
    // about the lamp.
    EXPECT_TRUE(driver->inTrafficLamp);
    EXPECT_FALSE(reversed);
    lamp->SetActive(false);
    for (int i = 0; i < 200 && !reversed; ++i) {
        Run(FRAME);
        reversed = bus->direction == -1;
    }
    EXPECT_TRUE(reversed) << "out of the volume the recovery runs again";
}

TEST_F(VorlaBusAITest, WithoutLeaveToReverseItsRecoveryDrivesForward) {
    driver->canReverse = false;
    // A short stuck time brings the recovery on early, and with no lamp here nothing else holds it
    // back.
    driver->stuckTime = 0.1f;
    Block({0.f, 0.f, 8.f}, {6.f, 3.f, 1.f}, GameLayers::ROAD);
    driver->SetEnabled(true);
    driver->targetSpeed = 30.f;
    bool reversed = false;
    for (int i = 0; i < 300; ++i) {
        Run(FRAME);
        reversed = reversed || bus->direction == -1;
    }
    EXPECT_FALSE(reversed);
}

TEST_F(VorlaBusAITest, OvertakingItSteersRoundOnBothMasksAndNeverBrakes) {
    driver->canOvertake = true;
    driver->OnEnable();
    EXPECT_EQ(driver->layerMask, driver->obstacleLayers | driver->vehicleLayer);
    // Right at 10 m pushes by -0.5 and left at 15 m by 0.25, which fits 1 - distance / 20 for each
    // ray. The same pair would put the car's driver into its brake zone; the bus steers by the
    // sum.
    PostOnRay(Origin(), 7.f, 10.f);
    PostOnRay(Origin(), -7.f, 15.f);
    driver->inBrakeZone = false;
    driver->FixedRaycasts();
    EXPECT_FALSE(driver->inBrakeZone) << "the fan never brakes";
    EXPECT_NEAR(driver->rayInput, -0.5f + 0.25f, 0.01f);
    EXPECT_TRUE(driver->raycasting);
}

} // namespace
