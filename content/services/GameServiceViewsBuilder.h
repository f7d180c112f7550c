#pragma once
// The game service's own screens on the desktop, in the game's look: the
// sign-in that asks once for the player's e-mail address, and the lists of
// achievements and leaderboards. Each comes over everything on a canvas of
// its own that outlives scene changes (as a platform's overlay does) and is
// gone again when closed.

#include "engine/services/GameService.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace content {

class GameServiceViewsBuilder {
public:
    // "Sign in" answers with what was typed, once it is an address;
    // "Cancel" answers nothing.
    static engine::SceneObject* SignIn(std::function<void(std::optional<std::string> email)> answer);
    static engine::SceneObject* Achievements(const std::vector<engine::AchievementState>& achievements);
    static engine::SceneObject* Leaderboards(const std::vector<engine::LeaderboardState>& leaderboards);
};

} // namespace content
