/*
 * Looks up a reply header by name, ignoring the case of letters.
 */
#include "engine/net/HttpResult.h"

#include <algorithm>
#include <cctype>

namespace engine {

// The view points into this result's own header, so it must not outlive the result or a change to
// its headers. A header that is present but empty gives an empty view, not nullopt.
std::optional<std::string_view> HttpResult::Header(std::string_view name) const {
    const auto same = [name](const HttpHeader& header) {
        // With both ends given, equal also compares lengths: "content" does not match
        // "content-type".
        return std::equal(header.name.begin(), header.name.end(), name.begin(), name.end(),
                          [](char a, char b) {
                              // tolower is undefined for negative values, which a plain char may
                              // hold.
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    };
    const auto it = std::find_if(headers.begin(), headers.end(), same);
    if (it == headers.end()) return std::nullopt;
    return std::string_view(it->value);
}

} // namespace engine
