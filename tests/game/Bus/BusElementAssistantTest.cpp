/*
 * Drives a bus through simulated time and checks its counters, tank, seats and stored session.
 * Most tests write the save store first, then make the bus, then run one frame to start the drive,
 * because the bus takes its starting values from the store. The counters are reached through
 * static calls on the current bus, while trip start, trip end and the closing of the result arrive
 * as events. Switching the bus off writes the session back, and ContinueLastSession restores it.
 * The save store, the event hub, the object pool and the clock are shared state, so the order of
 * the steps matters.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/Essentials/ObjectPool.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/UIManager.h"
#include "tests/game/Bus/DriveFixture.h"
#include "tests/game/Bus/PassengerKit.h"

#include <gtest/gtest.h>
#include <ostream>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <vector>

using namespace gametest;

namespace {

// Writes down the hub's events in the order they come.
struct HubJournal : engine::Component {
    // Both handlers append to one list, so a comparison checks the number of events and their
    // order together.
    std::vector<std::string> lines;
    void Transaction() { lines.push_back("transaction"); }
    void EmptyFuel() { lines.push_back("empty fuel"); }
    void OnEnable() override {
        // The hub is static and outlives the journal, so each subscription is paired with an
        // unsubscription when the journal is disabled. The journal must be enabled before the
        // events it should record.
        GameManager::OnTransactionStart.Subscribe(this, &HubJournal::Transaction);
        GameManager::OnEmptyFuelStart.Subscribe(this, &HubJournal::EmptyFuel);
    }
    void OnDisable() override {
        GameManager::OnTransactionStart.Unsubscribe(this, &HubJournal::Transaction);
        GameManager::OnEmptyFuelStart.Unsubscribe(this, &HubJournal::EmptyFuel);
    }
};

class BusTest : public DriveFixture {
protected:
    // Seats the first `count` passengers the way boarding ends: each takes a seat.
    std::vector<PassengerBehaviour*> Seat(int count) {
        std::vector<PassengerBehaviour*> seated;
        for (int i = 0; i < count; ++i) {
            // SitOnBus finds a seat on the current bus, so a bus with enough free seats must exist
            // before Seat is called. A full bus fails the expectation but the passenger is still
            // returned.
            PassengerBehaviour* p = ObjectPool::Spawn(passenger);
            EXPECT_TRUE(p->SitOnBus());
            seated.push_back(p);
        }
        return seated;
    }
    // One prefab for the whole test: pool counts are asked for by prefab, so spawning and counting
    // must use the same one.
    Prefab<PassengerBehaviour> passenger = PassengerPrefab();
};

// ---- distance and fuel ----

struct DriveCase {
    float kmh;
    float seconds;
    // Kilometres before the factor of 16 that TotalDistance applies.
    float rawKm;
    float litresBurnt;
};

void PrintTo(const DriveCase& c, std::ostream* os) {
    *os << c.kmh << " km/h for " << c.seconds << " s";
}

class BusDistanceAndFuel : public BusTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(BusDistanceAndFuel, FollowTheSpeedFrameByFrame) {
    const DriveCase c = GetParam();
    // Stored before the bus is made, so the drive starts from 50 litres instead of the 100 of a
    // fresh install.
    engine::SaveStore::SaveFloat("lastfuel", 50.f);
    Bus b = MakeBus();
    Run(FRAME); // the first frame starts the drive at standstill
    b.vehicle->speed = c.kmh;
    Run(c.seconds);
    // 36 km/h is 10 m/s, so 10 s cover 100 m or 0.1 raw km, and at 7 litres per km that burns 0.7
    // litres. 90 km/h is 25 m/s and covers the same 100 m in 4 s. The tolerances allow for adding
    // up many small frames.
    EXPECT_NEAR(BusElementAssistant::Distance(), c.rawKm, 1e-4f);
    // The distance shown is the raw one times 16, so 0.1 km reads as 1.6.
    EXPECT_FLOAT_EQ(BusElementAssistant::TotalDistance(), 16.f * BusElementAssistant::Distance());
    EXPECT_NEAR(BusElementAssistant::Fuel(), 50.f - c.litresBurnt, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BusDistanceAndFuel,
                         ::testing::Values(DriveCase{0.f, 10.f, 0.f, 0.f},     // standing burns nothing
                                           DriveCase{36.f, 10.f, 0.1f, 0.7f},  // 7 litres per raw km
                                           DriveCase{90.f, 4.f, 0.1f, 0.7f})); // at any speed

TEST_F(BusTest, APausedDriveBurnsAlmostNothing) {
    engine::SaveStore::SaveFloat("lastfuel", 50.f);
    Bus b = MakeBus();
    Run(FRAME);
    b.vehicle->speed = 36.f;
    // At a hundredth of the speed of time, 10 s count as 0.1 s of driving: 1 m, or 0.007 litres.
    // The scale is global, so it is set back to 1 before the test ends.
    engine::Time::SetTimeScale(0.01f);
    Run(10.f);
    engine::Time::SetTimeScale(1.f);
    EXPECT_NEAR(50.f - BusElementAssistant::Fuel(), 0.007f, 0.002f) << "a hundredth of the 0.7 litres";
}

TEST_F(BusTest, AFreshTankOfMoreThanItsCapacityShowsFullUntilItFallsBelow) {
    Bus b = MakeBus();
    engine::SceneObject* hud = engine::SceneObject::Create("Gauges");
    b.bus->fuelImg = hud->AddComponent<engine::UiImage>();
    b.bus->fuelImg2 = engine::SceneObject::Create("Gauge2", hud)->AddComponent<engine::UiImage>();
    Run(FRAME);
    EXPECT_FLOAT_EQ(BusElementAssistant::Fuel(), 100.f) << "a fresh install starts with 100 litres";
    b.vehicle->speed = 90.f;
    Run(FRAME);
    // The tank holds far more than the gauge can show, so the fill stops at 1 instead of passing
    // it.
    EXPECT_FLOAT_EQ(b.bus->fuelImg->fillAmount, 1.f);
    EXPECT_FLOAT_EQ(b.bus->fuelImg2->fillAmount, 1.f);
    // Half a gauge at 32.5 litres means it reads full at 65. The frame that follows burns a little
    // fuel at 90 km/h, hence the tolerance.
    b.bus->fuel = 32.5f;
    Run(FRAME);
    EXPECT_NEAR(b.bus->fuelImg->fillAmount, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b.bus->fuelImg2->fillAmount, b.bus->fuelImg->fillAmount);
}

// ---- the empty tank ----

TEST_F(BusTest, TheTankRunsEmptyOncePerEmptyingAndNeverBelowZero) {
    // Made before the bus, so that no event of the drive can come too early to be recorded.
    HubJournal* journal = engine::SceneObject::Create("Journal")->AddComponent<HubJournal>();
    engine::SaveStore::SaveFloat("lastfuel", 0.05f);
    Bus b = MakeBus();
    Run(FRAME);
    engine::LogCapture log;  // no sound bank: the item played is reported by name
    b.vehicle->speed = 36.f; // 0.07 litres a second: empty after about 0.7 s
    // 0.6 s at 0.07 litres a second burn 0.042 of the 0.05 litres, so the tank is not yet dry.
    Run(0.6f);
    EXPECT_TRUE(journal->lines.empty());
    // The tank runs dry early in these 3 s and the bus goes on at the same speed, so a pair of
    // events per frame would show up here.
    Run(3.f);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"transaction", "empty fuel"}))
        << "the balance is shown before the empty-tank dialog";
    EXPECT_EQ(BusElementAssistant::Fuel(), 0.f);
    EXPECT_EQ(log.Count("unknown sound item \"Empty_Fuel\""), 1u);

    journal->lines.clear();
    // Refilling the tank arms the events again; without that, the second emptying would pass in
    // silence.
    BusElementAssistant::SetFuel(0.05f); // a rescue refills a little
    Run(3.f);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"transaction", "empty fuel"})) << "a second emptying";
}

// The speed is never set, so no fuel is burnt here: the events come from finding the tank at zero,
// not from crossing it.
TEST_F(BusTest, ADriveStartingWithAnEmptyTankSaysSoAtOnce) {
    HubJournal* journal = engine::SceneObject::Create("Journal")->AddComponent<HubJournal>();
    engine::SaveStore::SaveFloat("lastfuel", 0.f);
    MakeBus();
    Run(1.f);
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"transaction", "empty fuel"}));
}

// ---- seats and bodies ----

struct BodyCase {
    bool sdd;
    bool shdUpgraded;
    // Seats held back from passengers, not the number that can be used.
    int limit;
    int fee;
};

void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << (c.sdd ? "SDD" : "single") << (c.shdUpgraded ? "+SHD" : "");
}

class BusBodies : public BusTest, public ::testing::WithParamInterface<BodyCase> {};

// The body flags are saved before the bus is made, because seat limit and fare are checked without
// running a frame. Total gives the usable seats: of 30 the standard body holds back 8 and leaves
// 22.
TEST_P(BusBodies, WithholdSeatsAndSetTheFare) {
    const BodyCase c = GetParam();
    EasySaveManager::SetIsSDD(c.sdd);
    EasySaveManager::SetSHD_Upgraded(c.shdUpgraded);
    Bus b = MakeBus(30);
    EXPECT_EQ(b.chairs->Limit(), c.limit);
    EXPECT_EQ(b.chairs->Total(), 30 - c.limit);
    EXPECT_EQ(b.bus->passengerFee, c.fee);
    for (int i = 0; i < 30 - c.limit; ++i) {
        ASSERT_TRUE(BusElementAssistant::ChairAvailable()) << "seat " << i;
        // Asking for a chair also takes it, so the count of passengers rises although no passenger
        // was spawned. After the last usable seat the answer is null, not a withheld seat.
        ASSERT_NE(BusElementAssistant::Chair(), nullptr) << "seat " << i;
    }
    EXPECT_FALSE(BusElementAssistant::ChairAvailable());
    EXPECT_EQ(BusElementAssistant::Chair(), nullptr);
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 30 - c.limit);
}

// The upgrade frees the withheld seats of the single body only. With both flags set, the limit of
// 11 and the fare of 350 stay those of the double-decker.
INSTANTIATE_TEST_SUITE_P(Garage, BusBodies,
                         ::testing::Values(BodyCase{false, false, 8, 225},  // the standard body
                                           BodyCase{true, false, 11, 350},  // the double-decker
                                           BodyCase{false, true, 0, 225},   // the high-deck upgrade
                                           BodyCase{true, true, 11, 350})); // the double-decker wins

TEST_F(BusTest, SeatsAreDrawnFromTheFreeOnesAndTheLabelsFollow) {
    Bus b = MakeBus(16);
    engine::SceneObject* hud = engine::SceneObject::Create("HUD");
    b.bus->totalChairLabel = hud->AddComponent<engine::TextLabel>();
    b.bus->totalChairLabel2 = engine::SceneObject::Create("Seats2", hud)->AddComponent<engine::TextLabel>();
    UIManager* ui = hud->AddComponent<UIManager>();
    ui->passengerLabel = engine::SceneObject::Create("Passengers", hud)->AddComponent<engine::TextLabel>();
    Run(FRAME);
    // 16 seats less the 8 withheld leave 8, padded to two digits here, while the passenger label
    // below shows a plain 8.
    EXPECT_EQ(b.bus->totalChairLabel->text, "08");
    EXPECT_EQ(b.bus->totalChairLabel2->text, "08");

    std::vector<engine::SceneObject*> taken;
    for (int i = 0; i < 8; ++i)
        taken.push_back(BusElementAssistant::Chair());
    // Sorting by address puts equal pointers side by side, which std::unique needs in order to
    // find a repeated seat.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::unique(taken.begin(), taken.end()), taken.end()) << "no seat is handed out twice";
    EXPECT_EQ(ui->passengerLabel->text, "8");
}

TEST_F(BusTest, TripBonusesComeFromTheCounters) {
    Bus b = MakeBus(30);
    b.bus->bonusDistance = 20;
    Seat(10);
    // The bonus works on the distance after the factor of 16, so the raw value is divided by it to
    // get 12.5 shown.
    b.bus->totalDistance = 12.5f / 16.f;
    BusElementAssistant::IncreaseBimbaroScore(2);
    BusElementAssistant::IncreaseBimbaroScore(1);
    // 10 passengers at the standard fare of 225 give 2250, 12.5 times 20 gives 250, and the calls
    // for 2 and 1 add up to 3 at 100 each.
    EXPECT_EQ(BusElementAssistant::PassengerBonus(), 2250);
    EXPECT_EQ(BusElementAssistant::DistanceBonus(), 250);
    EXPECT_EQ(BusElementAssistant::BimbaroBonus(), 300);

    b.bus->bonusDistance = 1;
    // A shown distance of 0.99 at a bonus of 1 is less than one whole unit, and the fraction is
    // dropped rather than rounded.
    b.bus->totalDistance = 0.99f / 16.f;
    EXPECT_EQ(BusElementAssistant::DistanceBonus(), 0) << "truncated toward zero";
}

// ---- trip end and trip start ----

TEST_F(BusTest, AtATerminalPassengersGetOffOneEveryHalfSecond) {
    // The drop-offs fall at 0.5, 1.0 and 1.5 s after the trip ends. The checks at 0.46, 0.54,
    // 0.98, 1.06 and 1.56 s stand on both sides of the first two, leaving a few hundredths for the
    // frame length.
    MakeBus();
    Run(FRAME);
    std::vector<PassengerBehaviour*> riders = Seat(3);
    GameManager::EndTrip();
    auto off = [&] {
        int n = 0;
        for (PassengerBehaviour* p : riders)
            n += p->isDrop ? 1 : 0;
        return n;
    };
    EXPECT_EQ(off(), 0);
    Run(0.46f);
    EXPECT_EQ(off(), 0);
    Run(0.08f);
    EXPECT_EQ(off(), 1);
    Run(0.44f);
    EXPECT_EQ(off(), 1);
    Run(0.08f);
    EXPECT_EQ(off(), 2);
    Run(0.5f);
    EXPECT_EQ(off(), 3);
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 3) << "getting off does not free the seats";
}

TEST_F(BusTest, TripEndDeletesTheSnapshotButKeepsTankAndMap) {
    // The keys are all present beforehand, so a missing one at the end was deleted and not just
    // never written.
    for (const char* key : {"lastdistance", "lastfuel"})
        engine::SaveStore::SaveFloat(key, 1.f);
    for (const char* key : {"lastpassenger", "lastbimbaro"})
        engine::SaveStore::SaveInt(key, 1);
    engine::SaveStore::SaveVector3("lastposition", {1, 2, 3});
    engine::SaveStore::SaveQuaternion("lastrotation", engine::Math::Identity());
    engine::SaveStore::SaveString("startsession", "BDG");
    engine::SaveStore::SaveString("lastmap", "Bandung");
    MakeBus();
    // No frame runs between this and the checks, so the deletion has to happen during the event
    // itself.
    GameManager::EndTrip();
    for (const char* key :
         {"lastposition", "lastrotation", "lastdistance", "lastpassenger", "lastbimbaro", "startsession"})
        EXPECT_FALSE(engine::SaveStore::Exists(key)) << key;
    EXPECT_TRUE(engine::SaveStore::Exists("lastfuel"));
    EXPECT_TRUE(engine::SaveStore::Exists("lastmap"));
}

TEST_F(BusTest, ClosingTheResultParksEveryRemainingPassengerOnce) {
    MakeBus();
    Run(FRAME);
    // The pool must exist before the passengers are spawned, so that they belong to it and can be
    // counted when they return.
    ObjectPool::CreatePool(passenger);
    std::vector<PassengerBehaviour*> riders = Seat(3);
    GameManager::EndTrip();
    // 0.6 s lie between the first drop-off at 0.5 s and the second at 1.0 s, so one passenger is
    // walking while two still sit.
    Run(0.6f); // the first one is walking out, still a child of its seat
    auto walking =
        std::count_if(riders.begin(), riders.end(), [](PassengerBehaviour* p) { return p->isDrop; });
    ASSERT_EQ(walking, 1);
    UIManager::OnContinue.Raise();
    EXPECT_EQ(ObjectPool::Count(passenger), 3) << "each parked once, the walking one too";
    for (PassengerBehaviour* p : riders) {
        EXPECT_FALSE(p->Owner().ActiveSelf());
        EXPECT_EQ(p->Owner().Parent(), &ObjectPool::Instance().Owner());
        // Clears the mark so that a later drop-off would set it again. The 2 s below cover the
        // moments when the second and third passenger would have been due.
        p->isDrop = false;
    }
    Run(2.f);
    for (PassengerBehaviour* p : riders)
        EXPECT_FALSE(p->isDrop) << "the drop-off stopped";

    // The bus let go of the result's continue: a passenger seated afterwards stays.
    ASSERT_TRUE(ObjectPool::Spawn(passenger)->SitOnBus());
    UIManager::OnContinue.Raise();
    // Three were parked and one was spawned again, which leaves two. A bus still listening would
    // have parked that one too and made it three.
    EXPECT_EQ(ObjectPool::Count(passenger), 2);
}

TEST_F(BusTest, ANewTripStartsFromZero) {
    Bus b = MakeBus();
    Run(FRAME);
    Seat(4);
    // Each counter is given a value other than zero first, so the zeros below can only come from
    // the start of the trip.
    b.bus->totalDistance = 3.f;
    BusElementAssistant::IncreaseBimbaroScore(5);
    GameManager::StartTrip();
    EXPECT_EQ(BusElementAssistant::Distance(), 0.f);
    EXPECT_EQ(BusElementAssistant::BimbaroCount(), 0);
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 0);
    EXPECT_TRUE(BusElementAssistant::ChairAvailable());
}

// ---- the snapshot ----

TEST_F(BusTest, LeavingTheDriveStoresItsCountersAndPlayTime) {
    using namespace std::chrono;
    // A fixed time replaces the system clock, which makes the play time exact. It is set before
    // the bus is made, since playing is counted from then on.
    const auto start = system_clock::time_point{} + hours(24 * 365 * 50);
    engine::Time::SetNowOverride(start);
    engine::SaveStore::SaveFloat("lastfuel", 40.f);
    Bus b = MakeBus();
    Run(FRAME);
    Seat(5);
    BusElementAssistant::IncreaseBimbaroScore(2);
    b.vehicle->speed = 36.f;
    Run(10.f);
    // Play time follows the clock and not the simulated frames, so the 10 s run above do not
    // appear in the 12 min 30 s.
    engine::Time::SetNowOverride(start + minutes(12) + seconds(30));
    // Switching the bus off is what writes the session, so the clock must already stand at the end
    // of the visit.
    b.root->SetActive(false);
    engine::Time::SetNowOverride(std::nullopt);

    // 36 km/h for 10 s is 0.1 raw km, stored without the factor of 16, and the 0.7 litres burnt
    // leave 39.3 of 40.
    EXPECT_NEAR(engine::SaveStore::LoadFloat("lastdistance"), 0.1f, 1e-4f);
    EXPECT_NEAR(engine::SaveStore::LoadFloat("lastfuel"), 39.3f, 1e-3f);
    EXPECT_EQ(engine::SaveStore::LoadInt("lastpassenger"), 5);
    EXPECT_EQ(engine::SaveStore::LoadInt("lastbimbaro"), 2);
    EXPECT_EQ(EasySaveManager::PlayTime(), minutes(12) + seconds(30));
    EXPECT_FALSE(engine::SaveStore::Exists("lastposition")) << "the pose belongs to checkpoints";

    engine::Time::SetNowOverride(start + hours(2)); // away for a while, then back for a minute
    b.root->SetActive(true);
    engine::Time::SetNowOverride(start + hours(2) + minutes(1));
    b.root->SetActive(false);
    engine::Time::SetNowOverride(std::nullopt);
    // The second visit adds one minute to the stored 12 min 30 s. The gap of 1 h 47 min 30 s lies
    // between switching off and on again and does not count.
    EXPECT_EQ(EasySaveManager::PlayTime(), minutes(13) + seconds(30)) << "the time away is not played";
}

TEST_F(BusTest, ABusGoneBeforeItsFirstFrameStoresNothing) {
    engine::SaveStore::SaveFloat("lastfuel", 40.f);
    // No frame is run after this, so the drive has not started and its counters hold nothing worth
    // storing. Writing them would replace the 40 litres in the store.
    Bus b = MakeBus();
    b.root->SetActive(false);
    EXPECT_FLOAT_EQ(engine::SaveStore::LoadFloat("lastfuel"), 40.f) << "the tank is not emptied";
    EXPECT_FALSE(engine::SaveStore::Exists("lastdistance"));
    EXPECT_FALSE(engine::SaveStore::Exists("playtimesecond"));
}

// Records what the bus looks like at the moment its camera rig comes on,
// which is the moment it is placed.
struct PlacementProbe : engine::Component {
    // Starts at a number no bus can report, so a probe that was never switched on cannot pass for
    // an empty bus.
    int passengers = -1;
    engine::Vector3 busPosition{0.f};
    int enabled = 0;
    void OnEnable() override {
        ++enabled;
        // Read inside OnEnable because the order of the resume is visible only at that moment;
        // afterwards passengers and position are both in place either way.
        passengers = BusElementAssistant::TotalPassenger();
        busPosition = BusElementAssistant::_Instance->Owner().GetTransform().Position();
    }
};

TEST_F(BusTest, AResumedDriveSeatsItsPassengersBeforeTheBusIsPlaced) {
    engine::SaveStore::SaveVector3("lastposition", {120.f, 0.5f, -40.f});
    engine::SaveStore::SaveQuaternion("lastrotation", engine::Math::Euler(0.f, 90.f, 0.f));
    engine::SaveStore::SaveFloat("lastdistance", 2.5f);
    engine::SaveStore::SaveInt("lastpassenger", 4);
    engine::SaveStore::SaveInt("lastbimbaro", 3);
    // The registry gets the passenger prefab before the resume, which has to bring back passengers
    // from nothing but a stored count.
    MakeRegistry(passenger);
    Bus b = MakeBus();
    // Placed below the camera rig, which is still off, so the probe wakes together with the rig
    // during the resume. An enabled count of 1 also shows that the rig comes on once.
    PlacementProbe* probe =
        engine::SceneObject::Create("Probe", &b.cam->Owner())->AddComponent<PlacementProbe>();
    Run(FRAME);

    BusElementAssistant::ContinueLastSession();
    EXPECT_EQ(probe->enabled, 1);
    EXPECT_EQ(probe->passengers, 4) << "seated before the bus is placed";
    EXPECT_EQ(probe->busPosition, engine::Vector3(120.f, 0.5f, -40.f));
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 4);
    EXPECT_FLOAT_EQ(BusElementAssistant::Distance(), 2.5f);
    EXPECT_EQ(BusElementAssistant::BimbaroCount(), 3);
    EXPECT_LT(engine::Math::Angle(b.root->GetTransform().Rotation(), engine::Math::Euler(0.f, 90.f, 0.f)),
              0.01f);
    EXPECT_TRUE(b.canvas->ActiveSelf());
    for (PassengerBehaviour* p : b.root->GetComponentsInChildren<PassengerBehaviour>()) {
        ASSERT_NE(p->Owner().Parent(), nullptr);
        // The passenger's parent is its seat and the seat's parent is the chairs object, so riders
        // move along with the bus.
        EXPECT_EQ(p->Owner().Parent()->Parent(), &b.chairs->Owner()) << "rides as a child of its seat";
    }
}

struct StoredCountCase {
    int stored;
    int seated;
};

void PrintTo(const StoredCountCase& c, std::ostream* os) {
    *os << c.stored << " stored";
}

class BusResumeCounts : public BusTest, public ::testing::WithParamInterface<StoredCountCase> {};

// A bus of 30 seats with the standard body has 22 to give. A stored count above that is cut to 22,
// and a negative one seats nobody, so the number in the file never decides alone how many are
// spawned.
TEST_P(BusResumeCounts, SeatNoMorePassengersThanTheBusHasSeats) {
    engine::SaveStore::SaveVector3("lastposition", {0.f, 0.f, 0.f});
    engine::SaveStore::SaveFloat("lastdistance", 0.f);
    engine::SaveStore::SaveInt("lastpassenger", GetParam().stored);
    engine::SaveStore::SaveInt("lastbimbaro", 0);
    MakeRegistry(passenger);
    MakeBus(30);
    Run(FRAME);
    BusElementAssistant::ContinueLastSession();
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), GetParam().seated);
}

INSTANTIATE_TEST_SUITE_P(SaveFile, BusResumeCounts,
                         ::testing::Values(StoredCountCase{22, 22},         // every usable seat
                                           StoredCountCase{23, 22},         // one more than fits
                                           StoredCountCase{2000000000, 22}, // a damaged count
                                           StoredCountCase{-5, 0}));

TEST_F(BusTest, ADamagedSnapshotCannotTurnTheBonusesNegative) {
    engine::SaveStore::SaveVector3("lastposition", {0.f, 0.f, 0.f});
    engine::SaveStore::SaveFloat("lastdistance", 1e30f);
    engine::SaveStore::SaveInt("lastpassenger", 0);
    engine::SaveStore::SaveInt("lastbimbaro", 2000000000);
    Bus b = MakeBus();
    b.bus->bonusDistance = 20;
    Run(FRAME);
    BusElementAssistant::ContinueLastSession();
    // 2000000000 at 100 each is far more than an int can hold, so the bonus stops at INT_MAX
    // instead of wrapping to a negative number. The distance of 1e30 overflows the same way.
    EXPECT_EQ(BusElementAssistant::BimbaroBonus(), INT_MAX);
    EXPECT_EQ(BusElementAssistant::DistanceBonus(), INT_MAX);

    engine::SaveStore::SaveInt("lastbimbaro", -7);
    engine::SaveStore::SaveFloat("lastdistance", -3.f);
    // A second resume on the same bus replaces the counters instead of adding to them, and
    // negative values become zero.
    BusElementAssistant::ContinueLastSession();
    EXPECT_EQ(BusElementAssistant::BimbaroCount(), 0);
    EXPECT_EQ(BusElementAssistant::Distance(), 0.f);
}

TEST_F(BusTest, AResumeWithoutAStoredRotationStandsUpright) {
    engine::SaveStore::SaveVector3("lastposition", {5.f, 0.f, 5.f});
    // Four zeros are not a rotation, as they have no length to normalise by. The resume takes them
    // as no rotation and still uses the stored position.
    engine::SaveStore::SaveQuaternion("lastrotation", engine::Quaternion(0.f, 0.f, 0.f, 0.f));
    Bus b = MakeBus();
    Run(FRAME);
    BusElementAssistant::ContinueLastSession();
    EXPECT_LT(engine::Math::Angle(b.root->GetTransform().Rotation(), engine::Math::Identity()), 0.01f);
    EXPECT_EQ(b.root->GetTransform().Position(), engine::Vector3(5.f, 0.f, 5.f));
}

} // namespace
