#pragma once
// The driving HUD as the drive builds it, on a bus of the real prefab, with
// the drive's managers (hub, wallet, traffic registry, adverts) beside it
// and the save store in a folder of the test's own. `Restart` ends the
// drive and starts another on the same store, as quitting and playing
// again would.

#include "content/hud/DriveHudBuilder.h"
#include "content/prefabs/BusPrefab.h"
#include "content/scenes/GameSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/AdvertCard.h"
#include "engine/services/AdvertService.h"
#include "engine/services/DesktopAdvertClock.h"
#include "engine/services/DesktopAdvertService.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/vehicle/DashboardButton.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/AdMobController.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Manager/UIManager.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace hudtest {

inline constexpr float FRAME = 0.02f;
inline constexpr float ADVERT_LOAD = 0.3f; // seconds an advert takes to load
inline constexpr float ADVERT_CARD = 0.5f; // the advert's countdown

class HudFixture : public ::testing::Test {
protected:
    HudFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("hud-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        engine::Paths::SetDataDir(testkit::FreshDir(name));
        Start();
    }
    ~HudFixture() override { Stop(); }

    void Start() {
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine::DashboardInput::Clear();
        // Static: a handler left by an earlier drive's open dialog would be counted.
        AdMobController::rewardAdFinish.Clear();
        // The desktop's adverts, quick to load and to sit through.
        engine::DesktopAdvertClock::Clear();
        engine::DesktopAdvertService::Options options;
        options.loadDelay = ADVERT_LOAD;
        options.cardSeconds = ADVERT_CARD;
        adverts = std::make_shared<engine::DesktopAdvertService>(options);
        engine::AdvertService::Install(adverts);
        engine_ = std::make_unique<engine::Engine>();
        content::GameSystemsConfig systems;
        systems.audio.output = engine::eAudioOutput::Null;
        content::GameSystems::Add(*engine_, systems);
        engine_->Scenes().Register("Hud", [](engine::SceneBuild&) {});
        engine_->Scenes().Load("Hud");
        engine::SceneObject* managers = engine::SceneObject::Create("Managers");
        managers->AddComponent<GameManager>();
        wallet = managers->AddComponent<MoneyManager>();
        managers->AddComponent<AIManager>();
        ads = managers->AddComponent<AdMobController>();
        busObject = content::BusPrefab::Build();
        bus = busObject->GetComponent<BusElementAssistant>();
        canvas = content::DriveHudBuilder::Build(*busObject, nullptr);
        hud = canvas->GetComponent<UIManager>();
        // The bus placed: the HUD wakes and restores the settings; the
        // advert is loaded.
        canvas->SetActive(true);
        Run(ADVERT_LOAD + 0.2f);
    }
    void Stop() {
        if (!engine_) return;
        engine_->Scenes().UnloadAll();
        engine_.reset();
        AdMobController::rewardAdFinish.Clear();
        engine::DesktopAdvertClock::Clear();
        engine::AdvertService::Install(nullptr);
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }
    void Restart() {
        Stop();
        Start();
    }

    // Whether the loaded advert can be shown now.
    void AdvertReady(bool ready) { adverts->options().available = ready; }
    // The advert shown sat through and closed, as a player closes it.
    void WatchAdvert() {
        Run(ADVERT_CARD + 0.2f);
        engine::AdvertCard* card = adverts->ShownCard();
        ASSERT_NE(card, nullptr) << "no advert on screen";
        card->Close();
        Run(FRAME);
    }

    void Run(float seconds) {
        const int frames = std::max(1, static_cast<int>(seconds / FRAME + 0.5f));
        engine_->RunFrames(frames, FRAME);
    }
    // A tap, as a finger makes it.
    static void Tap(engine::DashboardButton* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
        button->Release();
    }
    static void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Owner().ActiveInHierarchy()) << button->Owner().Name() << " is hidden";
        button->Click();
    }
    // A toggle flipped as a tap flips it: on, or off where it may go off.
    static void Choose(const engine::Ref<engine::Toggle>& toggle, bool on = true) {
        ASSERT_TRUE(toggle);
        toggle->SetIsOn(on);
    }
    engine::DashboardButton* ButtonNamed(const std::string& name) const {
        engine::SceneObject* o = canvas->FindChild(name);
        return o ? o->GetComponent<engine::DashboardButton>() : nullptr;
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveSelf(); }
    template <class T> static bool Shown(const engine::Ref<T>& c) { return c && c->Owner().ActiveSelf(); }

    std::unique_ptr<engine::Engine> engine_;
    std::shared_ptr<engine::DesktopAdvertService> adverts;
    MoneyManager* wallet = nullptr;
    AdMobController* ads = nullptr;
    engine::SceneObject* busObject = nullptr;
    BusElementAssistant* bus = nullptr;
    engine::SceneObject* canvas = nullptr;
    UIManager* hud = nullptr;
};

} // namespace hudtest
