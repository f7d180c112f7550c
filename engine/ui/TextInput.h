#pragma once
// A one-line text field (the player's name). A tap gives it the keyboard
// focus and opens the phone's keyboard; typed text is appended up to
// characterLimit characters, Backspace removes the last one, Enter or a
// tap elsewhere ends the edit and fires onEndEdit. The text is shown as
// typed: markup in a name is not interpreted.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine {

class TextLabel;

class TextInput : public Selectable {
public:
    SceneEvent<std::string> onValueChanged;
    SceneEvent<std::string> onEndEdit;
    Ref<TextLabel> textLabel;
    Ref<Graphic> placeholder; // shown while the text is empty and not being edited
    int characterLimit = 0;   // 0: no limit

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool IsFocused() const { return focused_; }
    void Focus();
    // Ends the edit; fires onEndEdit.
    void Blur();

    void OnPointerClick(PointerEventData& e) override;
    void OnFocusLost() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Set(const std::string& text, bool notify);
    void Show();

    std::string text_;
    bool focused_ = false;
    float caretTime_ = 0.f;
};

} // namespace engine
