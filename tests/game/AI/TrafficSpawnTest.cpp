// Where cars come from: the spawner travelling with the bus and its probe,
// the fixed-place spawner, the crowd fill and the trickle; each takes its
// cars from the registry, and only the crowd fill ignores the budget.

#include "game/AI/AISpawner.h"
#include "game/AI/AISpawner2.h"
#include "game/AI/CrowdArea.h"
#include "game/AI/CrowdPoint.h"
#include "game/AI/SpawnCheck.h"
#include "game/Bus/SpawnSphere.h"
#include "tests/game/AI/TrafficWorld.h"

#include <gtest/gtest.h>

using namespace gametest;

namespace {

class TrafficSpawnTest : public TrafficWorld {
protected:
    // The spawner with its probe, its candidates given before it starts.
    SpawnSphere* Spawner(const std::vector<Waypoint*>& candidates) {
        // The object stays inactive while it is put together, so the spawner does not start before
        // it has its probe and its candidates. The probe is left inactive here; the tests read its
        // ActiveSelf to see that it has been put away again.
        engine::SceneObject* o = engine::SceneObject::Create("SpawnSphere");
        o->SetActive(false);
        auto* sphere = o->AddComponent<SpawnSphere>();
        engine::SceneObject* probe = engine::SceneObject::Create("Probe");
        probe->SetActive(false);
        probe->SetLayer(GameLayers::TRAFFIC);
        auto* box = probe->AddComponent<engine::BoxCollider>();
        box->SetSize({2.5f, 2.f, 6.f});
        box->SetTrigger(true);
        sphere->checker = probe->AddComponent<SpawnCheck>();
        for (Waypoint* w : candidates)
            sphere->AddWaypoint(w);
        o->SetActive(true);
        return sphere;
    }
    // Counts by ActiveInHierarchy, so a car that exists but is switched off is not taken for one
    // on the road.
    std::vector<AIWheelDrive*> Cars() {
        std::vector<AIWheelDrive*> live;
        for (AIWheelDrive* car : engine.Scenes().FindObjectsOfType<AIWheelDrive>())
            if (car->Owner().ActiveInHierarchy()) live.push_back(car);
        return live;
    }
    // Something standing on a place: a parked car's body.
    engine::SceneObject* Parked(const engine::Vector3& at) {
        // Block stands the body on the given point, so a place at y 0.3 gets a centre at 1.05. The
        // body is kinematic so that gravity and contacts cannot move it off the place.
        engine::SceneObject* o = Block(at, {2.f, 1.5f, 4.f});
        o->AddComponent<engine::RigidBody>()->SetKinematic(true);
        return o;
    }

