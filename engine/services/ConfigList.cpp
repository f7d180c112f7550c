/*
 * Splits a comma separated value into trimmed parts; an empty text gives one empty part, but no
 * items.
 */
#include "engine/services/ConfigList.h"

#include <algorithm>

namespace engine {

std::vector<std::string> SplitConfigList(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (true) {
        // With no comma left, find gives npos and min turns it into the end of the text.
        const std::size_t end = std::min(text.find(',', at), text.size());
        std::string_view part = text.substr(at, end - at);
        const std::size_t first = part.find_first_not_of(" \t");
        part = first == std::string_view::npos ? std::string_view() : part.substr(first);
        // For a blank part npos + 1 wraps to 0, which leaves it empty.
        part = part.substr(0, part.find_last_not_of(" \t") + 1);
        parts.emplace_back(part);
        if (end == text.size()) return parts;
        at = end + 1;
    }
}

std::vector<std::string> ConfigListItems(std::string_view text) {
    std::vector<std::string> items;
    for (std::string& part : SplitConfigList(text))
        if (!part.empty()) items.push_back(std::move(part));
    return items;
}

} // namespace engine
