// The loading screen: a moment on screen, then the next scene loads on top
// while the bar fills; the drive's bar reaches its end only once the city
// the drive's scene brings in is there, and that city takes the loading
// screen away. A city opened without a loader at work leaves the scenes be.

#include "game/Manager/LoadingManager.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/Essentials/Map.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/MapManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gametest;

namespace {

// Empty builder steps placed before the step that matters. At one step a frame they spread a load
// over several frames, and together they set the least number of bar readings expected.
constexpr int BASE_STEPS = 4;
constexpr int CITY_STEPS = 10;

class LoadingManagerTest : public DriveFixture {
protected:
    LoadingManagerTest() {
        // One builder step a frame, so that the bar has somewhere to be in between.
        engine.Scenes().SetStepBudgetMs(0.0);
        // Registering only stores the recipe; its step runs when the scene is loaded, and that is
        // when the pointers of this fixture are filled in.
        engine.Scenes().Register("Loading", [this](engine::SceneBuild& build) {
            build.Step([this](engine::Scene&) {
                engine::SceneObject* screen = engine::SceneObject::Create("Loading screen");
                loader = screen->AddComponent<LoadingManager>();
                // Read while the loading scene is being built, so a test must set `next` before it
                // opens the loading screen.
                loader->sceneName = next;
                loader->stepBudgetMs = 0.0;
                bar = engine::SceneObject::Create("Bar", screen)->AddComponent<engine::UiImage>();
                // Starts half full, so that the later check for 0 proves the loader empties the
                // bar.
                bar->fillAmount = 0.5f;
                value = engine::SceneObject::Create("Value", screen)->AddComponent<engine::TextLabel>();
                loader->progressBar = bar;
                loader->progressValue = value;
            });
        });
        engine.Scenes().Register("Essential", [](engine::SceneBuild& build) {
            for (int i = 0; i < BASE_STEPS; ++i)
                build.Step([](engine::Scene&) {});
            // The map manager arrives last, so the request for the city comes only at the end of
            // the drive's own build.
            build.Step([](engine::Scene&) {
                engine::SceneObject::Create("Map manager")->AddComponent<MapManager>()->loadMap = true;
            });
        });
        engine.Scenes().Register("Bandung", [](engine::SceneBuild& build) {
            for (int i = 0; i < CITY_STEPS; ++i)
                build.Step([](engine::Scene&) {});
            build.Step([](engine::Scene&) { engine::SceneObject::Create("Map")->AddComponent<Map>(); });
        });
        // Brings no map manager, so no city follows this scene.
        engine.Scenes().Register("Home",
                                 [](engine::SceneBuild& build) { build.Step([](engine::Scene&) {}); });
        // Must name a scene registered above, since this is the city the drive goes on to load.
        EasySaveManager::SetStartCity("Bandung");
    }

    // Adds the screen to the scenes already loaded; the single frame lets its one step run, so the
    // loader, bar and label can be used afterwards.
    void OpenLoadingScreen() {
        engine.Scenes().Load("Loading", engine::eLoadSceneMode::Additive);
        engine.RunFrames(1, FRAME);
    }
    bool Loaded(const char* scene) { return engine.Scenes().IsLoaded(scene); }

    std::string next = "Essential";
    // These point into the loading scene and may be used only while that scene is loaded.
    LoadingManager* loader = nullptr;
    engine::UiImage* bar = nullptr;
    engine::TextLabel* value = nullptr;
};

TEST_F(LoadingManagerTest, TheBarFillsThroughTheDriveAndItsCityAndReachesTheEndOnlyWithTheCityIn) {
    OpenLoadingScreen();
    EXPECT_EQ(value->text, "0.00");
    EXPECT_EQ(bar->fillAmount, 0.f);
    Run(1.1f);
    EXPECT_FALSE(Loaded("Essential")) << "a moment on screen before the load";

    std::vector<float> seen;
    // The limit of 300 frames keeps a city that never arrives from hanging the test; the check
    // after the loop then fails.
    for (int frame = 0; frame < 300 && Loaded("Loading"); ++frame) {
        engine.RunFrames(1, FRAME);
        // Asked again after the frame, because the city may have removed the screen during it and
        // `bar` would then point at an object that is gone.
        if (!Loaded("Loading")) break;
        seen.push_back(bar->fillAmount);
        // Works in both directions: a full bar without the city fails, and so does a city that is
        // in while the bar is short of full.
        EXPECT_EQ(bar->fillAmount >= 1.f, Loaded("Bandung")) << "frame " << frame << ": " << value->text;
    }
    ASSERT_FALSE(Loaded("Loading")) << "the city took the loading screen away";
    EXPECT_TRUE(Loaded("Bandung"));
    ASSERT_GT(seen.size(), static_cast<std::size_t>(BASE_STEPS + CITY_STEPS));
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the bar never goes back";
    EXPECT_EQ(seen.back(), 1.f);
    // The drive has five steps and the city eleven, so more than ten readings strictly between 0
    // and 1 need the city's steps as well.
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](float f) { return f > 0.f && f < 1.f; }), CITY_STEPS)
        << "it moves on with the city, not in one jump";
}

// The cases share one store and run in order: the first removes the mark, so the second starts
// without one and checks that loading the lobby does not create it.
TEST_F(LoadingManagerTest, OnlyLoadingTheLobbyEndsTheLastSessionsStartMark) {
    struct Case {
        const char* scene;
        bool marked;
        bool markLeft;
    } cases[] = {{"Home", true, false}, {"Home", false, false}, {"Essential", true, true}};
    for (const Case& c : cases) {
        // Not additive, so the scenes left by the previous case make way for a fresh drive.
        engine.Scenes().Load("Drive");
        next = c.scene;
        if (c.marked) engine::SaveStore::SaveString(EasySaveManager::START, "Bandung");
        OpenLoadingScreen();
        // Past the moment on screen, which the test above finds still running at 1.1 s, with time
        // left for the scene's steps.
        Run(1.6f);
        EXPECT_TRUE(Loaded(c.scene)) << c.scene;
        EXPECT_EQ(engine::SaveStore::Exists(EasySaveManager::START), c.markLeft) << c.scene;
    }
}

// What decides is a loader that is active, not the presence of the loading scene. In the first
// case there is no screen to begin with, so the result that counts there is that the drive stays.
TEST_F(LoadingManagerTest, ACityLeavesTheScenesAloneWithoutALoaderAtWork) {
    struct Case {
        const char* what;
        bool screen;
        bool loaderShown;
        bool screenLeft;
    } cases[] = {{"no loading screen", false, true, false},
                 {"a loading screen whose loader is hidden", true, false, true},
                 {"a loader at work", true, true, false}};
    for (const Case& c : cases) {
        engine.Scenes().Load("Drive");
        if (c.screen) {
            OpenLoadingScreen();
            // Hides only the loader's object; the loading scene itself stays loaded, which is what
            // the second case expects to find at the end.
            loader->Owner().SetActive(c.loaderShown);
        }
        engine.Scenes().Load("Bandung", engine::eLoadSceneMode::Additive);
        engine.RunFrames(2, FRAME);
        EXPECT_EQ(Loaded("Loading"), c.screenLeft) << c.what;
        EXPECT_TRUE(Loaded("Drive")) << c.what;
    }
}

} // namespace
