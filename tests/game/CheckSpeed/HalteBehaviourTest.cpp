// A bus stop: which side of the road counts, how many passengers a
// population places and how they face, who goes back to the pool, and the
// door it offers the bus.

#include "game/CheckSpeed/HalteBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/Essentials/ObjectPool.h"
#include "game/HumanNPC/HumanSpawnPoint.h"
#include "game/Manager/AIManager.h"
#include "tests/game/Bus/PassengerKit.h"
#include "tests/game/HumanNPC/BoardingKit.h"

#include <gtest/gtest.h>
#include <ostream>

#include <algorithm>
#include <set>

using namespace gametest;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

// A stop's zone turned so that its local -y points along `forward` and
// its local +z up, as the stop prefab turns it.
engine::Quaternion Facing(const Vector3& forward) {
    // The first argument becomes local +z and the second local +y. Giving -forward as the second
    // puts local -y along forward, which works as long as forward is level and so at right angles
    // to up.
    return Math::LookRotation(Math::UP, -forward);
}

// Fixture with a bus, its door button and boarding points, and a pool of passengers. Stops are
// made by each test, because the number of places and the direction are what vary.
class HalteTest : public DriveFixture {
protected:
    // The registry and the pool must be ready before a stop is populated, as the passengers come
    // from there.
    HalteTest() : b(MakeBus()), paths(GivePaths(b)), player(Touching("Player")) {
        MakeRegistry(passenger);
        ObjectPool::CreatePool(passenger);
        Run(FRAME);
    }

    // A stop east of the bus's road, its places in a row along the kerb;
    // `benches` of them are bench places.
    HalteBehaviour* MakeStop(int places, int benches = 0, const Vector3& forward = {-1.f, 0.f, 0.f},
                             int maxNPC = 6) {
        // The stop is inactive until its places and limit are filled in, so whatever it works out
        // on being enabled, such as its reference direction, sees the finished setup.
        engine::SceneObject* o = engine::SceneObject::Create("Halte");
        o->SetActive(false);
        o->GetTransform().SetPositionAndRotation({6.f, 0.f, 4.f}, Facing(forward));
        auto* halte = o->AddComponent<HalteBehaviour>();
        for (int i = 0; i < places; ++i) {
            engine::SceneObject* spot = engine::SceneObject::Create("Spot " + std::to_string(i));
            // Place i stands at z = 1 + i. The tests tell benches from standing places by this z
            // alone.
            spot->GetTransform().SetPosition({8.f, 0.f, 1.f + static_cast<float>(i)});
            auto* point = spot->AddComponent<HumanSpawnPoint>();
            // The first `benches` places get animation 1 and the rest 0. That number is what makes
            // a place a bench.
            point->defaultAnimation = i < benches ? 1 : 0;
            halte->spawnPoint.emplace_back(point);
        }
        halte->maxNPC = maxNPC;
        o->SetActive(true);
        return halte;
    }
    // Copies out the passengers that are still there and skips entries whose reference has gone
    // empty, so callers can use the pointers without a check.
    static std::vector<PassengerBehaviour*> Placed(const HalteBehaviour& h) {
        std::vector<PassengerBehaviour*> out;
        for (const auto& p : h.spawnedNPC)
            if (p) out.push_back(p.Get());
        return out;
    }
    void Heading(float degrees) { b.root->GetTransform().SetEulerAngles({0.f, degrees, 0.f}); }

    // Members are built in the order they are declared: paths needs the bus, and the constructor
    // body needs passenger, which has its own initialiser here.
    Bus b;
    BusPaths paths;
    engine::Collider& player;
    Prefab<PassengerBehaviour> passenger = AnimatedPassengerPrefab();
};

// ---- the side of the road ----

struct SideCase {
    Vector3 forward;  // the stop's reference direction
    float busHeading; // degrees, 0 north, 90 east
    bool kerbSide;
};

void PrintTo(const SideCase& c, std::ostream* os) {
    *os << "reference (" << c.forward.x << ", " << c.forward.z << "), bus heading " << c.busHeading;
}

class HalteSide : public HalteTest, public ::testing::WithParamInterface<SideCase> {};

