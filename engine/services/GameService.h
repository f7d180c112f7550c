#pragma once
// The platform's game service: signing the player in, achievements,
// leaderboards and the service's own views of them. One backend is
// installed for the run: on the desktop DesktopGameService (the player's
// achievements and scores kept in the save store, views drawn in the
// game's window); a phone build installs the platform's games client
// behind the same calls (docs/services.md names them).
//
// Every callback runs later on the main thread, never inside the call that
// asked for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The values are the platform's status codes.
enum class eSignInStatus { Success = 0, InternalError = 1, Canceled = 2 };

// The signed-in player as the service knows them.
struct GamePlayer {
    std::string id;
    std::string displayName;
    std::string email;
};

struct AchievementState {
    std::string id;
    std::string name;
    bool incremental = false;
    int steps = 0;
    int totalSteps = 0; // incremental ones; 0 when the service does not know it
    bool unlocked = false;
};

struct LeaderboardState {
    std::string id;
    std::string name;
    std::optional<std::int64_t> best; // the player's best score, if any
};

class GameService {
public:
    using Done = std::function<void(bool success)>;

    virtual ~GameService() = default;

    virtual void Activate() = 0;
    virtual bool IsAuthenticated() const = 0;
    // `interactive` false is the quiet sign-in of a start: it succeeds only
    // for a player the service already knows and shows nothing; true may
    // show the service's sign-in (the player asked for something).
    virtual void Authenticate(bool interactive, std::function<void(eSignInStatus status)> done) = 0;
    virtual void IncrementAchievement(const std::string& id, int steps, Done done) = 0;
    // 100 % unlocks.
    virtual void ReportProgress(const std::string& id, double percent, Done done) = 0;
    virtual void ReportScore(const std::string& id, std::int64_t score, Done done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    // While signed in.
    virtual std::optional<GamePlayer> Player() const = 0;
    virtual std::vector<AchievementState> Achievements() const = 0;
    virtual std::vector<LeaderboardState> Leaderboards() const = 0;

    static GameService& Get();
    // Null puts back the default on the next Get().
    static void Install(std::shared_ptr<GameService> service);
};

} // namespace engine
