/*
 * Holds the text of a field and routes each change, typed or set from code, through Set, which
 * cleans it, shows it and then tells listeners. Focus and Blur switch the platform's text entry
 * and the UI system's record of the focused field together. While focused, OnUpdate polls the
 * keyboard every frame and advances the caret's clock.
 */
#include "engine/ui/TextInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

#include <cmath>

namespace engine {

void TextInput::SetText(const std::string& text) {
    Set(text, true);
}
void TextInput::SetTextWithoutNotify(const std::string& text) {
    Set(text, false);
}

void TextInput::Set(const std::string& text, bool notify) {
    // Only whole, valid characters, within the limit.
    std::u32string chars = Utf8::Decode(text);
    std::erase_if(chars, [](char32_t c) { return c < 0x20 || c == 0x7F; });
    if (characterLimit > 0 && chars.size() > static_cast<std::size_t>(characterLimit))
        chars.resize(static_cast<std::size_t>(characterLimit));
    const std::string clean = Utf8::Encode(chars);
    // Compared after cleaning: at a limit of 8, a ninth typed character is cut off again, the text
    // is unchanged and no event fires.
    if (clean == text_) {
        Show();
        return;
    }
    text_ = clean;
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void TextInput::Focus() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caretTime_ = 0.f;
    if (InputSystem* input = Input::System()) input->StartTextInput();
    if (Engine* engine = Engine::TryCurrent())
        if (UiSystem* ui = engine->GetSystem<UiSystem>()) ui->SetFocus(this);
    Show();
}

void TextInput::Blur() {
    if (!focused_) return;
    // Cleared before SetFocus, so a call back through OnFocusLost returns at once and onEndEdit
    // fires only once.
    focused_ = false;
    if (InputSystem* input = Input::System()) input->StopTextInput();
    if (Engine* engine = Engine::TryCurrent())
        if (UiSystem* ui = engine->GetSystem<UiSystem>(); ui && ui->Focused() == this) ui->SetFocus(nullptr);
    Show();
    onEndEdit.Invoke(text_);
}

void TextInput::OnPointerClick(PointerEventData&) {
    Focus();
}
void TextInput::OnFocusLost() {
    Blur();
}
void TextInput::OnDisable() {
    Selectable::OnDisable();
    Blur();
}

void TextInput::OnUpdate() {
    if (!focused_) return;
    caretTime_ += Time::UnscaledDeltaTime();
    if (InputSystem* input = Input::System()) {
        std::string next = text_;
        if (!input->InputString().empty()) next += input->InputString();
        // Applied after the typed characters, so a Backspace in the same frame removes the last of
        // them.
        if (input->GetKeyDown(eKey::Backspace)) Utf8::PopBack(next);
        if (next != text_) {
            caretTime_ = 0.f;
            SetText(next);
        }
        // Tested after the text is taken in, so characters typed in the same frame as Enter are
        // still in the onEndEdit value.
        if (input->GetKeyDown(eKey::Enter) || input->GetKeyDown(eKey::KeypadEnter) ||
            input->GetKeyDown(eKey::Escape) || input->GetKeyDown(eKey::Back)) {
            Blur();
            return;
        }
    }
    Show();
}

void TextInput::Show() {
    if (TextLabel* label = textLabel.Get()) {
        label->richText = false;
        // The caret blinks twice a second and shows at once after typing.
        const bool caret = focused_ && std::fmod(caretTime_, 1.f) < 0.5f;
        label->text = text_ + (caret ? "|" : "");
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

} // namespace engine
