#pragma once
// What never goes into a log file, a crash report or the console: e-mail
// addresses (the cloud copy of a garage is keyed by one) and secrets
// (passwords, tokens, keys, whatever follows "Bearer"). The log applies it
// to every line before any sink sees it, so code can log a request or a
// reply without deciding each time what in it is personal.

#include <string>
#include <string_view>

namespace engine {

class Redaction {
public:
    static constexpr std::string_view EMAIL = "<e-mail>";
    static constexpr std::string_view SECRET = "<secret>";

    // The line with every e-mail address replaced by EMAIL and the value
    // after every secret's name ("password=...", "token: ...") by SECRET.
    static std::string Apply(std::string_view line);
};

} // namespace engine
