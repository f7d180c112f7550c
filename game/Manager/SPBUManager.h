#pragma once
// The fuel station's amount panel, as far as the HUD needs it so far: the
// price of litres at the pump. The panel itself comes with the stations.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

class SPBUManager : public engine::Component {
public:
    static constexpr int PRICE_PER_LITRE = 250;
    static inline engine::Ref<SPBUManager> _Instance;

    engine::Ref<engine::Button> engineBtn; // the HUD's engine button
    int pricePerLitre = PRICE_PER_LITRE;

    // Coins for `litres` at the live station's price (the usual price without one).
    static float GetPrice(float litres) {
        const SPBUManager* station = _Instance.Get();
        return static_cast<float>(station ? station->pricePerLitre : PRICE_PER_LITRE) * litres;
    }

    void OnCreate() override { _Instance = this; }
};
