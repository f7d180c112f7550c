// The services as the lobby offers them: a coin pack on the store page
// bought through the store (and "not available" before the store has
// answered), the achievements button signing in first, and the settings
// page's cloud button opening the cloud page with the local garage.

#include "content/lobby/LobbyPagesBuilder.h"
#include "content/lobby/LobbyScene.h"
#include "content/scenes/DriveScenes.h"
#include "content/scenes/GameSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/services/DesktopAdvertClock.h"
#include "engine/services/DesktopGameService.h"
#include "engine/services/DesktopNotificationService.h"
#include "engine/services/DesktopStoreService.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/CloudDataManager.h"
#include "game/Essentials/DataUI.h"
#include "game/Essentials/IAPManager.h"
#include "game/Manager/LobbyManager.h"
#include "game/Manager/MoneyManager.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::SceneObject;

class LobbyServices : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh folder named after the running test keeps one test's saves out of the next. The
        // stores are closed as well, so that nothing opened earlier is carried over.
        engine::Paths::SetDataDir(
            testkit::FreshDir(std::string("lobby-services-") +
                              ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine::DesktopAdvertClock::Clear();
        engine::DesktopStoreService::Options storeOptions;
        // At a sixtieth of a second a frame, 0.2 s is twelve frames. SetUp's three frames and the
        // three of a first Press end before that, which leaves room to see the store unanswered.
        storeOptions.delay = 0.2f;
        store = std::make_shared<engine::DesktopStoreService>(storeOptions);
        engine::StoreService::Install(store);
        engine::DesktopGameService::Options gameOptions;
        gameOptions.delay = 0.f;
        // A cancelled sign-in keeps the player signed out, which the cloud test needs for its
        // popup.
        gameOptions.signIn = engine::DesktopGameService::eSignIn::Cancel;
        games = std::make_shared<engine::DesktopGameService>(gameOptions);
        engine::GameService::Install(games);
        engine::NotificationService::Install(std::make_shared<engine::DesktopNotificationService>());
        // Saved before the lobby loads, so that the scene starts with it. Both tests count on this
        // sum: one adds a coin pack to it, the other reads it on the cloud page.
        engine::SaveStore::SaveInt(MoneyManager::MONEY_KEY, 1000);
        content::GameSystemsConfig systems;
        systems.audio.output = engine::eAudioOutput::None;
        systems.network = false;
        // The systems are added and the scenes registered before Load, which looks the lobby up by
        // its name.
        content::GameSystems::Add(engine, systems);
        content::DriveScenes::Register(engine.Scenes());
        ASSERT_TRUE(engine.Scenes().Load(content::LobbyScene::NAME));
        Frames(3);
    }
    void TearDown() override {
        // The engine is a member and lives on past TearDown, so the scenes are taken down by hand
        // while the services they use are still installed.
        engine.Scenes().UnloadAll();
        engine::StoreService::Install(nullptr);
        engine::GameService::Install(nullptr);
        engine::NotificationService::Install(nullptr);
        engine::DesktopAdvertClock::Clear();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }
    void Frames(int n) { engine.RunFrames(n, 1.f / 60.f); }
    void Press(SceneObject* object) {
        // An ASSERT in a helper leaves the helper, not the test. It also guards the lines below it
        // from a null object.
        ASSERT_NE(object, nullptr);
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << object->Name();
        // Fires the button's event directly, where Buy goes through Click. The frames after it let
        // the scene react before the caller looks.
        button->onClick.Invoke();
        Frames(3);
    }
    // The path starts below the lobby's screen object. A missing screen or child comes back as
    // null, so callers assert on the result first.
    SceneObject* Find(const std::string& path) {
        SceneObject* screen = engine.Scenes().FindObject("Lobby screen");
        return screen ? screen->FindChild(path) : nullptr;
    }
    // The sheet's "Buy", as the player taps it.
    void Buy() {
        // Half a second for the purchase sheet to come up before it is looked for.
        Frames(30);
        SceneObject* sheet = engine.Scenes().FindObject("Purchase sheet");
        ASSERT_NE(sheet, nullptr);
        for (engine::Button* b : sheet->GetComponentsInChildren<engine::Button>())
            if (b->Owner().Name() == "Buy") b->Click();
        // One second, well over the store's 0.2 s delay, so the purchase has been answered when
        // the caller reads the money.
        Frames(60);
    }

    engine::Engine engine;
    std::shared_ptr<engine::DesktopStoreService> store;
    std::shared_ptr<engine::DesktopGameService> games;
};

TEST_F(LobbyServices, ACoinPackOfTheStorePageIsBoughtThroughTheStore) {
    SceneObject* row = Find(content::LobbyPagesBuilder::PACK_ROW);
    ASSERT_NE(row, nullptr);
    LobbyManager* lobby = LobbyManager::_Instance.Get();
    ASSERT_NE(lobby, nullptr);
    // First press, before the store's answer: the row must react with the "not available" notice
    // rather than with a purchase.
    Press(row->FindChild("Pack 1"));
    EXPECT_TRUE(lobby->storeUnavailable->ActiveSelf()) << "the store has not answered yet";
    // Put away by hand, so that the check after the purchase shows that the second press did not
    // bring it back.
    lobby->storeUnavailable->SetActive(false);
    // Sixty frames are a second, enough for the store to answer; the assert below stops the test
    // if it did not.
    Frames(60);
    ASSERT_TRUE(IAPManager::IsInitialized());
    EXPECT_EQ(row->FindChild("Pack 1")->FindChild("Price")->GetComponent<engine::TextLabel>()->text,
              "29000 IDR");
    Press(row->FindChild("Pack 1"));
    Buy();
    EXPECT_FALSE(lobby->storeUnavailable->ActiveSelf());
    // The 1,000 saved in SetUp plus the pack's 1,000,000 make 1,001,000. A pack paid out twice
    // would fail here too.
    EXPECT_EQ(MoneyManager::Money(), 1000 + 1000000);
}

TEST_F(LobbyServices, TheCloudButtonOpensTheCloudPageWithThisDevicesGarage) {
    SceneObject* row = Find(content::LobbyPagesBuilder::SERVICE_ROW);
    ASSERT_NE(row, nullptr);
    Press(row->FindChild("Cloud save"));
    CloudDataManager* cloud = engine.Scenes().FindObjectOfType<CloudDataManager>();
    ASSERT_NE(cloud, nullptr);
    EXPECT_TRUE(cloud->Owner().ActiveInHierarchy());
    // The first entry of dataUI shows this device's own data: the 1000 from SetUp, written with a
    // thousands separator.
    EXPECT_EQ(cloud->dataUI[0]->money->text, "1,000");
    EXPECT_EQ(cloud->dataUI[0]->livery->text, "1") << "the free livery";
    // Called on the manager itself, not through a button. The game service cancels sign-ins here,
    // so saving has to end in the popup.
    cloud->Save();
    Frames(2);
    EXPECT_TRUE(cloud->notLoggedInPopup->ActiveSelf()) << "signed out: the popup, nothing sent";
}

} // namespace
