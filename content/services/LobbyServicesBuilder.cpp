/*
 * Connects the lobby's pages to the purchase, game service and cloud code. BuildManagers creates
 * the managers and sets LobbyManager's static hooks; Build then adds price labels, the cloud
 * button with its page, and the cross promotion to a canvas whose rows already exist. The hooks
 * look their manager up at each call, so they hold no pointer that could go stale.
 */
#include "content/services/LobbyServicesBuilder.h"

#include "content/lobby/LobbyPagesBuilder.h"
#include "content/services/CloudPageBuilder.h"
#include "content/services/CrossPromotionBuilder.h"
#include "content/services/ServicesPrefab.h"
#include "content/ui/HudKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/Essentials/CloudDataManager.h"
#include "game/Essentials/GooglePlayGameServices.h"
#include "game/Essentials/IAPManager.h"
#include "game/Manager/LobbyBusManager.h"
#include "game/Manager/LobbyManager.h"
#include "game/Manager/MoneyManager.h"

#include <string>
#include <vector>

namespace content {

using engine::SceneObject;

namespace {

// The price of each pack under its button on the store page.
void PackPrices(SceneObject& canvas) {
    // Found by name, so the store page must be built before this runs; without the row no labels
    // are handed over.
    SceneObject* row = canvas.FindChild(LobbyPagesBuilder::PACK_ROW);
    if (!row) return;
    std::vector<engine::Ref<engine::TextLabel>> prices;
    for (int i = 0; i < MoneyManager::PACK_COUNT; ++i)
        if (SceneObject* pack = row->FindChild("Pack " + std::to_string(i)))
            prices.emplace_back(HudKit::Label(pack, "Price", {0.5f, 0.f}, {0, -16}, {210, 26}, "",
                                              {.fontSize = 17.f, .color = HudKit::TEXT_DIM}));
    IAPManager::SetPriceLabels(std::move(prices));
}

void CloudButton(SceneObject& canvas, const LobbyBusManager& garage) {
    SceneObject* row = canvas.FindChild(LobbyPagesBuilder::SERVICE_ROW);
    if (!row) return;
    // Built only once the settings row is known to exist, so there is no cloud page without a
    // button to open it.
    CloudDataManager* cloud = CloudPageBuilder::Build(canvas, garage.Sizes());
    engine::Button* open = HudKit::TextButton(row, "Cloud save", {0.5f, 0.5f}, {0, 0}, {224, 64}, eIcon::Gift,
                                              "CLOUD", HudKit::GO);
    engine::Ref<CloudDataManager> page(cloud);
    open->onClick.AddSceneListener([page] {
        if (CloudDataManager* c = page.Get()) {
            // The page is switched on before it is asked for its details.
            c->Owner().SetActive(true);
            c->GetDetail();
        }
    });
}

} // namespace

void LobbyServicesBuilder::BuildManagers() {
    ServicesPrefab::Build();
    // True means only that the purchase was handed to the manager, not that it went through. False
    // covers a missing or uninitialised manager and a pack outside the list.
    LobbyManager::buyCoinPack = [](int pack) {
        IAPManager* iap = IAPManager::Instance.Get();
        const std::vector<std::string> ids = ServicesPrefab::ProductIds();
        // The negative check has to come before the cast to size_t, where -1 would turn into a
        // huge index. With the four default products, packs 0 to 3 pass.
        if (!iap || !IAPManager::IsInitialized() || pack < 0 || pack >= static_cast<int>(ids.size()))
            return false;
        iap->BuyProduct(ids[static_cast<std::size_t>(pack)]);
        return true;
    };
    LobbyManager::showAchievements = [] {
        if (GooglePlayGameServices* gpgs = GooglePlayGameServices::_Instance.Get()) gpgs->ShowAchievements();
    };
    LobbyManager::showLeaderboard = [] {
        if (GooglePlayGameServices* gpgs = GooglePlayGameServices::_Instance.Get()) gpgs->ShowLeaderboard();
    };
}

void LobbyServicesBuilder::Build(SceneObject& canvas, const LobbyBusManager& garage) {
    PackPrices(canvas);
    CloudButton(canvas, garage);
    CrossPromotionBuilder::Build(canvas);
}

} // namespace content
