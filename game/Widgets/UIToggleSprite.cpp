/*
 * Finds its image and button when unset, listens for clicks while enabled, and lets a click reach
 * Toggle only while `canToggle` is on.
 */
#include "game/Widgets/UIToggleSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

void UIToggleSprite::OnCreate() {
    if (!img) img = GetComponent<engine::UiImage>();
    if (!btn) btn = GetComponent<engine::Button>();
}

void UIToggleSprite::OnEnable() {
    if (engine::Button* button = btn.Get()) button->onClick.AddListener(this, &UIToggleSprite::OnClick);
}

void UIToggleSprite::OnDisable() {
    if (engine::Button* button = btn.Get()) button->onClick.RemoveAllListeners();
}

void UIToggleSprite::OnClick() {
    if (canToggle) Toggle();
}

void UIToggleSprite::Toggle() {
    if (sprites.empty()) return;
    // Signed, so that a negative index stays negative in the remainder: with 3 sprites, -5 becomes
    // -4, then -1, then 2.
    const int count = static_cast<int>(sprites.size());
    // A negative index set in a scene still lands on a sprite.
    index = ((index + 1) % count + count) % count;
    if (engine::UiImage* image = img.Get()) image->sprite = sprites[static_cast<std::size_t>(index)];
}
