#pragma once
// The lobby scene "Home": the bus in its garage under a camera that a
// finger or the mouse walks round it, and the lobby's screen: the player's
// name and coins, the garage's lists, the free gift, the city choice, the
// settings, the statistics, the store and the way out to a drive.

namespace engine {
class SceneBuild;
class SceneManager;
} // namespace engine

namespace content {

class LobbyScene {
public:
    static constexpr const char* NAME = "Home";
    // The cities the lobby offers, where the game has them.
    static constexpr const char* CITIES[] = {"Jakarta", "Bandung"};
    // Coins a free gift gives.
    static constexpr int GIFT_AMOUNT = 2000;

    static void Register(engine::SceneManager& scenes);
    static void AddSteps(engine::SceneBuild& build);
};

} // namespace content
