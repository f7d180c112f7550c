#pragma once
// Keys by their place on the keyboard (a US layout names them), so that
// WASD stays WASD on any layout. The phone's back button arrives as Back.

#include <string_view>

namespace engine {

enum class eKey : int {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Enter, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, Backquote,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus,
    Back,
    Count
};

// "A", "Space", "Left"...; "None" for anything out of range.
std::string_view KeyName(eKey key);
// The key of a name as KeyName writes it, case-insensitive; None when unknown.
eKey KeyFromName(std::string_view name);

} // namespace engine
