// A passenger's walk from the kerb to a seat and back out to a terminal's
// meeting point, and where it stops on the way: the door and the seats it
// needs while it is on the ground, a refusal, no seat at the end.

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/Essentials/ObjectPool.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/UIManager.h"
#include "tests/game/HumanNPC/BoardingKit.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace gametest;
using engine::Vector3;

namespace {

// Sets up a bus with boarding and alighting paths and a pool of animated passengers. Tests spawn a
// passenger, set the door by hand and let frames run. GameManager::terminal is static, so the
// destructor resets it; otherwise the test without a meeting point could depend on an earlier one.
class PassengerTest : public DriveFixture {
protected:
    PassengerTest() : b(MakeBus()), paths(GivePaths(b)) {
        ObjectPool::CreatePool(passenger);
        Run(FRAME);
    }
    ~PassengerTest() override { GameManager::terminal.Reset(); }

    // A passenger waiting on the pavement, a few metres from the door.
    PassengerBehaviour* Waiting(const Vector3& at = {-6.f, 0.f, 4.7f}) {
        PassengerBehaviour* p = ObjectPool::Spawn(passenger, at);
        p->canWalk = true; // no physics here: nothing is ever in the way
        return p;
    }
    // The first boarding node lies at the same place as the last alighting node, so this is both
    // where boarding begins and where the way out reaches the ground.
    Vector3 KerbNode() const { return paths.boarding.front()->GetTransform().Position(); }
    void OpenDoor(bool open = true) { b.bus->doorState = open; }
    // Runs frames until `done`, for at most `limit` seconds; true when it came.
    template <class F> bool RunUntil(F done, float limit) {
        // The condition is tested before each frame and once more at the end, so it may be called
        // many times and must not change anything. If it already holds, no frame runs.
        for (float t = 0.f; t < limit && !done(); t += FRAME)
            Run(FRAME);
        return done();
    }

    // Declared before paths, because members are initialised in this order and GivePaths needs the
    // finished bus.
    Bus b;
    BusPaths paths;
    Prefab<PassengerBehaviour> passenger = AnimatedPassengerPrefab(1.5f, 1.f);
};

// Follows one boarding from start to end: 3.5 m over the pavement at 1.5 m a second, then about 3
// m of steps at 1 m a second. The waits are chosen to stop in each stage, so a change to the
// speeds or the nodes means working them out again.
TEST_F(PassengerTest, WalksToTheDoorClimbsTheStepsAndTakesASeat) {
    PassengerBehaviour* p = Waiting();
    OpenDoor();
    p->GetOnBus();
    EXPECT_TRUE(p->isWalk);
    EXPECT_TRUE(WalkFlag(*p));
    EXPECT_EQ(p->speed, p->walkSpeed);

    Run(1.f);
    EXPECT_NEAR(engine::Math::Distance(p->GetTransform().Position(), KerbNode()), 3.5f - 1.5f, 0.05f)
        << "1.5 m a second on the ground";
    EXPECT_EQ(p->Owner().Parent(), nullptr) << "still on the pavement";

    // By now 2.4 s have passed and the kerb node was reached after about 2.33 s, so the passenger
    // has only just joined the bus's path.
    Run(1.4f); // at the kerb node and on to the steps
    EXPECT_EQ(p->Owner().Parent(), b.root) << "on the bus's path it rides with the bus";
    EXPECT_EQ(p->speed, p->stairSpeed);
    EXPECT_EQ(StateOf(*p), "Climb");
    EXPECT_EQ(p->target.Get(), paths.boarding[1]);

    // The steps measure about 1.55 m and 1.46 m, some 3 s at stairSpeed, which leaves a second for
    // taking the seat.
    Run(4.f);
    EXPECT_TRUE(p->Seated());
    EXPECT_FALSE(p->isWalk);
    EXPECT_FALSE(WalkFlag(*p));
    EXPECT_EQ(StateOf(*p), "Seated");
    ASSERT_NE(p->Owner().Parent(), nullptr);
    EXPECT_EQ(p->Owner().Parent()->Parent(), &b.chairs->Owner()) << "a child of its seat";
    EXPECT_EQ(p->GetTransform().Position(), p->Owner().Parent()->GetTransform().Position());
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 1);
}

// Whether a passenger still on the ground, or already on the bus's path,
// walks on when the door closes or the last usable seat goes.
struct GateCase {
    const char* name;
    // True when the passenger has passed the kerb node and become a child of the bus, which is the
    // point after which neither the door nor the seats may stop it.
    bool onPath;
    bool doorOpen;
    bool seatFree;
    bool walksOn;
};

// GoogleTest finds this function by the argument's type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.name;
}

class PassengerGate : public PassengerTest, public ::testing::WithParamInterface<GateCase> {};

