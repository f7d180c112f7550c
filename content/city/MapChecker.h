#pragma once
// Finds what is wrong with a map that parsed: placements past a road's end,
// a start point, checkpoint, stop or terminal that does not stand where it
// should (a stop or terminal in the road or facing a kerb without lanes),
// a terminal without a meeting point or with one far from it, lanes the bus cannot reach
// from the start point or that lead nowhere, roads too short for their
// junctions, roads crossing where no junction joins them, no start point
// for the city itself. One line per problem, each naming the file.

#include "content/city/MapData.h"
#include "content/city/RoadNetwork.h"

#include <string>
#include <vector>

namespace content {

class MapChecker {
public:
    // How far from the carriageway's edge a stop may stand (its shelter is
    // on the sidewalk).
    static constexpr float STOP_REACH = 6.f;
    // How far from its terminal a meeting point may be: passengers walk
    // to it in a straight line.
    static constexpr float MEETING_REACH = 30.f;

    static std::vector<std::string> Check(const MapData& map);
    // Parses and checks a file: the parser's errors, else the checker's.
    static std::vector<std::string> CheckFile(const std::string& path);

    // The city a map is, as the game knows it: its file's name (Jakarta
    // for Jakarta.json), else the name it gives itself.
    static std::string CityOf(const MapData& map);
    // What keeps the city loader from placing the bus on a fresh drive in
    // `city`: no start point named after it, or none of those on its road.
    // One line as Check words it; empty when nothing does.
    static std::string StartFault(const MapData& map, const RoadNetwork& network, const std::string& city);
};

} // namespace content
