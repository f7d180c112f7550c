#pragma once
// How numbers are written for the player: the thousands and decimal
// separators of a language. English writes 1,234,567.89, Indonesian
// 1.234.567,89. The current culture follows the game's language.

#include <string>

namespace engine {

class Culture {
public:
    std::string name; // "en-US", "id-ID"
    std::string thousandsSeparator;
    std::string decimalSeparator;
    std::string negativeSign = "-";

    static const Culture& English();
    static const Culture& Indonesian();
    // English until set.
    static const Culture& Current();
    static void SetCurrent(const Culture& culture);
    // "en-US", "en", "id-ID", "id" (case-insensitive); English, logged, for anything else.
    static const Culture& FromName(const std::string& name);
};

} // namespace engine