// Both outcomes are checked from each side: the button, the event the door is tied to and the log.
// Comparing the event's address shows that the door was given this very stop's event and not just
// any.
TEST_P(HalteSide, OffersTheDoorOnlyWhenTheStopIsOnTheBussLeft) {
    const SideCase c = GetParam();
    HalteBehaviour* halte = MakeStop(2, 0, c.forward);
    Heading(c.busHeading);
    engine::LogCapture log;
    halte->OnTriggerEnter(player); // in gear 0 at a threshold of 0: the reaction at once
    EXPECT_EQ(paths.doorButton->ActiveSelf(), c.kerbSide);
    EXPECT_EQ(BusElementAssistant::OnDoorOpen.Get() == &halte->OnBusStop, c.kerbSide);
    EXPECT_EQ(log.Count("wrong side"), c.kerbSide ? 0u : 1u);
}

// The stop counts when its reference points to the right of the bus, which puts the stop itself on
// the left. Heading 90 has its right at (0, 0, -1), so that reference passes and heading 270
// fails. Heading 315 has its right at about (0.7, 0, 0.7). A reference along the bus has no part
// to the right and is refused.
INSTANTIATE_TEST_SUITE_P(
    Directions, HalteSide,
    ::testing::Values(SideCase{{1, 0, 0}, 0.f, true},    // north, the road east of the stop
                      SideCase{{1, 0, 0}, 180.f, false}, // southbound past it
                      SideCase{{-1, 0, 0}, 180.f, true}, // the stop across the road
                      SideCase{{-1, 0, 0}, 0.f, false},
                      SideCase{{0, 0, -1}, 90.f, true}, // eastbound, stop on the north kerb
                      SideCase{{0, 0, -1}, 270.f, false}, SideCase{{0.7f, 0, 0.7f}, 315.f, true},
                      SideCase{{0, 0, 1}, 0.f, false})); // along the bus: not beside it

// A reference along +z must come back unchanged, and looking along +z is the identity rotation, so
// any leftover tilt from the turned zone would show in the angle.
TEST_F(HalteTest, TheReferenceAndTheFacingComeFromTheZonesOwnAxes) {
    HalteBehaviour* halte = MakeStop(2, 0, {0.f, 0.f, 1.f});
    EXPECT_LT(Math::Distance(halte->forward, {0.f, 0.f, 1.f}), 1e-5f);
    EXPECT_LT(Math::Angle(halte->forwardQ, Math::Identity()), 0.01f) << "waiting passengers face the road";
}

TEST_F(HalteTest, LeavingHidesTheDoorButton) {
    HalteBehaviour* halte = MakeStop(2, 0, {1.f, 0.f, 0.f});
    halte->OnTriggerEnter(player);
    ASSERT_TRUE(paths.doorButton->ActiveSelf());
    halte->OnTriggerExit(Touching("Traffic"));
    EXPECT_TRUE(paths.doorButton->ActiveSelf()) << "only the bus leaving counts";
    halte->OnTriggerExit(player);
    EXPECT_FALSE(paths.doorButton->ActiveSelf());
    EXPECT_FALSE(halte->isInside);
}

// ---- populations ----

struct CountCase {
    int places;
    int maxNPC;
    int least;
    int most;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.places << " places, maxNPC " << c.maxNPC;
}

class HalteCounts : public HalteTest, public ::testing::WithParamInterface<CountCase> {};

// Runs 60 populations and keeps the sizes seen. Both ends have to turn up, so the test fails if a
// size goes out of range and also if the range is never used in full.
TEST_P(HalteCounts, PlaceFromTwoToBelowMaxNpcAtMostOneAPlace) {
    const CountCase c = GetParam();
    engine::Random::Seed(7);
    HalteBehaviour* halte = MakeStop(c.places, 0, {-1.f, 0.f, 0.f}, c.maxNPC);
    std::set<int> seen;
    for (int round = 0; round < 60; ++round) {
        halte->Populate();
        const auto placed = Placed(*halte);
        seen.insert(static_cast<int>(placed.size()));
        std::set<std::pair<float, float>> spots;
        for (PassengerBehaviour* p : placed) {
            const Vector3 at = p->GetTransform().Position();
            spots.insert({at.x, at.z});
            EXPECT_EQ(p->Owner().Parent(), nullptr);
        }
        EXPECT_EQ(spots.size(), placed.size()) << "each place used at most once";
        // Each round replaces the one before it. If the old listeners were kept, this count would
        // grow past the number of passengers placed.
        EXPECT_EQ(halte->OnBusStop.AddedListenerCount(), placed.size()) << "one boarding listener each";
    }
    EXPECT_EQ(*seen.begin(), c.least);
    EXPECT_EQ(*seen.rbegin(), c.most);
}

