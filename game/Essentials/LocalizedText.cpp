/*
 * Writes the entry for the current language into a screen label or world text, once on enabling
 * and again on each change event until disabled.
 */
#include "game/Essentials/LocalizedText.h"

#include "engine/core/SceneObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/LocalizationManager.h"

void LocalizedText::OnCreate() {
    // A widget already set is kept; only an empty reference is looked up.
    if (!label) label = GetComponent<engine::TextLabel>();
    if (!labelB) labelB = GetComponent<engine::TextMesh>();
}

void LocalizedText::OnEnable() {
    SetText(LocalizationManager::Localization());
    LocalizationManager::onLocalizationChanged.Subscribe(this, &LocalizedText::SetText);
}

void LocalizedText::OnDisable() {
    LocalizationManager::onLocalizationChanged.Unsubscribe(this, &LocalizedText::SetText);
}

void LocalizedText::SetText(int index) {
    // Without this an empty list would make Pick return an empty text and wipe what the widget
    // already shows.
    if (localizedText.empty()) return;
    const std::string text = LocalizationManager::Pick(localizedText, index);
    if (engine::TextLabel* screen = label.Get())
        screen->text = text;
    else if (engine::TextMesh* world = labelB.Get())
        world->SetText(text);
}
