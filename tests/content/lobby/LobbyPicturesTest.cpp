// The lobby as a player sees it: each garage list, each page and the
// unfinished-drive offer, in English and in Indonesian. The pictures are
// kept in the test output folder; each list must draw its own buttons.

#include "content/bus/BusBody.h"
#include "content/bus/GarageCatalogue.h"
#include "content/lobby/LobbyScene.h"
#include "content/scenes/DriveScenes.h"
#include "content/scenes/GameSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/LobbyBusManager.h"
#include "game/Manager/LobbyManager.h"
#include "game/Widgets/AccesoryButton.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

// Runs the lobby in an offscreen renderer, walks through its tabs and pages as a player would, and
// saves a picture of each state. A prepared save gives the pages something to show before the
// scene is loaded. Each step changes the lobby through its buttons or manager calls, then renders
// and reads the picture back. Successive garage lists and liveries are compared by their mean
// colour difference, taken over every second pixel in both directions, so a list that draws
// nothing of its own fails. Both pictures must have the same size.
double Difference(const engine::Image& a, const engine::Image& b) {
    double sum = 0;
    for (int y = 0; y < a.Height(); y += 2)
        for (int x = 0; x < a.Width(); x += 2) {
            const auto p = a.At(x, y), q = b.At(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (a.Width() * a.Height() / 4.0 * 3.0);
}

TEST(LobbyPictures, EachListAndPageInBothLanguages) {
    // The data folder is set before anything is saved, and the stores are closed so that what an
    // earlier test left open is not carried into this one.
    engine::Paths::SetDataDir(testkit::FreshDir("lobby-pictures"));
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
    // A player some way in: coins, a livery and a tune bought, a drive left unfinished.
    engine::SaveStore::SaveInt("Money", 1234567);
    EasySaveManager::SetLiveryUnlocked(2);
    EasySaveManager::SetBimbaroUnlocked(4);
    EasySaveManager::SetPlayerName("Budi Santoso");
    EasySaveManager::SetDistance(4321.f);
    EasySaveManager::SetIncome(876543);
    EasySaveManager::SetPassenger(1234);
    // A stored position is what marks the drive as unfinished.
    EasySaveManager::SetLastPosition({10.f, 0.f, 20.f});
    auto device = engine::GraphicsDevice::CreateOffscreen(1280, 720, 4);
    ASSERT_NE(device, nullptr) << engine::GraphicsDevice::LastError();
    {
        // The engine lives in an inner block because its renderer refers to the device: it has to
        // be destroyed before the device is released.
        engine::Engine engine;
        content::GameSystemsConfig systems;
        // No sound is played, so the test needs no audio device.
        systems.audio.output = engine::eAudioOutput::None;
        content::GameSystems::Add(engine, systems);
        content::DriveScenes::Register(engine.Scenes());
        ASSERT_TRUE(engine.Scenes().Load(content::LobbyScene::NAME));
        engine.AddSystem<engine::Renderer>(*device);
        // The first frames run before the managers are fetched and their button lists are read.
        engine.RunFrames(3, 1.f / 60.f);
        LobbyManager* lobby = LobbyManager::_Instance.Get();
        LobbyBusManager* garage = LobbyBusManager::_Instance.Get();
        ASSERT_TRUE(lobby && garage);
        EXPECT_EQ(garage->liveryBtns.size(),
                  static_cast<std::size_t>(content::GarageCatalogue::LiveryCount()));
        // The strobe list holds one button more than the catalogue has strobes.
        EXPECT_EQ(garage->stroboBtns.size(),
                  static_cast<std::size_t>(content::GarageCatalogue::StroboCount() + 1));

        // The two lists are parallel: a rim's picture and its offset share an index.
        ASSERT_EQ(garage->velgSprite.size(), garage->velgOffset.size());
        EXPECT_TRUE(garage->velgBtns[1]->img->Owner().ActiveSelf()) << "a rim's button shows the rim";
        EXPECT_FALSE(garage->velgBtns[1]->label->Owner().ActiveSelf());

        // Two frames are run first, so that the change just made is in the picture read back. The
        // picture is kept as a file and also returned for comparison.
        auto shoot = [&](const std::string& name) {
            engine.RunFrames(2, 1.f / 60.f);
            engine::Image picture = device->ReadPixels();
            picture.SavePngRgb((testkit::OutputDir() / ("lobby-" + name + ".png")).string());
            return picture;
        };
        // The order matters: the first seven names share their index with the lists below, and
        // Body, the eighth, has no list.
        const std::array<const char*, 8> tabs{"Livery", "Rims", "Horn",   "Bimbaro",
                                              "Front",  "Rear", "Strobe", "Body"};
        // A locked item tapped in each list, so its buy button shows.
        const std::array<std::vector<engine::Ref<AccesoryButton>>*, 7> lists{
            &garage->liveryBtns, &garage->velgBtns,  &garage->klaksonBtns, &garage->bimbaroBtns,
            &garage->fBumpBtns,  &garage->rBumpBtns, &garage->stroboBtns};
        for (int language = 0; language < 2; ++language) {
            const std::string lang = language == 0 ? "en" : "id";
            lobby->SetLanguage(language);
            shoot("unfinished-" + lang);
            lobby->lastSessionScreen->SetActive(false);
            // Starts empty for each language, so the first tab has nothing to be compared with and
            // comparisons never cross languages.
            engine::Image previous;
            for (std::size_t i = 0; i < tabs.size(); ++i) {
                engine::SceneObject* tab = engine.Scenes().FindObject(std::string("Tab ") + tabs[i]);
                ASSERT_NE(tab, nullptr) << tabs[i];
                tab->GetComponent<engine::Toggle>()->SetIsOn(true);
                // The tap reaches for the fourth entry, so each of the seven lists needs at least
                // four.
                if (i < lists.size()) (*lists[i])[3]->btn->Click();
                // Body is shown by switching to the double-decker instead of tapping an item.
                if (i == 7) garage->SetSDD(true);
                engine::Image picture = shoot(lang + "-" + tabs[i]);
                if (!previous.Empty()) {
                    // The limit is a mean per colour channel: at 1280x720 there are 230,400
                    // sampled pixels, or 691,200 channel values, so the differences must add up to
                    // more than 207,360.
                    EXPECT_GT(Difference(picture, previous), 0.3) << tabs[i] << " looks like the list before";
                }
                previous = picture;
            }
            for (int page = 0; page < 3; ++page) {
                lobby->ToggleRightMenu(page);
                // The purchase is made before the picture is taken, so the store page is shown
                // with its outcome.
                if (page == 2) lobby->BuyCoinPack(0);
                shoot(lang + "-" + std::array<const char*, 3>{"settings", "statistics", "store"}[page]);
            }
            lobby->ToggleBottomMenu(0);
            shoot(lang + "-city");
            lobby->DeactivateMenu();
        }
        // The loop ends in Indonesian, so the saved 876543 is grouped with a dot; the check relies
        // on coming after it.
        EXPECT_EQ(lobby->statisticIncome->text, "876.543") << "Indonesian numbers";
        // A strobe bar tried on the double-decker sits on its roof, not in
        // the air where the high-deck's would be.
        engine.Scenes().FindObject("Tab Strobe")->GetComponent<engine::Toggle>()->SetIsOn(true);
        // The body is chosen before the strobe is tapped, so the bar is placed for the
        // double-decker's roof.
        garage->SetSDD(true);
        garage->stroboBtns[2]->btn->Click();
        shoot("sdd-strobe");
        ASSERT_TRUE(garage->stroboObject->ActiveInHierarchy());
        // With the tolerance, the bar's origin must lie between 0.05 and 0.15 below the roof's
        // height.
        EXPECT_NEAR(garage->stroboObject->GetTransform().Position().y,
                    content::BusBody::DoubleDecker().shape.height - 0.1f, 0.05f);
        // Back to the high-deck, so that the liveries below are pictured on that body.
        garage->SetSDD(false);
        // Every livery on the bus, each its own.
        engine.Scenes().FindObject("Tab Livery")->GetComponent<engine::Toggle>()->SetIsOn(true);
        engine::Image before;
        for (std::size_t i = 0; i < garage->liveryBtns.size(); ++i) {
            garage->liveryBtns[i]->btn->Click();
            const engine::Image picture = shoot("livery-" + std::to_string(i + 1));
            if (!before.Empty()) {
                // Each livery is compared with its neighbour only, and the limit is higher than
                // for the lists. File names count from 1, so index 0 is saved as livery-1.
                EXPECT_GT(Difference(picture, before), 0.5)
                    << "livery " << i + 1 << " looks like the one before";
            }
            before = picture;
        }
        // The scenes are unloaded while the engine and its systems still exist.
        engine.Scenes().UnloadAll();
    }
    device.reset();
    // Render settings and stores outlive the engine, so they are reset and closed here for the
    // tests that follow.
    engine::RenderSettings::Reset();
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
}

} // namespace
