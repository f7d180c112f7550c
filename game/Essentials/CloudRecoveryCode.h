#pragma once
// The secret that proves a cloud record is the player's. The cloud issues
// it on the first upload of an address and asks for it on every later
// request; the game keeps it in the save store and shows it to the player,
// who types it into a new install to restore there.
//
// A code is 25 characters of Crockford's base32 (125 random bits), shown
// in groups of five: "7Q2MX-9W4TZ-8BR3N-K5D1H-0PAGE". Typing is forgiving:
// case, spaces and dashes do not count, and O, I and L read as 0, 1 and 1.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CloudRecoveryCode {
public:
    static constexpr std::size_t LENGTH = 25;
    static constexpr std::size_t RANDOM_BYTES = 16;

    // The canonical code (LENGTH characters, no dashes) from random bytes;
    // the issuer supplies them from the system's secure source.
    static std::string FromRandom(const std::array<std::uint8_t, RANDOM_BYTES>& random);
    // The canonical code of what a player typed or a request carried, or
    // empty when it is not a code.
    static std::optional<std::string> Normalize(std::string_view typed);
    // In groups of five, for showing.
    static std::string Format(std::string_view canonical);
};
