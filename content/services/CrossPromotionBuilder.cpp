/*
 * Puts together a hidden popup with three answers and the CrossPromotionManager behind it. The
 * dialog is built and switched off first, then the manager is filled in on an inactive object, the
 * buttons are wired, and the object is switched on last. A press on a button runs the manager's
 * part, where there is one, and then hides the popup.
 */
#include "content/services/CrossPromotionBuilder.h"

#include "content/ui/HudKit.h"
#include "engine/core/Config.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/Essentials/CrossPromotionManager.h"

namespace content {

using engine::SceneObject;
using engine::Vector2;

CrossPromotionManager* CrossPromotionBuilder::Build(SceneObject& canvas) {
    const Vector2 window{640, 340};
    const Vector2 button{190, 70};
    engine::UiImage* panel = HudKit::Dialog(&canvas, "Promotion popup", window, eIcon::Gift, "MORE FROM US");
    SceneObject* p = &panel->Owner();
    HudKit::Label(p, "Message", {0.5f, 1.f}, {0, -130}, {window.x - 60.f, 70},
                  "Another game of ours is waiting on the store.",
                  {.fontSize = 21.f, .color = HudKit::TEXT_DIM, .wrap = true});
    SceneObject* row = HudKit::ButtonRow(p, "Buttons", {0, 26 + button.y / 2}, button.y);
    engine::Button* get =
        HudKit::TextButton(row, "Get it", {0.5f, 0.5f}, {0, 0}, button, eIcon::Cart, "GET IT", HudKit::GO);
    engine::Button* later =
        HudKit::TextButton(row, "Later", {0.5f, 0.5f}, {0, 0}, button, eIcon::Pause, "LATER", HudKit::PLAIN);
    engine::Button* never = HudKit::TextButton(row, "No thanks", {0.5f, 0.5f}, {0, 0}, button, eIcon::Close,
                                               "NO THANKS", HudKit::PLAIN);
    // The whole backdrop is switched off, not just the panel, or the backdrop and the shadow would
    // stay on the screen.
    SceneObject* popup = p->Parent()->Parent(); // the backdrop: panel, its shadow, the backdrop
    popup->SetActive(false);

    SceneObject* o = SceneObject::Create("Cross promotion", &canvas);
    // Inactive until the ids, the link, the popup and the listeners are in place, so the component
    // is not active with its fields half set.
    o->SetActive(false);
    auto* promotion = o->AddComponent<CrossPromotionManager>();
    promotion->bundleIDs = engine::Config::GetString("links.promoted_app", "");
    promotion->playstoreLink = engine::Config::GetString("links.app_details", DEFAULT_APP_DETAILS);
    promotion->promotionPopup = popup;
    engine::Ref<SceneObject> shown(popup);
    // Shared by all three buttons. It holds a Ref and looks the popup up at each press, so a popup
    // already gone is skipped.
    auto hide = [shown] {
        if (SceneObject* s = shown.Get()) s->SetActive(false);
    };
    get->onClick.AddSceneListener(promotion, &CrossPromotionManager::GoToStore);
    get->onClick.AddSceneListener(hide);
    later->onClick.AddSceneListener(hide);
    engine::Ref<CrossPromotionManager> manager(promotion);
    never->onClick.AddSceneListener([manager] {
        if (CrossPromotionManager* m = manager.Get()) m->NeverShow(true);
    });
    never->onClick.AddSceneListener(hide);
    o->SetActive(true);
    return promotion;
}

} // namespace content
