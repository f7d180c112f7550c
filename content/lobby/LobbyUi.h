#pragma once
// Small pieces the lobby's pages share: labels in both languages, the
// pages themselves, and buttons wired to a lobby operation.

#include "content/ui/HudKit.h"

#include <functional>
#include <string>

class LobbyManager;

namespace content {

class LobbyUi {
public:
    // A label whose English and Indonesian texts the lobby switches between.
    static engine::TextLabel* Say(LobbyManager& lobby, engine::SceneObject* parent, const std::string& name,
                                  const engine::Vector2& anchor, const engine::Vector2& position,
                                  const engine::Vector2& size, const std::string& english,
                                  const std::string& indonesian, const LabelStyle& style = {});
    // Gives a label made by a HudKit piece its two texts.
    static void Translate(LobbyManager& lobby, engine::TextLabel* label, const std::string& english,
                          const std::string& indonesian);
    // The label of a HudKit button.
    static engine::TextLabel* LabelOf(engine::Component* control);
    // A page: a window with its icon and title over a dimmed lobby, hidden
    // until its menu opens it. Returns the window's panel.
    static engine::UiImage* Page(LobbyManager& lobby, engine::SceneObject* parent, const std::string& name,
                                 const engine::Vector2& size, eIcon icon, const std::string& english,
                                 const std::string& indonesian);
    static engine::SceneObject* PageObject(engine::UiImage* panel);
};

} // namespace content
