/*
 * Plays the part of a platform game service with a local profile and progress kept in SaveStore.
 * Authenticate decides between a forced result, a known address and the sign-in view, and each
 * path ends in one shared `finish` step that stores the address and marks the player signed in.
 * Reports write to the store at once and only their answers wait for the configured delay. The
 * lists are built on demand by laying stored values over the catalogue, so SetCatalogue has to
 * come before the lists or step-based unlocking can work.
 */
#include "engine/services/DesktopGameService.h"

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopAdvertClock.h"
#include "engine/storage/SaveStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace engine {

// Held by a shared_ptr so that a sign-in still waiting can tell, through a weak reference, whether
// the service is alive.
struct DesktopGameService::State {
    Options options;
    std::vector<AchievementState> achievements; // the catalogue
    std::vector<LeaderboardState> leaderboards;
    DesktopGameViews views;
    // Lives in memory only: a new service starts signed out even when an address is stored, until
    // Authenticate succeeds. A later failed attempt does not clear it.
    bool authenticated = false;
    bool signingIn = false;
    int attempts = 0;
};

namespace {

// Arguments are copied into the queued call, so callers may pass locals. The emptiness test is
// compiled only for callables that convert to bool, such as std::function; the capturing lambda
// `finish` does not convert and skips it.
template <class F, class... Args> void Later(float delay, F callback, Args... args) {
    if constexpr (std::is_constructible_v<bool, F>)
        if (!callback) return;
    DesktopAdvertClock::After(delay, [callback = std::move(callback), args...] { callback(args...); });
}

// Works on its own copy, leaving the catalogue entry untouched. A negative stored count, say -3,
// is read as 0.
AchievementState Stored(AchievementState a) {
    a.steps = std::max(SaveStore::LoadInt(DesktopGameService::STEPS_PREFIX + a.id, 0), 0);
    a.unlocked = SaveStore::LoadBool(DesktopGameService::UNLOCKED_PREFIX + a.id, false);
    return a;
}

} // namespace

DesktopGameService::Options DesktopGameService::Options::FromConfig() {
    Options options;
    // An unknown word is logged and leaves the default, Ask, in force.
    const std::string mode = Config::GetString("games.desktop.sign_in", "ask");
    if (mode == "succeed")
        options.signIn = eSignIn::Succeed;
    else if (mode == "fail")
        options.signIn = eSignIn::Fail;
    else if (mode == "cancel")
        options.signIn = eSignIn::Cancel;
    else if (mode != "ask")
        Log::Warning("config: games.desktop.sign_in \"", mode, "\" is none of ask, succeed, fail, cancel");
    options.playerEmail = Config::GetString("games.desktop.player_email", "");
    options.delay = static_cast<float>(Config::GetInt("games.desktop.delay_ms", 300, 0, 60000)) / 1000.f;
    return options;
}

DesktopGameService::DesktopGameService() : DesktopGameService(Options()) {}

DesktopGameService::DesktopGameService(Options options) : state_(std::make_shared<State>()) {
    state_->options = std::move(options);
}

void DesktopGameService::SetCatalogue(std::vector<AchievementState> achievements,
                                      std::vector<LeaderboardState> leaderboards) {
    // Replaces the whole catalogue but touches no stored progress. Progress is keyed by id, so
    // entries may be reordered or renamed freely, while a changed id starts from nothing.
    state_->achievements = std::move(achievements);
    state_->leaderboards = std::move(leaderboards);
}

void DesktopGameService::SetViews(DesktopGameViews views) {
    state_->views = std::move(views);
}