// Both conditions are good when boarding starts and are changed only on the way, so the test shows
// that they are looked at again during the walk and not just in GetOnBus.
TEST_P(PassengerGate, OnTheGroundItNeedsTheDoorAndASeatOnThePathItCarriesOn) {
    const GateCase c = GetParam();
    PassengerBehaviour* p = Waiting();
    OpenDoor();
    p->GetOnBus();
    // The kerb node is reached after about 2.33 s: 2.6 s puts the passenger on the steps, 0.5 s
    // leaves it on the pavement. The assertion below confirms this before the case is judged.
    Run(c.onPath ? 2.6f : 0.5f);
    ASSERT_EQ(p->Owner().Parent() == b.root, c.onPath);
    OpenDoor(c.doorOpen);
    // Each call of Chair takes a seat, so the loop ends when none is left.
    if (!c.seatFree)
        while (BusElementAssistant::ChairAvailable())
            BusElementAssistant::Chair();
    const Vector3 before = p->GetTransform().Position();
    Run(0.3f);
    const float moved = engine::Math::Distance(p->GetTransform().Position(), before);
    EXPECT_EQ(p->isWalk, c.walksOn);
    if (c.walksOn) {
        // In 0.3 s it covers about 0.45 m on the ground or 0.3 m on the steps, so one limit serves
        // both.
        EXPECT_GT(moved, 0.2f);
    } else {
        EXPECT_LT(moved, 0.04f) << "at most the one frame before it looked";
        EXPECT_FALSE(WalkFlag(*p));
        const Vector3 stopped = p->GetTransform().Position();
        // For the closed door this puts the missing condition right again, yet the passenger must
        // not start by itself; it takes another GetOnBus.
        OpenDoor();
        Run(2.f);
        EXPECT_EQ(p->GetTransform().Position(), stopped) << "it waits to be told to board again";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PassengerGate,
                         ::testing::Values(GateCase{"ground, door open, seat free", false, true, true, true},
                                           GateCase{"ground, door closed", false, false, true, false},
                                           GateCase{"ground, seats gone", false, true, false, false},
                                           GateCase{"path, door closed", true, false, true, true},
                                           GateCase{"path, seats gone", true, true, false, true}),
                         [](const auto& info) {
                             // GoogleTest allows no spaces or commas in test names, so "ground,
                             // door closed" becomes "ground__door_closed". The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The fixed seed makes the count repeatable. Of 2000 calls 600 refusals are expected, and 80
// either way are accepted, so 520 to 680 pass.
TEST_F(PassengerTest, ARefusingPassengerStaysPutAboutThreeTimesInTen) {
    engine::Random::Seed(18);
    OpenDoor();
    int stayed = 0;
    const int calls = 2000;
    PassengerBehaviour* p = Waiting();
    p->isRandom = true;
    for (int i = 0; i < calls; ++i) {
        p->GetOnBus();
        // No frame runs between the calls, so GetOnBus itself has to leave isWalk false on a
        // refusal, even when the call before had set it.
        stayed += p->isWalk ? 0 : 1;
    }
    EXPECT_NEAR(stayed, calls * 30 / 100, calls / 25);
    p->isRandom = false;
    for (int i = 0; i < 50; ++i) {
        p->GetOnBus();
        EXPECT_TRUE(p->isWalk) << "without the flag it always comes";
    }
}

// Starting at the kerb node, the passenger is on the steps after 1.2 s, past the point where
// missing seats would stop it. The seats go only then, so the shortage is met at the end of the
// path.
TEST_F(PassengerTest, WithNoSeatLeftAtTheEndOfThePathItStandsWhereItIs) {
    PassengerBehaviour* p = Waiting(KerbNode());
    OpenDoor();
    p->GetOnBus();
    Run(1.2f); // up the steps: from here it goes on whatever happens
    ASSERT_EQ(p->Owner().Parent(), b.root);
    // Chair both takes a seat and tells by its result whether there was one, so the empty loop
    // fills the bus.
    while (BusElementAssistant::Chair()) {
    }
    engine::LogCapture log;
    Run(3.f);
    EXPECT_FALSE(p->isWalk);
    EXPECT_FALSE(p->Seated());
    EXPECT_EQ(p->Owner().Parent(), b.root) << "standing in the aisle, not seated";
    EXPECT_LT(engine::Math::Distance(p->GetTransform().Position(),
                                     paths.boarding.back()->GetTransform().Position()),
              0.1f);
    EXPECT_TRUE(log.Contains("no free seat"));
}

// SitOnBus puts the passenger in a seat without the walk in. The way out then has two stages, told
// apart by the target: down the alighting path at stairSpeed, and from the kerb to the terminal at
// walkSpeed.
TEST_F(PassengerTest, GettingOffItWalksDownToTheKerbAndOnToTheMeetingPointThenLeaves) {
    PassengerBehaviour* p = ObjectPool::Spawn(passenger);
    ASSERT_TRUE(p->SitOnBus());
    engine::SceneObject* meeting = engine::SceneObject::Create("Meeting point");
    meeting->GetTransform().SetPosition({-12.f, 0.f, 0.f});
    GameManager::terminal = meeting->AddComponent<PassengerWaypoint>();

    p->GetOffBus();
    EXPECT_TRUE(p->isDrop);
    EXPECT_EQ(p->speed, p->stairSpeed);
    EXPECT_TRUE(WalkFlag(*p));
    EXPECT_EQ(StateOf(*p), "Seated") << "the walk comes from the animator's walking flag";
    // From its seat to the aisle's end, down the steps to the kerb...
    ASSERT_TRUE(RunUntil([&] { return p->target.Get() == GameManager::terminal.Get(); }, 20.f));
    EXPECT_LT(engine::Math::Distance(p->GetTransform().Position(), KerbNode()), 0.1f);
    EXPECT_EQ(p->speed, p->walkSpeed);
    EXPECT_NE(p->Owner().Parent(), nullptr) << "still a child of its seat";
    // ... and over to the meeting point, 10.6 m at 1.5 m a second.
    EXPECT_FALSE(RunUntil([&] { return !p->Owner().ActiveSelf(); }, 6.8f));
    // 10.6 m at 1.5 m a second takes about 7.1 s, so it must still be there after 6.8 s and be
    // gone within the next half second.
    EXPECT_TRUE(RunUntil([&] { return !p->Owner().ActiveSelf(); }, 0.5f)) << "gone at the meeting point";
    EXPECT_EQ(ObjectPool::Count(passenger), 1);
    EXPECT_EQ(BusElementAssistant::TotalPassenger(), 1) << "getting off frees no seat";
}

// Relies on GameManager::terminal being empty. The walk then ends at the kerb with the passenger
// still active, and it is the trip result's OnContinue that removes it.
TEST_F(PassengerTest, WithoutAMeetingPointItStopsAtTheKerb) {
    PassengerBehaviour* p = ObjectPool::Spawn(passenger);
    ASSERT_TRUE(p->SitOnBus());
    p->GetOffBus();
    ASSERT_TRUE(RunUntil([&] { return !p->isWalk; }, 25.f));
    EXPECT_TRUE(p->Owner().ActiveSelf());
    EXPECT_LT(engine::Math::Distance(p->GetTransform().Position(), KerbNode()), 0.1f);
    // Closing the trip result still takes it.
    UIManager::OnContinue.Raise();
    EXPECT_FALSE(p->Owner().ActiveSelf());
}

// The passenger is parked while isWalk, isDrop and the walking flag are set and while it belongs
// to a seat, so all of that has to be cleared before it is used again.
TEST_F(PassengerTest, BackFromThePoolAPassengerParkedMidWalkWaitsWhereItIsPut) {
    PassengerBehaviour* p = ObjectPool::Spawn(passenger);
    ASSERT_TRUE(p->SitOnBus());
    p->GetOffBus();
    Run(1.f);
    UIManager::OnContinue.Raise(); // the trip result closed while it walked out
    ASSERT_FALSE(p->Owner().ActiveSelf());

    PassengerBehaviour* again = ObjectPool::Spawn(passenger, Vector3(30.f, 0.f, 30.f));
    // The remaining checks only mean something if the pool hands back the same object and not a
    // fresh one.
    ASSERT_EQ(again, p);
    EXPECT_FALSE(again->isWalk);
    EXPECT_FALSE(again->isDrop);
    EXPECT_FALSE(WalkFlag(*again));
    // A target left over from the way out would move the passenger within these two seconds.
    Run(2.f);
    EXPECT_EQ(again->GetTransform().Position(), Vector3(30.f, 0.f, 30.f)) << "it waits at its new stop";
}

// Without stair nodes GetOnBus has no path to lead to.
TEST_F(PassengerTest, TheBusWithoutPathsLeavesAPassengerWhereItStands) {
    b.bus->stair.clear();
    PassengerBehaviour* p = Waiting();
    OpenDoor();
    p->GetOnBus();
    // Capturing starts after GetOnBus, so the message has to come from the frames that follow: the
    // missing path is reported when the passenger tries to walk.
    engine::LogCapture log;
    Run(1.f);
    EXPECT_FALSE(p->isWalk);
    EXPECT_EQ(p->GetTransform().Position(), Vector3(-6.f, 0.f, 4.7f));
    EXPECT_TRUE(log.Contains("nowhere to walk"));
}

} // namespace
