#pragma once
// Numbers as the player reads them, in the current culture (or a given one):
//   "N0" 1234567 -> 1,234,567    "N2" 1234.5 -> 1,234.50   (thousands separators)
//   "F2" 59.876  -> 59.88        (fixed decimals, no separators)
//   "D2" 7       -> 07           (whole numbers, at least that many digits)
// The digit after the letter is the number of decimals (N, F) or the
// minimum width (D); it may be left out (N and F: 2, D: 1) and goes up to 15.
// Halves round away from zero. An unknown format writes the plain number
// and logs once per format.

#include "engine/ui/Culture.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class NumberFormat {
public:
    static std::string Format(double value, std::string_view format);
    static std::string Format(double value, std::string_view format, const Culture& culture);
    // Whole numbers keep every digit (a double cannot hold all 64-bit values).
    static std::string Format(std::int64_t value, std::string_view format);
    static std::string Format(std::int64_t value, std::string_view format, const Culture& culture);
    static std::string Format(int value, std::string_view format) {
        return Format(static_cast<std::int64_t>(value), format);
    }
};

} // namespace engine
