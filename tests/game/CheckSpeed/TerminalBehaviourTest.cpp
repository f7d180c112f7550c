// A terminal: when it offers the door (the side of the road, the short hop
// back to where the trip began), what opening the door there does, and
// the meeting point it hands to leaving passengers.

#include "game/CheckSpeed/TerminalBehaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "tests/game/HumanNPC/BoardingKit.h"

#include <gtest/gtest.h>
#include <ostream>

#include <string>
#include <vector>

using namespace gametest;
using engine::Vector3;

namespace {

// Fixture that listens for the end of the trip itself, which lets a test see the order of saving
// and clearing and not just the final state.
class TerminalTest : public DriveFixture {
protected:
    TerminalTest() : b(MakeBus()), paths(GivePaths(b)), player(Touching("Player")) {
        Run(FRAME);
        GameManager::OnTripEnd.Subscribe(this, &TerminalTest::TripEnded);
    }
    // The event and the terminal reference are static and outlive the fixture. Left alone, the
    // event would hold a handler on a destroyed object and the next test would start with this
    // one's meeting point.
    ~TerminalTest() override {
        GameManager::OnTripEnd.Unsubscribe(this, &TerminalTest::TripEnded);
        GameManager::terminal.Reset();
    }
    // Looks at the save while the event is being raised, since the start place is written again
    // soon after. The flag begins as true, so false can only come from this handler finding the
    // key gone.
    void TripEnded() {
        ++tripEnds;
        startAtTripEnd = engine::SaveStore::Exists(EasySaveManager::START_SESSION);
    }

    // A terminal whose bays lie west of the road: its +x points east, to
    // the right of a northbound bus.
    TerminalBehaviour* MakeTerminal(const std::string& map, const Vector3& forward = {1.f, 0.f, 0.f}) {
        engine::SceneObject* o = engine::SceneObject::Create("Terminal " + map);
        o->SetActive(false);
        // The cross product gives the local +z that leaves +x along forward. For forward (1, 0, 0)
        // it is (0, 0, 1), which is no turn at all.
        o->GetTransform().SetRotation(engine::Math::LookRotation(glm::cross(forward, engine::Math::UP)));
        auto* terminal = o->AddComponent<TerminalBehaviour>();
        terminal->map = map;
        engine::SceneObject* meeting = engine::SceneObject::Create("Meeting " + map, o);
        terminal->rendevouzPoint = meeting->AddComponent<PassengerWaypoint>();
        engine::SceneObject* marker = engine::SceneObject::Create("Instruction", o);
        terminal->instruction = marker;
        // Enabled last, with the map, meeting point and marker set, because the terminal decides
        // whether to show its instruction without a further call from the test.
        o->SetActive(true);
        return terminal;
    }
    // The distance is given as the player sees it and divided by the scale, because the bus stores
    // it unscaled. The cases can then name the limit of 100 directly.
    void Trip(const std::string& start, float shownDistance) {
        EasySaveManager::SetStart_Location(start);
        b.bus->totalDistance = shownDistance / BusElementAssistant::DISTANCE_SCALE;
    }

