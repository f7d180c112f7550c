// The city loader of a drive: it brings in the start city on top of the
// driving scene, resumes an unfinished drive once that city is in (and
// only for the start city), holds each scene once, and tows the bus back
// to its last checkpoint, clearing the traffic.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/VehicleController.h"
#include "game/AI/AIWheelDrive.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/MapManager.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

class CityLoader : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetDataDir(testkit::FreshDir("city-loader"));
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine_.AddSystem<engine::PhysicsWorld>();
        // The lambdas outlive the loop, so they copy the pointer to the literal. The count rises
        // when the build step runs, not when the scene is registered.
        for (const char* name : {"Jakarta", "Bandung", "SMG-JGJ"})
            engine_.Scenes().Register(name, [this, name](engine::SceneBuild& build) {
                build.Step([this, name](engine::Scene&) { ++builds_[name]; });
            });
        engine_.Scenes().Register("Essential", [](engine::SceneBuild& build) {
            build.Step([](engine::Scene&) {
                engine::SceneObject* bus = engine::SceneObject::Create("Bus");
                bus->AddComponent<engine::VehicleController>();
                bus->AddComponent<BusElementAssistant>();
                auto* loader = engine::SceneObject::Create("Map manager")->AddComponent<MapManager>();
                loader->loadMap = true;
            });
        });
    }
    void TearDown() override {
        // Done here because the engine is a member and is destroyed only after TearDown: the
        // scenes go while the stores are still open.
        engine_.Scenes().UnloadAll();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }
    void Frames(int n) { engine_.RunFrames(n, 1.f / 60.f); }
    // Without a bus this gives (-1, -1, -1), about 1.73 from the origin, so even the check for a
    // bus at the origin fails when there is none.
    engine::Vector3 BusPosition() const {
        return BusElementAssistant::_Instance
                   ? BusElementAssistant::_Instance->Owner().GetTransform().Position()
                   : engine::Vector3(-1.f);
    }

    engine::Engine engine_;
    std::map<std::string, int> builds_;
};

TEST_F(CityLoader, StartsInJakartaUnlessTheLobbyChoseAnotherCity) {
    engine_.Scenes().Load("Essential");
    Frames(3);
    EXPECT_EQ(MapManager::StartMap(), "Jakarta");
    EXPECT_TRUE(engine_.Scenes().IsLoaded("Jakarta"));
    EXPECT_TRUE(engine_.Scenes().IsLoaded("Essential")) << "the city comes on top";
    engine_.Scenes().UnloadAll();
    EXPECT_TRUE(MapManager::loadedMap.empty()) << "leaving the drive forgets what it loaded";

    // The choice is stored while no drive is loaded, so the next load of the driving scene is the
    // one that reads it.
    EasySaveManager::SetStartCity("Bandung");
    engine_.Scenes().Load("Essential");
    Frames(3);
    EXPECT_EQ(MapManager::StartMap(), "Bandung");
    EXPECT_TRUE(engine_.Scenes().IsLoaded("Bandung"));
    EXPECT_FALSE(engine_.Scenes().IsLoaded("Jakarta"));
}

TEST_F(CityLoader, HoldsEachSceneOnceAndLoadsItAgainOnlyAfterRemovingIt) {
    engine_.Scenes().Load("Essential");
    Frames(3);
    MapManager::AddScene("SMG-JGJ", false);
    // Asked again before a frame has run, so the repeat meets a request that is still fresh.
    MapManager::AddScene("SMG-JGJ", false);
    Frames(3);
    EXPECT_EQ(builds_["SMG-JGJ"], 1);
    EXPECT_EQ(MapManager::_Instance->targetMap, "SMG-JGJ");
    // The repeated request did not count as a move: otherwise the last map would be SMG-JGJ too.
    EXPECT_EQ(MapManager::_Instance->lastMap, "Jakarta");
    MapManager::RemoveScene("SMG-JGJ");
    Frames(2);
    EXPECT_FALSE(engine_.Scenes().IsLoaded("SMG-JGJ"));
    MapManager::AddScene("SMG-JGJ", false);
    Frames(3);
    EXPECT_EQ(builds_["SMG-JGJ"], 2);
}

TEST_F(CityLoader, ResumesTheUnfinishedDriveForTheStartCityOnly) {
    const engine::Vector3 saved(120.f, 0.4f, -35.f);
    EasySaveManager::SetLastPosition(saved);
    EasySaveManager::SetLastRotation(engine::Math::Euler(0.f, 90.f, 0.f));
    engine_.Scenes().Load("Essential");
    Frames(4);
    EXPECT_LT(glm::length(BusPosition() - saved), 1e-3f) << "placed at the snapshot once the city is in";

    // A connecting section loaded later never resumes.
    BusElementAssistant::_Instance->Owner().GetTransform().SetPosition({0, 0, 0});
    // The bus was just put at the origin, about 125 from the saved pose, so a second resume would
    // show clearly.
    MapManager::AddScene("SMG-JGJ", false);
    Frames(4);
    EXPECT_LT(glm::length(BusPosition()), 1e-3f);
}

TEST_F(CityLoader, TowsBackToTheCheckpointClearingTrafficAndTheSecondTowCallsForAnAdvert) {
    engine_.Scenes().Load("Essential");
    Frames(3);
    AIManager* traffic = engine::SceneObject::Create("AI manager")->AddComponent<AIManager>();
    engine::Ref<AIWheelDrive> car = engine::SceneObject::Create("Car")->AddComponent<AIWheelDrive>();
    // Set by hand to match the one car made here, so that the tow has a count to bring back to 0.
    traffic->spawnedAI = 1;
    Frames(1);
    const engine::Vector3 saved(10.f, 0.4f, 500.f);
    // Stored after the city came in, so the resume cannot have used it: only the tow can bring the
    // bus there.
    EasySaveManager::SetLastPosition(saved);
    engine::LogCapture log;
    MapManager::_Instance->MoveBusPosition();
    EXPECT_LT(glm::length(BusPosition() - saved), 1e-3f);
    Frames(1);
    // Holds whether the car was destroyed or only switched off.
    EXPECT_FALSE(car && car->Owner().ActiveInHierarchy()) << "the traffic left behind is cleared";
    EXPECT_EQ(traffic->spawnedAI, 0);
    EXPECT_EQ(log.Count("Show Interstitial"), 0u) << "the first tow is free";
    MapManager::_Instance->MoveBusPosition();
    // The capture spans both tows, so a count of 1 means that the second alone asked for it.
    EXPECT_EQ(log.Count("Show Interstitial"), 1u);
}

} // namespace
