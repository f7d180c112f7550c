#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/EnvironmentElement/TollGate.h"
#include "game/Manager/GameManager.h"
#include "tests/game/EnvironmentElement/GateRig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace gametest;

namespace {

// The hub's events as the toll dialog and the wallet hear them.
struct HubLog {
    std::vector<std::string> lines;
    void TransactionStart() { lines.push_back("transaction start"); }
    void TransactionEnd() { lines.push_back("transaction end"); }
    void TollStart() { lines.push_back("toll start"); }
    HubLog() {
        GameManager::OnTransactionStart.Subscribe(this, &HubLog::TransactionStart);
        GameManager::OnTransactionEnd.Subscribe(this, &HubLog::TransactionEnd);
        GameManager::OnTollPaymentStart.Subscribe(this, &HubLog::TollStart);
    }
    ~HubLog() {
        GameManager::OnTransactionStart.Unsubscribe(this, &HubLog::TransactionStart);
        GameManager::OnTransactionEnd.Unsubscribe(this, &HubLog::TransactionEnd);
        GameManager::OnTollPaymentStart.Unsubscribe(this, &HubLog::TollStart);
    }
};

class GateTest : public GateFixture {
protected:
    // The player's bus with its body, on the "Player" layer.
    Bus MakeCoach(float front) {
        Bus b = MakeBus();
        MakeVehicle(b.root, COACH, GameLayers::PLAYER, front);
        return b;
    }
    TollGate* MakeToll() {
        TollGate* toll = MakeGate<TollGate>();
        engine::SceneObject* arm = engine::SceneObject::Create("Arm", &toll->Owner());
        auto* animator = arm->AddComponent<engine::Animator>();
        animator->SetController(ArmController());
        toll->plang = animator;
        return toll;
    }
};

// An AI car drives up to the closed barrier and stops as soon as the
// barrier's ray has it; the wait until the barrier lifts is drawn anew for
// each car from 3 to 5 s, at a plain barrier and at a toll booth alike.
TEST_F(GateTest, ACarWaitsThreeToFiveSecondsAtEitherKindOfBarrier) {
    struct Case {
        const char* kind;
        bool toll;
    };
    for (const Case c : {Case{"plain", false}, Case{"toll", true}}) {
        std::set<int> waits; // tenths of a second
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            engine::Random::Seed(seed);
            StopGate* g = c.toll ? static_cast<StopGate*>(MakeToll()) : MakeGate<StopGate>();
            engine::SceneObject* car = MakeCar(-12.f);
            ASSERT_TRUE(DriveUntil(car, 0.1f, [&] { return g->isProcess; })) << c.kind;
            EXPECT_LT(Front(car), 0.f) << c.kind << ": seen before the barrier line";
            const float wait = StepUntil([&] { return g->isOpen; }, 10.f);
            EXPECT_GE(wait, 3.f - FRAME) << c.kind;
            EXPECT_LE(wait, 5.f + FRAME) << c.kind;
            EXPECT_TRUE(Up(*g)) << c.kind;
            waits.insert(static_cast<int>(wait * 10.f));
            engine::SceneObject::Destroy(&g->Owner());
            engine::SceneObject::Destroy(car);
            Run(FRAME);
        }
        EXPECT_GT(waits.size(), 2u) << c.kind << ": the wait is drawn for each car";
    }
}

// Once the car has cleared the line (ray 2 no longer on it, ray 1 still
// on it), the barrier drops at the end of that very step.
TEST_F(GateTest, TheBarrierDropsBehindACarTheStepItHasCleared) {
    for (bool toll : {false, true}) {
        StopGate* g = toll ? static_cast<StopGate*>(MakeToll()) : MakeGate<StopGate>();
        g->OpenGate();
        engine::SceneObject* car = MakeCar(-1.f);
        Run(FRAME);
        const std::optional<float> front = DriveUntil(car, 0.05f, [&] { return !g->isOpen; });
        ASSERT_TRUE(front) << toll;
        const float rear = *front - CAR.length;
        EXPECT_GT(rear, 3.3f) << toll << ": its tail was under the barrier";
        EXPECT_LT(rear, 3.7f) << toll << ": it stayed up after the car had cleared";
        EXPECT_FALSE(Up(*g));
        engine::SceneObject::Destroy(&g->Owner());
        engine::SceneObject::Destroy(car);
        Run(FRAME);
    }
}

TEST_F(GateTest, TheBusWaitsAtTheTollUntilTheHubReportsItPaid) {
    HubLog hub;
    TollGate* toll = MakeToll();
    Bus b = MakeCoach(-14.f);
    engine::LogCapture log;
    ASSERT_TRUE(DriveUntil(b.root, 0.1f, [&] { return toll->isProcess; }));
    EXPECT_EQ(log.Count("Add open gate"), 1u);
    EXPECT_EQ(hub.lines, (std::vector<std::string>{"transaction start", "toll start"}));
    EXPECT_FLOAT_EQ(b.vehicle->brakeInput, 1.f);
    EXPECT_TRUE(b.vehicle->throttleCut);
    EXPECT_FALSE(b.vehicle->canControl);

    Run(60.f);
    EXPECT_FALSE(toll->isOpen) << "however long it takes, no toll, no way through";
    EXPECT_EQ(log.Count("Add open gate"), 1u) << "no ray while the toll is asked for";

    GameManager::PaidTollPayment(); // the HUD, once the player has paid
    EXPECT_TRUE(toll->isOpen);
    EXPECT_TRUE(Up(*toll));
    EXPECT_FALSE(toll->isProcess);
    EXPECT_TRUE(b.vehicle->canControl);
    EXPECT_FALSE(b.vehicle->throttleCut);
    EXPECT_FLOAT_EQ(b.vehicle->brakeInput, 1.f) << "the player's pedals take the brake back";
    const engine::AnimatorStateInfo arm = toll->plang->GetCurrentStateInfo();
    EXPECT_EQ(arm.name, "Gate");
    EXPECT_NEAR(arm.normalizedTime, 0.1f, 0.001f);
    EXPECT_FLOAT_EQ(toll->plang->GetFloat("multiplier"), 1.f);
}

