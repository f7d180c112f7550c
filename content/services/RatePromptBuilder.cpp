/*
 * Builds a hidden dialog with three answers and the RateManager that receives them. Showing the
 * popup is left to the manager, which is given the backdrop, the "never" button and the store
 * link. Where a back key handler is passed in, each answer also resets it.
 */
#include "content/services/RatePromptBuilder.h"

#include "content/ui/HudKit.h"
#include "engine/core/Config.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/Essentials/AndroidBackButtonHandler.h"
#include "game/Essentials/RateManager.h"

namespace content {

using engine::Vector2;

RateManager* RatePromptBuilder::Build(engine::SceneObject& canvas, AndroidBackButtonHandler* back) {
    const Vector2 window{660, 360};
    const Vector2 button{190, 70};
    engine::UiImage* panel =
        HudKit::Dialog(&canvas, "Rate popup", window, eIcon::Check, "ENJOYING THE RIDE?");
    engine::SceneObject* p = &panel->Owner();
    HudKit::Label(p, "Message", {0.5f, 1.f}, {0, -130}, {window.x - 60.f, 80},
                  "Rate the game on the store: it helps a small studio a lot.",
                  {.fontSize = 21.f, .color = HudKit::TEXT_DIM, .wrap = true});
    engine::SceneObject* row = HudKit::ButtonRow(p, "Buttons", {0, 26 + button.y / 2}, button.y);
    engine::Button* rate =
        HudKit::TextButton(row, "Rate", {0.5f, 0.5f}, {0, 0}, button, eIcon::Check, "RATE", HudKit::GO);
    engine::Button* later =
        HudKit::TextButton(row, "Later", {0.5f, 0.5f}, {0, 0}, button, eIcon::Pause, "LATER", HudKit::PLAIN);
    engine::Button* never =
        HudKit::TextButton(row, "Never", {0.5f, 0.5f}, {0, 0}, button, eIcon::Close, "NEVER", HudKit::PLAIN);
    // The manager gets the backdrop, so switching that one object shows or hides the panel and its
    // shadow too.
    engine::SceneObject* popup = p->Parent()->Parent(); // the backdrop: panel, its shadow, the backdrop
    popup->SetActive(false);

    engine::SceneObject* o = engine::SceneObject::Create("Rate manager", &canvas);
    auto* manager = o->AddComponent<RateManager>();
    manager->ratePopup = popup;
    manager->noButton = never;
    // The configured link wins; the header's constant is used when the key is not set.
    manager->androidLink = engine::Config::GetString("links.store_page", DEFAULT_STORE_PAGE);
    rate->onClick.AddSceneListener(manager, &RateManager::Agree);
    later->onClick.AddSceneListener(manager, &RateManager::Later);
    never->onClick.AddSceneListener(manager, &RateManager::Never);
    // `back` may be null, and then the buttons only reach the manager. Otherwise the reset is
    // added after the manager's own listener on all three buttons, because any of the answers ends
    // the prompt.
    if (back)
        for (engine::Button* answer : {rate, later, never})
            answer->onClick.AddSceneListener(back, &AndroidBackButtonHandler::ResetButton);
    return manager;
}

} // namespace content
