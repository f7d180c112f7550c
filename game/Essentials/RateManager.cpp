/*
 * Shows the rating popup and stores the player's answer. Check is the static way in: it stops at a
 * stored "Already" and otherwise hands over to the live Instance, whose Ask opens the popup.
 * Agree, Never and Later each store their answer and then hide it.
 */
#include "game/Essentials/RateManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/PlatformLinks.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "game/Essentials/AndroidBackButtonHandler.h"
#include "game/Manager/EasySaveManager.h"

void RateManager::OnCreate() {
    Instance = this;
}

void RateManager::OnDestroy() {
    // A newer manager may have registered already; its entry must survive this one's end.
    if (Instance.Get() == this) Instance.Reset();
}

void RateManager::Check() {
    if (engine::StoredSettings::GetString(EasySaveManager::RATE, "") == ALREADY) return;
    if (RateManager* rate = Instance.Get())
        rate->Ask();
    else
        engine::Log::Info("rating prompt: due, but this scene has none");
}

void RateManager::Ask() {
    if (engine::SceneObject* popup = ratePopup.Get()) popup->SetActive(true);
    AndroidBackButtonHandler::RegisterActionButton(noButton.Get());
}

void RateManager::Agree() {
    engine::PlatformLinks::Get().OpenUrl(androidLink);
    engine::StoredSettings::SetString(EasySaveManager::RATE, ALREADY);
    Hide();
}

void RateManager::Never() {
    engine::StoredSettings::SetString(EasySaveManager::RATE, NEVER);
    Hide();
}

void RateManager::Later() {
    engine::StoredSettings::SetString(EasySaveManager::RATE, LATER);
    // From 5, CountingDown passes 4, 3, 2 and 1, and asks again at 0 on the fifth call.
    rateCounter = rateLimit;
    Hide();
}

void RateManager::CountingDown(int /*i*/) {
    --rateCounter;
    engine::Log::Info("counting ", rateCounter);
    if (rateCounter <= 0) Ask();
}

void RateManager::Hide() {
    if (engine::SceneObject* popup = ratePopup.Get()) popup->SetActive(false);
}
