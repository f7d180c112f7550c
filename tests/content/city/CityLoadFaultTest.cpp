// A faulty map as the city loader meets it: the start city's scene comes in
// with a `Map` that says why it cannot be driven, the loader refuses the
// drive with that one line, and a section with the same fault loaded while
// driving only reports it.

#include "TestMaps.h"

#include "content/city/CityBuilder.h"
#include "content/city/CityRoot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "game/Essentials/Map.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/MapManager.h"
#include "tests/testkit/TestOutput.h"

#include <filesystem>
#include <fstream>

namespace {

using nlohmann::json;

// Runs the drive's loading path in a small engine with two registered scenes: "Essential" creates
// a MapManager that is told to load the map, and "Tee" takes its build steps from a JSON file in
// the test's own folder. A test writes that file first and then calls Drive, because the scene
// reads whatever the path holds when it is built. The outcome is read from three places: the
// refusal kept by MapManager, the error lines caught in the log, and whether a CityRoot exists.
class CityLoadFault : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = testkit::FreshDir("city-load-fault");
        engine::Paths::SetDataDir(dir_ / "data");
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine::Log::SetConsoleEnabled(false);
        engine_.AddSystem<engine::PhysicsWorld>();
        // The path is made into a string and captured by value, since the scene's lambda runs long
        // after SetUp and its locals are gone.
        const std::string path = (dir_ / "Tee.json").string();
        engine_.Scenes().Register(
            "Tee", [path](engine::SceneBuild& build) { content::CityBuilder::AddSteps(build, path); });
        engine_.Scenes().Register("Essential", [](engine::SceneBuild& build) {
            build.Step([](engine::Scene&) {
                engine::SceneObject::Create("Map manager")->AddComponent<MapManager>()->loadMap = true;
            });
        });
        EasySaveManager::SetStartCity("Tee");
    }
    void TearDown() override {
        // The scenes go while the engine member is still alive; the stores and the console switch
        // are reached through static calls, so they are put back by hand for the next test.
        engine_.Scenes().UnloadAll();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine::Log::SetConsoleEnabled(true);
    }
    void WriteMap(const std::string& text) { std::ofstream(dir_ / "Tee.json", std::ios::binary) << text; }
    void Drive() {
        engine_.Scenes().Load("Essential");
        // Thirty frames at 1/60 s give the stepwise loading half a second of game time to finish
        // or refuse.
        engine_.RunFrames(30, 1.f / 60.f);
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        // Only lines at error level count, so notes and warnings from loading do not disturb the
        // tests that expect exactly one line.
        for (const auto& line : log_.Lines())
            if (line.level == engine::eLogLevel::Error) out.push_back(line.text);
        return out;
    }

    std::filesystem::path dir_;
    engine::Engine engine_;
    engine::LogCapture log_;
};

TEST_F(CityLoadFault, AMapThatDoesNotReadRefusesTheDriveWithItsFirstFault) {
    json map = citytest::BaseMap();
    // Two separate faults: 9 lanes is above the limit of 4, and the stop names a road the map does
    // not have. The refusal must spell out the first and only count the second.
    map["roads"][1]["lanes"] = {9, 1};
    map["stops"][0]["road"] = "ringroad";
    WriteMap(map.dump());
    Drive();
    const std::string refusal = MapManager::DriveRefusal();
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(refusal.rfind("Tee.json: roads[1].lanes[0]: needs a whole number from 0 to 4", 0), 0u)
        << refusal;
    EXPECT_NE(refusal.find("(and 1 more"), std::string::npos) << refusal;
    ASSERT_EQ(Errors().size(), 1u) << citytest::Joined(Errors());
    EXPECT_EQ(Errors()[0], "the drive cannot start: " + refusal);
    EXPECT_EQ(content::CityRoot::First(), nullptr) << "nothing of the city is built";
}

TEST_F(CityLoadFault, ACityWithoutItsOwnStartPointRefusesTheDrive) {
    json map = citytest::BaseMap();
    map["startPoints"][0]["location"] = "Bandung";
    WriteMap(map.dump());
    Drive();
    EXPECT_EQ(MapManager::DriveRefusal(),
              "Tee.json: no start point for \"Tee\": the bus has nowhere to start");
    EXPECT_EQ(Errors().size(), 1u) << citytest::Joined(Errors());
}

TEST_F(CityLoadFault, TheSameCityLoadedAsASectionOnlyReportsIt) {
    EasySaveManager::SetStartCity("Nowhere"); // the drive's own city is elsewhere
    json map = citytest::BaseMap();
    map["startPoints"][0]["location"] = "Bandung";
    WriteMap(map.dump());
    Drive();
    // Forgets what the drive to "Nowhere" logged, so the single error counted below comes from the
    // section.
    log_.Clear();
    MapManager::AddScene("Tee", false);
    engine_.RunFrames(30, 1.f / 60.f);
    EXPECT_EQ(MapManager::DriveRefusal(), "");
    EXPECT_NE(content::CityRoot::First(), nullptr) << "a section needs no start point to be driven through";
    ASSERT_EQ(Errors().size(), 1u) << citytest::Joined(Errors());
    EXPECT_NE(Errors()[0].find("no start point for \"Tee\""), std::string::npos);
}

TEST_F(CityLoadFault, ASoundMapStartsTheDrive) {
    WriteMap(citytest::BaseMap().dump());
    Drive();
    EXPECT_EQ(MapManager::DriveRefusal(), "");
    EXPECT_TRUE(Errors().empty()) << citytest::Joined(Errors());
    ASSERT_NE(content::CityRoot::First(), nullptr);
    auto* map = engine_.Scenes().FindObjectOfType<Map>(true);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->fault, "");
}

} // namespace
