// From a fresh data directory: the lobby shows, a livery is bought, the
// DRIVE button leaves for the drive and the bus wears the livery.

#include "content/bus/GarageCatalogue.h"
#include "content/lobby/LobbyScene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/LobbyBusManager.h"
#include "game/Manager/LobbyManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Widgets/AccesoryButton.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 1.f / 60.f;

// Null covers two cases, no object of that name and an object without a Button, so callers assert
// the result before clicking.
engine::Button* Find(engine::Engine& engine, const std::string& name) {
    engine::SceneObject* object = engine.Scenes().FindObject(name);
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

TEST(LobbyDrive, ALiveryBoughtInTheLobbyIsWornOnTheRoad) {
    scenario::FreshPlayer(testkit::FreshDir("lobby-drive"));
    auto engine = std::make_unique<engine::Engine>();
    content::GameSystemsConfig systems;
    systems.audio.output = engine::eAudioOutput::None;
    content::GameSystems::Add(*engine, systems);
    content::DriveScenes::Register(engine->Scenes());
    ASSERT_TRUE(engine->Scenes().Load(content::LobbyScene::NAME));
    engine->RunFrames(5, FRAME);

    LobbyBusManager* garage = LobbyBusManager::_Instance.Get();
    ASSERT_NE(garage, nullptr);
    // One button for each catalogue livery, so the index picked below means the same livery in the
    // garage, in the store and on the bus.
    ASSERT_EQ(garage->liveryBtns.size(), static_cast<std::size_t>(content::GarageCatalogue::LiveryCount()));
    // A new player already owns one livery, hence the count starts at 1 and not 0.
    EXPECT_EQ(garage->unlockedBus->text, "1/" + std::to_string(content::GarageCatalogue::LiveryCount()));
    EXPECT_EQ(MoneyManager::Money(), MoneyManager::START_MONEY);

    // Enough coins for one livery, as a few trips would bring.
    MoneyManager::GetMoney(100000);
    // The index counts from zero, so this is the fourth livery, not the one a new player starts
    // with.
    garage->liveryBtns[3]->btn->Click();
    engine->RunFrames(1, FRAME);
    ASSERT_TRUE(garage->liveryBuyGO->ActiveInHierarchy());
    garage->liveryBuyGO->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(EasySaveManager::Livery(), 3);
    // Landing back on the starting sum pins the price: START_MONEY + 100000 - price equals
    // START_MONEY only for a price of exactly 100000.
    EXPECT_EQ(MoneyManager::Money(), MoneyManager::START_MONEY);

    engine::Button* drive = Find(*engine, "Drive");
    ASSERT_NE(drive, nullptr);
    drive->Click();
    // Waits at most 600 frames, ten seconds of game time, and stops as soon as a bus exists. If
    // none comes, the loop just ends and the assertion below reports it.
    for (int i = 0; i < 600 && !BusElementAssistant::_Instance; ++i)
        engine->RunFrames(1, FRAME);
    // Half a second more, so the checks on the lobby and the livery see the drive after its start
    // and not its very first frame.
    engine->RunFrames(30, FRAME);
    BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    ASSERT_NE(bus, nullptr) << "the drive did not start";
    EXPECT_FALSE(engine->Scenes().IsLoaded(content::LobbyScene::NAME));
    EXPECT_EQ(bus->liveryMaterial->GetTexture("_MainTex"), content::GarageCatalogue::Liveries()[3]);
    // The comparison above would also hold for a texture one pixel wide, so the width is checked
    // separately.
    EXPECT_GT(content::GarageCatalogue::Liveries()[3]->Width(), 1) << "the livery is painted";
    engine->Scenes().UnloadAll();
}

} // namespace
