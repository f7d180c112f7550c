/*
 * Exercises the lobby scene's controller against real saved values: the offer to resume a drive,
 * the menus, the play-time text, the settings and the departure for a city, plus the orbiting
 * camera. A test stores what it needs through EasySaveManager, builds a lobby with MakeLobby,
 * calls the lobby as its buttons would, then reads back active flags, label texts and stored
 * values. Scene loading is replaced by a hook that records the requested name, so leaving the
 * lobby can be checked without loading anything.
 */
#include "game/Manager/LobbyManager.h"

#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/TextLabel.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Widgets/LobbyCameraManager.h"
#include "tests/game/Manager/GarageKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

using namespace gametest;

namespace {

class LobbyTest : public GarageFixture {
protected:
    // The object stays inactive until its labels, screens and the loading hook are in place, so
    // the lobby is not switched on half wired. Anything a test wants the lobby to find when it
    // starts must be stored before this call.
    LobbyManager* MakeLobby() {
        engine::SceneObject* o = engine::SceneObject::Create("Lobby");
        o->SetActive(false);
        LobbyManager* lobby = o->AddComponent<LobbyManager>();
        lobby->locationLabel = Part("Location", o, true)->AddComponent<engine::TextLabel>();
        lobby->lastSessionScreen = Part("Last session", o);
        for (int i = 0; i < 2; ++i) {
            lobby->bottomMenusScreen.emplace_back(Part("Bottom", o));
            lobby->rightMenusScreen.emplace_back(Part("Right", o));
        }
        lobby->statisticPlaytime = Part("Play time", o, true)->AddComponent<engine::TextLabel>();
        // The hook is static but writes to a member of this fixture, which is why the destructor
        // has to clear it: left set, it would point at a destroyed test.
        LobbyManager::loadScene = [this](const std::string& scene) { loaded = scene; };
        o->SetActive(true);
        return lobby;
    }
    ~LobbyTest() override { LobbyManager::loadScene = nullptr; }