    // Nodes 12 m apart along +z, so lane[i] lies at z = 12 * i and lane[11], at 132, leads
    // nowhere. It is built after the base constructor has set up the scene it needs.
    std::vector<Waypoint*> lane = Lane({0.f, 0.3f, 0.f}, {0.f, 0.f, 1.f}, 12);
};

TEST_F(TrafficSpawnTest, AFreePlaceGetsACarFacingAlongTheLane) {
    SpawnSphere* sphere = Spawner({lane[2]});
    // The two runs end 0.1 s before and 0.1 s after the probe's delay, which pins the placement
    // between them.
    Run(SpawnCheck::PLACE_DELAY - 0.1f);
    EXPECT_TRUE(Cars().empty()) << "the probe waits first";
    Run(0.2f);
    ASSERT_EQ(Cars().size(), 1u);
    AIWheelDrive* car = Cars().front();
    EXPECT_NEAR(Z(car), Z(lane[2]), 0.3f);
    EXPECT_GT(car->GetTransform().Forward().z, 0.99f) << "facing the next node";
    EXPECT_EQ(car->waypoint.Get(), lane[3]);
    EXPECT_EQ(registry->spawnedAI, 1);
    EXPECT_FALSE(sphere->checker->Owner().ActiveSelf());
}

TEST_F(TrafficSpawnTest, AProbeEnteredByACarPlacesNothing) {
    Parked(lane[4]->GetTransform().Position());
    SpawnSphere* sphere = Spawner({lane[4]});
    Run(4.f); // a cycle's three attempts
    EXPECT_TRUE(Cars().empty());
    EXPECT_EQ(registry->spawnedAI, 0);
    EXPECT_FALSE(sphere->checker->Owner().ActiveSelf()) << "the place is taken; the probe is put away";
}

TEST_F(TrafficSpawnTest, ASecondAttemptWhileTheProbeWaitsMovesItAndKeepsItsTimer) {
    SpawnSphere* sphere = Spawner({lane[2]});
    // Stops two frames short of the second attempt, so the first has used lane[2] and the next can
    // find lane[8] alone.
    Run(SpawnSphere::ATTEMPT_GAP - 2.f * FRAME);
    sphere->wp.clear();
    sphere->AddWaypoint(lane[8]);
    // Together the two runs last PLACE_DELAY plus two frames. Had the second attempt restarted the
    // timer, no car would be there yet.
    Run(SpawnCheck::PLACE_DELAY - SpawnSphere::ATTEMPT_GAP + 4.f * FRAME);
    ASSERT_EQ(Cars().size(), 1u) << "one placement, 1.5 s after the first attempt";
    EXPECT_NEAR(Z(Cars().front()), Z(lane[8]), 0.3f) << "at the second candidate";
}

TEST_F(TrafficSpawnTest, CyclesGoOnAndStopAtTheBudget) {
    // Three places for a budget of two, so it is the budget that ends the spawning and not a lack
    // of candidates.
    registry->maxAI = 2;
    Spawner({lane[1], lane[5], lane[9]});
    Run(30.f);
    EXPECT_EQ(Cars().size(), 2u);
    EXPECT_EQ(registry->spawnedAI, 2);
}

TEST_F(TrafficSpawnTest, TheFixedPlaceSpawnerSkipsAnOccupiedPlace) {
    std::vector<Waypoint*> places = Lane({20.f, 0.3f, 0.f}, {0.f, 0.f, 1.f}, 3, 20.f);
    // The last place of a lane has no next node, so each is also linked to lane[11] to give its
    // car somewhere to go.
    for (Waypoint* w : places)
        w->nextTargets.emplace_back(lane[11]);
    // The parked body is 3 m to the side and 2 m wide, so it does not cover the node itself;
    // standing close to it is enough to make the place occupied.
    Parked(places[1]->GetTransform().Position() + engine::Vector3(3.f, 0.f, 0.f));
    auto* spawner = engine::SceneObject::Create("Spawner")->AddComponent<AISpawner>();
    for (Waypoint* w : places)
        spawner->wp.emplace_back(w);
    // The ground is on the ROAD layer, so with TRAFFIC alone in the mask it does not count as an
    // occupant.
    spawner->mask = engine::Layers::Bit(GameLayers::TRAFFIC);
    spawner->Spawn();
    Run(2.2f); // three places, one a second
    const std::vector<AIWheelDrive*> cars = Cars();
    ASSERT_EQ(cars.size(), 2u);
    // The free places lie 20 m from the occupied one. The 10 m margin leaves room for the cars to
    // have driven on during the run.
    for (const AIWheelDrive* car : cars)
        EXPECT_GT(std::fabs(Z(car) - Z(places[1])), 10.f) << "nothing put beside the parked car";
}

TEST_F(TrafficSpawnTest, TheCrowdFillPutsACarOnEveryPointEvenOverBudget) {
    // With a budget of nought any car taken through it would be refused, so three cars prove that
    // the fill goes round it.
    registry->maxAI = 0;
    auto* crowd = engine::SceneObject::Create("Crowd")->AddComponent<AISpawner2>();
    for (int i = 0; i < 3; ++i) {
        auto* point = engine::SceneObject::Create("Point")->AddComponent<CrowdPoint>();
        point->GetTransform().SetPosition({-20.f, 0.8f, 10.f * static_cast<float>(i)});
        point->target = lane[static_cast<std::size_t>(i + 5)];
        crowd->cp.emplace_back(point);
    }
    crowd->Populate();
    EXPECT_EQ(Cars().size(), 3u);
    EXPECT_EQ(registry->spawnedAI, 0) << "outside the budget";
    // A recycle that lowered the count without asking whether the car was budgeted would leave it
    // at -1, and one car too many would then fit.
    AIManager::OnRecycle(Cars().front());
    EXPECT_EQ(registry->spawnedAI, 0) << "and giving back no place it never took";
}

TEST_F(TrafficSpawnTest, TheTrickleWaitsItsTurnsEvenWhenTheBudgetGivesNone) {
    registry->maxAI = 2;
    auto* trickle = engine::SceneObject::Create("Trickle")->AddComponent<CrowdArea>();
    trickle->spawnPoint = lane[0];
    trickle->Populate();
    Run(5.f); // releases at 0, 1.5, 3 and 4.5 s: two cars, two refusals
    EXPECT_EQ(Cars().size(), 2u);
    registry->maxAI = 10;
    Run(3.f); // the fifth release at 6 s finds room
    EXPECT_EQ(Cars().size(), 3u);
    // Two refused turns are used up, not put off: five turns less two refusals make three cars.
    // Were the refusals tried again, this longer run would show more.
    Run(5.f);
    EXPECT_EQ(Cars().size(), 3u) << "five releases, no more";
}

} // namespace
