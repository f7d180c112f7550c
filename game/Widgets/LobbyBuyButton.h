#pragma once
// A garage buy button's price: taken from the lobby's price list by what
// the button buys, the first time it shows, unless the scene gave it one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class TextLabel;
}

enum class eBuyType { SDD = 0, SHD = 1, LIVERY = 2, BUMPER = 3, VELG = 4, KLAKSON = 5, STROBO = 6 };

class LobbyBuyButton : public engine::Component {
public:
    eBuyType type = eBuyType::LIVERY;
    engine::Ref<engine::TextLabel> priceLabel;
    int price = 0;

    // The price list's entry for a kind of purchase; 0 for a kind it lacks.
    static int PriceOf(eBuyType type);

    void OnEnable() override;
};
