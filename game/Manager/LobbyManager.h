#pragma once
// The lobby around the garage: the stored settings and the lifetime
// statistics on their pages, the menu screens (opening one closes the one
// open before), the city to drive in, the offer to continue or discard an
// unfinished drive, the player's name, the game service's views, and the
// way out to a drive. Every setting is stored the moment it changes.
//
// The lobby's texts come in English and Indonesian; until the game's own
// localization reaches the lobby, its labels are listed here with both.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class TextInput;
class TextLabel;
class Toggle;
} // namespace engine

class LobbyManager : public engine::Component {
public:
    static inline engine::Ref<LobbyManager> _Instance;

    // The garage's prices, in coins.
    static inline int stroboPrice = 1000000;
    static inline int upgradeSHD = 250000;
    static inline int sddPrice = 1000000;
    static inline int liveryPrice = 100000;
    static inline int velgPrice = 50000;
    static inline int bumperPrice = 50000;
    static inline int klaksonPrice = 20000; // a horn, and a Bimbaro tune too

    static constexpr const char* SPLASH_SCENE = "Splash";
    // Where the way out goes: the loading screen when the game has one,
    // else straight to the drive's base scene.
    static constexpr const char* LOADING_SCENE = "Loading";
    static constexpr const char* DRIVE_SCENE = "Essential";

    // Menu screens.
    std::vector<engine::Ref<engine::SceneObject>> bottomMenusScreen, rightMenusScreen, accList;
    engine::Ref<engine::SceneObject> lastSessionScreen;
    engine::Ref<engine::SceneObject> activatedScreen;
    engine::Ref<engine::SceneObject> activatedAccList;
    engine::Ref<engine::SceneObject> bimbaroPromotion, warning1Screen;
    engine::Ref<engine::TextLabel> locationLabel;
    // Toggle groups, by quality level, steering method, language; the
    // position pair is (controls reversed, controls normal).
    std::vector<engine::Ref<engine::Toggle>> highGraphicToggle, steerToggle, languageToggle, positionToggle;
    engine::Ref<engine::Toggle> muteSound, spionToggle, notifToggle;
    engine::Ref<engine::TextInput> playerName;
    engine::Ref<engine::TextLabel> playerName2;
    engine::Ref<engine::TextLabel> statisticIncome, statisticPassenger, statisticDistance, statisticPlaytime;

    // A label with its English and Indonesian text.
    struct LocalizedLabel {
        engine::Ref<engine::TextLabel> label;
        std::array<std::string, 2> text;
    };
    std::vector<LocalizedLabel> localizedLabels;

    // The language's index: 0 English, 1 Indonesian.
    static int Language();
    // The text of a pair in the current language.
    static const std::string& Text(const std::array<std::string, 2>& pair);

    // ---- settings ----
    void SelectSteerMethod(int index);
    void SetHighQuality(int i);
    void SetMute(bool b);
    void SetSpion(bool b);
    void SetNotification(bool b);
    void SavePlayerName(const std::string& n);
    void ToggleLeftRight(bool b);
    // Stores the language, writes the lobby's labels and numbers in it.
    void SetLanguage(int language);

    // ---- the unfinished drive ----
    void CheckLastSession();
    void DeleteLastSession();
    void ContinueLastSession();

    void SelectCity(const std::string& c);
    // Leaves the lobby for a drive in the chosen city; an unbought
    // preview of the garage is taken back first, so the drive never wears
    // what was not paid for.
    void Play();
    // The same, in city `c`.
    void PlayCity(const std::string& c);
    // Called with the scene Play() loads, instead of loading it (tests).
    static inline std::function<void(const std::string&)> loadScene;

    // ---- screens ----
    void ToggleBottomMenu(int id);
    void ToggleRightMenu(int id);
    void ToggleAccList(int id);
    void DeactivateMenu();

    // The game service's own views, installed by the services layer.
    static inline std::function<void()> showAchievements, showLeaderboard;
    void ShowAchievement();
    void ShowLeaderboard();

    // ---- the store's coin packs ----
    // Buys a pack through the platform's store, installed by the services
    // layer; true when the store took the order.
    static inline std::function<bool(int pack)> buyCoinPack;
    // Shown when a pack cannot be bought here.
    engine::Ref<engine::SceneObject> storeUnavailable;
    void BuyCoinPack(int id);

    // Statistics' play time: hours, minutes and seconds of two digits each,
    // after the day count and a point from one day on ("1.02:03:04").
    static std::string PlayTimeText(std::chrono::seconds playTime);
    // Writes the statistics page from the store.
    void ShowStatistics();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void Open(const std::vector<engine::Ref<engine::SceneObject>>& screens, int id,
              engine::Ref<engine::SceneObject>& opened);
    void ApplyLanguage();
};
