/*
 * Tests a speed zone by setting the bus's gear, calling the trigger handlers directly and letting
 * frames pass, then counting stop and drive events. Entering checks the gear at once: above the
 * threshold the zone reports driving and checks again after checkIteration, while at or below it
 * the zone reports a stop and that chain of checks ends. The threshold and gear therefore have to
 * be set before the entry.
 */
#include "game/CheckSpeed/TriggerCheckSpeed.h"
#include "engine/core/SceneObject.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace gametest;

namespace {

class ZoneTest : public DriveFixture {
protected:
    ZoneTest() : bus(MakeBus()), player(Touching("Player")) {
        zone = engine::SceneObject::Create("Halte")->AddComponent<TriggerCheckSpeed>();
        zone->speedThreshold = 1.f;
        zone->checkIteration = 0.5f;
        zone->OnBusStop.AddSceneListener([this] { ++stops; });
        zone->OnBusDrive.AddSceneListener([this] { ++drives; });
        Run(FRAME);
    }
    void Gear(int gear) { bus.vehicle->currentGear = gear; }

    Bus bus;
    engine::Collider& player;
    TriggerCheckSpeed* zone;
    int stops = 0;
    int drives = 0;
};

struct EntryCase {
    float threshold;
    int gear;
    bool stopsAtOnce;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EntryCase to be used in failure messages.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << "threshold " << c.threshold << ", gear " << c.gear;
}

class ZoneEntry : public ZoneTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ZoneEntry, ChecksTheGearTheMomentTheBusComesIn) {
    zone->speedThreshold = GetParam().threshold;
    Gear(GetParam().gear);
    zone->OnTriggerEnter(player);
    EXPECT_TRUE(zone->isInside);
    EXPECT_EQ(stops, GetParam().stopsAtOnce ? 1 : 0);
    EXPECT_EQ(drives, GetParam().stopsAtOnce ? 0 : 1);
}

// The gears lie on both sides of each threshold: gear 1 against 1 shows that equality counts as
// stopped, and gear 3 against 2.5 that the threshold is not rounded up.
INSTANTIATE_TEST_SUITE_P(Gears, ZoneEntry,
                         ::testing::Values(EntryCase{0.f, 0, true}, EntryCase{0.f, 1, false},
                                           EntryCase{1.f, 1, true}, EntryCase{1.f, 2, false},
                                           EntryCase{2.5f, 2, true}, EntryCase{2.5f, 3, false}));

TEST_F(ZoneTest, KeepsCheckingWhileTheBusDrivesAndReactsOnceWhenItSlows) {
    Gear(3);
    zone->OnTriggerEnter(player);
    Run(0.4f);
    EXPECT_EQ(drives, 1);
    Run(0.2f);
    EXPECT_EQ(drives, 2) << "checked again after checkIteration";
    Run(0.5f);
    EXPECT_EQ(drives, 3);
    Gear(1);
    Run(0.5f);
    EXPECT_EQ(stops, 1);
    Gear(3);
    Run(3.f);
    EXPECT_EQ(stops, 1) << "fired: nothing more until the bus leaves and comes back";
    EXPECT_EQ(drives, 3);
}

TEST_F(ZoneTest, LeavingEndsTheChecksAtTheNextOne) {
    Gear(3);
    zone->OnTriggerEnter(player);
    Run(0.2f);
    zone->OnTriggerExit(player);
    EXPECT_FALSE(zone->isInside);
    Run(3.f);
    EXPECT_EQ(drives, 1);
    EXPECT_EQ(stops, 0);
}

// The return comes before the first chain's check at 0.5 s, which then finds the bus inside and
// carries on. By 1.3 s the chains have checked at 0.5 and 1.0 s and at 0.7 and 1.2 s: two entries
// and four checks make six.
TEST_F(ZoneTest, LeavingAndComingBackWithinAnIntervalRunsTwoChains) {
    Gear(3);
    zone->OnTriggerEnter(player);
    Run(0.2f);
    zone->OnTriggerExit(player);
    zone->OnTriggerEnter(player);
    EXPECT_EQ(drives, 2);
    Run(1.1f); // each chain checks twice in this while
    EXPECT_EQ(drives, 6);
    Gear(0);
    Run(0.5f);
    EXPECT_EQ(stops, 2) << "each chain reacts";
}

TEST_F(ZoneTest, OnlyThePlayersBusCounts) {
    Gear(0);
    for (const char* tag : {"Bus", "Untagged", "AddWaypoint"}) {
        engine::Collider& other = Touching(tag);
        zone->OnTriggerEnter(other);
        EXPECT_FALSE(zone->isInside) << tag;
    }
    EXPECT_EQ(stops, 0);

    zone->OnTriggerEnter(player);
    zone->OnTriggerExit(Touching("Bus"));
    EXPECT_TRUE(zone->isInside) << "a car leaving does not take the bus out";
}

// A zone of its own kind reacts in its own way and keeps the checks of the base.
struct Pump : TriggerCheckSpeed {
    int reactions = 0;
    void SpeedBelowThreshold() override { ++reactions; }
};

TEST_F(ZoneTest, ADerivedZoneGetsTheReactionInsteadOfTheEvent) {
    Pump* pump = engine::SceneObject::Create("Pump")->AddComponent<Pump>();
    pump->speedThreshold = 0.f;
    pump->checkIteration = 0.5f;
    pump->OnBusStop.AddSceneListener([this] { ++stops; });
    Gear(2);
    pump->OnTriggerEnter(player);
    // The entry was checked in gear 2, above the threshold of 0, so the single reaction comes from
    // the repeated check at 0.5 s.
    Gear(0);
    Run(0.6f);
    EXPECT_EQ(pump->reactions, 1);
    EXPECT_EQ(stops, 0);
}

TEST_F(ZoneTest, AZoneWithoutABusLogsAndWaits) {
    bus.root->SetActive(false);
    engine::SceneObject::Destroy(bus.root);
    Run(FRAME);
    zone->OnTriggerEnter(player);
    EXPECT_TRUE(zone->isInside);
    EXPECT_EQ(stops + drives, 0);
}

} // namespace
