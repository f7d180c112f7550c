/*
 * Sets up the objects for purchases, reminders and the game service, and equips the desktop
 * services where those are in use. The ids come first: ReadIds replaces them in GPGSIds itself,
 * and the desktop catalogue is then filled from the replaced values. The desktop services are also
 * given callbacks that open the sign-in, list and purchase windows. Any other service
 * implementation is left as it is.
 */
#include "content/services/ServicesPrefab.h"

#include "content/services/GameServiceViewsBuilder.h"
#include "content/services/PurchaseSheetBuilder.h"
#include "engine/core/Config.h"
#include "engine/core/SceneObject.h"
#include "engine/services/ConfigList.h"
#include "engine/services/DesktopGameService.h"
#include "engine/services/DesktopStoreService.h"
#include "game/Essentials/GPGSIds.h"
#include "game/Essentials/GooglePlayGameServices.h"
#include "game/Essentials/IAPManager.h"
#include "game/Essentials/VorlaNotificationConsole.h"

#include <string>
#include <vector>

namespace content {

namespace {

// Points at the id in GPGSIds and does not copy it, so a replacement made by ReadIds is seen by
// whoever reads the table or the constant afterwards.
struct Entry {
    std::string* id;
    const char* name;
    int totalSteps; // 0: unlocked at once
};

// What the service's console holds for the game: the names players read,
// and how many steps each counting achievement takes.
const std::vector<Entry>& Achievements() {
    // The step totals have to agree with the numbers in the names, since the player sees both: "5
    // liveries" goes with 5 steps. The order here is the order handed to the desktop service.
    static const std::vector<Entry> entries = {
        {&GPGSIds::achievement_bus_enthusiast, "Bus enthusiast: 5 liveries", 5},
        {&GPGSIds::achievement_bus_mania, "Bus mania: 15 liveries", 15},
        {&GPGSIds::achievement_accessories_enthusiast, "Accessories enthusiast: 5 parts", 5},
        {&GPGSIds::achievement_accessories_mania, "Accessories mania: 20 parts", 20},
        {&GPGSIds::achievement_bimbaro_mania, "Bimbaro mania: 5 tunes", 5},
        {&GPGSIds::achievement_big_spender, "Big spender", 0},
        {&GPGSIds::achievement_beginner_bus_driver, "Beginner bus driver: 1,000 km", 1000},
        {&GPGSIds::achievement_serious_bus_driver, "Serious bus driver: 10,000 km", 10000},
        {&GPGSIds::achievement_experienced_bus_driver, "Experienced bus driver: 100,000 km", 100000},
        {&GPGSIds::achievement_newbie_driver, "Newbie driver: 100 passengers", 100},
        {&GPGSIds::achievement_senior_driver, "Senior driver: 1,000 passengers", 1000},
        {&GPGSIds::achievement_elite_driver, "Elite driver: 10,000 passengers", 10000},
    };
    return entries;
}

const std::vector<std::pair<std::string*, const char*>>& Leaderboards() {
    static const std::vector<std::pair<std::string*, const char*>> boards = {
        {&GPGSIds::leaderboard_distance_leader, "Distance leader"},
        {&GPGSIds::leaderboard_income_leader, "Income leader"},
        {&GPGSIds::leaderboard_passengers_leader, "Passengers leader"},
    };
    return boards;
}

// The service account's ids, where the configuration gives them. Each
// default is the constant's own name, which is also its key's last part;
// read once, before the first id is replaced.
void ReadIds() {
    // The initialiser of a function's static runs on the first call only, so later scenes that
    // build the services again leave the ids alone.
    static const bool read = [] {
        for (const Entry& e : Achievements())
            *e.id = engine::Config::GetString("games.id." + *e.id, *e.id);
        for (const auto& board : Leaderboards())
            *board.first = engine::Config::GetString("games.id." + *board.first, *board.first);
        return true;
    }();
    static_cast<void>(read);
}

// Needs ReadIds to have run, because the ids are copied into the catalogue here and a later
// replacement would not reach it.
void DescribeToDesktop(engine::DesktopGameService& desktop) {
    std::vector<engine::AchievementState> achievements;
    // Each entry starts locked with 0 steps done. A total above 0 is what makes it a counting one:
    // "Big spender" with 0 is not, "Bus mania" with 15 is.
    for (const Entry& e : Achievements())
        achievements.push_back({*e.id, e.name, e.totalSteps > 0, 0, e.totalSteps, false});
    std::vector<engine::LeaderboardState> leaderboards;
    for (const auto& [id, name] : Leaderboards())
        leaderboards.push_back({*id, name, std::nullopt});
    desktop.SetCatalogue(std::move(achievements), std::move(leaderboards));
    engine::DesktopGameViews views;
    // The views capture nothing, so they stay valid for as long as the service keeps them. The
    // canvas each builder returns is dropped, since the windows close themselves.
    views.signIn = [](std::function<void(std::optional<std::string>)> answer) {
        GameServiceViewsBuilder::SignIn(std::move(answer));
    };
    views.achievements = [](const std::vector<engine::AchievementState>& list) {
        GameServiceViewsBuilder::Achievements(list);
    };
    views.leaderboards = [](const std::vector<engine::LeaderboardState>& list) {
        GameServiceViewsBuilder::Leaderboards(list);
    };
    desktop.SetViews(std::move(views));
}

} // namespace

// Reads the configuration at each call. The position in the list is the pack's number, so the
// order of the configured ids decides which product a pack button buys.
std::vector<std::string> ServicesPrefab::ProductIds() {
    return engine::ConfigListItems(engine::Config::GetString("iap.product_ids", DEFAULT_PRODUCTS));
}

GooglePlayGameServices* ServicesPrefab::Build(engine::SceneObject* parent) {
    ReadIds();
    // The cast gives null for any service that is not the desktop one, and the step is then
    // skipped. The same goes for the store below.
    if (auto* desktop = dynamic_cast<engine::DesktopGameService*>(&engine::GameService::Get()))
        DescribeToDesktop(*desktop);
    if (auto* store = dynamic_cast<engine::DesktopStoreService*>(&engine::StoreService::Get()))
        store->SetSheet([](const engine::StoreProduct& product, std::function<void(bool)> answer) {
            PurchaseSheetBuilder::Build(product, std::move(answer));
        });

    engine::SceneObject* purchases = engine::SceneObject::Create("Purchases", parent);
    // Held inactive while the component is added, so that productIds is set before the manager
    // becomes active.
    purchases->SetActive(false);
    purchases->AddComponent<IAPManager>()->productIds = ProductIds();
    purchases->SetActive(true);

    engine::SceneObject* reminders = engine::SceneObject::Create("Notifications", parent);
    reminders->AddComponent<VorlaNotificationConsole>();

    engine::SceneObject* games = engine::SceneObject::Create("Game service", parent);
    return games->AddComponent<GooglePlayGameServices>();
}

} // namespace content