// The upper bound is the smaller of places and maxNPC and is itself not reached: 6 places with a
// limit of 12 give 2 to 5, and 3 places give just 2. Two is the floor even when the limit is 0 or
// 1, but a stop with fewer places fills what it has.
INSTANTIATE_TEST_SUITE_P(Stops, HalteCounts,
                         ::testing::Values(CountCase{6, 6, 2, 5}, CountCase{8, 6, 2, 5},
                                           CountCase{6, 12, 2, 5}, CountCase{2, 6, 2, 2},
                                           CountCase{3, 6, 2, 2}, CountCase{1, 6, 1, 1},
                                           CountCase{0, 6, 0, 0},
                                           // a bound below two places two, as a bound of two does
                                           CountCase{6, 0, 2, 2}, CountCase{6, 1, 2, 2}));

// Bench passengers must match forwardQ exactly, while standing ones may be turned by up to 45
// degrees about the vertical. The widest turn is kept to show that the spread is really used.
TEST_F(HalteTest, BenchPlacesFaceTheRoadStandingOnesTurnALittle) {
    engine::Random::Seed(3);
    HalteBehaviour* halte = MakeStop(6, 3, {-1.f, 0.f, 0.f});
    float widest = 0.f;
    for (int round = 0; round < 40; ++round) {
        halte->Populate();
        for (PassengerBehaviour* p : Placed(*halte)) {
            // Places 0 to 2 lie at z = 1, 2 and 3 and the first standing place at 4, so 3.5
            // separates them.
            const bool bench = p->GetTransform().Position().z < 3.5f; // places 0..2
            const float turn = Math::Angle(p->GetTransform().Rotation(), halte->forwardQ);
            EXPECT_EQ(p->anim->defaultClip, bench ? 1 : 0);
            EXPECT_EQ(StateOf(*p), bench ? "Bench" : "Wait");
            if (bench)
                EXPECT_LT(turn, 0.01f);
            else
                EXPECT_LE(turn, 45.01f);
            EXPECT_LT(Math::Angle(p->GetTransform().Up(), Math::UP), 0.01f) << "turned about the vertical";
            if (!bench) widest = std::max(widest, turn);
        }
    }
    EXPECT_GT(widest, 30.f) << "standing passengers are turned";
}

// At least two passengers a round over 400 rounds give 800 samples or more, enough for the share
// to settle within 0.03 of 0.29. Fewer rounds would make the result depend much more on the seed.
TEST_F(HalteTest, AboutThreeInTenPassengersMayRefuse) {
    engine::Random::Seed(11);
    HalteBehaviour* halte = MakeStop(6, 0, {-1.f, 0.f, 0.f});
    int refusers = 0, placed = 0;
    for (int round = 0; round < 400; ++round) {
        halte->Populate();
        for (PassengerBehaviour* p : Placed(*halte)) {
            ++placed;
            refusers += p->isRandom ? 1 : 0;
        }
    }
    EXPECT_NEAR(static_cast<float>(refusers) / static_cast<float>(placed), 0.29f, 0.03f);
}

// Refusing is switched off so that each passenger must react. Entering ties the door event to this
// stop, and doorState is set before the event is invoked, as a real opening would leave it.
TEST_F(HalteTest, OpeningTheDoorSendsTheWaitingPassengersToTheBus) {
    HalteBehaviour* halte = MakeStop(6, 0, {1.f, 0.f, 0.f});
    halte->Populate();
    for (PassengerBehaviour* p : Placed(*halte))
        p->isRandom = false;
    halte->OnTriggerEnter(player);
    b.bus->doorState = true;
    BusElementAssistant::OnDoorOpen.Invoke();
    for (PassengerBehaviour* p : Placed(*halte)) {
        EXPECT_TRUE(p->isWalk);
        EXPECT_EQ(p->target.Get(), paths.boarding.front());
    }
}

