/*
 * Converts between UTF-8 bytes and code points. Decode replaces a bad sequence by U+FFFD and moves
 * on by a single byte, so the bytes after it get their own chance to start a character. Append
 * holds the encoding rules that Encode applies to each code point, and Length counts whatever
 * Decode yields, replacements included.
 */
#include "engine/ui/Utf8.h"

namespace engine {

std::u32string Utf8::Decode(std::string_view s) {
    std::u32string out;
    // Each byte yields at most one code point, so this is enough room.
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t code = 0;
        if (c < 0x80) {
            code = c;
        } else if ((c & 0xE0) == 0xC0) {
            code = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            code = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            code = c & 0x07;
            extra = 3;
        } else {
            // A continuation byte, or one from 0xF8 up, cannot start a sequence.
            out += U'\uFFFD';
            ++i;
            continue;
        }
        if (i + static_cast<std::size_t>(extra) >= s.size()) { // cut off at the end
            out += U'\uFFFD';
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            code = (code << 6) | (cc & 0x3F);
        }
        static constexpr char32_t MIN_FOR_LENGTH[4] = {0, 0x80, 0x800, 0x10000};
        // Also rejects surrogates and overlong forms: C0 80 decodes to 0, below the 0x80 that two
        // bytes must reach.
        if (!ok || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code < MIN_FOR_LENGTH[extra]) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        out += code;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9: the upper bits 3 go into the first byte, the lower six, 0x29, into
        // the second.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text)
        Append(out, c);
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    return Decode(text).size();
}

void Utf8::PopBack(std::string& text) {
    if (text.empty()) return;
    std::size_t i = text.size() - 1;
    // Step back over continuation bytes, at most three.
    for (int k = 0; k < 3 && i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++k)
        --i;
    // For "a" followed by E2 82 AC, i has gone from 3 back to 1, so only "a" remains.
    text.erase(i);
}

} // namespace engine
