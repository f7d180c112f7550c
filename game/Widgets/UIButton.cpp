/*
 * Looks for a button only when none was set, ties PlayClick to its clicks on enable and unties it
 * on disable; without a button nothing is attached.
 */
#include "game/Widgets/UIButton.h"

#include "engine/audio/SoundToolkit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

void UIButton::OnCreate() {
    if (!btn) btn = GetComponent<engine::Button>();
}

void UIButton::OnEnable() {
    if (engine::Button* button = btn.Get()) button->onClick.AddListener(this, &UIButton::PlayClick);
}

void UIButton::OnDisable() {
    if (engine::Button* button = btn.Get()) button->onClick.RemoveListener(this, &UIButton::PlayClick);
}

void UIButton::PlayClick() {
    engine::SoundToolkit::Play(sfxID);
}
