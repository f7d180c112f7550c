#pragma once
// Reading JSON that came from outside the game (a cloud reply, a record a
// server kept) without trusting it. nlohmann-json's own tree builder and
// its copy and dump recurse, so a reply nested a million deep would
// overflow the stack; the tree here is built by a loop under limits of
// depth, count and size, and a text past any limit is refused whole rather
// than read in part. Duplicate keys are refused too: which of the two a
// reader sees would be a guess. Callers read the tree in place and never
// copy or dump it.
//
// getJsonArray reads a bare JSON array the way the cloud page's helper
// always has: wrapped as { "array": ... } and read from the wrapper.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct JsonLimits {
    int maxDepth = 8;                 // objects and arrays inside one another
    std::size_t maxValues = 20000;    // every value, container and key counted
    std::size_t maxTextBytes = 65536; // of any one string or key
};

struct JsonReadResult {
    nlohmann::json root;
    bool ok = false;
    std::string problem; // when not ok: what was refused, fit for a log line
};

class JsonHelper {
public:
    static JsonReadResult ReadUntrusted(std::string_view text, const JsonLimits& limits = {});

    // A JSON string holding `text`: quotes, backslashes and control
    // characters escaped, everything else as it is (the text is UTF-8).
    static std::string Quote(std::string_view text);

    // Integers within the 32-bit range, or empty when the value is anything
    // else (a real, a text, a number too large).
    static std::optional<std::int32_t> ReadInt32(const nlohmann::json& value);

    // The array's entries as T (integers, reals, booleans, texts), or empty
    // when the text is not one array of such entries.
    template <class T> static std::optional<std::vector<T>> getJsonArray(std::string_view json) {
        const std::string wrapped = "{ \"array\": " + std::string(json) + "}";
        const JsonReadResult read = ReadUntrusted(wrapped);
        if (!read.ok) return std::nullopt;
        const auto array = read.root.find("array");
        if (array == read.root.end() || !array->is_array()) return std::nullopt;
        std::vector<T> out;
        out.reserve(array->size());
        for (const nlohmann::json& entry : *array) {
            auto value = Entry<T>(entry);
            if (!value) return std::nullopt;
            out.push_back(std::move(*value));
        }
        return out;
    }

private:
    template <class T> static std::optional<T> Entry(const nlohmann::json& entry) {
        if constexpr (std::is_same_v<T, bool>) {
            if (entry.is_boolean()) return entry.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            // Checked before converting: a real or an unsigned beyond T
            // would not convert to T meaningfully.
            if (entry.is_number_unsigned()) {
                const auto value = entry.get<std::uint64_t>();
                if (value <= static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                    return static_cast<T>(value);
            } else if (entry.is_number_integer()) {
                const auto value = entry.get<std::int64_t>();
                if (std::in_range<T>(value)) return static_cast<T>(value);
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            if (entry.is_number()) return entry.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (entry.is_string()) return entry.get<std::string>();
        } else {
            static_assert(std::is_same_v<T, bool>, "getJsonArray reads integers, reals, booleans and texts");
        }
        return std::nullopt;
    }
};
