// The road rules played through by the autopilot, as `lintas --autopilot`
// drives them: in Jakarta it runs the red light at Semanggi on purpose and
// is ticketed (held where it stopped for 3 s after the whistle, the fine
// 3 s after that, paid), then pays at the Grogol toll plaza, held at the
// barrier until it has paid; on the Semarang-Jogja road it waits at the
// level crossing with its barriers down and skips the train by the advert.
// The autopilot works the HUD's dialogs and the advert card as a player's
// fingers would. The traffic drives as in any drive: a car at the toll
// plaza or the crossing ahead of the bus changes nothing of what it must
// pay and wait for.

#include "content/demos/DemoDrive.h"
#include "content/demos/RoadRuleDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/EnvironmentElement/TrainGate.h"
#include "game/Essentials/GameLayers.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MoneyManager.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float FRAME = 1.f / 60.f;

class RoadRulesDrive : public ::testing::Test {
protected:
    void Start(const std::string& name, const std::string& city) {
        scenario::FreshPlayer(testkit::FreshDir(name));
        EasySaveManager::SetStartCity(city);
        engine::Random::Seed(7);
        engine_ = scenario::StartAutopilotDrive();
        for (auto [event, line] : {std::pair{&GameManager::OnTransactionStart, "transaction start"},
                                   std::pair{&GameManager::OnTollPaymentStart, "toll"},
                                   std::pair{&GameManager::OnTollPaymentEnd, "toll paid"},
                                   std::pair{&GameManager::OnTilangStart, "fine"},
                                   std::pair{&GameManager::OnTilangEnd, "ticket over"}}) {
            const std::string text = line;
            event->Subscribe(this, [this, text] { events_.push_back({text, engine::Time::GameTime()}); });
        }
    }
    void TearDown() override {
        for (auto* event :
             {&GameManager::OnTransactionStart, &GameManager::OnTollPaymentStart,
              &GameManager::OnTollPaymentEnd, &GameManager::OnTilangStart, &GameManager::OnTilangEnd})
            event->Unsubscribe(this);
        if (engine_) engine_->Scenes().UnloadAll();
        engine_.reset();
        engine::DashboardInput::Clear();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }

    // Runs until the autopilot arrives (or `seconds` pass), calling `watch` each frame.
    content::DemoDrive* Drive(float seconds, const std::function<void()>& watch = {}) {
        content::DemoDrive* demo = nullptr;
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME) && !(demo && demo->Arrived());
             ++frame) {
            engine_->Frame(FRAME);
            if (!demo) demo = engine_->Scenes().FindObjectOfType<content::DemoDrive>();
            if (watch) watch();
        }
        return demo;
    }
    double TimeOf(const std::string& line, int nth = 0) const {
        for (const auto& [text, time] : events_)
            if (text == line && nth-- == 0) return time;
        return -1.0;
    }

    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::pair<std::string, double>> events_;
};

