/*
 * Sifts SDL controller mapping text, keeping accepted lines unchanged and noting the numbers of
 * refused ones. Filter cuts the text into lines, SafeLine cuts a line into comma-separated fields,
 * and SafeBinding checks the value of each field whose key names a control. One refused binding
 * drops its whole line, while fields with other keys pass unchecked.
 */
#include "engine/input/GamepadMappingFile.h"

#include <cctype>

namespace engine {
namespace {

// A number SDL can read without wrapping round.
bool SmallNumber(std::string_view digits) {
    // The limit is on length, not value, so leading zeros count towards it.
    if (digits.empty() || digits.size() > GamepadMappingFile::MAX_DIGITS) return false;
    for (const char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

// The controls a line binds, as SDL names them; other keys ("platform",
// "crc", "hint") are SDL's to judge.
bool ControlKey(std::string_view key) {
    static constexpr std::string_view CONTROLS[] = {"a",
                                                    "b",
                                                    "x",
                                                    "y",
                                                    "back",
                                                    "guide",
                                                    "start",
                                                    "leftstick",
                                                    "rightstick",
                                                    "leftshoulder",
                                                    "rightshoulder",
                                                    "dpup",
                                                    "dpdown",
                                                    "dpleft",
                                                    "dpright",
                                                    "misc1",
                                                    "paddle1",
                                                    "paddle2",
                                                    "paddle3",
                                                    "paddle4",
                                                    "touchpad",
                                                    "leftx",
                                                    "lefty",
                                                    "rightx",
                                                    "righty",
                                                    "lefttrigger",
                                                    "righttrigger"};
    // One sign is dropped, so "+leftx" and "-leftx" are both looked up as "leftx".
    if (!key.empty() && (key.front() == '+' || key.front() == '-')) key.remove_prefix(1);
    // SDL matches the names whatever their case.
    std::string lower(key);
    // The cast matters: tolower is undefined for most negative values, which a non-ASCII char can
    // hold.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string_view control : CONTROLS)
        if (lower == control) return true;
    return false;
}

// In "guid,name,a:b0,platform:x" the first two fields are skipped, "b0" is checked and "platform"
// is left alone.
bool SafeLine(std::string_view line) {
    // The GUID and the name come first; every later field is key:value.
    std::size_t field = 0;
    // The bound includes size(), so a trailing comma gives one last empty field; the next start is
    // size() + 1, which ends the loop.
    for (std::size_t start = 0; start <= line.size(); ++field) {
        std::size_t end = line.find(',', start);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view part = line.substr(start, end - start);
        start = end + 1;
        if (field < 2) continue;
        const std::size_t colon = part.find(':');
        if (colon == std::string_view::npos || !ControlKey(part.substr(0, colon))) continue;
        std::string_view value = part.substr(colon + 1);
        // Filter leaves the line ending on, and after a last field such as "a:b0" it would fail
        // the digit test.
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n'))
            value.remove_suffix(1);
        if (!GamepadMappingFile::SafeBinding(value)) return false;
    }
    return true;
}

} // namespace

// Peels the value from both ends: "+a2~" loses its sign, the kind letter and the "~", leaving "2"
// for SmallNumber.
bool GamepadMappingFile::SafeBinding(std::string_view value) {
    if (value.empty()) return true; // bound to nothing
    if (value.front() == '+' || value.front() == '-') value.remove_prefix(1);
    if (value.empty()) return false;
    const char kind = value.front();
    value.remove_prefix(1);
    switch (kind) {
    case 'a':
        if (!value.empty() && value.back() == '~') value.remove_suffix(1);
        return SmallNumber(value);
    case 'b':
        return SmallNumber(value);
    case 'h': {
        // Split at the first dot, so "h0.4" gives "0" and "4", while "h0.4.1" fails on "4.1".
        const std::size_t dot = value.find('.');
        return dot != std::string_view::npos && SmallNumber(value.substr(0, dot)) &&
               SmallNumber(value.substr(dot + 1));
    }
    default:
        return false;
    }
}

GamepadMappings GamepadMappingFile::Filter(std::string_view text) {
    GamepadMappings kept;
    kept.text.reserve(text.size());
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // Ends one past the newline, so kept lines are copied with their own endings; a last line
        // without one runs to the end of the text.
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(start, end - start);
        start = end;
        // Blank and kept lines count too, from 1: a good, a bad and a good line leave refused
        // holding just 2.
        ++number;
        if (SafeLine(line))
            kept.text += line;
        else
            kept.refused.push_back(number);
    }
    return kept;
}

} // namespace engine
