#pragma once
// The lines of a gamepad mapping file that are safe to hand to SDL. A line
// maps one pad in SDL's text format ("GUID,name,a:b0,leftx:a0,...,
// platform:Linux,"); comments and blank lines are kept as they are.
//
// SDL reads the number of a button, axis or hat with no care for its size:
// "righttrigger:a3294967296" wraps round to a negative axis, and SDL then
// writes outside its own tables once the pad is open. A pad has a few dozen
// controls at most, so a binding whose number is not plain digits, four at
// most, marks a damaged or hostile line, and the whole line is left out.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GamepadMappings {
    std::string text;         // what SDL may read
    std::vector<int> refused; // the lines left out, numbered from 1
};

class GamepadMappingFile {
public:
    static constexpr std::size_t MAX_DIGITS = 4;

    static GamepadMappings Filter(std::string_view text);
    // Whether a control's binding ("b3", "-a2~", "h0.4", or nothing) is one SDL reads safely.
    static bool SafeBinding(std::string_view value);
};

} // namespace engine
