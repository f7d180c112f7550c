// lintas-map-check: reads each map file given and prints one line per
// problem, or "ok" for a map without any; exits 1 when any map has a
// problem, 2 on a bad command line.

#include "content/city/CityGeometry.h"
#include "content/city/LaneGraph.h"
#include "content/city/MapChecker.h"
#include "content/city/MapParser.h"
#include "content/city/RoadNetwork.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

// Each path passes through two stages: MapParser turns the file into a map or a list of errors,
// and MapChecker sees only a map that parsed. Both stages add to one problem count kept across the
// whole command line, so a bad map does not stop the ones after it. With --stats, a map without
// findings is also built into roads, lanes and geometry, just to count what they hold.
int main(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help")) {
        std::fputs("Usage: lintas-map-check [--stats] MAP.json...\n"
                   "Prints one line per problem of each map (\"ok\" for a map without any)\n"
                   "and exits 1 when there is any.\n"
                   "--stats also prints what each map holds.\n",
                   argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    bool stats = false;
    int problems = 0;
    for (int i = 1; i < argc; ++i) {
        // Arguments are taken in order, so the flag affects only the maps after it: "a.json
        // --stats b.json" prints figures for b.json alone.
        if (!std::strcmp(argv[i], "--stats")) {
            stats = true;
            continue;
        }
        const std::string path = argv[i];
        const auto parsed = content::MapParser::ParseFile(path);
        if (!parsed.Ok()) {
            for (const auto& line : parsed.errors)
                std::printf("%s\n", line.c_str());
            problems += static_cast<int>(parsed.errors.size());
            continue;
        }
        const auto found = content::MapChecker::Check(*parsed.map);
        for (const auto& line : found)
            std::printf("%s\n", line.c_str());
        problems += static_cast<int>(found.size());
        if (found.empty()) std::printf("%s: ok\n", parsed.map->sourceName.c_str());
        if (stats && found.empty()) {
            // The network comes first because the lane graph and the city geometry are both
            // constructed from it.
            const content::RoadNetwork network(*parsed.map);
            const content::LaneGraph lanes(network);
            const content::CityGeometry city(network);
            std::printf(
                "%s: %.2f km of road, %zu junction(s), %zu lane waypoints, %zu cells, %zu buildings, %zu "
                "trees, %zu lamps, %zu triangles drawn, %zu for physics\n",
                std::filesystem::path(path).filename().c_str(),
                static_cast<double>(network.TotalLength() / 1000.f), network.Junctions().size(),
                lanes.Nodes().size(), city.Cells().size(), city.Buildings().size(), city.Trees().size(),
                city.Lamps().size(), city.RenderTriangles(), city.CollisionTriangles());
        }
    }
    // The count is folded to 0 or 1 because POSIX keeps only the low eight bits of an exit status:
    // 256 problems would otherwise read as success.
    return problems > 0 ? 1 : 0;
}
