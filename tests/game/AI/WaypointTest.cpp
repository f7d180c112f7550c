/*
 * Checks how path nodes lead traffic on and how volumes on the road act on them. A node draws its
 * next or previous node at random among its links, and gives null where it has none. When a node
 * meets the spawner's volumes it enters itself in the spawner's candidate list or takes itself
 * out, so that list is the state shared between them. An alter volume works the other way and
 * hands its own node to the bus that drives in. The trigger calls are made directly, without
 * stepping the physics.
 */
#include "game/AI/Waypoint.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/AI/WaypointAlter.h"
#include "game/Bus/SpawnSphere.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace gametest;

namespace {

class WaypointTest : public DriveFixture {
protected:
    template <class T = PassengerWaypoint> T* Node(const char* name) {
        return engine::SceneObject::Create(name)->AddComponent<T>();
    }
    // Copies the list to plain pointers in its stored order, oldest first, so order and duplicates
    // can be compared.
    std::vector<Waypoint*> Candidates() const {
        std::vector<Waypoint*> out;
        for (const auto& w : spawner->wp)
            out.push_back(w.Get());
        return out;
    }
    // In the scene before any node is touched, since the nodes are never handed a spawner by the
    // test.
    SpawnSphere* spawner = engine::SceneObject::Create("SpawnSphere")->AddComponent<SpawnSphere>();
};

TEST_F(WaypointTest, ANodeWithoutLinksEndsThePathBothWays) {
    PassengerWaypoint* node = Node("End");
    EXPECT_EQ(node->Next(), nullptr);
    EXPECT_EQ(node->Prev(), nullptr);
}

TEST_F(WaypointTest, EachStepDrawsAnewAmongTheLinks) {
    // A fixed seed makes the draws repeatable. With three branches and 200 draws, missing one by
    // chance is out of the question.
    engine::Random::Seed(7);
    PassengerWaypoint* fork = Node("Fork");
    std::vector<Waypoint*> ahead{Node("A"), Node("B"), Node("C")};
    std::vector<Waypoint*> behind{Node("X"), Node("Y")};
    for (Waypoint* w : ahead)
        fork->nextTargets.emplace_back(w);
    for (Waypoint* w : behind)
        fork->previousTarget.emplace_back(w);
    std::set<Waypoint*> nexts, prevs;
    for (int i = 0; i < 200; ++i) {
        nexts.insert(fork->Next());
        prevs.insert(fork->Prev());
    }
    EXPECT_EQ(nexts, std::set<Waypoint*>(ahead.begin(), ahead.end()))
        << "every branch is taken, nothing else";
    EXPECT_EQ(prevs, std::set<Waypoint*>(behind.begin(), behind.end()));
}

TEST_F(WaypointTest, TheSpawnersVolumesKeepTheFourLatestCandidates) {
    std::vector<Waypoint*> nodes;
    for (const char* name : {"W0", "W1", "W2", "W3", "W4"})
        nodes.push_back(Node<Waypoint>(name));
    engine::Collider& add = Touching("AddWaypoint");
    engine::Collider& remove = Touching("RemoveWaypoint");

    // Fills the list to its limit of four, so the next offer has to push out nodes[0].
    for (int i = 0; i < 4; ++i)
        nodes[i]->OnTriggerEnter(add);
    nodes[1]->OnTriggerEnter(add); // offered twice: listed twice
    EXPECT_EQ(Candidates(), (std::vector<Waypoint*>{nodes[1], nodes[2], nodes[3], nodes[1]}))
        << "oldest dropped";

    nodes[1]->OnTriggerEnter(remove);
    EXPECT_EQ(Candidates(), (std::vector<Waypoint*>{nodes[2], nodes[3], nodes[1]}))
        << "first occurrence removed";
    // Leaving the adding volume removes a node just as entering the removing one does; leaving the
    // removing volume, below, changes nothing.
    nodes[3]->OnTriggerExit(add);
    EXPECT_EQ(Candidates(), (std::vector<Waypoint*>{nodes[2], nodes[1]}));
    nodes[2]->OnTriggerExit(remove);
    nodes[4]->OnTriggerEnter(Touching("Player"));
    EXPECT_EQ(Candidates(), (std::vector<Waypoint*>{nodes[2], nodes[1]})) << "other volumes change nothing";
}

// Stands for an AI bus's driver, which takes the node it is sent.
struct Driver : engine::Component {
    Waypoint* target = nullptr;
    // Registered by name, because the volume cannot know this type, which exists only in the test.
    Driver() { RegisterOperation("SetWaypoint", &Driver::SetWaypoint); }
    void SetWaypoint(Waypoint* w) { target = w; }
};

TEST_F(WaypointTest, AnAlterVolumeSendsAIBusesOntoItsNode) {
    WaypointAlter* alter = engine::SceneObject::Create("Alter")->AddComponent<WaypointAlter>();
    Waypoint* bay = Node<Waypoint>("Bay");
    alter->alterWaypoint = bay;

    engine::SceneObject* aiBus = engine::SceneObject::Create("AIBus");
    aiBus->SetTag("Bus");
    // The driver sits on a child while the collider and the tag are on the bus itself, so the
    // volume has to look below the object that touched it.
    Driver* driver = engine::SceneObject::Create("Driver", aiBus)->AddComponent<Driver>();
    alter->OnTriggerEnter(*aiBus->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(driver->target, bay);

    // No "Bus" tag, though it has a driver that would accept the node.
    engine::SceneObject* car = engine::SceneObject::Create("Car");
    Driver* carDriver = car->AddComponent<Driver>();
    alter->OnTriggerEnter(*car->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(carDriver->target, nullptr) << "only buses";
}

} // namespace