// Being a child of the bus is what marks a passenger as aboard. Those left at the stop may be
// recycled, but one with a parent must not be pulled out of the bus.
TEST_F(HalteTest, ANewPopulationRecyclesOnlyThoseStillOutside) {
    HalteBehaviour* halte = MakeStop(6, 0, {1.f, 0.f, 0.f});
    halte->Populate();
    auto first = Placed(*halte);
    ASSERT_GE(first.size(), 2u);
    // One boarded (a child of the bus now); the rest still wait.
    first[0]->Owner().SetParent(b.root, true);
    halte->Populate();
    EXPECT_TRUE(first[0]->Owner().ActiveSelf()) << "the one aboard stays";
    // The pool may hand a recycled passenger straight out again for the new population. Only those
    // not placed anew can be expected to be inactive.
    for (std::size_t i = 1; i < first.size(); ++i) {
        const auto now = Placed(*halte);
        if (std::find(now.begin(), now.end(), first[i]) == now.end()) {
            EXPECT_FALSE(first[i]->Owner().ActiveSelf()) << "back in the pool";
        }
    }
    halte->RecycleNPC();
    EXPECT_TRUE(halte->spawnedNPC.empty());
}

// Guards against references that outlive their use. The pool reuses objects, so the first stop
// still remembers two passengers who now wait somewhere else, and must neither call them nor
// recycle them.
TEST_F(HalteTest, APassengerPlacedAgainElsewhereIsNoLongerThisStops) {
    HalteBehaviour* a = MakeStop(2, 0, {1.f, 0.f, 0.f});
    a->Populate();
    auto mine = Placed(*a);
    ASSERT_EQ(mine.size(), 2u);
    // Both boarded, rode to the end and went back to the pool...
    for (PassengerBehaviour* p : mine)
        p->Owner().SetParent(b.root, true);
    // Recycling happens after both have been parented, in a loop of its own, so the pool holds
    // exactly these two when the other stop asks for passengers.
    for (PassengerBehaviour* p : mine)
        ObjectPool::Recycle(p);
    // ... and another stop took them out again.
    HalteBehaviour* other = MakeStop(2, 0, {1.f, 0.f, 0.f});
    other->Populate();
    const auto theirs = Placed(*other);
    for (PassengerBehaviour* p : theirs)
        ASSERT_NE(std::find(mine.begin(), mine.end(), p), mine.end()) << "the pool handed the same two out";

    // With the door open, a listener left over from the first stop would set the passengers
    // walking, so isWalk staying false shows that it did nothing.
    b.bus->doorState = true;
    a->OnBusStop.Invoke(); // the first stop's old listeners must not call them
    for (PassengerBehaviour* p : theirs)
        EXPECT_FALSE(p->isWalk);
    a->Populate(); // nor may its next population take them from the other stop
    for (PassengerBehaviour* p : theirs) {
        EXPECT_TRUE(p->Owner().ActiveSelf());
        EXPECT_EQ(std::count(theirs.begin(), theirs.end(), p), 1);
    }
}

// The list is emptied before the stop is made, so neither its enabling nor Populate finds a
// template. The result is an empty stop and a log line rather than a failure.
TEST_F(HalteTest, WithoutPassengerTemplatesAPopulationPlacesNobody) {
    AIManager::_Instance->passengers.clear();
    HalteBehaviour* halte = MakeStop(6);
    engine::LogCapture log;
    halte->Populate();
    EXPECT_TRUE(halte->spawnedNPC.empty());
    EXPECT_TRUE(log.Contains("no passenger template"));
}

// Operations are found by their text name, so these strings, spelling included, have to stay as
// the scenes use them. The button's argument is passed as std::any and must hold a bool.
TEST_F(HalteTest, SceneWiringReachesItsOperationsByName) {
    HalteBehaviour* halte = MakeStop(4);
    EXPECT_TRUE(halte->CallOperation("Populate"));
    EXPECT_FALSE(halte->spawnedNPC.empty());
    EXPECT_TRUE(halte->CallOperation("ToogleDoorButton", std::any(true)));
    EXPECT_TRUE(paths.doorButton->ActiveSelf());
    EXPECT_TRUE(halte->CallOperation("RecycleNPC"));
    EXPECT_TRUE(halte->spawnedNPC.empty());
}

} // namespace
