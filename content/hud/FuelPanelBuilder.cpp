/*
 * Assembles the refuelling controls on the HUD canvas and hands them to one SPBUManager component,
 * which the slider, Pay and Close report back to. No amount or price is worked out here: slider
 * movement, Pay and Close each call a manager method. The warning and the amount window are left
 * inactive, so the manager's stored pointers are the means of showing them later.
 */
#include "content/hud/FuelPanelBuilder.h"

#include "content/hud/RefillGaugeBuilder.h"
#include "content/ui/HudKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Manager/SPBUManager.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

namespace {

const Color FUEL_GREEN = Color::FromBytes(80, 210, 110);
const Color PAY_GREEN = Color::FromBytes(60, 170, 90);
const Color CLOSE_GREY = Color(0.35f, 0.37f, 0.42f, 1.f);

// Returns the pill's own object, with the icon and text as its children, so a single SetActive
// shows or hides the whole warning.
SceneObject* Warning(SceneObject& hud) {
    engine::UiImage* pill = HudKit::Decor(&hud, "SPBU warning", {0.5f, 1.f}, {0, -120}, {560, 64},
                                          ePanel::Pill, Color(0.05f, 0.06f, 0.08f, 0.85f));
    HudKit::Icon(&pill->Owner(), "Engine", eIcon::EngineOff, {0, 0.5f}, {40, 0}, 40.f, HudKit::ACCENT);
    HudKit::Label(&pill->Owner(), "Text", {0.5f, 0.5f}, {24, 0}, {470, 40}, "Switch the engine off to refuel",
                  {.fontSize = 24.f, .bold = true});
    pill->Owner().SetActive(false);
    return &pill->Owner();
}

} // namespace

SPBUManager* FuelPanelBuilder::Build(SceneObject& hud, engine::Button* engineButton,
                                     engine::VehicleController* vehicle) {
    SceneObject* root = SceneObject::Create("SPBU", &hud);
    auto* manager = root->AddComponent<SPBUManager>();
    // The slider's listener captures this Ref and tests Get() before each call, so an event
    // arriving once the manager is gone does nothing.
    engine::Ref<SPBUManager> panelRef(manager);

    // A button passed in is used as it is, with no listener added here. The one made here toggles
    // the engine only if there is a vehicle; with a null vehicle it is still created and given to
    // the manager.
    if (!engineButton) {
        engineButton = HudKit::RoundControl<engine::Button>(
            &hud, "Engine", {1, 1}, {-276, -62}, 92, eIcon::EngineOff, Color(0.75f, 0.2f, 0.18f, 0.95f));
        if (vehicle)
            engineButton->onClick.AddSceneListener(vehicle, &engine::VehicleController::ToggleEngine);
    }
    manager->engineBtn = engineButton;
    manager->spbuWarning = Warning(hud);

    // ---- the amount panel, in the middle of the screen, clear of the controls ----
    engine::UiImage* panel = HudKit::Panel(&hud, "SPBU amount", {0.5f, 0.5f}, {-10, 50}, {500, 300});
    SceneObject* p = &panel->Owner();
    HudKit::Icon(p, "Fuel icon", eIcon::Fuel, {0, 1}, {24, -20}, 46.f, HudKit::ACCENT);
    HudKit::Label(p, "Title", {0, 1}, {84, -20}, {290, 48}, "FUEL STATION",
                  {.fontSize = 30.f, .bold = true, .align = engine::eTextAnchor::MiddleLeft});
    HudKit::Label(p, "Rate", {1, 1}, {-26, -28}, {150, 32}, "250 / litre",
                  {.fontSize = 19.f, .color = HudKit::TEXT_DIM, .align = engine::eTextAnchor::MiddleRight});
    engine::Slider* slider = engine::UiBuilder::AddSlider(p, "Amount", {0.5f, 0.5f}, {0, 56}, {430, 48});
    // The fill is found by its child name; if the child or its image is missing, the slider simply
    // keeps its default colour.
    if (SceneObject* fill = slider->Owner().FindChild("Fill"))
        if (auto* image = fill->GetComponent<engine::UiImage>()) image->color = FUEL_GREEN;
    // The new value is dropped because CalculateAmount takes no argument; the manager is given the
    // slider itself further down.
    slider->onValueChanged.AddSceneListener([panelRef](float) {
        if (SPBUManager* m = panelRef.Get()) m->CalculateAmount();
    });
    const LabelStyle caption{.fontSize = 18.f, .color = HudKit::TEXT_DIM};
    const LabelStyle figure{.fontSize = 34.f, .bold = true};
    HudKit::Label(p, "Litres caption", {0.5f, 0.5f}, {-115, 8}, {200, 24}, "LITRES", caption);
    HudKit::Label(p, "Price caption", {0.5f, 0.5f}, {115, 8}, {200, 24}, "PRICE", caption);
    manager->amountLabel = HudKit::Label(p, "Litres", {0.5f, 0.5f}, {-115, -26}, {200, 44}, "0.00", figure);
    HudKit::Icon(p, "Coin", eIcon::Coin, {0.5f, 0.5f}, {36, -26}, 30.f);
    // Narrower than the litres figure and moved right, 170 wide around 126 instead of 200 around
    // 115, which makes room for the coin on its left.
    manager->priceLabel = HudKit::Label(p, "Price", {0.5f, 0.5f}, {126, -26}, {170, 44}, "0", figure);

    auto* pay = HudKit::IconButton<engine::Button>(p, "Pay", {0.5f, 0}, {-95, 20}, {170, 74}, eIcon::Check,
                                                   "PAY", PAY_GREEN);
    pay->onClick.AddSceneListener(manager, &SPBUManager::CheckMoney);
    auto* close = HudKit::IconButton<engine::Button>(p, "Close", {0.5f, 0}, {95, 20}, {170, 74}, eIcon::Close,
                                                     "CLOSE", CLOSE_GREY);
    close->onClick.AddSceneListener(manager, &SPBUManager::EndTransaction);
    manager->amountSlider = slider;
    // The panel's parent is stored and switched off, not the panel, so everything under that
    // parent disappears with it.
    manager->spbuAmount = p->Parent();
    p->Parent()->SetActive(false);

    // Built on the canvas and not inside the amount window, so hiding that window does not hide
    // the gauge.
    const RefillGaugeBuilder::Gauge gauge = RefillGaugeBuilder::Build(hud);
    manager->refillImage = gauge.fill;
    manager->refillGO = gauge.plate;
    return manager;
}

} // namespace content
