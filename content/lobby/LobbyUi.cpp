/*
 * Builds the lobby's two-language labels and hidden pages from HudKit pieces. Each text goes
 * through Translate, which files the label with the lobby manager, while Page hands back the inner
 * panel, from which PageObject climbs to the object that shows and hides.
 */
#include "content/lobby/LobbyUi.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/Manager/LobbyManager.h"

namespace content {

engine::TextLabel* LobbyUi::Say(LobbyManager& lobby, engine::SceneObject* parent, const std::string& name,
                                const engine::Vector2& anchor, const engine::Vector2& position,
                                const engine::Vector2& size, const std::string& english,
                                const std::string& indonesian, const LabelStyle& style) {
    engine::TextLabel* label = HudKit::Label(parent, name, anchor, position, size, english, style);
    Translate(lobby, label, english, indonesian);
    return label;
}

void LobbyUi::Translate(LobbyManager& lobby, engine::TextLabel* label, const std::string& english,
                        const std::string& indonesian) {
    // Callers may pass a lookup's result straight in, so a label that was not found is skipped.
    if (!label) return;
    // English comes first in both lists. Filing alone leaves the label unchanged, so its text is
    // also set here.
    lobby.localizedLabels.push_back({label, {english, indonesian}});
    label->text = LobbyManager::Text({english, indonesian});
}

engine::TextLabel* LobbyUi::LabelOf(engine::Component* control) {
    if (!control) return nullptr;
    return control->Owner().GetComponentInChildren<engine::TextLabel>(true);
}

engine::UiImage* LobbyUi::Page(LobbyManager& lobby, engine::SceneObject* parent, const std::string& name,
                               const engine::Vector2& size, eIcon icon, const std::string& english,
                               const std::string& indonesian) {
    engine::UiImage* panel = HudKit::Dialog(parent, name, size, icon, english);
    // Dialog was given only the English title, so the title label is found by name and filed.
    if (engine::SceneObject* title = panel->Owner().FindChild("Title"))
        Translate(lobby, title->GetComponent<engine::TextLabel>(), english, indonesian);
    // Hiding just the panel would leave the dimmed backdrop over the lobby.
    PageObject(panel)->SetActive(false);
    return panel;
}

engine::SceneObject* LobbyUi::PageObject(engine::UiImage* panel) {
    // The panel stands on its shadow, on the dimmed backdrop that shows and hides it.
    return panel->Owner().Parent()->Parent();
}

} // namespace content
