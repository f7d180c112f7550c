#pragma once
// Small maps for the city tests, written as JSON objects so that each test
// can change one thing and read it back through the real parser.
//
// The base map is a T: a road from the west node through the centre to the
// east node, and one from the centre down to the south node; dead ends at
// the three outer nodes. A start point on the west road, two checkpoints,
// a stop and a terminal.

#include "content/city/MapParser.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace citytest {

inline nlohmann::json BaseMap() {
    using nlohmann::json;
    return json{
        {"format", 1},
        {"name", "Tee"},
        {"decor", {{"seed", 3}, {"groundMargin", 40}}},
        {"roadDefaults",
         {{"lanes", {1, 1}}, {"laneWidth", 3.5}, {"sidewalk", 3}, {"trees", 0}, {"lamps", 0}}},
        {"nodes",
         {{{"id", "west"}, {"position", {-200, 0}}},
          {{"id", "centre"}, {"position", {0, 0}}},
          {{"id", "east"}, {"position", {200, 0}}},
          {{"id", "south"}, {"position", {0, -200}}}}},
        {"roads",
         {{{"id", "main-west"}, {"from", "west"}, {"to", "centre"}},
          {{"id", "main-east"}, {"from", "centre"}, {"to", "east"}, {"lanes", {2, 2}}},
          {{"id", "side"}, {"from", "centre"}, {"to", "south"}, {"via", {{20, -100}}}}}},
        {"startPoints", {{{"location", "Tee"}, {"road", "main-west"}, {"at", 40}, {"lane", 0}}}},
        {"checkpoints",
         {{{"id", "cp1"}, {"road", "main-east"}, {"at", 60}},
          {{"id", "cp2"}, {"road", "side"}, {"at", 120}}}},
        {"stops", {{{"id", "halte"}, {"road", "main-west"}, {"at", 100}, {"offset", -5}}}},
        {"terminals",
         {{{"id", "terminal"},
           {"map", "Tee"},
           {"road", "side"},
           {"at", 150},
           {"offset", 6},
           {"meetingPoint", {12, -150}}}}},
    };
}

inline content::MapParseResult Parse(const nlohmann::json& map) {
    return content::MapParser::Parse(map.dump(), "Tee.json");
}

inline content::MapData Must(const nlohmann::json& map) {
    auto parsed = Parse(map);
    EXPECT_TRUE(parsed.Ok()) << (parsed.errors.empty() ? "" : parsed.errors.front());
    return parsed.map ? *parsed.map : content::MapData{};
}

inline bool AnyContains(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

// A parameterised case's name from its `what`: anything but letters and
// digits becomes an underscore, as test names must.
struct CaseName {
    template <class Info> std::string operator()(const Info& info) const {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += "\n  " + l;
    return out;
}

} // namespace citytest
