/*
 * Signs the player in through the platform's game service and passes scores and achievements on to
 * it. OnStart tries a quiet sign-in, the Show methods and Authenticate an interactive one, and
 * both paths end in ProcessAuthentication. That keeps the stored flags and authenticated up to
 * date, then raises onLoggedIn, which opens a view that was waiting for the sign-in. The static
 * reports go straight to the service and need no live component, while LoggedIn and PlayerEmail
 * answer through _Instance.
 */
#include "game/Essentials/GooglePlayGameServices.h"

#include "engine/core/Log.h"
#include "engine/services/GameService.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/GPGSIds.h"
#include "game/Manager/EasySaveManager.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace {

// Writing and reading share this format; a change here would leave times already stored under the
// old one unreadable to ParseTime.
constexpr const char* PLAYTIME_FORMAT = "%Y-%m-%d %H:%M:%S";

std::string TimeText(std::chrono::system_clock::time_point t) {
    const std::time_t c = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&c, &local);
    std::ostringstream out;
    out << std::put_time(&local, PLAYTIME_FORMAT);
    return out.str();
}

// Reads local time back as TimeText wrote it, to the whole second. Empty or malformed text gives
// nullopt, which OnStart tells apart by looking at the text itself.
std::optional<std::chrono::system_clock::time_point> ParseTime(const std::string& text) {
    std::tm local{};
    std::istringstream in(text);
    in >> std::get_time(&local, PLAYTIME_FORMAT);
    if (in.fail()) return std::nullopt;
    // With -1 mktime works out for itself whether daylight saving applied. The zero left by the
    // initialiser would mean standard time, so 12:00 on a summer day would come back as 13:00
    // where clocks are put forward an hour.
    local.tm_isdst = -1;
    const std::time_t c = std::mktime(&local);
    if (c == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(c);
}

} // namespace

void GooglePlayGameServices::OnCreate() {
    _Instance = this;
}

void GooglePlayGameServices::OnDestroy() {
    // Another component may have taken _Instance in its own OnCreate; only the current holder
    // clears it.
    if (_Instance.Get() == this) _Instance.Reset();
}

void GooglePlayGameServices::OnStart() {
    engine::GameService& service = engine::GameService::Get();
    service.Activate();
    const std::string stored = engine::StoredSettings::GetString(EasySaveManager::TOTAL_PLAYTIME, "");
    if (auto first = ParseTime(stored)) {
        totalPlayTime = *first;
    } else {
        // The start time falls back to now both for a first run and for unreadable text, but only
        // the first run stores it. Unreadable text stays in the settings, so each later start
        // falls back again.
        totalPlayTime = std::chrono::system_clock::now();
        if (stored.empty())
            engine::StoredSettings::SetString(EasySaveManager::TOTAL_PLAYTIME, TimeText(totalPlayTime));
        else
            engine::Log::Warning("\"", EasySaveManager::TOTAL_PLAYTIME,
                                 "\" does not read as a time; kept as it is");
    }
    authenticated = service.IsAuthenticated();
    // Only the presence of NOGPGS counts, not its value. ProcessAuthentication deletes the key on
    // success, which lets later starts sign in quietly again.
    if (authenticated || engine::StoredSettings::HasKey(EasySaveManager::NOGPGS)) return;
    SignIn(false);
}

void GooglePlayGameServices::Authenticate() {
    SignIn(true);
}

void GooglePlayGameServices::SignIn(bool interactive) {
    // The answer may come after this component is gone, so the callback holds a Ref and does
    // nothing once it no longer resolves.
    engine::Ref<GooglePlayGameServices> self(this);
    engine::GameService::Get().Authenticate(interactive, [self](engine::eSignInStatus status) {
        if (GooglePlayGameServices* gpgs = self.Get()) gpgs->ProcessAuthentication(status);
    });
}

