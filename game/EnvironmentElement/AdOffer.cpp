#include "game/EnvironmentElement/AdOffer.h"

#include "engine/storage/StoredSettings.h"
#include "game/Essentials/AdMobController.h"
#include "game/Manager/GameManager.h"

AdOffer::AdOffer() {
    RegisterOperation("OfferVideoAd", &AdOffer::OfferVideoAd);
    RegisterOperation("HideVideoAd", &AdOffer::HideVideoAd);
}

void AdOffer::OnTriggerEnter(engine::Collider& other) {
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
    TriggerCheckSpeed::SpeedBelowThreshold();
    Invoke(&TriggerCheckSpeed::CheckBusSpeed, checkIteration);
}

void AdOffer::OfferVideoAd() {
    if (canOffer) GameManager::StartTrafficStuck(Text());
}

void AdOffer::HideVideoAd() {
    GameManager::EndTrafficStuck(Text());
}

std::string AdOffer::Text() const {
    const int language = engine::StoredSettings::GetInt(LANGUAGE_KEY, 0);
    if (language >= 0 && static_cast<std::size_t>(language) < text.size())
        return text[static_cast<std::size_t>(language)];
    return text.empty() ? std::string() : text.front();
}
