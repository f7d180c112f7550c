/*
 * Puts English and Indonesian on labels, new or existing. Label builds one through HudKit and
 * Caption looks one up inside a finished control; both hand it to Attach. Attach writes the text
 * to show now and leaves both strings on the label's object in a LocalizedText component.
 */
#include "content/ui/Bilingual.h"

#include "content/ui/HudKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/LocalizationManager.h"
#include "game/Essentials/LocalizedText.h"

namespace content {

engine::TextLabel* Bilingual::Label(engine::SceneObject* parent, const std::string& name,
                                    const engine::Vector2& anchor, const engine::Vector2& position,
                                    const engine::Vector2& size, const std::string& english,
                                    const std::string& indonesian, const LabelStyle& style) {
    engine::TextLabel* label = HudKit::Label(parent, name, anchor, position, size, english, style);
    Attach(*label, english, indonesian);
    return label;
}

void Bilingual::Attach(engine::TextLabel& label, const std::string& english, const std::string& indonesian) {
    // Shown in the current language at once, for a screen built while its
    // object is still dormant.
    label.text = LocalizationManager::Pick({english, indonesian});
    // A LocalizedText already on the object is reused, so attaching again replaces its strings
    // instead of adding a second component.
    auto* text = label.Owner().GetComponent<LocalizedText>();
    if (!text) text = label.Owner().AddComponent<LocalizedText>();
    text->label = &label;
    text->localizedText = {english, indonesian};
}

void Bilingual::Caption(engine::SceneObject& control, const std::string& english,
                        const std::string& indonesian) {
    // TextButton and Choice name their text child "Label", Switch names it "Caption". With
    // neither, as on an icon-only button, nothing changes.
    engine::SceneObject* caption = control.FindChild("Label");
    if (!caption) caption = control.FindChild("Caption");
    engine::TextLabel* label = caption ? caption->GetComponent<engine::TextLabel>() : nullptr;
    if (label) Attach(*label, english, indonesian);
}

} // namespace content
