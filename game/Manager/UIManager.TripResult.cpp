// The trip result: the lines of a trip ended at a terminal, the lifetime
// statistics and the game service's six incremental achievements, the
// total doubled once by a rewarded advert, and the coins paid on closing.

#include "game/Manager/UIManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextLabel.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/AdMobController.h"
#include "game/Essentials/GPGSIds.h"
#include "game/Essentials/GooglePlayGameServices.h"
#include "game/Essentials/RateManager.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MoneyManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

void Write(const engine::Ref<engine::TextLabel>& label, const std::string& text) {
    if (label) label->text = text;
}

// Sums of coins are formed wide and held to the int range, so that a long
// career or a doubled total cannot wrap into a debt.
int Held(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void UIManager::ShowResult() {
    RateManager::Check();
    AdMobController::rewardAdFinish.SubscribeSingle(this, &UIManager::DoubleResult);
    if (resultIklan) resultIklan->interactable = true;

    const float distance = BusElementAssistant::TotalDistance();
    const int distanceBonus = BusElementAssistant::DistanceBonus();
    Write(distanceResult, engine::NumberFormat::Format(static_cast<double>(distance), "N2"));
    Write(distanceBonusResult, engine::NumberFormat::Format(distanceBonus, "N0"));
    const int distanceSteps = static_cast<int>(distance);
    for (const std::string* id :
         {&GPGSIds::achievement_beginner_bus_driver, &GPGSIds::achievement_serious_bus_driver,
          &GPGSIds::achievement_experienced_bus_driver})
        GooglePlayGameServices::IncrementAchievement(*id, distanceSteps);
    EasySaveManager::SetDistance(EasySaveManager::Distance() + distance);

    const int passengers = BusElementAssistant::TotalPassenger();
    const int passengerBonus = BusElementAssistant::PassengerBonus();
    Write(passengerResult, std::to_string(passengers));
    Write(passengerBonusResult, engine::NumberFormat::Format(passengerBonus, "N0"));
    for (const std::string* id : {&GPGSIds::achievement_newbie_driver, &GPGSIds::achievement_senior_driver,
                                  &GPGSIds::achievement_elite_driver})
        GooglePlayGameServices::IncrementAchievement(*id, passengers);
    EasySaveManager::SetPassenger(Held(static_cast<std::int64_t>(EasySaveManager::Passenger()) + passengers));

    const int bimbaro = BusElementAssistant::BimbaroCount();
    const int bimbaroBonus = BusElementAssistant::BimbaroBonus();
    Write(bimbaroResult, std::to_string(bimbaro));
    Write(bimbaroBonusResult, std::to_string(bimbaroBonus));
    // The saved horn count of the drive in progress starts again.
    engine::SaveStore::SaveInt(EasySaveManager::LAST_BIMBARO, 0);

    const int subTotal = Held(static_cast<std::int64_t>(passengerBonus) + distanceBonus + bimbaroBonus);
    Write(subTotalLabel, std::to_string(subTotal));
    // Fines are settled in their own dialog and never reach the result.
    const int fine = 0;
    Write(dendaResult, engine::NumberFormat::Format(fine, "N0"));
    total = Held(static_cast<std::int64_t>(subTotal) - fine);
    Write(totalLabel, engine::NumberFormat::Format(total, "N0"));
    EasySaveManager::SetIncome(Held(static_cast<std::int64_t>(EasySaveManager::Income()) + total));

    Write(passengerLabel, "0");
    Write(passengerLabel2, "0");
    if (resultGO) resultGO->SetActive(true);
}

void UIManager::DoubleResult() {
    if (resultIklan) resultIklan->interactable = false;
    total = Held(static_cast<std::int64_t>(total) * 2);
    Write(totalLabel, engine::NumberFormat::Format(total, "N0"));
    AdMobController::rewardAdFinish.Unsubscribe(this, &UIManager::DoubleResult);
}

void UIManager::CloseResult() {
    AdMobController::rewardAdFinish.Unsubscribe(this, &UIManager::DoubleResult);
    MoneyManager::GetMoney(total);
    OnContinue.Raise();
    if (resultGO) resultGO->SetActive(false);
    GameManager::StartTrip();
}
