/*
 * Makes recovery codes from random bytes, brings typed ones to the same canonical form and groups
 * them for display. Each character carries 5 bits; I, L, O and U are left out of the alphabet, and
 * Digit reads the first three as 1, 1 and 0.
 */
#include "game/Essentials/CloudRecoveryCode.h"

namespace {

constexpr char ALPHABET[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The value of a typed character, or -1.
int Digit(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') return 0;
    if (c == 'I' || c == 'L') return 1;
    for (int i = 0; i < 32; ++i)
        if (ALPHABET[i] == c) return i;
    return -1;
}

} // namespace

std::string CloudRecoveryCode::FromRandom(const std::array<std::uint8_t, RANDOM_BYTES>& random) {
    std::string code;
    unsigned buffer = 0;
    int bits = 0;
    for (const std::uint8_t byte : random) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 5 && code.size() < LENGTH) {
            // Takes the top five unread bits. Bytes FF 00 give 31 (Z) with three bits left, then
            // 11100 (W) and 00000 (0), with one bit left.
            code += ALPHABET[(buffer >> (bits - 5)) & 31u];
            bits -= 5;
        }
        buffer &= (1u << bits) - 1u;
    }
    return code;
}

std::optional<std::string> CloudRecoveryCode::Normalize(std::string_view typed) {
    std::string code;
    for (const char c : typed) {
        if (c == '-' || c == ' ' || c == '\t') continue;
        const int digit = Digit(c);
        // Separators are skipped before this check, so only real characters count towards LENGTH.
        if (digit < 0 || code.size() == LENGTH) return std::nullopt;
        code += ALPHABET[digit];
    }
    if (code.size() != LENGTH) return std::nullopt;
    return code;
}

std::string CloudRecoveryCode::Format(std::string_view canonical) {
    std::string shown;
    for (std::size_t i = 0; i < canonical.size(); ++i) {
        // The test on i prevents a leading dash; 25 characters become five groups of five.
        if (i && i % 5 == 0) shown += '-';
        shown += canonical[i];
    }
    return shown;
}
