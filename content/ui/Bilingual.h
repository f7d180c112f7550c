#pragma once
// Screens say everything in English and Indonesian: a label made here
// carries both and shows the current language, switching with it.

#include "content/ui/LabelStyle.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {
class SceneObject;
class TextLabel;
} // namespace engine

namespace content {

class Bilingual {
public:
    // A HudKit label speaking both languages.
    static engine::TextLabel* Label(engine::SceneObject* parent, const std::string& name,
                                    const engine::Vector2& anchor, const engine::Vector2& position,
                                    const engine::Vector2& size, const std::string& english,
                                    const std::string& indonesian, const LabelStyle& style = {});
    // Gives an existing label (a button's caption) the two languages.
    static void Attach(engine::TextLabel& label, const std::string& english, const std::string& indonesian);
    // The caption of a HudKit button, toggle or switch (its child "Label" or "Caption").
    static void Caption(engine::SceneObject& control, const std::string& english,
                        const std::string& indonesian);
};

} // namespace content
