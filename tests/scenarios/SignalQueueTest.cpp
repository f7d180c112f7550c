// Traffic at the real lights of Jakarta's Semanggi junction, as the game
// builds them: on each approach, cars sent down its arriving lanes just as
// its light turns red come to a halt at the stop line, queue behind each
// other without touching, and all get through once it turns green; none is
// left standing.

#include "content/city/CityRoot.h"
#include "content/city/RoadRuleSites.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/AI/AIWheelDrive.h"
#include "game/AI/Waypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/EnvironmentElement/TrafficLamp.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float FRAME = 1.f / 60.f;

using engine::Vector2;
using engine::Vector3;

class SignalQueue : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        scenario::FreshPlayer(testkit::FreshDir("signal-queue"));
        EasySaveManager::SetStartCity("Jakarta");
        engine::Random::Seed(5);
        engine_ = scenario::StartDrive();
    }
    void TearDown() override {
        if (engine_) engine_->Scenes().UnloadAll();
        engine_.reset();
        engine::DashboardInput::Clear();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }
    // One frame with the registry's own traffic held off: only the cars
    // the test sends drive.
    void Frame() {
        engine_->Frame(FRAME);
        if (AIManager* ai = AIManager::_Instance.Get()) ai->maxAI = 0;
    }
    template <class F> bool FramesUntil(F done, float seconds) {
        for (int f = 0; f < static_cast<int>(seconds / FRAME); ++f) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    std::unique_ptr<engine::Engine> engine_;
};

struct Sent {
    AIWheelDrive* car = nullptr;
    int lane = 0;
    float start = 0.f; // metres before the stop line where it set off
};

