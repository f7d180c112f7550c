/*
 * Translates between keys and their names through one table, indexed by the numeric value of eKey.
 * KeyName reads the table directly, while KeyFromName searches it from the front and turns the
 * matching position back into a key. Both therefore depend on the table following the enum's order
 * exactly.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::array<std::string_view, static_cast<int>(eKey::Count)> NAMES = {
    "None",        "A",
    "B",           "C",
    "D",           "E",
    "F",           "G",
    "H",           "I",
    "J",           "K",
    "L",           "M",
    "N",           "O",
    "P",           "Q",
    "R",           "S",
    "T",           "U",
    "V",           "W",
    "X",           "Y",
    "Z",           "Alpha0",
    "Alpha1",      "Alpha2",
    "Alpha3",      "Alpha4",
    "Alpha5",      "Alpha6",
    "Alpha7",      "Alpha8",
    "Alpha9",      "Space",
    "Enter",       "Escape",
    "Backspace",   "Tab",
    "Delete",      "Insert",
    "Home",        "End",
    "PageUp",      "PageDown",
    "Left",        "Right",
    "Up",          "Down",
    "LeftShift",   "RightShift",
    "LeftCtrl",    "RightCtrl",
    "LeftAlt",     "RightAlt",
    "F1",          "F2",
    "F3",          "F4",
    "F5",          "F6",
    "F7",          "F8",
    "F9",          "F10",
    "F11",         "F12",
    "Minus",       "Equals",
    "LeftBracket", "RightBracket",
    "Semicolon",   "Quote",
    "Comma",       "Period",
    "Slash",       "Backslash",
    "Backquote",   "Keypad0",
    "Keypad1",     "Keypad2",
    "Keypad3",     "Keypad4",
    "Keypad5",     "Keypad6",
    "Keypad7",     "Keypad8",
    "Keypad9",     "KeypadEnter",
    "KeypadPlus",  "KeypadMinus",
    "Back",
};
// A forgotten name would leave the array's last slot empty, and this check then stops the build;
// one name too many does not compile anyway.
static_assert(NAMES.back() == "Back", "every key needs its name, in the order of eKey");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string_view KeyName(eKey key) {
    const int index = static_cast<int>(key);
    // eKey::Count itself is out of range too and gives "None".
    if (index < 0 || index >= static_cast<int>(eKey::Count)) return NAMES[0];
    return NAMES[static_cast<std::size_t>(index)];
}

eKey KeyFromName(std::string_view name) {
    // Entry 0 is skipped because "None" ends in the same result as no match. "space" matches at
    // index 37 and returns eKey::Space.
    for (std::size_t i = 1; i < NAMES.size(); ++i)
        if (SameIgnoringCase(NAMES[i], name)) return static_cast<eKey>(i);
    return eKey::None;
}

} // namespace engine
