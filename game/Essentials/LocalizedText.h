#pragma once
// Keeps a text widget in the current language: the widget on the same
// object (a screen label, or a text standing in the world) shows the entry
// of `localizedText` for the language index, and follows every change
// while it is enabled. A hidden text misses the changes and catches up
// when it is shown again.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace engine {
class TextLabel;
class TextMesh;
} // namespace engine

class LocalizedText : public engine::Component {
public:
    engine::Ref<engine::TextLabel> label;   // found on its own object when not set
    engine::Ref<engine::TextMesh> labelB;   // a text in the world; used when there is no label
    std::vector<std::string> localizedText; // English, Indonesian

    // Writes entry `index` into the widget: the label when there is one, else the world text.
    void SetText(int index);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
