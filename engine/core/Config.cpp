/*
 * Holds the settings as text in one shared map that is filled on first use. Find and Set reach it
 * through Loaded(), which reads the default file unless a load has already been made; GetString
 * and GetInt build on Find and supply the caller's fallback. Numbers are parsed at each GetInt
 * call, so a bad one is reported when it is read, not when the file is loaded.
 */
#include "engine/core/Config.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>

namespace engine {
namespace {

struct Values {
    bool loaded = false;
    std::map<std::string, std::string, std::less<>> byKey;
};

Values& TheValues() {
    static Values values;
    return values;
}

std::string_view Trim(std::string_view text) {
    // Stripping \r lets files with CRLF line ends read the same. For "  a b \r", first is 2 and
    // last is 4, which gives the three characters "a b".
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

Values& Loaded() {
    Values& values = TheValues();
    if (!values.loaded) Config::Load(Config::DefaultFile());
    return values;
}

} // namespace

std::filesystem::path Config::DefaultFile() {
    if (const char* env = std::getenv("LINTAS_CONFIG"); env && *env) return env;
    return Paths::DataDir() / FILE_NAME;
}

bool Config::Load(const std::filesystem::path& file) {
    Values& values = TheValues();
    values.byKey.clear();
    // Set before the file is looked at, so a missing or unreadable file also counts as loaded and
    // later reads do not try it again.
    values.loaded = true;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return true;
    std::ifstream in(file);
    if (!std::filesystem::is_regular_file(file, error) || !in) {
        Log::Error("cannot read the configuration ", file.string(), "; every setting keeps its default");
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#') continue;
        // Only the first '=' splits, so "a = b=c" gives key "a" and value "b=c". An empty value is
        // stored as such and hides the caller's fallback in GetString.
        const auto equals = text.find('=');
        const std::string_view key =
            equals == std::string_view::npos ? std::string_view{} : Trim(text.substr(0, equals));
        if (key.empty()) {
            Log::Warning(file.string(), ":", number, ": not a setting (expected key = value); ignored");
            continue;
        }
        const std::string_view value = Trim(text.substr(equals + 1));
        if (!values.byKey.emplace(std::string(key), std::string(value)).second) {
            Log::Warning(file.string(), ":", number, ": ", key, " is set again; the later value counts");
            values.byKey[std::string(key)] = std::string(value);
        }
    }
    return true;
}

void Config::Set(std::string_view key, std::string_view value) {
    // Loading comes first because a lazy load after this call would clear the map and lose the
    // value.
    Loaded().byKey[std::string(key)] = std::string(value);
}

void Config::Reset() {
    TheValues() = Values{};
}

std::optional<std::string> Config::Find(std::string_view key) {
    const Values& values = Loaded();
    const auto it = values.byKey.find(key);
    if (it == values.byKey.end()) return std::nullopt;
    return it->second;
}

std::string Config::GetString(std::string_view key, std::string_view fallback) {
    if (auto value = Find(key)) return *value;
    return std::string(fallback);
}

std::int64_t Config::GetInt(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max) {
    const auto value = Find(key);
    if (!value) return fallback;
    std::int64_t number = 0;
    const char* end = value->data() + value->size();
    const auto [at, error] = std::from_chars(value->data(), end, number);
    // Parsing stops at the first unusable character: "8000ms" yields 8000 with `at` short of
    // `end`, and is refused. Empty or overflowing text sets `error` instead.
    if (error != std::errc() || at != end || number < min || number > max) {
        Log::Warning("configuration: ", key, " = ", *value, " is not a whole number from ", min, " to ", max,
                     "; using ", fallback);
        return fallback;
    }
    return number;
}

} // namespace engine
