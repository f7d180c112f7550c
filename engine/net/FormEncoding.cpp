/*
 * Builds form bodies: Encode passes names and values through Escape, so a '&' or '=' inside them
 * cannot pass for a separator.
 */
#include "engine/net/FormEncoding.h"

namespace engine {

std::string FormEncoding::Escape(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '*') {
            out += c;
        } else if (byte == ' ') {
            out += '+';
        } else {
            // '&' is 0x26, so its halves 2 and 6 give "%26".
            out += '%';
            out += HEX[byte >> 4];
            out += HEX[byte & 0xF];
        }
    }
    return out;
}

std::string FormEncoding::Encode(const std::vector<FormField>& fields) {
    std::string out;
    for (const FormField& field : fields) {
        // Empty only before the first field, since each one adds at least '='.
        if (!out.empty()) out += '&';
        out += Escape(field.name);
        out += '=';
        out += Escape(field.value);
    }
    return out;
}

} // namespace engine