void GooglePlayGameServices::ProcessAuthentication(engine::eSignInStatus status) {
    ShowDebug("sign in");
    if (status != engine::eSignInStatus::Success) {
        // A failure after any earlier success leaves NOGPGS unset, so one bad connection does not
        // stop the quiet sign-in at the next start.
        if (!engine::StoredSettings::HasKey(EasySaveManager::YESGPGS))
            engine::StoredSettings::SetInt(EasySaveManager::NOGPGS, 1);
        engine::Log::Info("Failed to login.");
        authenticated = false;
        ShowDebug("Failed to login");
        return;
    }
    engine::StoredSettings::SetInt(EasySaveManager::YESGPGS, 1);
    if (engine::StoredSettings::HasKey(EasySaveManager::NOGPGS))
        engine::StoredSettings::DeleteKey(EasySaveManager::NOGPGS);
    ReportScore(GPGSIds::leaderboard_distance_leader, static_cast<int>(EasySaveManager::Distance()));
    ReportScore(GPGSIds::leaderboard_income_leader, EasySaveManager::Income());
    ReportScore(GPGSIds::leaderboard_passengers_leader, EasySaveManager::Passenger());
    // This must be set before onLoggedIn is raised: ShowAchievements and ShowLeaderboard run again
    // as its listeners, and finding it false they would start another sign-in instead of opening
    // their view.
    authenticated = true;
    onLoggedIn.Raise();
    engine::Log::Info("Successfully login.");
    ShowDebug("Successfully login");
}

void GooglePlayGameServices::ShowDebug(const std::string& line) {
    if (engine::TextLabel* label = debugLabel.Get()) label->text = line;
}

bool GooglePlayGameServices::LoggedIn() {
    const GooglePlayGameServices* gpgs = _Instance.Get();
    return gpgs && gpgs->authenticated;
}

std::string GooglePlayGameServices::PlayerEmail() {
    if (!LoggedIn()) return {};
    const auto player = engine::GameService::Get().Player();
    return player ? player->email : std::string();
}

void GooglePlayGameServices::ShowAchievements() {
    if (authenticated) {
        engine::GameService::Get().ShowAchievementsUI();
        return;
    }
    // Subscribed before the sign-in starts, so that an answer arriving at once still finds the
    // listener. On success this method runs again and takes the branch above.
    onLoggedIn.Subscribe(this, &GooglePlayGameServices::ShowAchievements);
    Authenticate();
}

void GooglePlayGameServices::ShowLeaderboard() {
    if (authenticated) {
        engine::GameService::Get().ShowLeaderboardUI();
        return;
    }
    onLoggedIn.Subscribe(this, &GooglePlayGameServices::ShowLeaderboard);
    Authenticate();
}

void GooglePlayGameServices::UnlockAchievement(const std::string& id) {
    if (reportUnlock) {
        const bool accepted = reportUnlock(id);
        engine::Log::Info(accepted ? "Achievement Unlocked." : "Failed to unlock achievement.");
        return;
    }
    engine::GameService::Get().ReportProgress(id, 100.0, [](bool success) {
        engine::Log::Info(success ? "Achievement Unlocked." : "Failed to unlock achievement.");
    });
}

void GooglePlayGameServices::IncrementAchievement(const std::string& id, int steps) {
    engine::Log::Info("achievement ", id, " +", steps);
    engine::GameService::Get().IncrementAchievement(id, steps, nullptr);
}

void GooglePlayGameServices::ReportScore(const std::string& id, int score) {
    engine::GameService::Get().ReportScore(id, score, [](bool success) {
        engine::Log::Info(success ? "Successfully report score." : "Failed to report score.");
    });
}

// Ids outside the service's catalogue read what the desktop service keeps for them.
int GooglePlayGameServices::AchievementSteps(const std::string& id) {
    for (const engine::AchievementState& a : engine::GameService::Get().Achievements())
        if (a.id == id) return a.steps;
    // A negative stored count reads as 0.
    return std::max(engine::SaveStore::LoadInt(STEPS_PREFIX + id, 0), 0);
}

bool GooglePlayGameServices::AchievementUnlocked(const std::string& id) {
    for (const engine::AchievementState& a : engine::GameService::Get().Achievements())
        if (a.id == id) return a.unlocked;
    return engine::SaveStore::LoadBool(UNLOCKED_PREFIX + id, false);
}