TEST_F(RoadRulesDrive, InJakartaTheBusIsTicketedForTheRedLightAndPaysTheToll) {
    Start("roadrules-jakarta", "Jakarta");
    // The last time the bus lost its controls with its door shut before the
    // ticket began: the exit detector's hold.
    double heldAt = -1.0;
    std::vector<std::pair<double, float>> speeds;
    bool wasControlled = true;
    const int startMoney = MoneyManager::START_MONEY;
    content::DemoDrive* demo = Drive(600.f, [&] {
        engine::VehicleController* v = BusElementAssistant::Vehicle();
        if (!v) return;
        const double t = engine::Time::GameTime();
        if (wasControlled && !v->canControl && !BusElementAssistant::DoorOpen() &&
            TimeOf("transaction start") < 0.0)
            heldAt = t;
        speeds.push_back({t, v->speed});
        wasControlled = v->canControl;
    });
    // Standing still once braked, until the ticket placed it.
    float movedWhileHeld = 0.f;
    for (const auto& [t, speed] : speeds)
        if (t > heldAt + 2.5 && t < heldAt + 2.95) movedWhileHeld += speed;
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(demo->Arrived()) << demo->Summary();
    ASSERT_NE(demo->RoadRules(), nullptr);
    EXPECT_EQ(demo->RoadRules()->Tickets(), 1);
    EXPECT_EQ(demo->RoadRules()->TollsPaid(), 1);
    EXPECT_EQ(demo->StopsServed(), 3) << "the rules on the way leave the trip whole";

    ASSERT_GE(heldAt, 0.0) << "the exit detector stopped the bus";
    const double ticket = TimeOf("transaction start");
    EXPECT_NEAR(ticket - heldAt, 3.0, 2.0 * FRAME) << "3 s from the whistle to the ticket";
    EXPECT_LT(movedWhileHeld, 1.0) << "stood still before it was placed";
    EXPECT_NEAR(TimeOf("fine") - ticket, 3.0, 2.0 * FRAME) << "the fine 3 s into the ticket";
    EXPECT_GT(TimeOf("ticket over"), TimeOf("fine"));
    EXPECT_GT(TimeOf("toll"), TimeOf("ticket over")) << "Grogol's toll comes after Semanggi";
    EXPECT_GT(TimeOf("toll paid"), TimeOf("toll"));
    EXPECT_EQ(MoneyManager::Money(),
              startMoney - EasySaveManager::DendaTilang() - EasySaveManager::BiayaToll());
}

TEST_F(RoadRulesDrive, OnTheSemarangRoadTheBusWaitsAtTheCrossingAndSkipsTheTrain) {
    Start("roadrules-smg-jgj", "SMG-JGJ");
    TrainGate* crossing = nullptr;
    float closest = 1e9f;      // the bus's front to the rails while the barriers were down
    bool queued = false;       // it stood behind traffic waiting there
    float trainNearest = 1e9f; // the train's nose to the road, while it ran
    content::DemoDrive* demo = Drive(400.f, [&] {
        if (!crossing) crossing = engine_->Scenes().FindObjectOfType<TrainGate>();
        engine::VehicleController* v = BusElementAssistant::Vehicle();
        if (!crossing || !v) return;
        if (crossing->train->ActiveSelf())
            trainNearest = std::min(
                trainNearest, std::abs(crossing->GetTransform()
                                           .InverseTransformPoint(crossing->train->GetTransform().Position())
                                           .x));
        const bool down =
            crossing->gate.front()->GetTransform().LocalPosition().y == TrainGate::CLOSED_HEIGHT;
        const engine::Vector3 local =
            crossing->GetTransform().InverseTransformPoint(v->Owner().GetTransform().Position());
        if (!down) return;
        closest = std::min(closest, std::abs(local.z) - 6.f);
        // Standing behind the traffic queued before the barrier: from the
        // bus's middle, its half length, the autopilot's headway and the
        // slack of its last braking.
        const engine::Transform& bus = v->Owner().GetTransform();
        engine::RayHit ahead;
        if (v->speed < 0.5f &&
            engine::Physics::Raycast(bus.Position() + engine::Vector3(0.f, 1.f, 0.f), bus.Forward(), ahead,
                                     20.f, engine::Layers::Bit(GameLayers::TRAFFIC),
                                     engine::eTriggerQuery::Ignore,
                                     v->Owner().GetComponent<engine::RigidBody>()))
            queued = true;
    });
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(demo->Arrived()) << demo->Summary();
    ASSERT_NE(crossing, nullptr);
    EXPECT_EQ(demo->RoadRules()->TrainsSkipped(), 1);
    EXPECT_GT(trainNearest, 20.f) << "skipped while the bus waited, before the train reached the road";
    EXPECT_TRUE(closest < 12.f || queued)
        << "it came up to the barrier, or to the traffic queued before it: " << closest << " m short";
    EXPECT_GT(closest, 5.f) << "and stopped short of it";
    EXPECT_FALSE(crossing->train->ActiveSelf());
}

} // namespace
