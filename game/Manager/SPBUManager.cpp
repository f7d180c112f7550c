/*
 * Sells fuel and pours it in over time. ShowAmount opens the panel at the tank's present fill,
 * CalculateAmount turns the slider into litres and coins, CheckMoney and Buy take the payment, and
 * SetRefill starts a fill that OnUpdate carries on through Refill. The choice travels between
 * these steps in `defaultValue`, `amount` and `price`, so it must be calculated before it is paid
 * for. Slider, gauge and target are fractions of the tank; litres appear only once the capacity is
 * multiplied in.
 */
#include "game/Manager/SPBUManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/MoneyManager.h"

#include <algorithm>
#include <cmath>

SPBUManager::SPBUManager() {
    RegisterOperation("CalculateAmount", &SPBUManager::CalculateAmount);
    RegisterOperation("CheckMoney", &SPBUManager::CheckMoney);
    RegisterOperation("EndTransaction", &SPBUManager::EndTransaction);
}

engine::Button* SPBUManager::EngineButton() {
    const SPBUManager* panel = _Instance.Get();
    return panel ? panel->engineBtn.Get() : nullptr;
}

float SPBUManager::GetPrice(float litres) {
    const SPBUManager* panel = _Instance.Get();
    return static_cast<float>(panel ? panel->pricePerLitre : PRICE_PER_LITRE) * litres;
}

void SPBUManager::ShowWarning(bool b) {
    const SPBUManager* panel = _Instance.Get();
    if (panel && panel->spbuWarning) panel->spbuWarning->SetActive(b);
}

void SPBUManager::ShowAmount() {
    SPBUManager* panel = _Instance.Get();
    if (!panel) {
        engine::Log::Warning("fuel station: no panel to open");
        return;
    }
    const float capacity = BusElementAssistant::MaxFuel();
    // A tank without capacity reads as full, which avoids a division by zero and leaves nothing to
    // buy.
    const float v = capacity > 0.f ? BusElementAssistant::Fuel() / capacity : 1.f;
    // Set without notifying, because the slider's change would run CalculateAmount against the
    // previous `defaultValue`.
    if (engine::Slider* slider = panel->amountSlider.Get()) slider->SetValueWithoutNotify(v);
    panel->defaultValue = v;
    panel->fill_ = v;
    if (engine::UiImage* gauge = panel->refillImage.Get()) gauge->fillAmount = v;
    if (engine::TextLabel* label = panel->amountLabel.Get()) label->text = "0.00";
    if (engine::TextLabel* label = panel->priceLabel.Get()) label->text = "0.00";
    panel->CalculateAmount();
    if (panel->spbuAmount) panel->spbuAmount->SetActive(true);
    GameManager::StartTransaction();
}

void SPBUManager::CalculateAmount() {
    engine::Slider* slider = amountSlider.Get();
    float value = slider ? slider->Value() : defaultValue;
    // While the panel is open, the slider is pushed back up to the opening fill, so fuel already
    // in the tank cannot be handed back. The lower bound is capped at 1 because std::clamp
    // requires it not to exceed the upper one.
    if (spbuAmount && spbuAmount->ActiveInHierarchy()) {
        // A tank over its capacity sits above the slider's reach: it counts as full.
        value = std::clamp(value, std::min(defaultValue, 1.f), 1.f);
        if (slider) slider->SetValueWithoutNotify(value);
    }
    // To the millilitre: the slider's fractions carry float noise that would
    // make 10.5 litres come to 2624.99 coins and pay one coin short.
    const double exact = (static_cast<double>(value) - defaultValue) * BusElementAssistant::MaxFuel();
    // Moving from 0.5 to 0.75 of a 65 litre tank gives 16.25 litres, or 4062.5 coins at 250. With
    // 100 litres in that tank `defaultValue` is about 1.54, so a slider at 1 gives a negative
    // difference, which the max turns into 0 litres.
    const float litres = static_cast<float>(std::max(0.0, std::round(exact * LITRE_STEPS) / LITRE_STEPS));
    price = litres * static_cast<float>(pricePerLitre);
    amount = litres;
    if (engine::TextLabel* label = amountLabel.Get())
        label->text = engine::NumberFormat::Format(litres, "N2");
    if (engine::TextLabel* label = priceLabel.Get()) label->text = engine::NumberFormat::Format(price, "N0");
}

