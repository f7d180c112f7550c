#pragma once
// The lobby's screen around the garage: the player's name and coins, the
// free gift, the menu buttons and their pages (settings, statistics, the
// store, the city), the way out to a drive and the offer to continue an
// unfinished one. The services add their buttons to two named rows: the
// settings page's SERVICE_ROW (the cloud copy) and the store's PACK_ROW
// (the coin packs, which say "not available" until a store is there).

class LobbyManager;

namespace engine {
class SceneObject;
}

namespace content {

class LobbyPagesBuilder {
public:
    static constexpr const char* SERVICE_ROW = "Service buttons";
    static constexpr const char* PACK_ROW = "Coin packs";

    static void Build(engine::SceneObject& root, LobbyManager& lobby);
};

} // namespace content
