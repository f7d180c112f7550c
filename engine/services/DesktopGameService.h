#pragma once
// The game service on the desktop, where no platform service runs. The
// player signs in once with an e-mail address (the sign-in view asks for
// it when the player asks for something of the service; the configuration
// may give it instead), which is then the profile every later start signs
// in with quietly, as a phone's account is. A start's quiet sign-in with no
// profile yet is cancelled, and shows nothing over the game. Achievements and
// the best leaderboard scores are kept in the save store, so nothing earned
// is lost, and the views show them in the game's window.
//
// What the service holds (names, which achievements count steps and how
// many) is the game's catalogue, handed over by SetCatalogue as a
// platform's console would hold it. The views are the game's own panels,
// handed over by SetViews; without them (headless) the sign-in cannot ask
// and fails unless the profile is known.
//
// Options ("games.desktop.*", docs/services.md; options() for tests):
//   signIn       ask (the profile, else the view), succeed, fail or cancel
//   playerEmail  the profile's address when none is stored yet
//   delay        seconds of real time each answer takes

#include "engine/services/GameService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct DesktopGameViews {
    // Asks for the address; answers it, or nothing when the player cancels.
    std::function<void(std::function<void(std::optional<std::string> email)> answer)> signIn;
    std::function<void(const std::vector<AchievementState>&)> achievements;
    std::function<void(const std::vector<LeaderboardState>&)> leaderboards;
};

class DesktopGameService : public GameService {
public:
    enum class eSignIn { Ask, Succeed, Fail, Cancel };

    struct Options {
        eSignIn signIn = eSignIn::Ask;
        std::string playerEmail;
        float delay = 0.3f;

        static Options FromConfig();
    };

    static constexpr const char* STEPS_PREFIX = "gpgs-steps-";
    static constexpr const char* UNLOCKED_PREFIX = "gpgs-unlocked-";
    static constexpr const char* BEST_PREFIX = "gpgs-best-";
    static constexpr const char* EMAIL_KEY = "gpgs-player-email";

    DesktopGameService();
    explicit DesktopGameService(Options options);

    Options& options();
    void SetCatalogue(std::vector<AchievementState> achievements, std::vector<LeaderboardState> leaderboards);
    void SetViews(DesktopGameViews views);
    // An address the profile can hold: one '@' with text either side, no
    // spaces or control characters, at most 254 bytes.
    static bool ValidEmail(std::string_view email);
    int SignInAttempts() const;

    void Activate() override;
    bool IsAuthenticated() const override;
    void Authenticate(bool interactive, std::function<void(eSignInStatus status)> done) override;
    void IncrementAchievement(const std::string& id, int steps, Done done) override;
    void ReportProgress(const std::string& id, double percent, Done done) override;
    void ReportScore(const std::string& id, std::int64_t score, Done done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;
    std::optional<GamePlayer> Player() const override;
    std::vector<AchievementState> Achievements() const override;
    std::vector<LeaderboardState> Leaderboards() const override;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace engine
