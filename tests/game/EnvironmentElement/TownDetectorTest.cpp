// Connecting sections come and go with the bus: a zone loads its section
// when the bus enters and unloads it 5 s after the bus has left, unless the
// bus is back first; the city loader never loads a scene twice.

#include "game/EnvironmentElement/TownDetector.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/Manager/MapManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace gametest;

namespace {

// The zone below is never given this name, so the tests rely on it loading this section by its own
// defaults.
constexpr const char* SECTION = "SMG-JGJ";

class TownDetectorTest : public DriveFixture {
protected:
    TownDetectorTest() {
        // The build step runs when the scene is built, so builds counts real loads and exposes a
        // second load that IsLoaded alone would miss.
        engine.Scenes().Register(
            SECTION, [this](engine::SceneBuild& build) { build.Step([this](engine::Scene&) { ++builds; }); });
        loader = engine::SceneObject::Create("Map manager")->AddComponent<MapManager>();
        zone = engine::SceneObject::Create("Section zone")->AddComponent<TownDetector>();
    }

    bool Loaded() { return engine.Scenes().IsLoaded(SECTION); }
    // Exactly one entry must match, so a duplicate fails just as a missing one does.
    static bool Held() {
        return std::count(MapManager::loadedMap.begin(), MapManager::loadedMap.end(), SECTION) == 1;
    }

    MapManager* loader = nullptr;
    TownDetector* zone = nullptr;
    int builds = 0;
};

TEST_F(TownDetectorTest, TheLoaderLoadsAHeldSceneOnceAndForgetsItWhenRemovedOrLeft) {
    MapManager::AddScene(SECTION, false);
    MapManager::AddScene(SECTION, false);
    Run(0.1f);
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(Held());

    MapManager::RemoveScene(SECTION);
    EXPECT_TRUE(MapManager::loadedMap.empty());
    Run(0.1f);
    EXPECT_FALSE(Loaded());

    // No frame runs between the request and the disabling, so the list must be emptied by the
    // disabling itself.
    MapManager::AddScene(SECTION, false);
    loader->SetEnabled(false);
    EXPECT_TRUE(MapManager::loadedMap.empty()) << "leaving the drive forgets what it loaded";
}

TEST_F(TownDetectorTest, ASectionGoesFiveSecondsAfterTheBusLeavesUnlessItComesBack) {
    zone->LoadMap();
    Run(1.f);
    ASSERT_TRUE(Loaded());

    zone->RemovingMap();
    Run(4.9f);
    EXPECT_TRUE(Loaded()) << "still within the 5 s";
    EXPECT_TRUE(zone->removing);
    // Coming back at 4.9 s must cancel the countdown. The 6 s that follow reach 10.9 s, well past
    // the original 5 s mark, so an unload left pending would show.
    zone->LoadMap();
    Run(6.f);
    EXPECT_TRUE(Loaded()) << "back in time: the section stays";
    EXPECT_FALSE(zone->removing);
    EXPECT_EQ(builds, 1) << "and was not loaded again";

    zone->RemovingMap();
    Run(5.1f);
    EXPECT_FALSE(Loaded());
    EXPECT_FALSE(Held());
    EXPECT_FALSE(zone->removing);

    // The section is really gone by now, so this entry has to build it again, taking builds from 1
    // to 2.
    zone->LoadMap();
    Run(0.5f);
    EXPECT_TRUE(Loaded()) << "coming back after it went loads it again";
    EXPECT_EQ(builds, 2);
}

} // namespace