// The bus driving out keeps the barrier up after its tail has cleared the
// line (where a car would have it drop); it drops in the first step in
// which ray 1 no longer sees the bus, and the gate stops listening.
TEST_F(GateTest, TheTollBarrierDropsTheFirstStepTheBusIsClear) {
    TollGate* toll = MakeToll();
    Bus b = MakeCoach(-14.f);
    ASSERT_TRUE(DriveUntil(b.root, 0.1f, [&] { return toll->isProcess; }));
    GameManager::PaidTollPayment();

    ASSERT_TRUE(DriveUntil(b.root, 0.05f, [&] { return toll->playerExit; }));
    const float exitRear = Front(b.root) - COACH.length;
    EXPECT_GT(exitRear, 3.3f);
    EXPECT_LT(exitRear, 3.7f) << "the tail just past ray 2";
    EXPECT_TRUE(toll->isOpen);

    const std::optional<float> front = DriveUntil(b.root, 0.05f, [&] { return !toll->isOpen; });
    ASSERT_TRUE(front);
    const float rear = *front - COACH.length;
    EXPECT_GT(rear, 5.8f) << "dropped on the bus";
    EXPECT_LT(rear, 6.1f) << "stayed up after the bus was clear";
    EXPECT_FALSE(toll->playerExit);
    const engine::AnimatorStateInfo arm = toll->plang->GetCurrentStateInfo();
    EXPECT_NEAR(arm.normalizedTime, 1.f, 0.001f) << "the arm runs back from its end";
    EXPECT_FLOAT_EQ(toll->plang->GetFloat("multiplier"), -1.f);

    GameManager::PaidTollPayment(); // another booth's toll
    EXPECT_FALSE(toll->isOpen) << "the gate stopped listening once the bus had left";
}

// In traffic the bus comes up behind a car the barrier has lifted for.
// However close it follows, it is held and asked for the toll before its
// front reaches the line, only once; and once it has paid, the barrier
// stays up for it (the car clearing ahead does not drop it) until it is
// clear itself. Far enough behind, the barrier drops between the two and
// the bus is asked as at a closed barrier.
TEST_F(GateTest, ABusFollowingACarThroughTheTollPaysBeforeItPasses) {
    constexpr float STEP = 0.05f; // metres a step, 3 m/s
    for (float gap : {1.f, 4.f, 12.f}) {
        HubLog hub;
        TollGate* toll = MakeToll();
        engine::SceneObject* car = MakeCar(-12.f);
        ASSERT_TRUE(DriveUntil(car, 0.1f, [&] { return toll->isProcess; })) << gap;
        Bus b = MakeCoach(Front(car) - CAR.length - gap);
        ASSERT_GE(StepUntil([&] { return toll->isOpen; }, 6.f), 0.f) << gap;

        std::optional<float> heldAt, droppedAt; // the bus's front, its rear
        int heldSteps = 0;
        while (Front(b.root) - COACH.length < 15.f && heldSteps < 600) {
            Place(car, Front(car) + STEP);
            if (b.vehicle->canControl) {
                Place(b.root, Front(b.root) + STEP);
            } else {
                if (!heldAt) heldAt = Front(b.root);
                if (++heldSteps == 30) GameManager::PaidTollPayment(); // the player pays
            }
            Run(FRAME);
            if (heldAt && !toll->isOpen && !toll->isProcess && !droppedAt)
                droppedAt = Front(b.root) - COACH.length;
        }
        ASSERT_TRUE(heldAt) << gap << " m behind: through the toll unpaid";
        EXPECT_LT(*heldAt, 0.f) << gap << " m behind: held past the barrier line";
        EXPECT_EQ(std::count(hub.lines.begin(), hub.lines.end(), "toll start"), 1) << gap;
        ASSERT_TRUE(droppedAt) << gap << " m behind: the barrier stayed up";
        EXPECT_GT(*droppedAt, 5.8f) << gap << " m behind: dropped in front of the bus or on it";
        engine::SceneObject::Destroy(&toll->Owner());
        engine::SceneObject::Destroy(car);
        engine::SceneObject::Destroy(b.root);
        Run(FRAME);
    }
}

// A bus that backs away unseen leaves the gate listening: the next toll
// paid anywhere opens it again. Disabling the gate ends that.
TEST_F(GateTest, ATollGateListensUntilTheBusIsSeenLeavingOrItIsDisabled) {
    TollGate* toll = MakeToll();
    Bus b = MakeCoach(-14.f);
    ASSERT_TRUE(DriveUntil(b.root, 0.1f, [&] { return toll->isProcess; }));
    GameManager::PaidTollPayment();
    Place(b.root, -40.f); // reversed away
    Run(FRAME);
    toll->Reset();
    Run(FRAME);
    EXPECT_FALSE(toll->isProcess) << "nothing at the barrier";
    EXPECT_FALSE(toll->isOpen);
    GameManager::PaidTollPayment();
    EXPECT_TRUE(toll->isOpen) << "still subscribed";

    toll->Reset();
    toll->SetEnabled(false);
    GameManager::PaidTollPayment();
    EXPECT_FALSE(toll->isOpen);
}

} // namespace
