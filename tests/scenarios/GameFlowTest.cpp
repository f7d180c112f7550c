// The way into a drive as a new player takes it: the splash screen, the
// lobby on top of it, a livery bought and the city chosen there, the
// loading screen with its bar, the drive in Bandung in that livery, and the
// autopilot's trip across the city and north to Ledeng, where the Semarang
// road streams in ahead of the bus.

#include "content/bus/GarageCatalogue.h"
#include "content/demos/DemoDrive.h"
#include "content/scenes/DriveScenes.h"
#include "content/scenes/FlowScenes.h"
#include "content/scenes/GameSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/LoadingManager.h"
#include "game/Manager/LobbyBusManager.h"
#include "game/Manager/LobbyManager.h"
#include "game/Manager/MapManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Widgets/AccesoryButton.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr float FRAME = 1.f / 60.f;

template <class T> T* Named(engine::Engine& engine, const std::string& name) {
    for (T* t : engine.Scenes().FindObjectsOfType<T>())
        if (t->Owner().Name() == name) return t;
    return nullptr;
}

TEST(GameFlow, FromTheSplashThroughTheLobbyToBandungAndTheSectionAhead) {
    scenario::FreshPlayer(testkit::FreshDir("game-flow"));
    engine::Random::Seed(7);
    auto engine = std::make_unique<engine::Engine>();
    content::GameSystemsConfig systems;
    systems.audio.output = engine::eAudioOutput::None;
    content::GameSystems::Add(*engine, systems);
    content::DriveOptions options;
    options.autopilot = true;
    content::DriveScenes::Register(engine->Scenes(), options);
    content::FlowScenes::Register(engine->Scenes());
    engine::SceneManager& scenes = engine->Scenes();
    scenes.Load(content::FlowScenes::SPLASH);

    int frames = 0;
    for (; frames < 600 && (scenes.IsLoaded("Splash") || !scenes.IsLoaded("Home")); ++frames)
        engine->Frame(FRAME);
    ASSERT_TRUE(scenes.IsLoaded("Home"));
    EXPECT_FALSE(scenes.IsLoaded("Splash")) << "the lobby took over from the splash screen";
    EXPECT_GE(frames * FRAME, LoadingManager::START_DELAY);

    LobbyManager* lobby = LobbyManager::_Instance.Get();
    auto* drive = Named<engine::Button>(*engine, "Drive");
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(drive, nullptr);
    // Coins enough for a livery, as a few trips would bring.
    LobbyBusManager* garage = LobbyBusManager::_Instance.Get();
    ASSERT_NE(garage, nullptr);
    ASSERT_GT(garage->liveryBtns.size(), 3u);
    MoneyManager::GetMoney(100000);
    garage->liveryBtns[3]->btn->Click();
    engine->Frame(FRAME);
    ASSERT_TRUE(garage->liveryBuyGO->ActiveInHierarchy());
    garage->liveryBuyGO->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(EasySaveManager::Livery(), 3);
    lobby->SelectCity("Bandung");
    EXPECT_EQ(EasySaveManager::StartCity(), "Bandung");
    drive->onClick.Invoke();

    float lastProgress = 0.f;
    for (frames = 0; frames < 60 * 30 && (scenes.IsLoaded("Loading") || !scenes.IsLoaded("Bandung"));
         ++frames) {
        engine->Frame(FRAME);
        if (const LoadingManager* loader = LoadingManager::Instance.Get()) {
            EXPECT_GE(loader->Progress(), lastProgress);
            lastProgress = loader->Progress();
        }
    }
    ASSERT_TRUE(scenes.IsLoaded("Bandung"));
    EXPECT_FALSE(scenes.IsLoaded("Loading"));
    EXPECT_FALSE(scenes.IsLoaded("Home"));
    EXPECT_EQ(lastProgress, 1.f);
    const BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->liveryMaterial->GetTexture("_MainTex"), content::GarageCatalogue::Liveries()[3])
        << "the bus wears the livery bought in the lobby";

    for (frames = 0; frames < 60 * 600 && !scenes.IsLoaded("SMG-JGJ"); ++frames)
        engine->Frame(FRAME);
    EXPECT_TRUE(scenes.IsLoaded("SMG-JGJ")) << "the section did not stream in";

    // It ends the trip at Ledeng, in the zone, and the road ahead stays.
    auto* demo = scenes.FindObjectOfType<content::DemoDrive>();
    ASSERT_NE(demo, nullptr);
    for (frames = 0; frames < 60 * 150 && !demo->Arrived(); ++frames)
        engine->Frame(FRAME);
    EXPECT_TRUE(demo->Arrived()) << demo->Summary();
    for (int i = 0; i < 60 * 6; ++i)
        engine->Frame(FRAME);
    EXPECT_TRUE(scenes.IsLoaded("SMG-JGJ"));
    EXPECT_TRUE(scenes.IsLoaded("Bandung"));

    // Paused, then back to the lobby from the pause panel: the drive's
    // scenes go, the drive's distance is stored, and the lobby runs at the normal pace.
    engine::Button* home = nullptr;
    for (engine::Button* button : scenes.FindObjectsOfType<engine::Button>(true))
        if (button->Owner().Name() == "Home") home = button;
    ASSERT_NE(home, nullptr);
    engine::Time::SetTimeScale(0.01f);
    home->onClick.Invoke();
    for (int i = 0; i < 10; ++i)
        engine->Frame(FRAME);
    EXPECT_TRUE(scenes.IsLoaded("Home"));
    for (const char* gone : {"Essential", "Bandung", "SMG-JGJ"})
        EXPECT_FALSE(scenes.IsLoaded(gone)) << gone;
    EXPECT_TRUE(MapManager::loadedMap.empty());
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);
    EXPECT_GT(engine::SaveStore::LoadFloat(EasySaveManager::LAST_DISTANCE, 0.f), 0.5f)
        << "leaving the drive stored the kilometre it drove";
}

} // namespace