    // Empty until a scene is requested, and an empty optional equals no name, so comparing it with
    // a scene also proves that a load was asked for.
    std::optional<std::string> loaded;
};

struct LastSessionCase {
    const char* name;
    bool position;
    const char* map; // null: none stored
    bool shown;
    const char* city; // the label and StartCity afterwards
};

class LastSessionTest : public LobbyTest, public ::testing::WithParamInterface<LastSessionCase> {};

// The stored position alone decides whether the screen appears: the row "none" has a map but no
// position and shows nothing. With a position but no map, the city becomes Bandung, replacing the
// Jakarta set beforehand.
TEST_P(LastSessionTest, CheckLastSessionOffersTheUnfinishedDriveInItsCity) {
    const LastSessionCase& c = GetParam();
    if (c.position) EasySaveManager::SetLastPosition({1.f, 0.f, 2.f});
    if (c.map) EasySaveManager::SetLastMap(c.map);
    EasySaveManager::SetStartCity("Jakarta");
    LobbyManager* lobby = MakeLobby();
    lobby->CheckLastSession();
    EXPECT_EQ(lobby->lastSessionScreen->ActiveSelf(), c.shown);
    EXPECT_EQ(lobby->locationLabel->text, c.city);
    EXPECT_EQ(EasySaveManager::StartCity(), c.city);
}

INSTANTIATE_TEST_SUITE_P(Cases, LastSessionTest,
                         ::testing::Values(LastSessionCase{"none", false, "Bandung", false, "Jakarta"},
                                           LastSessionCase{"noMap", true, nullptr, true, "Bandung"},
                                           LastSessionCase{"inJakarta", true, "Jakarta", true, "Jakarta"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Discarding removes the position, rotation, distance and passengers of the drive, while fuel and
// map outlive it.
TEST_F(LobbyTest, DiscardingTheLastDriveKeepsTheTankAndTheMap) {
    EasySaveManager::SetLastPosition({1.f, 0.f, 2.f});
    engine::SaveStore::SaveFloat(EasySaveManager::LAST_DISTANCE, 12.f);
    engine::SaveStore::SaveInt(EasySaveManager::LAST_PASSENGER, 3);
    EasySaveManager::SetFuel(40.f);
    EasySaveManager::SetLastMap("Jakarta");
    LobbyManager* lobby = MakeLobby();
    lobby->DeleteLastSession();
    for (const char* gone : {EasySaveManager::LAST_POS, EasySaveManager::LAST_ROT,
                             EasySaveManager::LAST_DISTANCE, EasySaveManager::LAST_PASSENGER})
        EXPECT_FALSE(engine::SaveStore::Exists(gone)) << gone;
    EXPECT_EQ(EasySaveManager::Fuel(), 40.f);
    EXPECT_EQ(EasySaveManager::LastMap(), "Jakarta");
    // The map is still stored here, so the screen staying hidden shows that the missing position
    // is enough to withdraw the offer.
    lobby->CheckLastSession();
    EXPECT_FALSE(lobby->lastSessionScreen->ActiveSelf());
}

// Right and bottom menus are two lists with one open screen between them: opening from either list
// closes what the other had open.
TEST_F(LobbyTest, TheMenusShareOneOpenScreen) {
    LobbyManager* lobby = MakeLobby();
    lobby->ToggleRightMenu(1);
    EXPECT_TRUE(lobby->rightMenusScreen[1]->ActiveSelf());
    lobby->ToggleBottomMenu(0);
    EXPECT_FALSE(lobby->rightMenusScreen[1]->ActiveSelf());
    EXPECT_TRUE(lobby->bottomMenusScreen[0]->ActiveSelf());
    lobby->ToggleBottomMenu(7); // no such screen: the open one closes, nothing else
    EXPECT_FALSE(lobby->bottomMenusScreen[0]->ActiveSelf());
    lobby->ToggleRightMenu(0);
    lobby->DeactivateMenu();
    EXPECT_FALSE(lobby->rightMenusScreen[0]->ActiveSelf());
}

// 3723 is 1 x 3600 + 2 x 60 + 3, and 86399 is the last second without a day part. Past that, 7384
// seconds over one day give the prefix "1." and 02:03:04. A negative time reads as zero.
TEST_F(LobbyTest, PlayTimeReadsHoursMinutesSecondsAndDaysFromOneDayOn) {
    struct Case {
        long long seconds;
        const char* text;
    };
    for (const Case& c : {Case{0, "00:00:00"}, Case{3723, "01:02:03"}, Case{86399, "23:59:59"},
                          Case{86400 + 7384, "1.02:03:04"}, Case{-5, "00:00:00"}})
        EXPECT_EQ(LobbyManager::PlayTimeText(std::chrono::seconds(c.seconds)), c.text) << c.seconds;
}

TEST_F(LobbyTest, SettingsAreStoredTheMomentTheyChange) {
    LobbyManager* lobby = MakeLobby();
    lobby->SelectSteerMethod(2);
    lobby->SetHighQuality(0);
    lobby->ToggleLeftRight(false);
    lobby->SetSpion(true);
    lobby->SetNotification(false);
    lobby->SavePlayerName("Budi");
    lobby->SelectCity("Bandung");
    lobby->SetLanguage(1);
    EXPECT_EQ(EasySaveManager::SteerInput(), 2);
    EXPECT_EQ(EasySaveManager::Quality(), 0);
    EXPECT_FALSE(EasySaveManager::ReverseControl());
    EXPECT_TRUE(EasySaveManager::Spion());
    EXPECT_FALSE(EasySaveManager::Notification());
    EXPECT_EQ(EasySaveManager::PlayerName(), "Budi");
    EXPECT_EQ(EasySaveManager::StartCity(), "Bandung");
    // The fallback is 0, so reading 1 proves the choice was stored; the same index then picks the
    // second of the two texts below.
    EXPECT_EQ(engine::StoredSettings::GetInt(EasySaveManager::LOCALIZATION, 0), 1);
    EXPECT_EQ(LobbyManager::Text({"Drive", "Jalan"}), "Jalan");
}

TEST_F(LobbyTest, LeavingForADriveTakesBackWhatWasOnlyPreviewed) {
    LobbyBusManager* g = MakeGarage();
    Wake();
    LobbyManager* lobby = MakeLobby();
    // The upper deck flag and livery 2 are tried on without being bought; leaving must undo both
    // in the store and on the material.
    g->SetSDD(true);
    Tap(g->liveryBtns, 2);
    lobby->PlayCity("Jakarta");
    EXPECT_EQ(loaded, LobbyManager::DRIVE_SCENE);
    EXPECT_FALSE(EasySaveManager::IsSDD());
    EXPECT_EQ(EasySaveManager::Livery(), 0);
    EXPECT_EQ(g->liveryMat->GetTexture("_MainTex"), g->livery[0]);
    EXPECT_EQ(EasySaveManager::StartCity(), "Jakarta");
}

TEST_F(LobbyTest, TheCameraOrbitsTheBusAndNeverTiltsBelowItsMiddle) {
    engine::SceneObject* eye = engine::SceneObject::Create("Camera");
    eye->GetTransform().SetPosition({0.f, 1.f, -10.f});
    auto* orbit = eye->AddComponent<LobbyCameraManager>();
    orbit->rotationCenter = {0.f, 1.f, 0.f};
    orbit->sensitivity = 10.f;
    orbit->isY = true;
    // The eye starts level with the centre and 10 away from it, so a downward turn has no room and
    // the height must stay at 1.
    orbit->RotateArround({0.f, 1.f}); // level with the centre: no lower
    EXPECT_NEAR(eye->GetTransform().Position().y, 1.f, 1e-4f);
    orbit->RotateArround({0.f, -1.f});
    const float raised = eye->GetTransform().Position().y;
    EXPECT_GT(raised, 1.5f);
    orbit->RotateArround({1.f, 0.f});
    EXPECT_NEAR(eye->GetTransform().Position().y, raised, 1e-3f) << "sideways keeps the height";
    // Measured from the centre, the offset began as (0, 0, -10); after turning both ways its
    // length must still be 10, or the orbit would drift.
    const engine::Vector3 p = eye->GetTransform().Position() - orbit->rotationCenter;
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 10.f, 1e-3f) << "the distance stays";
}

} // namespace
