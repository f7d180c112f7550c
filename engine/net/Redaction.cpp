/*
 * Masks e-mail addresses and registered secrets in a copy of the text. Redact first replaces the
 * addresses, then searches the outcome for each text of one process-wide list. AddSecret and
 * ForgetSecrets change that list, and all three hold its mutex while they use it. AddSecret keeps
 * the list sorted, and Redact depends on that order.
 */
#include "engine/net/Redaction.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Secrets {
    std::mutex mutex;
    std::vector<std::string> texts;
};

// Made on first use, so it also works when called while other statics are being set up.
Secrets& TheSecrets() {
    static Secrets secrets;
    return secrets;
}

bool LocalPart(char c) {
    // Where char is signed, the bytes of a UTF-8 sequence would be negative and fail the >= 0x80
    // test.
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b >= 0x80 ||
           std::string_view("._%+-!#$&'*/=?^`{|}~").find(c) != std::string_view::npos;
}

bool DomainPart(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b >= 0x80 ||
           c == '.' || c == '-' || c == '[' || c == ']' || c == ':';
}

std::string MaskEmails(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        if (at < copied) continue;
        std::size_t begin = at;
        // Stopping at `copied` keeps text that was already written or masked from being taken
        // again.
        while (begin > copied && LocalPart(text[begin - 1]))
            --begin;
        std::size_t end = at + 1;
        while (end < text.size() && DomainPart(text[end]))
            ++end;
        if (begin == at || end == at + 1) continue; // a lone '@' is no address
        out.append(text.substr(copied, begin - copied));
        out += Redaction::EMAIL_MARK;
        copied = end;
        // The loop searches from at + 1, which is the first character after the address.
        at = end - 1;
    }
    out.append(text.substr(copied));
    return out;
}

} // namespace

std::string Redaction::Redact(std::string_view text) {
    std::string out = MaskEmails(text);
    Secrets& secrets = TheSecrets();
    std::lock_guard lock(secrets.mutex);
    for (const std::string& secret : secrets.texts)
        for (auto at = out.find(secret); at != std::string::npos; at = out.find(secret, at))
            out.replace(at, secret.size(), SECRET_MARK);
    return out;
}

void Redaction::AddSecret(std::string_view secret) {
    // This also keeps out the empty string, which Redact would find at every position.
    if (secret.size() < MIN_SECRET) return;
    Secrets& secrets = TheSecrets();
    std::lock_guard lock(secrets.mutex);
    if (std::find(secrets.texts.begin(), secrets.texts.end(), secret) == secrets.texts.end())
        secrets.texts.emplace_back(secret);
    // Longest first, so a secret that contains another is masked whole.
    std::sort(secrets.texts.begin(), secrets.texts.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void Redaction::ForgetSecrets() {
    Secrets& secrets = TheSecrets();
    std::lock_guard lock(secrets.mutex);
    secrets.texts.clear();
}

} // namespace engine
