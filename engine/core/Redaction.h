#pragma once
// What never goes into a log file, a crash report or the console: e-mail
// addresses (the cloud copy of a garage is keyed by one) and secrets
// (passwords, tokens, keys, whatever follows "Bearer", and the texts made
// known with AddSecret, such as a cloud save's recovery code). The log
// applies it to every line before any sink sees it, so code can log a
// request or a reply without deciding each time what in it is personal;
// code that prints elsewhere (a server's stderr) calls Apply itself. Safe
// from any thread.

#include <cstddef>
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

    // From now on `secret` is masked wherever it appears. Texts shorter
    // than MIN_SECRET are ignored: masking them would eat ordinary words.
    static constexpr std::size_t MIN_SECRET = 8;
    static void AddSecret(std::string_view secret);
    static void ForgetSecrets();
};

} // namespace engine
