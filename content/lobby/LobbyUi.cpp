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
    if (!label) return;
    lobby.localizedLabels.push_back({label, {english, indonesian}});
    label->text = LobbyManager::Text({english, indonesian});
}

engine::TextLabel* LobbyUi::LabelOf(engine::Component* control) {
    if (!control) return nullptr;
    return control->Owner().GetComponentInChildren<engine::TextLabel>(true);
}

engine::UiImage* LobbyUi::Page(LobbyManager& lobby, engine::SceneObject* parent, const std::string& name,
                               const engine::Vector2& size, const std::string& english,
                               const std::string& indonesian) {
    engine::UiImage* panel = HudKit::Panel(parent, name, {0.5f, 0.5f}, {0, 10}, size);
    Say(lobby, &panel->Owner(), "Title", {0.5f, 1.f}, {0, -12}, {size.x - 40, 44}, english, indonesian,
        {.fontSize = 30.f, .color = HudKit::ACCENT, .bold = true});
    PageObject(panel)->SetActive(false);
    return panel;
}

engine::SceneObject* LobbyUi::PageObject(engine::UiImage* panel) {
    return panel->Owner().Parent();
}

} // namespace content
