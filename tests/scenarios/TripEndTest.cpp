// A trip ending in the real game: the terminal the trip started from
// refuses a short hop, another terminal offers the door, opening it ends
// the trip and the next one starts there; the passengers get off one every
// half second and walk to the terminal's meeting point, where they leave.

#include "game/AI/PassengerWaypoint.h"
#include "game/Essentials/ObjectPool.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/AIManager.h"
#include "tests/scenarios/StreetDrive.h"

#include <algorithm>
#include <vector>

namespace {

using engine::Vector3;
using scenario::StreetDrive;

class TripEnd : public StreetDrive {
protected:
    // Passengers who boarded earlier, seated.
    std::vector<PassengerBehaviour*> Aboard(int count) {
        std::vector<PassengerBehaviour*> riders;
        for (int i = 0; i < count; ++i) {
            PassengerBehaviour* p = ObjectPool::Spawn(AIManager::Passenger());
            EXPECT_TRUE(p->SitOnBus());
            riders.push_back(p);
        }
        return riders;
    }
    int tripEnds = 0;
};

TEST_F(TripEnd, TheTerminalWhereTheTripBeganRefusesAShortHop) {
    Start();
    EXPECT_EQ(EasySaveManager::Start_Location(), "Jalan") << "the start point's place";
    TerminalBehaviour* home = TerminalNamed("Jalan");
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->instruction->ActiveSelf()) << "no marker where the trip began";
    engine::LogCapture log;
    ASSERT_TRUE(DriveTo(HaltAt(Terminal(0))));
    Run(1.f);
    EXPECT_TRUE(home->isInside);
    EXPECT_LT(BusElementAssistant::TotalDistance(), 100.f);
    EXPECT_EQ(log.Count(TerminalBehaviour::SAME_TERMINAL_LOG), 1u);
    EXPECT_FALSE(DoorButtonShown());
    EXPECT_EQ(GameManager::terminal.Get(), home->rendevouzPoint.Get()) << "its meeting point all the same";
}

TEST_F(TripEnd, AtAnotherTerminalTheDoorEndsTheTripAndPassengersWalkToTheMeetingPoint) {
    Start();
    const auto riders = Aboard(4);
    TerminalBehaviour* end = TerminalNamed("Ujung");
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end->instruction->ActiveSelf()) << "the marker shows the way";
    ASSERT_TRUE(DriveTo(HaltAt(Terminal(1)), 90.f));
    Run(1.f);
    ASSERT_TRUE(DoorButtonShown()) << "a terminal other than the trip's start, at any distance";
    EXPECT_EQ(GameManager::terminal.Get(), end->rendevouzPoint.Get());

    GameManager::OnTripEnd.Subscribe(this, [this] { ++tripEnds; });
    PressDoor();
    GameManager::OnTripEnd.Unsubscribe(this);
    EXPECT_EQ(tripEnds, 1);
    EXPECT_EQ(EasySaveManager::Start_Location(), "Ujung") << "the next trip starts here";
    EXPECT_FALSE(EasySaveManager::HasLastPosition()) << "the snapshot went with the trip";

    // One every half second, the first half a second after the trip end.
    auto off = [&] {
        return std::count_if(riders.begin(), riders.end(), [](PassengerBehaviour* p) { return p->isDrop; });
    };
    Run(0.45f);
    EXPECT_EQ(off(), 0);
    for (int n = 1; n <= 4; ++n) {
        Run(0.1f);
        EXPECT_EQ(off(), n);
        Run(0.4f);
    }
    // Out along the alighting path, across the pavement to the hall, gone.
    const Vector3 meeting = end->rendevouzPoint->GetTransform().Position();
    float nearest = 1e9f;
    const bool gone = Until(
        [&] {
            bool all = true;
            for (PassengerBehaviour* p : riders) {
                if (!p->Owner().ActiveSelf()) continue;
                all = false;
                nearest = std::min(nearest, engine::Math::Distance(p->GetTransform().Position(), meeting));
            }
            return all;
        },
        40.f);
    EXPECT_TRUE(gone) << "every one reached the meeting point";
    EXPECT_LT(nearest, 1.f) << "they walked up to it";
    for (PassengerBehaviour* p : riders)
        EXPECT_EQ(p->Owner().Parent(), &ObjectPool::Instance().Owner()) << "back in the pool";
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 4) << "the seats count until the next trip starts";
    UIManager::OnContinue.Raise(); // the trip result closed
    GameManager::StartTrip();
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 0);
}

} // namespace
