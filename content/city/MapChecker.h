#pragma once
// Finds what is wrong with a map that parsed: placements past a road's end,
// a start point, checkpoint, stop or terminal that does not stand where it
// should, a terminal without a meeting point, lanes the bus cannot reach
// from the start point or that lead nowhere, roads too short for their
// junctions, roads crossing where no junction joins them. One line per
// problem, each naming the file.

#include "content/city/MapData.h"

#include <string>
#include <vector>

namespace content {

class MapChecker {
public:
    // How far from the carriageway's edge a stop may stand (its shelter is
    // on the sidewalk).
    static constexpr float STOP_REACH = 6.f;

    static std::vector<std::string> Check(const MapData& map);
    // Parses and checks a file: the parser's errors, else the checker's.
    static std::vector<std::string> CheckFile(const std::string& path);
};

} // namespace content
