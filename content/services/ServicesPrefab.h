#pragma once
// The phone's services in a scene: the purchase manager and the reminders
// (both outlive the scene; a later copy gives way to the first) and the
// game service, with the product ids and the service's ids from the
// configuration ("iap.product_ids", "games.id.<name>", docs/services.md).
// On the desktop the game service is also handed what a platform's
// console holds (names, step totals) and the game's own views.

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

class GooglePlayGameServices;

namespace content {

class ServicesPrefab {
public:
    static constexpr const char* DEFAULT_PRODUCTS = "coins_500k,coins_1m,coins_2500k,coins_5m";

    static GooglePlayGameServices* Build(engine::SceneObject* parent = nullptr);
    // The coin packs' product ids, in the order of the wallet's packs.
    static std::vector<std::string> ProductIds();
};

} // namespace content