bool DesktopGameService::ValidEmail(std::string_view email) {
    if (email.empty() || email.size() > 254) return false;
    const std::size_t at = email.find('@');
    // Demands text on both sides: "a@b" has `at` 1 and size 3 and passes, "a@" has at + 1 equal to
    // its size 2 and fails. No dot is required after the '@'.
    if (at == 0 || at == std::string_view::npos || at + 1 >= email.size()) return false;
    if (email.find('@', at + 1) != std::string_view::npos) return false;
    // The cast matters where char is signed: bytes of 0x80 and above would be negative there and
    // be refused as control characters.
    return std::none_of(email.begin(), email.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

int DesktopGameService::SignInAttempts() const {
    return state_->attempts;
}

void DesktopGameService::Activate() {
    Log::Info("game service: desktop profile ", SaveStore::Exists(EMAIL_KEY) ? "known" : "not set up yet");
}

bool DesktopGameService::IsAuthenticated() const {
    return state_->authenticated;
}

void DesktopGameService::Authenticate(bool interactive, std::function<void(eSignInStatus)> done) {
    ++state_->attempts;
    std::weak_ptr<State> weak = state_;
    // Common end of every path that answers. If the service has gone meanwhile, nothing is stored
    // and `done` is not called.
    auto finish = [weak, done = std::move(done)](eSignInStatus status, const std::string& email) {
        auto state = weak.lock();
        if (!state) return;
        // Cleared before `done` runs, so a handler that tries again at once can open the view.
        state->signingIn = false;
        if (status == eSignInStatus::Success) {
            // A forced success may come with no address; it signs the player in without
            // overwriting the store with an empty one.
            if (!email.empty()) SaveStore::SaveString(EMAIL_KEY, email);
            state->authenticated = true;
        }
        if (done) done(status);
    };
    const float delay = state_->options.delay;
    std::string known = SaveStore::LoadString(EMAIL_KEY, "");
    // A stored address beats the configured one, which is used only if it is valid; otherwise the
    // profile counts as unknown.
    if (known.empty() && ValidEmail(state_->options.playerEmail)) known = state_->options.playerEmail;
    // The forced results come first and never open the view, whatever address is known.
    switch (state_->options.signIn) {
    case eSignIn::Fail:
        Later(delay, finish, eSignInStatus::InternalError, std::string());
        return;
    case eSignIn::Cancel:
        Later(delay, finish, eSignInStatus::Canceled, std::string());
        return;
    case eSignIn::Succeed:
        Later(delay, finish, eSignInStatus::Success, known);
        return;
    case eSignIn::Ask:
        break;
    }
    if (!known.empty()) {
        Later(delay, finish, eSignInStatus::Success, known);
        return;
    }
    // A quiet attempt without a profile ends as cancelled before the view is considered.
    if (!interactive) {
        Later(delay, finish, eSignInStatus::Canceled, std::string());
        return;
    }
    if (!state_->views.signIn) {
        Log::Warning("game service: no profile yet and no sign-in view to ask for one");
        Later(delay, finish, eSignInStatus::InternalError, std::string());
        return;
    }
    if (state_->signingIn) return; // the view is up already; its answer ends this one too
    // Set before the view is called: a view that answers straight away clears the flag inside the
    // call, and setting it afterwards would leave it stuck and block later requests.
    state_->signingIn = true;
    // The answer goes to `finish` directly, with no added delay. An address that ValidEmail
    // refuses is treated like a cancel.
    state_->views.signIn([finish](std::optional<std::string> email) {
        if (email && ValidEmail(*email))
            finish(eSignInStatus::Success, *email);
        else
            finish(eSignInStatus::Canceled, std::string());
    });
}

void DesktopGameService::IncrementAchievement(const std::string& id, int steps, Done done) {
    // Steps only ever add up; a negative report is the caller's fault.
    const std::int64_t sum =
        std::int64_t{std::max(SaveStore::LoadInt(STEPS_PREFIX + id, 0), 0)} + std::max(steps, 0);
    // Adding in 64 bits and then capping avoids overflow: 2147483640 held plus 10 gives
    // 2147483650, stored as 2147483647.
    const auto held =
        static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    // Steps are stored even for an id the catalogue lacks; only the unlock below needs the entry.
    bool ok = SaveStore::SaveInt(STEPS_PREFIX + id, held);
    const auto known = std::find_if(state_->achievements.begin(), state_->achievements.end(),
                                    [&](const AchievementState& a) { return a.id == id; });
    // An entry with totalSteps 0 never unlocks by steps. With a total of 10, 8 held and 3
    // reported, 11 is stored and the achievement unlocks. The save stands left of `&& ok`, so the
    // unlock is attempted even when saving the steps failed.
    if (known != state_->achievements.end() && known->totalSteps > 0 && held >= known->totalSteps)
        ok = SaveStore::SaveBool(UNLOCKED_PREFIX + id, true) && ok;
    Later(state_->options.delay, std::move(done), ok);
}

void DesktopGameService::ReportProgress(const std::string& id, double percent, Done done) {
    bool ok = std::isfinite(percent);
    // Only full progress is stored. 99.9 answers true but leaves no trace, while NaN or infinity
    // answers false and unlocks nothing.
    if (ok && percent >= 100.0) ok = SaveStore::SaveBool(UNLOCKED_PREFIX + id, true);
    Later(state_->options.delay, std::move(done), ok);
}

void DesktopGameService::ReportScore(const std::string& id, std::int64_t score, Done done) {
    // The store keeps 32-bit values; a leaderboard keeps the best.
    const auto held = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        score, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    bool ok = true;
    // The Exists test lets a first score below zero count: -5 would otherwise lose to the default
    // 0. A score that does not beat the best writes nothing and still answers true. Scores beyond
    // 32 bits are capped, 3000000000 becoming 2147483647.
    if (!SaveStore::Exists(BEST_PREFIX + id) || SaveStore::LoadInt(BEST_PREFIX + id, 0) < held)
        ok = SaveStore::SaveInt(BEST_PREFIX + id, held);
    Later(state_->options.delay, std::move(done), ok);
}

void DesktopGameService::ShowAchievementsUI() {
    if (state_->views.achievements)
        state_->views.achievements(Achievements());
    else
        Log::Info("game service: no achievements view in this run");
}

void DesktopGameService::ShowLeaderboardUI() {
    if (state_->views.leaderboards)
        state_->views.leaderboards(Leaderboards());
    else
        Log::Info("game service: no leaderboards view in this run");
}

std::optional<GamePlayer> DesktopGameService::Player() const {
    if (!state_->authenticated) return std::nullopt;
    GamePlayer player;
    player.email = SaveStore::LoadString(EMAIL_KEY, "");
    player.id = "desktop";
    // "ann@home" gives "ann". With no '@' find returns npos and substr keeps the whole text, so an
    // empty address gives an empty name.
    player.displayName = player.email.substr(0, player.email.find('@'));
    return player;
}

std::vector<AchievementState> DesktopGameService::Achievements() const {
    std::vector<AchievementState> list;
    for (const AchievementState& a : state_->achievements)
        list.push_back(Stored(a));
    return list;
}

std::vector<LeaderboardState> DesktopGameService::Leaderboards() const {
    std::vector<LeaderboardState> list = state_->leaderboards;
    // A board with no stored score keeps the `best` its catalogue entry came with.
    for (LeaderboardState& board : list)
        if (SaveStore::Exists(BEST_PREFIX + board.id))
            board.best = SaveStore::LoadInt(BEST_PREFIX + board.id, 0);
    return list;
}

DesktopGameService::Options& DesktopGameService::options() {
    return state_->options;
}

} // namespace engine
