// The traffic a drive through Jakarta meets besides the registry's cars:
// the motorcycles and the vehicles of the sensing drivers (cars and a city
// bus on the vehicle controller) that the map puts on Thamrin and the west
// ring. They wake as the autopilot's bus comes near, drive on the left of
// their road as Indonesia does, and hold no place in the traffic budget.

#include "content/city/CityRoot.h"
#include "content/demos/DemoDrive.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/DashboardInput.h"
#include "game/AI/AIWheelDrive.h"
#include "game/AI/SimpleAI.h"
#include "game/AI/VorlaAI.h"
#include "game/AI/VorlaBusAI.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr float FRAME = 1.f / 60.f;

using engine::Vector2;
using engine::Vector3;

struct Kept {
    int left = 0, right = 0; // checks on either side of the road's middle, the way it drives
};

TEST(JakartaTraffic, MotorcyclesAndSensingDriversAppearKeepLeftAndStayOutOfTheBudget) {
    scenario::FreshPlayer(testkit::FreshDir("jakarta-traffic"));
    EasySaveManager::SetStartCity("Jakarta");
    engine::Random::Seed(11);
    auto engine = scenario::StartAutopilotDrive();

    std::map<std::string, std::set<const engine::Component*>> seen; // by kind
    std::map<std::string, Kept> kept;
    for (int frame = 0; frame < static_cast<int>(240.f / FRAME); ++frame) {
        engine->Frame(FRAME);
        const content::DemoDrive* demo = engine->Scenes().FindObjectOfType<content::DemoDrive>();
        if (demo && demo->Arrived()) break;
        const content::CityRoot* city = content::CityRoot::First();
        if (frame % 30 != 0 || !city || !city->model) continue;
        const content::RoadNetwork& roads = city->model->Network();
        auto Check = [&](const std::string& kind, const engine::Component* vehicle) {
            if (!vehicle->Owner().ActiveInHierarchy()) return;
            seen[kind].insert(vehicle);
            const engine::Transform& t = vehicle->GetTransform();
            const Vector3 p = t.Position(), ahead = p + t.Forward() * 2.f;
            const auto here = roads.Locate(Vector2(p.x, p.z));
            const auto there = roads.Locate(Vector2(ahead.x, ahead.z));
            if (here.road < 0 || here.inJunction || !here.onCarriageway || there.road != here.road) return;
            const bool forward = there.distance > here.distance;
            ((here.lateral < 0.f) == forward ? kept[kind].left : kept[kind].right)++;
        };
        for (const SimpleAI* m : engine->Scenes().FindObjectsOfType<SimpleAI>())
            Check("motorcycle", m);
        for (const VorlaAI* c : engine->Scenes().FindObjectsOfType<VorlaAI>())
            Check("sensing car", c);
        for (const VorlaBusAI* b : engine->Scenes().FindObjectsOfType<VorlaBusAI>())
            Check("AI bus", b);

        const AIManager* registry = AIManager::_Instance.Get();
        ASSERT_NE(registry, nullptr);
        int counted = 0;
        for (const AIWheelDrive* car : engine->Scenes().FindObjectsOfType<AIWheelDrive>())
            if (AIManager::Counted(car)) ++counted;
        ASSERT_EQ(counted, registry->spawnedAI) << "only the registry's cars count";
    }
    EXPECT_GE(seen["motorcycle"].size(), 6u);
    EXPECT_GE(seen["sensing car"].size(), 2u);
    EXPECT_EQ(seen["AI bus"].size(), 1u);
    for (const char* kind : {"motorcycle", "sensing car", "AI bus"}) {
        EXPECT_GT(kept[kind].left, 0) << kind;
        EXPECT_EQ(kept[kind].right, 0) << kind << " drove on the right";
    }

    engine->Scenes().UnloadAll();
    engine.reset();
    engine::DashboardInput::Clear();
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
}

} // namespace