    Bus b;
    BusPaths paths;
    engine::Collider& player;
    int tripEnds = 0;
    bool startAtTripEnd = true;
};

// A trip's start and shown distance, and whether the terminal should offer its door.
struct HopCase {
    const char* start;
    float shownDistance;
    bool offered;
};

void PrintTo(const HopCase& c, std::ostream* os) {
    *os << "from " << c.start << ", " << c.shownDistance;
}

class TerminalHop : public TerminalTest, public ::testing::WithParamInterface<HopCase> {};

// The limit applies just when the trip began at this same terminal: 99.9 is refused and 100
// accepted. A trip from another place, or with no start stored, is accepted even at 0.
TEST_P(TerminalHop, ATripBackToItsStartMustBeAHundredLong) {
    const HopCase c = GetParam();
    TerminalBehaviour* terminal = MakeTerminal("Kampung Rambutan");
    Trip(c.start, c.shownDistance);
    engine::LogCapture log;
    terminal->OnTriggerEnter(player);
    EXPECT_EQ(paths.doorButton->ActiveSelf(), c.offered);
    EXPECT_EQ(BusElementAssistant::OnDoorOpen.Get() == &terminal->OnBusStop, c.offered);
    EXPECT_EQ(log.Count(TerminalBehaviour::SAME_TERMINAL_LOG), c.offered ? 0u : 1u);
    ASSERT_FALSE(log.Lines().empty());
    // Searching backwards from position 0 can match only at the very start of the line, so this is
    // a test for a prefix.
    EXPECT_EQ(log.Lines().front().text.rfind("Kampung Rambutan " + std::string(c.start) + " ", 0), 0u)
        << "first the terminal, the trip's start and its distance: " << log.Lines().front().text;
}

INSTANTIATE_TEST_SUITE_P(
    Trips, TerminalHop,
    ::testing::Values(HopCase{"Kampung Rambutan", 99.9f, false}, HopCase{"Kampung Rambutan", 100.f, true},
                      HopCase{"Kampung Rambutan", 0.f, false}, HopCase{"Kampung Rambutan", 350.f, true},
                      HopCase{"Jakarta", 0.f, true}, HopCase{"Jakarta", 40.f, true}, HopCase{"", 0.f, true}));

// The trip comes from another city, so distance cannot be the reason for refusing. Turned by 180
// degrees, the bus has its right towards -x, against the terminal's +x.
TEST_F(TerminalTest, OnTheWrongSideItSaysSoAndOffersNothing) {
    TerminalBehaviour* terminal = MakeTerminal("Kampung Rambutan");
    Trip("Jakarta", 20.f);
    b.root->GetTransform().SetEulerAngles({0.f, 180.f, 0.f});
    engine::LogCapture log;
    terminal->OnTriggerEnter(player);
    EXPECT_EQ(log.Count("wrong side"), 1u);
    EXPECT_FALSE(paths.doorButton->ActiveSelf());
}

// The meeting point is for passengers getting off, so it is set on entering, whether or not the
// door is offered. A later terminal replaces it, while other traffic leaves it alone.
TEST_F(TerminalTest, EnteringHandsOverTheMeetingPointEvenWhenItRefuses) {
    TerminalBehaviour* first = MakeTerminal("Jakarta");
    TerminalBehaviour* second = MakeTerminal("Kampung Rambutan");
    Trip("Jakarta", 10.f);
    first->OnTriggerEnter(player);
    EXPECT_FALSE(paths.doorButton->ActiveSelf()) << "refused: a short hop";
    EXPECT_EQ(GameManager::terminal.Get(), first->rendevouzPoint.Get());
    second->OnTriggerEnter(Touching("Traffic"));
    EXPECT_EQ(GameManager::terminal.Get(), first->rendevouzPoint.Get()) << "only the bus counts";
    second->OnTriggerEnter(player);
    EXPECT_EQ(GameManager::terminal.Get(), second->rendevouzPoint.Get()) << "the terminal entered last";
}

// Entering clears the listeners added by code and adds the one that ends the trip, so coming in
// twice cannot end a trip twice. The order matters on opening: ending the trip deletes the start
// place, so the new one must be written afterwards or it would be lost.
TEST_F(TerminalTest, OpeningTheDoorEndsTheTripAndTheNextOneStartsHere) {
    TerminalBehaviour* terminal = MakeTerminal("Kampung Rambutan");
    Trip("Jakarta", 30.f);
    terminal->OnBusStop.AddSceneListener([] {}); // a listener of the scene's own stays
    terminal->OnBusStop.AddListener(this, [] { ADD_FAILURE() << "an old code-added listener was kept"; });
    terminal->OnTriggerEnter(player);
    EXPECT_EQ(terminal->OnBusStop.AddedListenerCount(), 1u) << "only the trip end";
    BusElementAssistant::OnDoorOpen.Invoke();
    EXPECT_EQ(tripEnds, 1);
    EXPECT_FALSE(startAtTripEnd) << "ending the trip deleted the start place first";
    EXPECT_EQ(EasySaveManager::Start_Location(), "Kampung Rambutan");
}

// The start is saved before the terminals are made, because the marker is shown or hidden as they
// are enabled.
TEST_F(TerminalTest, TheInstructionShowsUnlessTheTripStartedHere) {
    EasySaveManager::SetStart_Location("Jakarta");
    EXPECT_FALSE(MakeTerminal("Jakarta")->instruction->ActiveSelf());
    EXPECT_TRUE(MakeTerminal("Kampung Rambutan")->instruction->ActiveSelf());
}

// The button is first shown to be visible, as otherwise a terminal that never offered the door
// would pass too.
TEST_F(TerminalTest, LeavingHidesTheDoorButton) {
    TerminalBehaviour* terminal = MakeTerminal("Kampung Rambutan");
    Trip("Jakarta", 30.f);
    terminal->OnTriggerEnter(player);
    ASSERT_TRUE(paths.doorButton->ActiveSelf());
    terminal->OnTriggerExit(player);
    EXPECT_FALSE(paths.doorButton->ActiveSelf());
    EXPECT_FALSE(terminal->isInside);
}

} // namespace
