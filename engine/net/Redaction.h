#pragma once
// What a log line must never carry: e-mail addresses and secrets (a cloud
// save's recovery code). Code that logs anything a player or a server
// handed it passes the text through Redact() first.
//
//     engine::Log::Warning("cloud: ", engine::Redaction::Redact(reply.error));
//
// E-mail addresses are found by their shape; secrets are the exact texts
// made known with AddSecret(). Safe from any thread.

#include <string>
#include <string_view>

namespace engine {

class Redaction {
public:
    static constexpr const char* EMAIL_MARK = "<e-mail>";
    static constexpr const char* SECRET_MARK = "<secret>";

    static std::string Redact(std::string_view text);
    // From now on `secret` is masked wherever it appears. Texts shorter
    // than MIN_SECRET are ignored: masking them would eat ordinary words.
    static constexpr std::size_t MIN_SECRET = 8;
    static void AddSecret(std::string_view secret);
    static void ForgetSecrets();
};

} // namespace engine
