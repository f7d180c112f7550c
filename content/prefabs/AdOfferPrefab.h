#pragma once
// An advert-offer zone over a stretch of road where traffic jams: a trigger
// box across the lanes of one direction on the "Zone" layer (it meets only
// the bus, so the offer goes to the bus standing in it), with its
// `OnBusStop` wired to `OfferVideoAd`.

#include "engine/core/Math.h"

#include <string>

namespace engine {
class SceneObject;
}

class AdOffer;

namespace content {

class AdOfferPrefab {
public:
    static constexpr float HEIGHT = 5.f;
    static constexpr float SPEED_THRESHOLD = 0.f; // gear 0: crawling in the jam
    static constexpr float CHECK_ITERATION = 1.f;

    // `centre` on the road, `heading` along it, `width` across the lanes.
    static AdOffer* Build(const std::string& id, const engine::Vector3& centre, float heading, float width,
                          float length, const std::string& english, const std::string& indonesian,
                          engine::SceneObject* parent = nullptr);
};

} // namespace content
