/*
 * Runs the lobby's screens around the garage: settings, language, statistics, city choice, menus
 * and the start of a drive. Enabling it copies the stored settings into the widgets without
 * notifying them, then applies mute, language and steering. Later changes go to EasySaveManager,
 * and to the sound, vehicle or culture settings where these are affected. Play first has the
 * garage drop its previews, then loads the next scene through the loadScene hook or the engine.
 * The store, achievements and leaderboards are hooks too, and an unset one ends in a log line.
 */
#include "game/Manager/LobbyManager.h"

#include "engine/audio/SoundToolkit.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Culture.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/vehicle/VehicleSettings.h"
#include "game/Essentials/LocalizationManager.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/LobbyBusManager.h"

#include <cstdio>

namespace {

constexpr const char* BUTTON_OK = "Button_OK";

// Switches on entry `index` of a toggle group, when there is one.
void SwitchOn(const std::vector<engine::Ref<engine::Toggle>>& toggles, int index) {
    // An index outside the group, such as a stored number with no toggle, changes nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= toggles.size()) return;
    if (engine::Toggle* toggle = toggles[static_cast<std::size_t>(index)].Get())
        toggle->SetIsOnWithoutNotify(true);
}

// Showing what is stored chooses nothing: no toggle reports it.
void Show(engine::Toggle* toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

void Write(engine::TextLabel* label, const std::string& text) {
    if (label) label->text = text;
}

} // namespace

int LobbyManager::Language() {
    // Every stored value other than 1 becomes 0, so the result can index a pair of texts without a
    // range check.
    return engine::StoredSettings::GetInt(EasySaveManager::LOCALIZATION, 0) == 1 ? 1 : 0;
}

const std::string& LobbyManager::Text(const std::array<std::string, 2>& pair) {
    return pair[static_cast<std::size_t>(Language())];
}

void LobbyManager::OnCreate() {
    _Instance = this;
}

void LobbyManager::OnDestroy() {
    // Leaves the instance alone if another lobby has already taken it over.
    if (_Instance.Get() == this) _Instance = nullptr;
}

void LobbyManager::OnStart() {
    const bool reverse = EasySaveManager::ReverseControl();
    // The two toggles are opposites and are set as a pair; with fewer than two assigned, neither
    // is touched.
    if (positionToggle.size() >= 2) {
        Show(positionToggle[0].Get(), reverse);
        Show(positionToggle[1].Get(), !reverse);
    }
    // The lobby comes in over the splash screen, which has done its work.
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        if (engine->Scenes().IsLoaded(SPLASH_SCENE)) engine->Scenes().UnloadAsync(SPLASH_SCENE);
}

void LobbyManager::OnEnable() {
    const std::string name = EasySaveManager::PlayerName();
    // Set without notifying, so that showing the stored name does not count as the player typing
    // it.
    if (playerName) playerName->SetTextWithoutNotify(name);
    Write(playerName2.Get(), name);
    SwitchOn(highGraphicToggle, EasySaveManager::Quality());
    SwitchOn(languageToggle, Language());
    SwitchOn(steerToggle, EasySaveManager::SteerInput());
    Show(muteSound.Get(), EasySaveManager::Mute());
    Show(spionToggle.Get(), EasySaveManager::Spion());
    Show(notifToggle.Get(), EasySaveManager::Notification());
    // Comes before SelectSteerMethod below, which plays the button sound: a muted lobby must be
    // muted by then.
    engine::SoundToolkit::SetMute(EasySaveManager::Mute());
    Write(locationLabel.Get(), EasySaveManager::StartCity());
    ApplyLanguage();
    // Reused to set the vehicle flags from the stored method. It also writes the same value back.
    SelectSteerMethod(EasySaveManager::SteerInput());
}

std::string LobbyManager::PlayTimeText(std::chrono::seconds playTime) {
    // A negative time is shown as zero.
    const long long total = std::max<long long>(0, playTime.count());
    // Days appear only from 24 hours on. 3725 seconds read "01:02:05"; 90061 seconds are 1 day, 1
    // hour, 1 minute and 1 second and read "1.01:01:01". The buffer of 48 characters holds even
    // the largest count of days.
    const long long days = total / 86400;
    char text[48];
    if (days > 0)
        std::snprintf(text, sizeof text, "%lld.%02lld:%02lld:%02lld", days, total / 3600 % 24,
                      total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

void LobbyManager::ShowStatistics() {
    // Run again by ApplyLanguage, since the grouping of digits depends on the language.
    Write(statisticDistance.Get(),
          engine::NumberFormat::Format(static_cast<double>(EasySaveManager::Distance()), "N0"));
    Write(statisticIncome.Get(), engine::NumberFormat::Format(EasySaveManager::Income(), "N0"));
    Write(statisticPassenger.Get(), engine::NumberFormat::Format(EasySaveManager::Passenger(), "N0"));
    Write(statisticPlaytime.Get(), PlayTimeText(EasySaveManager::PlayTime()));
}

// ---- settings ----

void LobbyManager::SelectSteerMethod(int index) {
    // Both flags are derived from the one index, so at most one is true: 1 gives the wheel, 2 the
    // accelerometer, and any other index, such as 0, clears both.
    engine::VehicleSettings::useSteeringWheel = index == 1;
    engine::VehicleSettings::useAccelerometer = index == 2;
    engine::SoundToolkit::Play(BUTTON_OK);
    EasySaveManager::SetSteerInput(index);
}

void LobbyManager::SetHighQuality(int i) {
    engine::SoundToolkit::Play(BUTTON_OK);
    EasySaveManager::SetQuality(i);
}

void LobbyManager::SetMute(bool b) {
    // The new state is applied before the click is played, so the click already follows it.
    engine::SoundToolkit::SetMute(b);
    EasySaveManager::SetMute(b);
    engine::SoundToolkit::Play(BUTTON_OK);
}

void LobbyManager::ToggleLeftRight(bool b) {
    EasySaveManager::SetReverseControl(b);
    engine::SoundToolkit::Play(BUTTON_OK);
}

void LobbyManager::SetSpion(bool b) {
    EasySaveManager::SetSpion(b);
}

void LobbyManager::SetNotification(bool b) {
    EasySaveManager::SetNotification(b);
}

void LobbyManager::SavePlayerName(const std::string& n) {
    // The second label is updated here because it shows the name separately from the input field.
    EasySaveManager::SetPlayerName(n);
    Write(playerName2.Get(), n);
}

void LobbyManager::SetLanguage(int language) {
    // Stored, and told to every text that follows the language.
    LocalizationManager::SetLocalization(language == 1 ? LocalizationManager::INDONESIAN
                                                       : LocalizationManager::ENGLISH);
    // The toggle follows the language read back from the store, not the argument.
    SwitchOn(languageToggle, Language());
    ApplyLanguage();
}

void LobbyManager::ApplyLanguage() {
    // Set before anything is formatted, because ShowStatistics and RefreshNumbers call
    // NumberFormat without naming a culture.
    engine::Culture::SetCurrent(Language() == 1 ? engine::Culture::Indonesian() : engine::Culture::English());
    for (const LocalizedLabel& entry : localizedLabels)
        Write(entry.label.Get(), Text(entry.text));
    ShowStatistics();
    // Prices and counters are numbers of the language too.
    if (LobbyBusManager* garage = LobbyBusManager::_Instance.Get()) garage->RefreshNumbers();
}

// ---- the unfinished drive ----

void LobbyManager::CheckLastSession() {
    // The stored position is the sign of an unfinished drive; without it the lobby opens as usual.
    if (!engine::SaveStore::Exists(EasySaveManager::LAST_POS)) return;
    // Makes the unfinished drive's city the start city before the screen is offered, so a
    // following Play heads there. This replaces the city chosen earlier.
    SelectCity(EasySaveManager::LastMap());
    if (lastSessionScreen) lastSessionScreen->SetActive(true);
}

void LobbyManager::DeleteLastSession() {
    EasySaveManager::DeleteLastSessionFromLobby();
}

void LobbyManager::ContinueLastSession() {
    // Nothing to do: the stored position is what the city loader resumes from.
}

void LobbyManager::SelectCity(const std::string& c) {
    Write(locationLabel.Get(), c);
    // Stored as well as shown, because Play takes no city and leaves the choice in the store.
    EasySaveManager::SetStartCity(c);
}

void LobbyManager::Play() {
    // Previews of locked items and an unbought double-decker are undone first, so that the stored
    // body is an owned one before the next scene loads.
    if (LobbyBusManager* garage = LobbyBusManager::_Instance.Get()) {
        garage->ResetSDD();
        garage->ResetLivery();
        garage->ResetAccesories();
    }
    engine::Engine* engine = engine::Engine::TryCurrent();
    // The loading scene is optional: when it is not registered, the drive scene is loaded
    // directly.
    const bool loading = engine && engine->Scenes().IsRegistered(LOADING_SCENE);
    const std::string next = loading ? LOADING_SCENE : DRIVE_SCENE;
    engine::Log::Info("leaving the lobby for a drive in ", EasySaveManager::StartCity());
    // The hook takes precedence over the engine. With neither present, no scene is loaded.
    if (loadScene)
        loadScene(next);
    else if (engine)
        engine->Scenes().LoadAsync(next);
}

void LobbyManager::PlayCity(const std::string& c) {
    // The city must be stored before Play runs.
    SelectCity(c);
    Play();
}

// ---- screens ----

void LobbyManager::Open(const std::vector<engine::Ref<engine::SceneObject>>& screens, int id,
                        engine::Ref<engine::SceneObject>& opened) {
    // opened is the caller's own slot, passed by reference. The old screen closes before the id is
    // checked, so a bad id leaves no screen open.
    if (opened) opened->SetActive(false);
    if (id < 0 || static_cast<std::size_t>(id) >= screens.size() || !screens[static_cast<std::size_t>(id)]) {
        engine::Log::Warning("the lobby has no screen ", id);
        // Emptied so that the slot does not keep naming the screen just closed.
        opened = nullptr;
        return;
    }
    opened = screens[static_cast<std::size_t>(id)];
    opened->SetActive(true);
}

void LobbyManager::ToggleBottomMenu(int id) {
    // Shares activatedScreen with ToggleRightMenu, so opening a menu from one group closes one
    // from the other.
    Open(bottomMenusScreen, id, activatedScreen);
}

void LobbyManager::ToggleRightMenu(int id) {
    Open(rightMenusScreen, id, activatedScreen);
}

void LobbyManager::ToggleAccList(int id) {
    // Has a slot of its own, so switching accessory lists leaves the open menu alone.
    Open(accList, id, activatedAccList);
}

void LobbyManager::DeactivateMenu() {
    // The slot keeps its screen after hiding it; the next Open hides it once more, which changes
    // nothing.
    if (activatedScreen && activatedScreen->ActiveSelf()) activatedScreen->SetActive(false);
}

void LobbyManager::ShowAchievement() {
    // The hook is tested because calling an empty std::function throws.
    if (showAchievements)
        showAchievements();
    else
        engine::Log::Info("the game service's achievements cannot be shown on this platform");
}

void LobbyManager::ShowLeaderboard() {
    if (showLeaderboard)
        showLeaderboard();
    else
        engine::Log::Info("the game service's leaderboards cannot be shown on this platform");
}

void LobbyManager::BuyCoinPack(int id) {
    engine::SoundToolkit::Play(BUTTON_OK);
    // A missing hook and one that returns false are treated alike: both lead to the
    // store-unavailable screen.
    if (buyCoinPack && buyCoinPack(id)) return;
    engine::Log::Warning("coin pack ", id, ": no store to buy it from on this platform");
    if (storeUnavailable) storeUnavailable->SetActive(true);
}
