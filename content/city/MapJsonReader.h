#pragma once
// Turns the text of a map file into a JSON tree without trusting it: the
// tree is built by a loop, never by recursion; nesting past a limit stops
// the reading; and whatever stops it (bad syntax, a number too large to
// hold, a field given twice) is named by where it happened in the tree
// ("roads[1].lanes[0]"), the way the map reader names its own faults.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace content {

struct MapJsonResult {
    nlohmann::json root;
    bool ok = false;
    // When not ok: where the fault is (empty for the whole file) and what it is.
    std::string path;
    std::string problem;
};

class MapJsonReader {
public:
    // Characters of a field name shown in a message.
    static constexpr std::size_t KEY_SHOWN = 64;

    static MapJsonResult Read(const std::string& text, int maxDepth);
    // A field name as a message may show it: on one line, and not a screenful.
    static std::string Printable(const std::string& key);
};

} // namespace content
