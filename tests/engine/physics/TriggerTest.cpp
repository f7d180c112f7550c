#include "PhysicsFixture.h"

using namespace physicstest;
using Lines = std::vector<std::string>;

namespace {

class TriggerTest : public PhysicsFixture {
protected:
    TriggerTest() { Physics::SetGravity({0, 0, 0}); }

    // A static trigger volume 4 m long along x, centred at x = 10.
    SceneObject* Zone(const std::string& name = "zone") {
        SceneObject* zone = Box(name, {10, 0, 0}, {4, 4, 4});
        zone->GetComponent<BoxCollider>()->SetTrigger(true);
        zone->AddComponent<Recorder>(journal, name);
        return zone;
    }

    // A kinematic vehicle whose collider sits on a child object, as on the bus.
    SceneObject* Vehicle(float x) {
        SceneObject* bus = SceneObject::Create("bus");
        bus->GetTransform().SetPosition({x, 0, 0});
        bus->SetTag("Player");
        Box("busBody", {x, 0, 0}, {2, 1, 1}, bus)->AddComponent<Recorder>(journal, "child");
        bus->AddComponent<RigidBody>()->SetKinematic(true);
        bus->AddComponent<Recorder>(journal, "bus");
        return bus;
    }

    // Moves the body 0.1 m per step along x and returns the x of each journal line.
    std::vector<float> Drive(SceneObject* bus, float toX) {
        std::vector<float> at;
        auto* rb = bus->GetComponent<RigidBody>();
        while (bus->GetTransform().Position().x < toX) {
            rb->MovePosition(bus->GetTransform().Position() + Vector3(0.1f, 0, 0));
            Step();
            for (std::size_t i = at.size(); i < journal.lines.size(); ++i)
                at.push_back(bus->GetTransform().Position().x);
        }
        return at;
    }

    Journal journal;
};

TEST_F(TriggerTest, BoxDrivenThroughGivesOneEnterAndOneExitOnBothSidesAtTheRightPlaces) {
    Zone();
    SceneObject* bus = Vehicle(0);
    const std::vector<float> at = Drive(bus, 20);
    EXPECT_EQ(journal.Take(), (Lines{"zone enter busBody", "child enter zone", "bus enter zone",
                                     "zone exit busBody", "child exit zone", "bus exit zone"}));
    ASSERT_EQ(at.size(), 6u);
    // The 2 m box meets the 4 m zone when its centre is 3 m from the zone's.
    EXPECT_NEAR(at[0], 7.f, 0.11f);
    EXPECT_NEAR(at[3], 13.f, 0.11f);
}

TEST_F(TriggerTest, TriggerOnAMovingBodyMeetsStaticAndOtherTriggers) {
    // The bus's ticket detector (a trigger on the body) meets a lamp's
    // red-phase volume (a static trigger) and a solid kerb stone.
    SceneObject* red = Zone("red");
    SceneObject* bus = Vehicle(0);
    SceneObject* detector = Box("detector", {0, 0, 0}, {1, 1, 1}, bus);
    detector->GetComponent<BoxCollider>()->SetTrigger(true);
    SceneObject* kerb = Box("kerb", {20, 0, 0}, {1, 1, 1});
    kerb->AddComponent<Recorder>(journal, "kerb");
    Drive(bus, 12);
    const Lines lines = journal.Take();
    auto count = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line); };
    EXPECT_EQ(count("red enter detector"), 1);
    EXPECT_EQ(count("red enter busBody"), 1);
    EXPECT_EQ(count("bus enter red"), 2) << "once for each of the bus's colliders";
    (void)red;
    Drive(bus, 20);
    const Lines later = journal.Take();
    EXPECT_EQ(std::count(later.begin(), later.end(), "kerb enter detector"), 1)
        << "trigger on a body meets a static solid";
    EXPECT_EQ(std::count(later.begin(), later.end(), "bus enter kerb"), 1);
}

