/*
 * Keeps one focus flag, true at first, and raises the event only when a report changes it.
 */
#include "engine/render/Application.h"

namespace engine {
namespace {
bool focused = true;
} // namespace

Event<bool> Application::OnFocusChanged;

bool Application::IsFocused() {
    return focused;
}

void Application::SetFocused(bool value) {
    if (value == focused) return;
    // Stored before the event, so handlers that ask IsFocused see the new value.
    focused = value;
    OnFocusChanged.Raise(value);
}

} // namespace engine
