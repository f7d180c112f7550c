#pragma once
// The fuel station's panel on the HUD, one per drive, reached through static
// operations: the pump (PomBehaviour) opens it when the engine is switched
// off there; its slider chooses how full the tank should be, from the level
// now up to full, at `pricePerLitre` coins a litre; paying fills the tank at
// `durationPerLitre` of the tank a second while a gauge rises over the bus.
//
//   Idle --engine off at the pump--> Panel open (transaction) --pay--> Refilling --target--> Idle
//
// A tank holding more than its capacity (a fresh install's 100 litres in
// a 65 litre tank) counts as full: 0 litres at price 0.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class SceneObject;
class Slider;
class TextLabel;
class UiImage;
} // namespace engine

class SPBUManager : public engine::Component {
public:
    static constexpr int PRICE_PER_LITRE = 250;
    static constexpr float GAUGE_HEIGHT = 5.f;     // metres over the bus's origin
    static constexpr float HIDE_GAUGE_DELAY = 1.f; // seconds the full gauge stays up
    static constexpr double LITRE_STEPS = 1000.0;  // litres are chosen to the millilitre

    static inline engine::Ref<SPBUManager> _Instance;

    engine::Ref<engine::Button> engineBtn; // the HUD's engine button
    engine::Ref<engine::Slider> amountSlider;
    float defaultValue = 0.f; // the tank's fill when the panel opened: the slider's lowest
    float amount = 0.f;       // litres chosen
    float price = 0.f;        // coins for them
    engine::Ref<engine::TextLabel> amountLabel;
    engine::Ref<engine::TextLabel> priceLabel;
    engine::Ref<engine::SceneObject> spbuAmount; // the panel
    engine::Ref<engine::UiImage> refillImage;    // the gauge over the bus, filled to the tank's fraction
    // The gauge as a whole, when the fill is part of a larger picture: what
    // is shown, hidden and placed (the fill's own object without it).
    engine::Ref<engine::SceneObject> refillGO;
    float refillTarget = 0.f;
    int pricePerLitre = PRICE_PER_LITRE;
    float durationPerLitre = 0.2f; // tank fractions a second
    bool isRefill = false;
    engine::Ref<engine::SceneObject> spbuWarning; // "switch the engine off" at the pump

    static engine::Button* EngineButton();
    static void ShowAmount();
    static void ShowWarning(bool b);
    // Coins for `litres` at the live station's price (the usual price without one).
    static float GetPrice(float litres);

    // The slider's change.
    void CalculateAmount();
    // The pay button: buys when the wallet holds the price; otherwise the
    // wallet's popup opens over the panel, which stays.
    void CheckMoney();
    void Buy();
    // Also the panel's close button.
    void EndTransaction();
    void SetRefill();
    void Refill();
    void HideRefillImage();

    SPBUManager();
    void OnCreate() override { _Instance = this; }
    void OnUpdate() override;

private:
    void PlaceGauge() const;
    engine::SceneObject* Gauge() const;

    float fill_ = 0.f; // the gauge's reading, kept when there is no gauge to hold it
};
