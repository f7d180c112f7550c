/*
 * Extends the gear check so that it books itself again after a stop, and passes the offer's text
 * to GameManager to raise or withdraw it. The banner advert follows entry and exit alone, whatever
 * the bus's gear.
 */
#include "game/EnvironmentElement/AdOffer.h"

#include "engine/storage/StoredSettings.h"
#include "game/Essentials/AdMobController.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"

AdOffer::AdOffer() {
    RegisterOperation("OfferVideoAd", &AdOffer::OfferVideoAd);
    RegisterOperation("HideVideoAd", &AdOffer::HideVideoAd);
}

const std::string& AdOffer::CurrentText() const {
    // The stored language picks the text; anything but Indonesian reads English.
    const int language = engine::StoredSettings::GetInt(EasySaveManager::LOCALIZATION, 0);
    // An unset language reads as 0, and a value such as 2 also lands on index 0, so the index
    // stays inside the two-entry array.
    return text[language == 1 ? 1 : 0];
}

void AdOffer::OnTriggerEnter(engine::Collider& other) {
    // The base call runs the first check at once, before canOffer is set below.
    TriggerCheckSpeed::OnTriggerEnter(other);
    canOffer = true;
    if (showBanner)
        if (AdMobController* ads = AdMobController::Instance.Get()) ads->LoadBannerAd();
}

void AdOffer::OnTriggerExit(engine::Collider& other) {
    TriggerCheckSpeed::OnTriggerExit(other);
    canOffer = false;
    HideVideoAd();
    if (showBanner)
        if (AdMobController* ads = AdMobController::Instance.Get()) ads->DestroyBannerAd();
}

void AdOffer::SpeedBelowThreshold() {
    OnBusStop.Invoke();
    // Unlike a stop, the offer keeps coming while the bus stands in the jam.
    Invoke(&TriggerCheckSpeed::CheckBusSpeed, checkIteration);
}

void AdOffer::OfferVideoAd() {
    if (canOffer) GameManager::StartTrafficStuck(CurrentText());
}

void AdOffer::HideVideoAd() {
    GameManager::EndTrafficStuck(CurrentText());
}
