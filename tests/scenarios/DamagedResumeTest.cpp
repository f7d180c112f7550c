// A damaged resume snapshot in the game's own city: a stored pose that is
// unreadable or off the city's ground is no saved drive, so the start point
// places the bus and it drives, instead of falling for ever from where the
// snapshot said.

#include "content/city/CityRoot.h"
#include "content/scenes/DriveScenes.h"
#include "content/scenes/GameSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DashboardInput.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/MapManager.h"
#include "tests/game/Manager/StoredRow.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace {

// Each case writes one bad position row and some stored counters into a fresh data directory, then
// builds the engine and steps frames until the bus is placed. Only then are its pose, distance and
// fuel compared with a fresh start. The save stores outlive an engine, so a case closes them
// before it writes and again at its end.
struct DamagedPose {
    const char* what;
    std::string position; // a raw vector3 row
};

// GoogleTest finds this by its name and prints it for a failing case, so the report shows the
// label and not the packed row.
void PrintTo(const DamagedPose& c, std::ostream* os) {
    *os << c.what;
}

class DamagedResume : public ::testing::TestWithParam<DamagedPose> {};

TEST_P(DamagedResume, StartsTheDriveAtTheStartPoint) {
    engine::Paths::SetDataDir(testkit::FreshDir("damaged-resume"));
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
    gametest::StoreRawRow(EasySaveManager::LAST_POS, "vector3", GetParam().position);
    // A readable distance beside the bad pose: if the counters were taken without the pose, the
    // trip would start at 14 instead of near 0.
    engine::SaveStore::SaveFloat(EasySaveManager::LAST_DISTANCE, 14.f);
    engine::SaveStore::SaveInt(EasySaveManager::LAST_PASSENGER, 0);
    engine::SaveStore::SaveInt(EasySaveManager::LAST_BIMBARO, 0);
    // 3e38 is still under the largest float, about 3.4e38, so it reads as a finite number and has
    // to be refused for its size.
    gametest::StoreRawRow(EasySaveManager::LAST_FUEL, "float", "3e38");
    // Declared outside the engine's block, so it hears the whole load and can still be asked after
    // the engine is gone.
    engine::LogCapture log;
    {
        engine::DashboardInput::Clear();
        engine::Engine engine;
        content::GameSystemsConfig systems;
        systems.audio.output = engine::eAudioOutput::None;
        content::GameSystems::Add(engine, systems);
        content::DriveScenes::Register(engine.Scenes(), content::DriveOptions{});
        engine.Scenes().Load(content::DriveScenes::ESSENTIAL);
        auto placed = [] {
            BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
            auto* body = bus ? bus->Owner().GetComponent<engine::RigidBody>() : nullptr;
            return body && !body->IsKinematic();
        };
        // Stops at the first frame with a non-kinematic body, and gives up after 900 frames, which
        // is 15 seconds of game time.
        for (int i = 0; i < 900 && !placed(); ++i)
            engine.Frame(1.f / 60.f);
        ASSERT_TRUE(placed());
        for (int i = 0; i < 60; ++i)
            engine.Frame(1.f / 60.f); // a second on the road

        content::CityRoot* city = content::CityRoot::First();
        ASSERT_NE(city, nullptr);
        const auto start = city->model->StartPose(MapManager::StartMap());
        ASSERT_TRUE(start.has_value());
        const engine::Vector3 at = BusElementAssistant::_Instance->Owner().GetTransform().Position();
        EXPECT_LT(glm::length(engine::Vector2(at.x, at.z) - start->position), 2.f) << "at the start point";
        EXPECT_GT(at.y, -1.f) << "standing on the road, not falling";
        EXPECT_LT(at.y, 5.f);
        // Settling onto the road rolls it a few centimetres.
        EXPECT_LT(BusElementAssistant::Distance(), 0.01f) << "a fresh trip, not the stored 14 km";
        EXPECT_NEAR(BusElementAssistant::Fuel(), 100.f, 0.1f) << "a fresh install's tank";
        engine.Scenes().UnloadAll();
        engine::DashboardInput::Clear();
    }
    EXPECT_TRUE(log.Contains("the saved drive cannot be resumed"));
    EXPECT_TRUE(log.Contains("stored fuel 3e+38 l is beyond any tank"));
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Each row fails differently: 40000 is an ordinary number far outside the city, 1e30 is finite but
// its square overflows a float, and NaN makes every ordered comparison false, so a plain "too far"
// test would let it through.
INSTANTIATE_TEST_SUITE_P(
    SaveFile, DamagedResume,
    ::testing::Values(DamagedPose{"off the map", gametest::PackedReals({40000.f, 0.f, 40000.f})},
                      DamagedPose{"beyond a real's reach", gametest::PackedReals({1e30f, 1e30f, 1e30f})},
                      DamagedPose{"NaN", gametest::PackedReals({NaN, 0.f, NaN})}));

} // namespace
