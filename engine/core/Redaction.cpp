#include "engine/core/Redaction.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct KnownSecrets {
    std::mutex mutex;
    std::vector<std::string> texts; // longest first, so one that holds another is masked whole
};

KnownSecrets& Known() {
    static KnownSecrets* known = new KnownSecrets; // lives past static destruction: the log runs to the end
    return *known;
}

bool LocalChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '%' || c == '+' ||
           c == '-';
}

bool DomainChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

// Names after which a value is a secret. Matched case-insensitively as the
// end of a word: "password", "db_password", "X-Api-Key" all count.
constexpr std::array<std::string_view, 12> SECRET_NAMES = {
    "password", "passwd",        "secret", "token",       "apikey",     "api_key",
    "api-key",  "authorization", "bearer", "private_key", "access_key", "client_secret"};

bool EqualsIgnoringCase(std::string_view text, std::size_t at, std::string_view word) {
    if (at + word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    return true;
}

// An address at `at` (the '@'): the span [begin, end) it covers, or false.
bool EmailAround(std::string_view text, std::size_t at, std::size_t& begin, std::size_t& end) {
    begin = at;
    while (begin > 0 && LocalChar(text[begin - 1]))
        --begin;
    if (begin == at) return false;
    end = at + 1;
    while (end < text.size() && DomainChar(text[end]))
        ++end;
    // A full stop after the address ends the sentence, not the address.
    while (end > at + 1 && (text[end - 1] == '.' || text[end - 1] == '-'))
        --end;
    const std::string_view domain = text.substr(at + 1, end - at - 1);
    const std::size_t dot = domain.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view top = domain.substr(dot + 1);
    if (top.size() < 2) return false;
    for (const char c : top)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return true;
}

// After a secret's name at [at, at + length): where its value starts and
// ends, or false when no value follows.
bool SecretValue(std::string_view text, std::size_t nameEnd, bool bearer, std::size_t& begin,
                 std::size_t& end) {
    std::size_t i = nameEnd;
    // "name=value", "name: value", "name \"value\"", and "Bearer value".
    while (i < text.size() && (text[i] == ' ' || text[i] == '"' || text[i] == '\''))
        ++i;
    if (!bearer) {
        if (i >= text.size() || (text[i] != '=' && text[i] != ':')) return false;
        ++i;
        while (i < text.size() && (text[i] == ' ' || text[i] == '"' || text[i] == '\''))
            ++i;
        // "Authorization: Bearer x" keeps the word and hides what follows it.
        if (EqualsIgnoringCase(text, i, "bearer ")) {
            i += 7;
            while (i < text.size() && text[i] == ' ')
                ++i;
        }
    } else if (i == nameEnd) {
        return false;
    }
    begin = i;
    constexpr std::string_view ENDS = " &,;\"'\n\t)]}>";
    while (i < text.size() && ENDS.find(text[i]) == std::string_view::npos)
        ++i;
    end = i;
    return end > begin;
}

} // namespace

std::string Redaction::Apply(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '@') {
            std::size_t begin = 0, end = 0;
            if (EmailAround(line, i, begin, end)) {
                // The local part was already copied; take it back.
                out.resize(out.size() - (i - begin));
                out += EMAIL;
                i = end;
                continue;
            }
        }
        const bool wordStart = i == 0 || !std::isalnum(static_cast<unsigned char>(line[i - 1]));
        bool replaced = false;
        for (const std::string_view name : SECRET_NAMES) {
            // A name ends a word ("db_password"), so look for it where it could end here.
            if (!EqualsIgnoringCase(line, i, name)) continue;
            const std::size_t nameEnd = i + name.size();
            if (nameEnd < line.size() && std::isalnum(static_cast<unsigned char>(line[nameEnd]))) continue;
            if (name == "bearer" && !wordStart) continue;
            std::size_t begin = 0, end = 0;
            if (!SecretValue(line, nameEnd, name == "bearer", begin, end)) continue;
            out.append(line.substr(i, begin - i));
            out += SECRET;
            i = end;
            replaced = true;
            break;
        }
        if (replaced) continue;
        out += line[i];
        ++i;
    }
    KnownSecrets& known = Known();
    std::lock_guard lock(known.mutex);
    for (const std::string& secret : known.texts)
        for (auto at = out.find(secret); at != std::string::npos; at = out.find(secret, at))
            out.replace(at, secret.size(), SECRET);
    return out;
}

void Redaction::AddSecret(std::string_view secret) {
    if (secret.size() < MIN_SECRET) return;
    KnownSecrets& known = Known();
    std::lock_guard lock(known.mutex);
    if (std::find(known.texts.begin(), known.texts.end(), secret) == known.texts.end())
        known.texts.emplace_back(secret);
    std::sort(known.texts.begin(), known.texts.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void Redaction::ForgetSecrets() {
    KnownSecrets& known = Known();
    std::lock_guard lock(known.mutex);
    known.texts.clear();
}

} // namespace engine
