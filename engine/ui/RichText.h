#pragma once
// The markup of text labels: <color=red>...</color>, <color=#RRGGBB> or
// #RRGGBBAA, <b>...</b> and <size=N>...</size>. Tags nest; a closing tag
// ends the innermost of its kind; anything that is not a well-formed tag
// is shown as written, so a stray "<" in a player's name stays visible.

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct StyledChar {
    char32_t code = 0;
    Color color;
    bool bold = false;
    float size = 0.f; // 0: the label's own size
};

class RichText {
public:
    static std::vector<StyledChar> Parse(std::string_view utf8, const Color& baseColor, bool markup = true);
    // "red", "green", "#ff8800", "#FF880080"...; false when not a colour.
    static bool ParseColor(std::string_view text, Color& out);
    // The text without its tags.
    static std::string Strip(std::string_view utf8);
};

} // namespace engine
