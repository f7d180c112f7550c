#pragma once
// The platform's game service as the game uses it: signing in quietly at
// start (unless a first sign-in failed before any ever succeeded; then only
// when the player opens a view or signs in on the cloud page), the three lifetime totals reported to their
// leaderboards on each successful sign-in, the achievements the wallet, the
// garage and the trip result advance, and the service's views.
//
// The sign-in flags are stored settings: "YESGPGS" once a sign-in has
// succeeded, "NOGPGS" while a failed first sign-in keeps the game from
// signing in by itself. The signed-in player's profile gives the cloud
// save its address (PlayerEmail).
//
// The static operations go to the service whatever the sign-in state; the
// service keeps what it is told until it can deliver it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/services/DesktopGameService.h"

#include <chrono>
#include <functional>
#include <string>

namespace engine {
class TextLabel;
}

class GooglePlayGameServices : public engine::Component {
public:
    // Where the desktop service keeps what was earned.
    static constexpr const char* STEPS_PREFIX = engine::DesktopGameService::STEPS_PREFIX;
    static constexpr const char* UNLOCKED_PREFIX = engine::DesktopGameService::UNLOCKED_PREFIX;

    static inline engine::Ref<GooglePlayGameServices> _Instance;

    // Tests watch unlocks through this: when set, it answers in the
    // service's place whether an unlock was accepted.
    static inline std::function<bool(const std::string& id)> reportUnlock;

    engine::Ref<engine::TextLabel> debugLabel; // optional, test scenes only
    std::chrono::system_clock::time_point totalPlayTime;
    bool authenticated = false;
    // Raised after each successful sign-in.
    engine::Event<> onLoggedIn;

    static bool LoggedIn();
    // The signed-in player's address, or empty.
    static std::string PlayerEmail();

    // Unlocking twice is harmless.
    static void UnlockAchievement(const std::string& id);
    // 0 steps is a valid report.
    static void IncrementAchievement(const std::string& id, int steps);
    static void ReportScore(const std::string& id, int score);
    // What the service holds.
    static int AchievementSteps(const std::string& id);
    static bool AchievementUnlocked(const std::string& id);

    // A sign-in the player asked for: it may show the service's sign-in.
    void Authenticate();
    // Open the service's views; signed out, they sign in first and open
    // once that succeeds.
    void ShowAchievements();
    void ShowLeaderboard();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void SignIn(bool interactive);
    void ProcessAuthentication(engine::eSignInStatus status);
    void ShowDebug(const std::string& line);
};
