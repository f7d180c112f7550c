#pragma once
// UTF-8 to code points and back. Broken sequences become U+FFFD instead of
// being dropped silently or read past the end.

#include <string>
#include <string_view>

namespace engine {

class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t code);
    // Number of code points.
    static std::size_t Length(std::string_view text);
    // Drops the last code point (a backspace).
    static void PopBack(std::string& text);
};

} // namespace engine
