// The services' screens as the game builds them: the game service's
// sign-in asks once for an address and signs in with it, its lists show
// what the player has earned, and the cloud page is drawn in the game's
// look (the pictures are kept in the test output folder).

#include "content/scenes/GameSystems.h"
#include "content/services/CloudPageBuilder.h"
#include "content/services/GameServiceViewsBuilder.h"
#include "content/services/ServicesPrefab.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/services/DesktopAdvertClock.h"
#include "engine/services/DesktopGameService.h"
#include "engine/services/DesktopNotificationService.h"
#include "engine/services/DesktopStoreService.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "game/Essentials/CloudDataManager.h"
#include "game/Essentials/DataUI.h"
#include "game/Essentials/GPGSIds.h"
#include "game/Essentials/GooglePlayGameServices.h"
#include "game/Essentials/IAPManager.h"
#include "game/Essentials/VorlaNotificationConsole.h"
#include "game/Manager/MoneyManager.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::SceneObject;

// Unlike a fixture with a SetUp, this one does nothing until a test calls Open, because the tests
// differ in whether they need a graphics device. Open installs the desktop services and an engine
// with an almost bare lobby; TearDown undoes both.
class ServiceScreens : public ::testing::Test {
protected:
    void Open(bool render) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        engine::Paths::SetDataDir(testkit::FreshDir(std::string("services-") + info->name()));
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine::DesktopAdvertClock::Clear();
        engine::DesktopGameService::Options options;
        // No delay, so a few frames are enough for an answer and the tests need no long waits.
        options.delay = 0.f;
        // The fixture keeps its own handle besides the installed one, so a test can change the
        // options after Open.
        games = std::make_shared<engine::DesktopGameService>(options);
        engine::GameService::Install(games);
        engine::DesktopStoreService::Options storeOptions;
        storeOptions.delay = 0.f;
        engine::StoreService::Install(std::make_shared<engine::DesktopStoreService>(storeOptions));
        engine::NotificationService::Install(std::make_shared<engine::DesktopNotificationService>());
        if (render) {
            device = engine::GraphicsDevice::CreateOffscreen(1280, 720, 4);
            // Without a device the assert returns from Open early, before the engine exists.
            // TearDown therefore has to cope with an empty engine_.
            ASSERT_NE(device, nullptr) << engine::GraphicsDevice::LastError();
        }
        engine_ = std::make_unique<engine::Engine>();
        content::GameSystemsConfig systems;
        // A plain pointer, null when the test does not draw. The engine does not own the device,
        // so the device must live longer than the engine.
        systems.device = device.get();
        systems.audio.output = engine::eAudioOutput::None;
        systems.network = false;
        content::GameSystems::Add(*engine_, systems);
        // An empty scene under the lobby's name: the test itself builds the few objects it needs
        // in it.
        engine_->Scenes().Register("Lobby", [](engine::SceneBuild&) {});
        engine_->Scenes().Load("Lobby");
    }
    void TearDown() override {
        if (engine_) engine_->Scenes().UnloadAll();
        // The engine goes before the device whose pointer it was given, and the services are
        // removed after both.
        engine_.reset();
        device.reset();
        engine::GameService::Install(nullptr);
        engine::StoreService::Install(nullptr);
        engine::NotificationService::Install(nullptr);
        engine::DesktopAdvertClock::Clear();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }
    void Frames(int n) { engine_->RunFrames(n, 1.f / 60.f); }
    template <class T> T* Find(const std::string& name) {
        SceneObject* o = engine_->Scenes().FindObject(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    SceneObject* FindIn(const std::string& root, const std::string& path) {
        SceneObject* o = engine_->Scenes().FindObject(root);
        return o ? o->FindChild(path) : nullptr;
    }

    std::shared_ptr<engine::DesktopGameService> games;
    // Declared before engine_, so the members' own destruction, which runs in reverse, also lets
    // the engine go first.
    std::unique_ptr<engine::GraphicsDevice> device;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ServiceScreens, TheSignInAsksOnceForAnAddressAndSignsInWithIt) {
    Open(false);
    // Building the prefab and running a few frames is what a start of the game amounts to here; it
    // must not open the sign-in view by itself.
    GooglePlayGameServices* gpgs = content::ServicesPrefab::Build();
    Frames(3);
    EXPECT_EQ(engine_->Scenes().FindObject("Game service sign-in"), nullptr) << "a start asks nothing";
    // Nobody is signed in, so the request is held back and the sign-in view comes up in its place.
    gpgs->ShowAchievements();
    Frames(2);
    SceneObject* view = engine_->Scenes().FindObject("Game service sign-in");
    ASSERT_NE(view, nullptr) << "opening a view asks who is playing";
    auto* email = view->GetComponentInChildren<engine::TextInput>();
    ASSERT_NE(email, nullptr);
    // Found by name among the view's buttons, and asserted below in case the view has none so
    // called.
    engine::Button* signIn = nullptr;
    for (engine::Button* b : view->GetComponentsInChildren<engine::Button>())
        if (b->Owner().Name() == "Sign in") signIn = b;
    ASSERT_NE(signIn, nullptr);
    // A refused text must leave the view open: the same field and button are used again for the
    // second try.
    email->SetText("not an address");
    signIn->Click();
    Frames(2);
    EXPECT_FALSE(GooglePlayGameServices::LoggedIn()) << "a text that is no address does not sign in";
    email->SetText("ayu@example.org");
    signIn->Click();
    Frames(3);
    EXPECT_TRUE(GooglePlayGameServices::LoggedIn());
    EXPECT_EQ(GooglePlayGameServices::PlayerEmail(), "ayu@example.org");
    // Success closes the view and carries on with the held request: the achievements open without
    // ShowAchievements being called again.
    EXPECT_EQ(engine_->Scenes().FindObject("Game service sign-in"), nullptr) << "the view is gone";
    EXPECT_NE(engine_->Scenes().FindObject("Game service achievements"), nullptr)
        << "and what was asked for is open";
    // The one prefab also brings the shop and the notifications, so their instances must exist as
    // well.
    EXPECT_NE(IAPManager::Instance.Get(), nullptr);
    EXPECT_NE(VorlaNotificationConsole::Instance.Get(), nullptr);
}

TEST_F(ServiceScreens, TheAchievementsViewListsTheCatalogueWithProgress) {
    Open(false);
    content::ServicesPrefab::Build();
    // Changed through the fixture's handle after the service was installed and the prefab built,
    // but before the first frame. Sign-ins now succeed without the view asking.
    games->options().signIn = engine::DesktopGameService::eSignIn::Succeed;
    Frames(3);
    // 40 steps of the 100 that the achievement needs, which the view must show as "40 / 100".
    GooglePlayGameServices::IncrementAchievement(GPGSIds::achievement_newbie_driver, 40);
    GooglePlayGameServices* gpgs = GooglePlayGameServices::_Instance.Get();
    ASSERT_NE(gpgs, nullptr);
    gpgs->ShowAchievements();
    Frames(3);
    SceneObject* view = engine_->Scenes().FindObject("Game service achievements");
    ASSERT_NE(view, nullptr);
    int lines = 0;
    std::string progress;
    for (engine::TextLabel* label : view->GetComponentsInChildren<engine::TextLabel>()) {
        // A line of the list is counted by its value label, whose object name contains " value";
        // titles and other labels are passed over.
        if (label->Owner().Name().find(" value") != std::string::npos) ++lines;
        if (label->Owner().Name() == "Newbie driver: 100 passengers value") progress = label->text;
    }
    // Fixes the size of the catalogue: adding or removing an achievement means changing this
    // number.
    EXPECT_EQ(lines, 12);
    EXPECT_EQ(progress, "40 / 100");
}

TEST_F(ServiceScreens, APurchaseIsConfirmedOnTheStoresSheetOrCancelledThere) {
    Open(false);
    // Capturing has to begin before the purchase, or the line about the cancelled one would be
    // missed.
    engine::LogCapture log;
    // The prefab brings no wallet into this bare scene, so the test makes one to receive the
    // coins.
    MoneyManager* wallet = SceneObject::Create("Wallet")->AddComponent<MoneyManager>();
    content::ServicesPrefab::Build();
    Frames(10);
    ASSERT_TRUE(IAPManager::IsInitialized());
    // Finds the sheet anew for each answer, since the one before it was closed. The name picks
    // between the sheet's buttons.
    auto press = [this](const std::string& name) {
        SceneObject* sheet = engine_->Scenes().FindObject("Purchase sheet");
        ASSERT_NE(sheet, nullptr) << "the purchase asks on the store's sheet";
        for (engine::Button* b : sheet->GetComponentsInChildren<engine::Button>())
            if (b->Owner().Name() == name) b->Click();
        Frames(10);
        EXPECT_EQ(engine_->Scenes().FindObject("Purchase sheet"), nullptr) << "one answer closes it";
    };
    const int before = wallet->money;
    IAPManager::Instance->BuyProduct("coins_500k");
    Frames(3);
    // The refusal comes first: the money must stay as it was, and the log must name both the
    // product and the reason.
    press("Cancel");
    EXPECT_EQ(wallet->money, before);
    EXPECT_TRUE(log.Contains("Purchase failed. Product is coins_500k. Reason is UserCancelled."));
    IAPManager::Instance->BuyProduct("coins_500k");
    Frames(3);
    press("Buy");
    // Measured from the sum before both attempts, so coins paid for the cancelled one would show
    // here as well.
    EXPECT_EQ(wallet->money, before + 500000);
}

TEST_F(ServiceScreens, TheCloudPageIsDrawnInTheGamesLook) {
    Open(true);
    engine::Canvas* canvas = engine::UiBuilder::AddCanvas("Lobby canvas", 10);
    canvas->screenMatchMode = engine::eScreenMatchMode::Expand;
    CloudDataManager* cloud =
        content::CloudPageBuilder::Build(canvas->Owner(), GarageSizes{6, 4, 3, 3, 4, 5, 6});
    Frames(2);
    // Taken before the page is switched on, as the picture to compare with.
    const engine::Image before = device->ReadPixels();
    cloud->Owner().SetActive(true);
    // Saved before GetDetail, which fills the page from the saved values; this one must come out
    // as "1,234,567".
    engine::SaveStore::SaveInt("Money", 1234567);
    cloud->GetDetail();
    Frames(3);
    const engine::Image picture = device->ReadPixels();
    // Written before the checks, so the picture is there to look at when one of them fails.
    picture.SavePngRgb((testkit::OutputDir() / "cloud-page-1280x720.png").string());
    EXPECT_EQ(cloud->dataUI[0]->money->text, "1,234,567");
    int changed = 0;
    // Samples every eighth pixel in the middle of the picture: 40 rows of 85 points, 3,400 in all.
    // More than 200 of them must have changed in red, which a page that was not drawn would not
    // manage.
    for (int y = 200; y < 520; y += 8)
        for (int x = 300; x < 980; x += 8)
            if (picture.At(x, y).r != before.At(x, y).r) ++changed;
    EXPECT_GT(changed, 200) << "the page is drawn";
}

} // namespace
