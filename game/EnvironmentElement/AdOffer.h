#pragma once
// A roadside zone in a traffic jam (or before a railway crossing) that
// offers the rewarded advert while the bus stands in it: once the bus is
// slow enough it raises `OnBusStop` at every check, and the scene wires
// `OfferVideoAd` to it, so the offer is raised anew every `checkIteration`
// seconds. Any object that enters the volume allows offers; any object
// that leaves it withdraws the offer and blocks new ones until something
// enters again.

#include "game/CheckSpeed/TriggerCheckSpeed.h"

#include <array>
#include <string>

class AdOffer : public TriggerCheckSpeed {
public:
    bool canOffer = true;
    bool showBanner = true;
    // The offer's text by language: English, Indonesian.
    std::array<std::string, 2> text;

    AdOffer();

    // Raises the traffic-stuck offer with the text of the current language.
    void OfferVideoAd();
    void HideVideoAd();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void SpeedBelowThreshold() override;

private:
    const std::string& CurrentText() const;
};
