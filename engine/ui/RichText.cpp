/*
 * Turns UTF-8 text with colour, bold and size tags into characters that each carry their own
 * style. Parse decodes the text and, with markup on, hands each '<' to ReadTag; opening tags push
 * a style, closing tags drop one, and the style in force is stamped on each character that
 * follows. Whatever is not a valid tag stays as visible text. Strip runs the same Parse and keeps
 * only the characters.
 */
#include "engine/ui/RichText.h"

#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor NAMED[] = {
    {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
    {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
    {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
    {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
    {"orange", {1, 0.647f, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

enum class eTag { None, ColorOpen, ColorClose, BoldOpen, BoldClose, SizeOpen, SizeClose };

// Reads a tag starting at text[i] == '<'; sets `end` past the '>'.
eTag ReadTag(const std::u32string& text, std::size_t i, std::size_t& end, Color& color, float& size) {
    const std::size_t close = text.find(U'>', i + 1);
    // Allows at most 39 characters between the brackets; a '<' without a near '>' is plain text.
    if (close == std::u32string::npos || close - i > 40) return eTag::None;
    std::string body;
    for (std::size_t k = i + 1; k < close; ++k) {
        // A second '<' means the first was no tag: in "1 < 2 <b>" the first is refused and "<b>"
        // is read on its own later.
        if (text[k] > 0x7E || text[k] == U'<') return eTag::None;
        body += static_cast<char>(text[k]);
    }
    // Set before the tag is recognised, so it counts only when the result is not None.
    end = close + 1;
    const std::string lower = Lower(body);
    if (lower == "b") return eTag::BoldOpen;
    if (lower == "/b") return eTag::BoldClose;
    if (lower == "/color") return eTag::ColorClose;
    if (lower == "/size") return eTag::SizeClose;
    if (lower.rfind("color=", 0) == 0) {
        std::string value = body.substr(6);
        // Needs two characters, so that a lone quote is not taken as both the opening and the
        // closing one.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return RichText::ParseColor(value, color) ? eTag::ColorOpen : eTag::None;
    }
    if (lower.rfind("size=", 0) == 0) {
        const std::string value = body.substr(5);
        float v = 0;
        auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // The whole value must be a number, so "12px" is refused; !(v > 0.f) turns away NaN as
        // well as zero and negatives.
        if (ec != std::errc() || p != value.data() + value.size() || !(v > 0.f) || v > 1000.f)
            return eTag::None;
        size = v;
        return eTag::SizeOpen;
    }
    return eTag::None;
}

} // namespace

// Writes `out` only on success.
bool RichText::ParseColor(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8 && hex.size() != 3) return false;
        int v[8] = {0, 0, 0, 0, 0, 0, 15, 15};
        for (std::size_t i = 0; i < hex.size(); ++i)
            if ((v[i] = Hex(hex[i])) < 0) return false;
        if (hex.size() == 3) {
            // A single digit is scaled by 15, so "#f80" gives 1, 0.533, 0, the same as "#ff8800".
            out = Color(v[0] / 15.f, v[1] / 15.f, v[2] / 15.f, 1.f);
        } else {
            out = Color::FromBytes(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5],
                                   hex.size() == 8 ? v[6] * 16 + v[7] : 255);
        }
        return true;
    }
    const std::string lower = Lower(text);
    for (const NamedColor& n : NAMED) {
        if (n.name == lower) {
            out = n.color;
            return true;
        }
    }
    return false;
}

std::vector<StyledChar> RichText::Parse(std::string_view utf8, const Color& base, bool markup) {
    const std::u32string text = Utf8::Decode(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    // The base colour stays at the bottom of the stack, so back() is valid even with no tag open.
    std::vector<Color> colors{base};
    // 0 stands for no size tag; ReadTag refuses a size of 0, so the two cannot be confused.
    std::vector<float> sizes{0.f};
    // A count and not a flag, so in "<b><b>x</b>y</b>" the y is still bold.
    int bold = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (markup && text[i] == U'<') {
            std::size_t end = 0;
            Color color;
            float size = 0;
            const eTag tag = ReadTag(text, i, end, color, size);
            bool used = true;
            switch (tag) {
            case eTag::ColorOpen:
                // The tag's alpha is scaled by the base's, so faded text keeps its coloured parts
                // faded: 0.5 on a base of 0.5 gives 0.25.
                colors.push_back(Color(color.r, color.g, color.b, color.a * base.a));
                break;
            case eTag::ColorClose:
                if (colors.size() > 1)
                    colors.pop_back();
                else
                    used = false;
                break;
            case eTag::BoldOpen:
                ++bold;
                break;
            case eTag::BoldClose:
                if (bold > 0)
                    --bold;
                else
                    used = false;
                break;
            case eTag::SizeOpen:
                sizes.push_back(size);
                break;
            case eTag::SizeClose:
                if (sizes.size() > 1)
                    sizes.pop_back();
                else
                    used = false;
                break;
            case eTag::None:
                used = false;
                break;
            }
            // An unused tag falls through: its '<' is written as a character and reading goes on
            // right after it.
            if (used) {
                i = end;
                continue;
            }
        }
        out.push_back({text[i], colors.back(), bold > 0, sizes.back()});
        ++i;
    }
    return out;
}

std::string RichText::Strip(std::string_view utf8) {
    std::u32string plain;
    for (const StyledChar& c : Parse(utf8, Color::White()))
        plain += c.code;
    return Utf8::Encode(plain);
}

} // namespace engine
