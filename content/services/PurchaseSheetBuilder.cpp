/*
 * Shows a product with its price and reports the player's choice as a bool, true for buy and false
 * for cancel. The sheet lives on its own canvas, kept across scene loads, until one of the buttons
 * destroys it. Both buttons go through one closure that gives the answer a single time.
 */
#include "content/services/PurchaseSheetBuilder.h"

#include "content/ui/HudKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "game/Essentials/IAPManager.h"

#include <memory>
#include <utility>

namespace content {

using engine::SceneObject;
using engine::Vector2;

namespace {

// Must stay above the 950 used by the game service's windows, or a sheet opened over one of them
// would be covered.
constexpr int SORT_ORDER = 960; // over the game service's views, under an advert

} // namespace

// The product is read only while the sheet is built; the listeners keep just the answer and a Ref
// to the canvas. Returns the canvas's object.
SceneObject* PurchaseSheetBuilder::Build(const engine::StoreProduct& product,
                                         std::function<void(bool)> answer) {
    engine::Canvas* canvas = engine::UiBuilder::AddCanvas("Purchase sheet", SORT_ORDER);
    canvas->screenMatchMode = engine::eScreenMatchMode::Expand;
    SceneObject::DontDestroyOnLoad(&canvas->Owner());
    const Vector2 window{620, 340};
    const Vector2 button{220, 70};
    engine::UiImage* panel = HudKit::Dialog(&canvas->Owner(), "Window", window, eIcon::Cart, "BUY COINS");
    SceneObject* p = &panel->Owner();
    HudKit::Label(p, "Product", {0.5f, 1.f}, {0, -118}, {560, 40}, product.id,
                  {.fontSize = 24.f, .bold = true});
    HudKit::Label(p, "Price", {0.5f, 1.f}, {0, -160}, {560, 40}, IAPManager::PriceText(product),
                  {.fontSize = 26.f, .color = HudKit::ACCENT, .bold = true});
    HudKit::Label(p, "Note", {0.5f, 1.f}, {0, -200}, {560, 30}, "The desktop store charges nothing.",
                  {.fontSize = 17.f, .color = HudKit::TEXT_DIM});
    SceneObject* row = HudKit::ButtonRow(p, "Buttons", {0, 26 + button.y / 2}, button.y);
    engine::Button* buy =
        HudKit::TextButton(row, "Buy", {0.5f, 0.5f}, {0, 0}, button, eIcon::Coin, "BUY", HudKit::GO);
    engine::Button* cancel = HudKit::TextButton(row, "Cancel", {0.5f, 0.5f}, {0, 0}, button, eIcon::Close,
                                                "CANCEL", HudKit::PLAIN);
    // One answer, then the sheet is gone.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
    engine::Ref<engine::Canvas> ref(canvas);
    // The answer is moved out and cleared through the shared pointer, so a second press, on either
    // button, calls nothing. The sheet is told to go before the answer runs, and an empty answer
    // is skipped.
    auto finish = [shared, ref](bool bought) {
        auto call = std::move(*shared);
        *shared = nullptr;
        if (engine::Canvas* c = ref.Get()) SceneObject::Destroy(&c->Owner());
        if (call) call(bought);
    };
    buy->onClick.AddSceneListener([finish] { finish(true); });
    cancel->onClick.AddSceneListener([finish] { finish(false); });
    return &canvas->Owner();
}

} // namespace content
