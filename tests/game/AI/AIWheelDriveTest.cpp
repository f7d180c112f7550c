// The waypoint car on real wheels: it follows its lane, brakes for what
// its rays see and drives on when the way clears, swerves when it may,
// stops in a red light's brake zone and queues behind the car stopped
// there, and goes back to the pool by its timer or when it makes no
// headway, giving back its place in the budget exactly once.

#include "engine/core/Random.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/AI/RandomMat.h"
#include "tests/game/AI/TrafficWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace gametest;

namespace {

// Traffic cars drive on simulated wheel colliders here while each test steps the world with Run
// and then reads the car's own fields. TrafficWorld supplies the helpers: Lane lays linked
// waypoints, CarOn puts a car on them, and Block and BrakeZone place what the rays meet. Order
// matters, because an obstacle is placed relative to where the car has got to, so the car runs
// first and is measured before anything is put in its way. registry->spawnedAI is the shared
// budget that the recycling tests watch. The last test needs none of this and builds its own
// engine for the paint picker.
class AIWheelDriveTest : public TrafficWorld {
protected:
    std::vector<Waypoint*> lane = Lane({0.f, 0.3f, 0.f}, {0.f, 0.f, 1.f}, 40);

    // The highest torque of the wheels, counted from 0, so a result of 0 means that no wheel pulls
    // forward. A negative torque would read as 0 too.
    float Torque(const AIWheelDrive* car) const {
        float most = 0.f;
        for (const auto& w : car->m_Wheels)
            most = std::max(most, w->motorTorque);
        return most;
    }
    // Reads the first wheel only, so it says nothing about brakes that differ from wheel to wheel.
    float Brake(const AIWheelDrive* car) const { return car->m_Wheels.front()->brakeTorque; }
};

TEST_F(AIWheelDriveTest, KeepsToItsLaneUpToItsTopSpeed) {
    AIWheelDrive* car = CarOn(lane);
    ASSERT_NE(car, nullptr);
    float fastest = 0.f, widest = 0.f;
    // Steps one frame at a time, 1000 in all, so that a short overshoot or sideways swing between
    // two coarser samples can't be missed.
    for (int i = 0; i < 20 * 50; ++i) {
        Run(FRAME);
        fastest = std::max(fastest, car->currentSpeed);
        widest = std::max(widest, std::fabs(X(car)));
    }
    EXPECT_GT(Z(car), 150.f) << "20 s of driving";
    EXPECT_GT(fastest, car->maxSpeed * 0.8f);
    EXPECT_LT(fastest, car->maxSpeed + 4.f) << "no torque at or above its top speed";
    EXPECT_LT(widest, 0.5f) << "metres off the lane's centre";
}

TEST_F(AIWheelDriveTest, TakesTheTurnOfItsLane) {
    std::vector<Waypoint*> bend = Lane({0.f, 0.3f, 0.f}, {0.f, 0.f, 1.f}, 6);
    std::vector<Waypoint*> across = Lane({8.f, 0.3f, 68.f}, {1.f, 0.f, 0.f}, 12);
    // Joins the two lanes by hand. Without this link the car would run out of waypoints at the end
    // of the bend and keep its last steering.
    bend.back()->nextTargets.emplace_back(across.front());
    AIWheelDrive* car = CarOn(bend);
    Run(25.f);
    EXPECT_GT(X(car), 60.f) << "it turned right and drove on";
    EXPECT_NEAR(Z(car), 68.f, 2.5f) << "in the new lane";
}

TEST_F(AIWheelDriveTest, BrakesForWhatIsAheadAndPullsAgainWhenItClears) {
    AIWheelDrive* car = CarOn(lane);
    Run(4.f);
    const float z = Z(car);
    // Z(car) is the middle of the car and its nose is 2.1 m further on. The van is 4 m long, so
    // its rear face is 2 m nearer than its centre: 0.8 of the long ray minus 2 m ahead of the
    // nose, within reach.
    engine::SceneObject* van = Block({0.f, 0.f, z + 2.1f + car->longRayLength * 0.8f}, {2.f, 2.f, 4.f});
    Run(FRAME * 2);
    EXPECT_EQ(Torque(car), 0.f) << "the torque goes at once";
    EXPECT_EQ(Brake(car), car->brakeTorque);
    Run(4.f);
    EXPECT_LT(car->currentSpeed, 0.5f);
    // 2 is half the van's length and 2.1 half the car's, so this compares the car's nose with the
    // van's rear face.
    EXPECT_LT(Z(car), Z(van) - 2.f - 2.1f) << "it stopped short of the van";
    engine::SceneObject::Destroy(van);
    Run(FRAME * 2);
    EXPECT_EQ(Torque(car), car->maxTorque) << "full torque back below its top speed";
    EXPECT_EQ(Brake(car), 0.f);
}

TEST_F(AIWheelDriveTest, StopsInARedLightsZoneAndTheNextCarQueuesBehindIt) {
    engine::AIBrakeZone* red = BrakeZone(60.f, 0.f);
    AIWheelDrive* first = CarOn(lane);
    Run(3.f);
    // The first car gets a 3 s head start, so the start of the lane is clear when the second one
    // is put there.
    AIWheelDrive* second = CarOn(lane);
    Run(25.f);
    EXPECT_LT(first->currentSpeed, 0.5f);
    // The zone's centre is at 60 and its near face 3 m before it, at 57. The nose must stop
    // between that face and one long ray short of it.
    const float nose = Z(first) + 2.15f, line = 60.f - 3.f;
    EXPECT_LT(nose, line) << "it stops short of the red phase's volume";
    EXPECT_GT(nose, line - first->longRayLength) << "seen as far ahead as its rays reach";
    EXPECT_LT(second->currentSpeed, 0.5f);
    // Centre to centre less one car length of 4.2 m (half of each car) leaves the space between
    // the bumpers.
    const float gap = Z(first) - Z(second) - 4.2f;
    EXPECT_GT(gap, 0.5f) << "queued, not touching";
    EXPECT_LT(gap, second->longRayLength + 1.f);
    const float waited = Z(second);
    red->Owner().SetActive(false); // green
    Run(8.f);
    EXPECT_GT(Z(first), 90.f);
    EXPECT_GT(Z(second), waited + 15.f) << "the queue moves off";
}

// The light turns red as the car's nose is so many metres past the line:
// over the line it clears the junction, short of it it stops at the line.
class AIWheelDriveRedComesOn : public AIWheelDriveTest, public ::testing::WithParamInterface<float> {};

// The zone covers 60 to 85. With 3 the light turns red when the nose is at 63, already inside, and
// the car must pass 105 without braking once. With -12 the nose is at 48, and the car must be
// standing with its nose no further than 61.5.
TEST_P(AIWheelDriveRedComesOn, OverTheLineTheCarClearsTheJunctionShortOfItItStops) {
    constexpr float LINE = 60.f, DEPTH = 25.f, NOSE = 2.15f;
    const float nosePastLine = GetParam();
    engine::AIBrakeZone* red = BrakeZone(LINE + DEPTH * 0.5f, 0.f, DEPTH);
    red->Owner().SetActive(false);
    AIWheelDrive* car = CarOn(lane);
    ASSERT_NE(car, nullptr);
    // The zone is inactive during the approach, so the car arrives at driving speed. The step
    // limit ends the loop if the car never gets there.
    for (int i = 0; i < 20 * 60 && Z(car) + NOSE < LINE + nosePastLine; ++i)
        Run(FRAME);
    red->Owner().SetActive(true);
    bool braked = false;
    for (int i = 0; i < 8 * 60; ++i) {
        Run(FRAME);
        // Gathers the flag over all frames, since a brief touch of the brakes would be gone by the
        // end of the run.
        braked = braked || car->braking;
    }
    if (nosePastLine > 0.f) {
        EXPECT_FALSE(braked);
        EXPECT_GT(Z(car), LINE + DEPTH + 20.f) << "it drove on out of the junction";
    } else {
        EXPECT_LT(car->currentSpeed, 0.5f);
        EXPECT_LT(Z(car) + NOSE, LINE + 1.5f) << "it stopped at the line";
    }
}

INSTANTIATE_TEST_SUITE_P(NosePastTheLine, AIWheelDriveRedComesOn, ::testing::Values(3.f, -12.f),
                         [](const auto& info) { return info.param > 0.f ? "OverIt" : "ShortOfIt"; });

TEST_F(AIWheelDriveTest, ASlowZoneHoldsItsSpeed) {
    // Centred at 100 and 120 m deep, the zone reaches from 40 to 160. The two asserts below make
    // sure the car is well inside it before its speed is judged.
    BrakeZone(100.f, 15.f, 120.f);
    AIWheelDrive* car = CarOn(lane);
    Run(14.f);
    ASSERT_GT(Z(car), 60.f);
    ASSERT_LT(Z(car), 150.f);
    EXPECT_LT(car->currentSpeed, 21.f);
    EXPECT_GT(car->currentSpeed, 8.f);
}

// A block on the right gives a negative steer and one on the left a positive one. The name also
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct SwerveCase {
    const char* name;
    std::vector<engine::Vector3> blocks; // offsets from the sensor: right (+x), ahead (+z)
    float steer;                         // times maxAngle
};

// GoogleTest finds this by argument lookup and prints the name for a failing case instead of the
// struct's raw bytes.
void PrintTo(const SwerveCase& c, std::ostream* os) {
    *os << c.name;
}

class AIWheelDriveSwerve : public AIWheelDriveTest, public ::testing::WithParamInterface<SwerveCase> {};

TEST_P(AIWheelDriveSwerve, TheLastRayThatHitsDecides) {
    // No waypoint: the swerve is the steering target it keeps.
    AIWheelDrive* car = AIManager::AI();
    car->Spawn({0.f, 0.5f, 0.f}, {0.f, 0.5f, 10.f});
    car->canAvoid = true;
    Run(1.f);
    // Read after the car has run for a second, so the blocks are offset from where the sensor is
    // now and not from where it was spawned.
    const engine::Vector3 nose = car->sensor->GetTransform().Position();
    for (const engine::Vector3& at : GetParam().blocks)
        Block({nose.x + at.x, 0.f, nose.z + at.z}, {0.6f, 2.f, 0.6f});
    Run(FRAME);
    EXPECT_TRUE(car->avoiding);
    EXPECT_FLOAT_EQ(car->targetSteerAngle, GetParam().steer * car->maxAngle);
    EXPECT_FLOAT_EQ(car->ArriveDistance(), car->arriveDistance * 3.f);
}

// In the last case the right side ray alone would give -0.15 and the ray ahead on the left gives
// 0.5. The expected result is 0.5, not their sum of 0.35, because the later hit replaces the
// earlier one.
INSTANTIATE_TEST_SUITE_P(
    Rays, AIWheelDriveSwerve,
    ::testing::Values(SwerveCase{"RightSideOnly", {{2.f, 0.f, 0.3f}}, -0.15f},
                      SwerveCase{"LeftSideOnly", {{-2.f, 0.f, 0.3f}}, 0.15f},
                      SwerveCase{"AheadRight", {{0.9f, 0.f, 8.f}}, -0.5f},
                      SwerveCase{"RightSideAndAheadLeft", {{2.f, 0.f, 0.3f}, {-0.9f, 0.f, 8.f}}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIWheelDriveTest, ACarAtTheEndOfItsPathDrivesOnWithItsLastSteering) {
    std::vector<Waypoint*> shortLane = Lane({0.f, 0.3f, 0.f}, {0.f, 0.f, 1.f}, 3);
    AIWheelDrive* car = CarOn(shortLane);
    Run(10.f);
    EXPECT_EQ(car->waypoint.Get(), nullptr);
    EXPECT_GT(Z(car), 40.f);
    EXPECT_TRUE(car->Owner().ActiveSelf());
}

TEST_F(AIWheelDriveTest, ACancelledTimerKeepsTheCarAndAStartedOneCountsFromItsStart) {
    AIWheelDrive* car = CarOn(lane);
    // With a stuck time of 0 the car isn't recycled for lack of headway, which leaves the timer as
    // the thing under test.
    car->stuckTime = 0.f;
    car->StartRecycle(20.f);
    Run(5.f);
    car->CancelRecycle();
    // 25 s after the first start, past its 20 s, so a timer that was still running would have
    // shown.
    Run(20.f);
    EXPECT_TRUE(car->Owner().ActiveSelf());
    car->StartRecycle(20.f);
    Run(19.f);
    EXPECT_TRUE(car->Owner().ActiveSelf());
    Run(1.1f);
    EXPECT_FALSE(car->Owner().ActiveSelf());
    EXPECT_EQ(registry->spawnedAI, 0);
}

TEST_F(AIWheelDriveTest, ACarThatMakesNoHeadwayRecyclesItselfAndGivesItsPlaceBackOnce) {
    Block({0.f, 0.f, 9.f}, {6.f, 2.f, 1.f}, GameLayers::ROAD); // a wall its rays do not see
    AIWheelDrive* car = CarOn(lane);
    AIWheelDrive* other = AIManager::AI();
    other->Spawn({30.f, 0.5f, 0.f}, {30.f, 0.5f, -10.f}); // another counted car, driving away
    // Keeps the second car counted throughout. With a count of 2, giving the same place back twice
    // would show as 0 instead of 1.
    other->stuckTime = 0.f;
    ASSERT_EQ(registry->spawnedAI, 2);
    Run(car->stuckTime - 1.f);
    EXPECT_TRUE(car->Owner().ActiveSelf());
    // Ends 3 s after the stuck time, which leaves room for the seconds in which the car still
    // drove up to the wall.
    Run(4.f);
    EXPECT_FALSE(car->Owner().ActiveSelf());
    EXPECT_EQ(car->Owner().Parent(), &ObjectPool::Instance().Owner());
    EXPECT_EQ(registry->spawnedAI, 1);
    car->Recycling(); // a second recycle of the parked car
    EXPECT_EQ(registry->spawnedAI, 1) << "a place is given back once";
}

TEST_F(AIWheelDriveTest, ACarOnItsSideGoesBackToThePoolAtOnce) {
    AIWheelDrive* car = CarOn(lane);
    Run(2.f);
    ASSERT_EQ(registry->spawnedAI, 1);
    auto& t = car->GetTransform();
    // Lifted by a metre before it is rolled over, so that its side doesn't end up inside the road.
    t.SetPositionAndRotation(t.Position() + engine::Vector3(0.f, 1.f, 0.f),
                             t.Rotation() * engine::Math::Euler(0.f, 0.f, 90.f));
    engine::Physics::SyncTransforms();
    Run(car->tippedTime + 0.5f);
    EXPECT_FALSE(car->Owner().ActiveSelf()) << "long before its stuck time of " << car->stuckTime << " s";
    EXPECT_EQ(registry->spawnedAI, 0);
}

TEST_F(AIWheelDriveTest, ACarThatRocksInATurnStaysOnTheRoad) {
    AIWheelDrive* car = CarOn(lane);
    Run(2.f);
    auto& t = car->GetTransform();
    t.SetRotation(t.Rotation() * engine::Math::Euler(0.f, 0.f, 20.f)); // leaning, still on its wheels
    engine::Physics::SyncTransforms();
    // The same wait that recycles a car on its side, so the lean of 20 degrees is the difference.
    Run(car->tippedTime + 0.5f);
    EXPECT_TRUE(car->Owner().ActiveSelf());
}

TEST_F(AIWheelDriveTest, FromThePoolItStartsAfreshWhereItIsPut) {
    AIWheelDrive* car = CarOn(lane);
    Run(5.f);
    // Recycled at speed and away from the start, so leftover motion, flags or position would show
    // in the checks below.
    car->Recycling();
    AIWheelDrive* again = CarOn(lane);
    ASSERT_EQ(again, car) << "the pool gave the same car back";
    EXPECT_FALSE(again->braking);
    EXPECT_FALSE(again->recycling);
    EXPECT_LT(std::fabs(Z(again)), 0.1f);
    Run(5.f);
    EXPECT_GT(Z(again), 15.f);
}

TEST(RandomMat, EveryRendererGetsTheSameDrawnPaint) {
    engine::Random::Seed(3);
    engine::Engine e;
    e.Scenes().Register("Paint", [](engine::SceneBuild&) {});
    e.Scenes().Load("Paint");
    engine::SceneObject* car = engine::SceneObject::Create("Car");
    // Inactive until the paints and renderers are filled in, because the paint is drawn when the
    // car is enabled.
    car->SetActive(false);
    auto* paint = car->AddComponent<RandomMat>();
    for (int i = 0; i < 3; ++i)
        paint->mats.push_back(std::make_shared<engine::Material>());
    for (int i = 0; i < 2; ++i)
        paint->rend.emplace_back(
            engine::SceneObject::Create("Part", car)->AddComponent<engine::MeshRenderer>());
    std::set<const engine::Material*> seen;
    // Each round enables the car again and so draws again. With three paints and 60 draws, missing
    // one is very unlikely, and the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 60; ++i) {
        car->SetActive(true);
        const engine::Material* first = paint->rend[0]->GetMaterial().get();
        EXPECT_EQ(first, paint->rend[1]->GetMaterial().get());
        seen.insert(first);
        car->SetActive(false);
    }
    EXPECT_EQ(seen.size(), 3u) << "each paint comes up";
}

} // namespace
