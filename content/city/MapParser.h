#pragma once
// Reads a map file (JSON, see docs/content.md). Map files are outside data:
// every value is checked for its type and range, references between nodes
// and roads must resolve, and each fault is reported as one line naming
// the file and the field ("Jakarta.json: roads[2].lanes: ..."), all of them
// at once so that an author fixes a file in one go.

#include "content/city/MapData.h"

#include <optional>
#include <string>
#include <vector>

namespace content {

struct MapParseResult {
    std::optional<MapData> map; // set only when there were no errors
    std::vector<std::string> errors;
    bool Ok() const { return map.has_value(); }
};

class MapParser {
public:
    // Files larger than this are refused before parsing.
    static constexpr std::size_t MAX_BYTES = 4u * 1024u * 1024u;
    // Deeper nesting than any map needs stops the reading, so that no tree
    // built from a hostile file is deep enough to recurse without bound.
    static constexpr int MAX_DEPTH = 16;
    static constexpr float MAX_COORDINATE = 50000.f; // metres from the origin
    static constexpr std::size_t MAX_ITEMS = 20000;  // entries of any one list
    static constexpr std::size_t MAX_TEXT = 64;      // characters of ids and names
    // Sharpest turn at a bend: sharper, the road would fold back onto itself.
    static constexpr float MAX_TURN_DEGREES = 179.f;
    // What a map may hold, since what it costs to load grows with both:
    // metres of road, measured along the straight outline from corner to
    // corner, and bends (each rounded with up to some 45 cross-sections).
    static constexpr float MAX_ROAD_LENGTH = 150000.f;
    static constexpr std::size_t MAX_BENDS = 5000;

    // `sourceName` only labels the messages.
    static MapParseResult Parse(const std::string& text, const std::string& sourceName);
    static MapParseResult ParseFile(const std::string& path);
};

} // namespace content