TEST_F(TriggerTest, ActivatingAroundABodyGivesOneEnterAndDeactivatingGivesNoExit) {
    SceneObject* zone = Zone();
    zone->SetActive(false);
    SceneObject* bus = Vehicle(10);
    Step(3);
    EXPECT_TRUE(journal.Take().empty());
    zone->SetActive(true);
    Step(3);
    EXPECT_EQ(journal.Take(), (Lines{"zone enter busBody", "child enter zone", "bus enter zone"}));
    zone->SetActive(false);
    Step(3);
    EXPECT_TRUE(journal.Take().empty()) << "a volume switching off under the bus is no exit";
    zone->SetActive(true);
    Step();
    EXPECT_EQ(journal.Take().size(), 3u) << "and switching on again is a new enter";
    (void)bus;
}

TEST_F(TriggerTest, EndingAnOverlapByDisablingOrDestroyingEitherSideIsSilent) {
    enum eHow { DisableZoneCollider, DeactivateBus, DestroyBus, DestroyZone };
    for (eHow how : {DisableZoneCollider, DeactivateBus, DestroyBus, DestroyZone}) {
        SceneObject* zone = Zone();
        SceneObject* bus = Vehicle(10);
        Ref<SceneObject> zoneRef(zone), busRef(bus);
        Step();
        ASSERT_EQ(journal.Take().size(), 3u) << how;
        switch (how) {
        case DisableZoneCollider:
            zone->GetComponent<BoxCollider>()->SetEnabled(false);
            break;
        case DeactivateBus:
            bus->SetActive(false);
            break;
        case DestroyBus:
            SceneObject::Destroy(bus);
            break;
        case DestroyZone:
            SceneObject::Destroy(zone);
            break;
        }
        Step(3);
        EXPECT_TRUE(journal.Take().empty()) << how;
        EXPECT_EQ(world.OverlapCount(), 0) << how;
        SceneObject::Destroy(zoneRef.Get());
        SceneObject::Destroy(busRef.Get());
        Step();
        journal.Take();
    }
}

TEST_F(TriggerTest, HandlerDisablingTheOtherColliderStopsItsPendingCalls) {
    // The zone switches the bus's collider off on enter: the bus side of
    // that same overlap gets no call, and no exit follows.
    class Switcher : public Component {
    public:
        void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
    };
    SceneObject* zone = Zone();
    zone->AddComponent<Switcher>();
    Vehicle(10);
    Step(3);
    EXPECT_EQ(journal.Take(), (Lines{"zone enter busBody"}));
}

TEST_F(TriggerTest, StaticColliderInsideAStaticTriggerReportsNothing) {
    Zone();
    Box("lamp", {10, 0, 0}, {1, 1, 1})->AddComponent<Recorder>(journal, "lamp");
    Step(3);
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(TriggerTest, LayerMatrixKeepsPairsApart) {
    const int vehicles = 8, zones = 9;
    Zone()->SetLayer(zones);
    SceneObject* bus = Vehicle(10);
    bus->SetLayerRecursively(vehicles);
    Physics::IgnoreLayerCollision(vehicles, zones, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(zones, vehicles)) << "the matrix is symmetric";
    Step(3);
    EXPECT_TRUE(journal.Take().empty());
    Physics::IgnoreLayerCollision(vehicles, zones, false);
    Step();
    EXPECT_EQ(journal.Take().size(), 3u);
    Physics::IgnoreLayerCollision(vehicles, zones, true);
    Step();
    EXPECT_TRUE(journal.Take().empty()) << "a pair the matrix forbids ends silently";
}

} // namespace

namespace {

// A vehicle that comes to rest inside a zone (a bus halted at a stop, held
// on its brakes) is still inside it: falling asleep is not leaving.
TEST_F(TriggerTest, ABodyFallingAsleepInsideAZoneStaysInIt) {
    Zone();
    SceneObject* bus = SceneObject::Create("bus");
    bus->GetTransform().SetPosition({10, 0, 0});
    Box("busBody", {10, 0, 0}, {2, 1, 1}, bus);
    auto* rb = bus->AddComponent<RigidBody>();
    bus->AddComponent<Recorder>(journal, "bus");
    Step();
    EXPECT_EQ(journal.Take(), (Lines{"zone enter busBody", "bus enter zone"}));
    rb->Sleep();
    Step(30);
    ASSERT_TRUE(rb->IsSleeping());
    EXPECT_TRUE(journal.Take().empty()) << "no exit while it sleeps";
    rb->WakeUp();
    Step(5);
    EXPECT_TRUE(journal.Take().empty()) << "and no second enter when it wakes";
}

} // namespace