void SPBUManager::CheckMoney() {
    // The cast drops the fraction of a coin, 4062.5 becoming 4062. Buy casts the same way, so the
    // sum tested is the sum charged.
    if (MoneyManager::EnoughMoney(static_cast<int>(price))) Buy();
}

// Expects CheckMoney to have tested the wallet, as the result of UseMoney is not read here.
void SPBUManager::Buy() {
    MoneyManager::UseMoney(static_cast<int>(price));
    EndTransaction();
    // Only a purchase clears the engine button's click listeners; closing the panel through
    // EndTransaction leaves them.
    if (engine::Button* button = engineBtn.Get()) button->onClick.RemoveAllListeners();
    if (spbuAmount) spbuAmount->SetActive(false);
    SetRefill();
}

void SPBUManager::EndTransaction() {
    GameManager::EndTransaction();
    if (spbuAmount) spbuAmount->SetActive(false);
}

void SPBUManager::SetRefill() {
    const float capacity = BusElementAssistant::MaxFuel();
    // The fuel is read again at payment: 20 litres plus 12.5 bought in a 50 litre tank give a
    // target of 0.65.
    refillTarget = capacity > 0.f ? (BusElementAssistant::Fuel() + amount) / capacity : 0.f;
    // A hide still pending from an earlier refill would take the gauge away during this one.
    CancelInvoke(&SPBUManager::HideRefillImage);
    if (engine::SceneObject* gauge = Gauge()) gauge->SetActive(true);
    PlaceGauge();
    isRefill = true;
}

engine::SceneObject* SPBUManager::Gauge() const {
    if (refillGO) return refillGO.Get();
    return refillImage ? &refillImage->Owner() : nullptr;
}

void SPBUManager::PlaceGauge() const {
    engine::SceneObject* gauge = Gauge();
    const engine::Camera* camera = engine::Camera::Main();
    const BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    // Lacking any of the three, the gauge keeps its last position.
    if (!gauge || !camera || !bus) return;
    const engine::Vector3 over = bus->GetTransform().Position() + engine::Vector3(0.f, GAUGE_HEIGHT, 0.f);
    const engine::Vector3 screen = camera->WorldToScreenPoint(over);
    if (auto* rect = gauge->GetComponent<engine::AnchoredRect>())
        rect->SetScreenPosition({screen.x, screen.y});
}

void SPBUManager::OnUpdate() {
    if (isRefill) Refill();
}

void SPBUManager::Refill() {
    // The last step stops at the target: the tank gets what was paid for, no more.
    const float before = fill_;
    // The outer max keeps the reading from dropping when the target lies below it, as when fuel
    // was used after the panel opened. At 0.2 a second, going from 0.5 to 0.75 takes 1.25 seconds.
    fill_ = std::max(before, std::min(refillTarget, before + engine::Time::DeltaTime() * durationPerLitre));
    const float step = fill_ - before;
    if (engine::UiImage* gauge = refillImage.Get()) gauge->fillAmount = fill_;
    // Adds the step to the present fuel instead of writing the gauge's level, so fuel used during
    // the refill stays used.
    BusElementAssistant::SetFuel(BusElementAssistant::Fuel() + step * BusElementAssistant::MaxFuel());
    // The chase camera keeps settling while the tank fills.
    PlaceGauge();
    if (fill_ >= refillTarget) {
        Invoke(&SPBUManager::HideRefillImage, HIDE_GAUGE_DELAY);
        isRefill = false;
    }
}

void SPBUManager::HideRefillImage() {
    if (engine::SceneObject* gauge = Gauge()) gauge->SetActive(false);
}
