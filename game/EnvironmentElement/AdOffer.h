#pragma once
// A roadside zone that offers the rewarded advert while the bus stands in
// it: each speed check that finds the bus slow raises OnBusStop (wired to
// OfferVideoAd in the scene) and checks again, and the hub's traffic-stuck
// event carries the offer text in the player's language. Anything leaving
// the volume withdraws the offer until something enters again.
//
// The smallest form of the zone that the railway crossing needs; the
// advert work makes it whole (banners, the HUD's advert button).

#include "game/CheckSpeed/TriggerCheckSpeed.h"

#include <string>
#include <vector>

class AdOffer : public TriggerCheckSpeed {
public:
    static constexpr const char* LANGUAGE_KEY = "Localization"; // 0 English, 1 Indonesian

    bool canOffer = true;
    bool showBanner = true;
    std::vector<std::string> text; // English, then Indonesian

    AdOffer();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void SpeedBelowThreshold() override;

    void OfferVideoAd();
    void HideVideoAd();

private:
    std::string Text() const;
};
