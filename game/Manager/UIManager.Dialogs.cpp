// The four dialogs that interrupt a drive: the police ticket, the toll, the
// empty tank and the traffic-removal offer. Each offers coins through the
// wallet or, where an advert is ready when it opens, a rewarded advert;
// the advert's close runs the dialog's own close, which does all that
// paying does but take the coins.

#include "game/Manager/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextLabel.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/AdMobController.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Manager/SPBUManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

bool AdvertReady() {
    const AdMobController* ads = AdMobController::Instance.Get();
    return ads && ads->CanShowRewardedAd();
}

void ShowIf(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->Owner().SetActive(shown);
}

void Show(const engine::Ref<engine::SceneObject>& panel, bool shown) {
    if (panel) panel->SetActive(shown);
}

void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (label) label->text = text;
}

// Holds the bus where it stands, or hands it back to the player.
void HoldBus(bool hold) {
    engine::VehicleController* v = BusElementAssistant::Vehicle();
    if (!v) return;
    if (hold) v->brakeInput = 1.f;
    v->throttleCut = hold;
    v->canControl = !hold;
}

} // namespace

void UIManager::ShowRewardedAd() {
    if (AdMobController* ads = AdMobController::Instance.Get()) ads->ShowRewardedAd();
}

// ---- police ticket ----

void UIManager::ShowTilang() {
    // Opened twice (two tickets during one wait), it must still close once.
    AdMobController::rewardAdFinish.SubscribeSingle(this, &UIManager::HideTilang);
    engine::Log::Info("Assign Hide Tilang");
    ShowIf(tilangAds, AdvertReady());
    Write(tilangLabel, engine::NumberFormat::Format(EasySaveManager::DendaTilang(), "N0"));
    Show(tilangGO, true);
}

void UIManager::BayarTilang() {
    if (MoneyManager::UseMoney(EasySaveManager::DendaTilang())) HideTilang();
}

void UIManager::HideTilang() {
    Show(tilangGO, false);
    HoldBus(false);
    StartRoutine(EndTilangAtEndOfFrame());
    AdMobController::rewardAdFinish.Unsubscribe(this, &UIManager::HideTilang);
    engine::Log::Info("Remove Hide Tilang");
}

engine::Routine UIManager::EndTilangAtEndOfFrame() {
    co_await engine::EndOfFrame();
    GameManager::EndTilang();
}

// ---- toll ----

void UIManager::ShowTollPayment() {
    AdMobController::rewardAdFinish.SubscribeSingle(this, &UIManager::HideTollPayment);
    ShowIf(tollAds, AdvertReady());
    Write(tollLabel, engine::NumberFormat::Format(EasySaveManager::BiayaToll(), "N0"));
    Show(tollPaymentGo, true);
}

void UIManager::BayarToll() {
    if (MoneyManager::UseMoney(EasySaveManager::BiayaToll())) HideTollPayment();
}

void UIManager::HideTollPayment() {
    GameManager::PaidTollPayment();
    Show(tollPaymentGo, false);
    AdMobController::rewardAdFinish.Unsubscribe(this, &UIManager::HideTollPayment);
}

// ---- empty tank ----

void UIManager::ShowEmptyFuel() {
    AdMobController::rewardAdFinish.SubscribeSingle(this, &UIManager::HideEmptyFuel);
    ShowIf(emptyFuelAdBtn, AdvertReady());
    HoldBus(true);
    const float litres = BusElementAssistant::GetCapacityByPercentage(EMPTY_FUEL_SHARE);
    const auto stationPrice = static_cast<std::int64_t>(SPBUManager::GetPrice(litres));
    // Formed wide: a huge tank must not wrap into a negative price.
    const double withSurcharge = static_cast<double>(stationPrice) * (1.0 + EMPTY_FUEL_SURCHARGE);
    emptyFuelPrice = static_cast<int>(
        std::clamp(std::trunc(withSurcharge), 0.0, static_cast<double>(MoneyManager::MAX_MONEY)));
    Write(emptyFuelPriceLabel, engine::NumberFormat::Format(emptyFuelPrice, "N0"));
    Show(emptyFuelGo, true);
}

void UIManager::BuyEmptyFuel() {
    // The fuel comes whatever the wallet says: a short wallet shows its
    // popup and keeps its coins, and the bus is not left stranded.
    MoneyManager::UseMoney(emptyFuelPrice);
    HideEmptyFuel();
}

void UIManager::HideEmptyFuel() {
    BusElementAssistant::SetFuel(BusElementAssistant::Fuel() +
                                 BusElementAssistant::GetCapacityByPercentage(EMPTY_FUEL_SHARE));
    GameManager::EndEmptyFuel();
    HoldBus(false);
    Show(emptyFuelGo, false);
    AdMobController::rewardAdFinish.Unsubscribe(this, &UIManager::HideEmptyFuel);
}

// ---- traffic removal ----

void UIManager::ShowAIRemoval(const std::string& text) {
    if (!AdMobController::IsRewardAvailable()) return;
    // Offered again at every speed check while the bus waits; the registry
    // keeps its handler on once.
    AIManager::AssignAIRemoval();
    ShowIf(aiRemovalAd, true);
    Write(aiRemovalText, text);
}

void UIManager::HideAIRemoval(const std::string& /*text*/) {
    AIManager::ResignAIRemoval();
    ShowIf(aiRemovalAd, false);
}