TEST_P(SignalQueue, CarsHaltAtRedInLineAndAllGoAtGreen) {
    const content::CityRoot* city = nullptr;
    ASSERT_TRUE(FramesUntil(
        [&] {
            city = content::CityRoot::First();
            const engine::VehicleController* bus = BusElementAssistant::Vehicle();
            const auto* body = bus ? bus->Owner().GetComponent<engine::RigidBody>() : nullptr;
            return city && city->model && body && !body->IsKinematic();
        },
        20.f));
    const content::CityModel& model = *city->model;
    const content::MapLightSet* set = nullptr;
    for (const content::MapLightSet& s : model.Map().lights)
        if (s.node == "semanggi") set = &s;
    ASSERT_NE(set, nullptr);
    const content::MapLightApproach* arriving = nullptr;
    for (const content::MapLightApproach& a : set->approaches)
        if (a.road == GetParam()) arriving = &a;
    ASSERT_NE(arriving, nullptr);
    const content::LightApproach approach = content::RoadRuleSites::Light(model.Network(), *set, *arriving);
    ASSERT_TRUE(approach.hasStopLine);
    const Vector2 stop = approach.stopLine.position;
    const float h = approach.stopLine.heading * engine::Math::DEG2RAD;
    const Vector2 way(std::sin(h), std::cos(h));
    const Vector2 right(way.y, -way.x);
    auto Along = [&](const Vector3& p) { return glm::dot(Vector2(p.x, p.z) - stop, way); };
    auto Across = [&](const Vector3& p) { return glm::dot(Vector2(p.x, p.z) - stop, right); };

    TrafficLamp* lamp = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (TrafficLamp* l : engine_->Scenes().FindObjectsOfType<TrafficLamp>()) {
        const Vector3 p = l->GetTransform().Position();
        const float gap = glm::length(Vector2(p.x, p.z) - stop);
        if (gap < nearest) nearest = gap, lamp = l;
    }
    ASSERT_NE(lamp, nullptr);
    // A fresh red.
    ASSERT_TRUE(FramesUntil([&] { return !lamp->isRed; }, 40.f));
    ASSERT_TRUE(FramesUntil([&] { return lamp->isRed; }, 40.f));

    // Lane nodes 30 to 100 m up the arriving lanes.
    std::map<int, std::vector<Waypoint*>> lanes; // by metres right of the middle
    for (Waypoint* wp : engine_->Scenes().FindObjectsOfType<Waypoint>()) {
        const Vector3 p = wp->GetTransform().Position();
        const Waypoint* next = wp->Next();
        if (!next || Along(p) > -30.f || Along(p) < -100.f || std::fabs(Across(p)) > approach.width * 0.5f)
            continue;
        const Vector3 d = next->GetTransform().Position() - p;
        if (glm::dot(glm::normalize(Vector2(d.x, d.z)), way) < 0.9f) continue;
        lanes[static_cast<int>(std::lround(Across(p)))].push_back(wp);
    }
    ASSERT_FALSE(lanes.empty());
    std::vector<Sent> sent;
    int laneIndex = 0;
    for (auto& [across, nodes] : lanes) {
        std::sort(nodes.begin(), nodes.end(), [&](Waypoint* a, Waypoint* b) {
            return Along(a->GetTransform().Position()) > Along(b->GetTransform().Position());
        });
        // Every other node: cars 24 m apart, three to a lane.
        for (std::size_t i = 0; i < nodes.size() && i < 6; i += 2) {
            AIWheelDrive* car = AIManager::GetAI(false);
            ASSERT_NE(car, nullptr);
            car->recycleDistance = 0.f; // the bus stands far off at its start point
            Waypoint* next = nodes[i]->Next();
            const Vector3 at = nodes[i]->GetTransform().Position();
            car->Spawn(at + Vector3(0.f, 1.f, 0.f), next->GetTransform().Position());
            car->SetWaypoint(next);
            sent.push_back({car, laneIndex, -Along(at)});
        }
        ++laneIndex;
    }
    ASSERT_EQ(sent.size(), 3u * lanes.size());

    // Red: nobody over the line; by its end everyone stands in line.
    float furthest = -std::numeric_limits<float>::max();
    ASSERT_TRUE(FramesUntil(
        [&] {
            for (const Sent& s : sent)
                furthest = std::max(furthest, Along(s.car->GetTransform().Position()));
            return !lamp->isRed;
        },
        20.f));
    EXPECT_LT(furthest, 0.f) << "a car's middle went over the stop line on red";
    for (int lane = 0; lane < static_cast<int>(lanes.size()); ++lane) {
        std::vector<float> middles;
        for (const Sent& s : sent) {
            if (s.lane != lane) continue;
            EXPECT_LT(std::fabs(s.car->currentSpeed), 1.f)
                << "lane " << lane << ": still moving at the end of red";
            EXPECT_TRUE(s.car->Owner().ActiveInHierarchy()) << "lane " << lane << ": recycled while waiting";
            middles.push_back(Along(s.car->GetTransform().Position()));
        }
        std::sort(middles.rbegin(), middles.rend());
        ASSERT_EQ(middles.size(), 3u);
        EXPECT_GT(middles[0], -8.f) << "lane " << lane << ": the first car stopped short of the line";
        for (std::size_t i = 1; i < middles.size(); ++i) {
            // Middles: apart by more than a car, and by less than a car and
            // what it looks ahead (it halted for the one in front).
            EXPECT_GT(middles[i - 1] - middles[i], 5.f)
                << "lane " << lane << ": car " << i << " ran into the one ahead";
            EXPECT_LT(middles[i - 1] - middles[i], 22.f)
                << "lane " << lane << ": car " << i << " halted short of the queue";
        }
    }

    // Green: every one of them through the junction's stop line in time.
    std::vector<bool> through(sent.size(), false);
    const bool allThrough = FramesUntil(
        [&] {
            for (std::size_t i = 0; i < sent.size(); ++i)
                if (Along(sent[i].car->GetTransform().Position()) > 5.f) through[i] = true;
            return std::all_of(through.begin(), through.end(), [](bool b) { return b; });
        },
        40.f);
    for (std::size_t i = 0; i < sent.size(); ++i)
        EXPECT_TRUE(through[i]) << "lane " << sent[i].lane << " car from " << sent[i].start
                                << " m: stuck at the light, " << Along(sent[i].car->GetTransform().Position())
                                << " m from the line";
    EXPECT_TRUE(allThrough);
}

INSTANTIATE_TEST_SUITE_P(Semanggi, SignalQueue, ::testing::Values("thamrin", "ring-east", "ring-west"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
