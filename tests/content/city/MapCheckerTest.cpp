// The map checker finds each kind of fault authors make, one line each,
// and passes the maps the game ships.

#include "TestMaps.h"

#include "content/city/MapChecker.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using citytest::AnyContains;
using citytest::Joined;
using nlohmann::json;

// Feeds maps to the checker and compares the lines it returns. The base map must give none, which
// makes it the ground for the fault cases: each spoils one copy of it and looks for the line that
// names the damage. The last test runs the checker over the map files in the shipped folder
// instead.
TEST(MapChecker, TheBaseMapIsClean) {
    const auto problems = content::MapChecker::Check(citytest::Must(citytest::BaseMap()));
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

struct Fault {
    const char* what;
    // The change must leave a map that still reads, because the test parses it before the checker
    // sees it. Faults of syntax or field range belong to the reader's tests.
    std::function<void(json&)> spoil;
    const char* expected;
};

class MapFaults : public ::testing::TestWithParam<Fault> {};

// Other lines may appear beside the expected one, since one fault can cause several; the wanted
// fragment only has to be among them.
TEST_P(MapFaults, AreFoundAndNamed) {
    json map = citytest::BaseMap();
    GetParam().spoil(map);
    const auto problems = content::MapChecker::Check(citytest::Must(map));
    EXPECT_TRUE(AnyContains(problems, GetParam().expected))
        << "expected \"" << GetParam().expected << "\" in" << Joined(problems);
    // Whatever else is reported, each line must begin with the file's name, so an author with
    // several maps knows which one to open.
    for (const auto& line : problems)
        EXPECT_EQ(line.rfind("Tee.json: ", 0), 0u) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Checker, MapFaults,
    ::testing::Values(
        Fault{"stop off any road",
              [](json& m) {
                  m["stops"][0] = {{"id", "halte"}, {"position", {-100, 60}}};
              },
              "stop \"halte\" at (-100, 60) is off any road"},
        Fault{"checkpoint on the sidewalk", [](json& m) { m["checkpoints"][0]["offset"] = -8.5; },
              "checkpoint \"cp1\""},
        Fault{"terminal without a meeting point", [](json& m) { m["terminals"][0].erase("meetingPoint"); },
              "terminal \"terminal\" has no meeting point"},
        Fault{"meeting point far from its terminal",
              [](json& m) {
                  m["terminals"][0]["meetingPoint"] = {60, -150};
              },
              "terminal \"terminal\"'s meeting point (60, -150) is "},
        Fault{"stop standing in the road", [](json& m) { m["stops"][0]["offset"] = -2; },
              "stands in the road; put it beyond the kerb"},
        Fault{"landmark reaching over a sidewalk",
              [](json& m) {
                  // The plot is centred 28 m north of the west road's centre line; it is the
                  // plot's extent, not its centre, that reaches the sidewalk.
                  m["landmarks"] = {{{"id", "tugu"}, {"kind", "monument"}, {"position", {-100, 28}}}};
              },
              "landmark \"tugu\" at (-100, 28) has its plot on a road or its sidewalk"},
        Fault{"stop facing a kerb with no lane beside it",
              [](json& m) {
                  // Leaves the west road with its eastbound lane only, on the north side. An
                  // offset of 5 then moves the stop to the south kerb, at (-100, -5), where no
                  // lane runs.
                  m["roads"][0]["lanes"] = {1, 0};
                  m["stops"][0]["offset"] = 5;
              },
              "stop \"halte\" at (-100, -5) faces a kerb with no lane beside it"},
        Fault{"no start point", [](json& m) { m.erase("startPoints"); }, "no start point"},
        Fault{"start point only for another city",
              [](json& m) { m["startPoints"][0]["location"] = "Bandung"; },
              "no start point for \"Tee\": the bus has nowhere to start"},
        Fault{"its own start point past the road's end", [](json& m) { m["startPoints"][0]["at"] = 900; },
              "start point \"Tee\": at 900 m is past the end of road \"main-west\""},
        Fault{"a name that is not the file's", [](json& m) { m["name"] = "Teh"; },
              "name: \"Teh\" is not the file's name; the game knows this city as \"Tee\""},
        Fault{"start point in a field",
              [](json& m) {
                  // Keeps the right location name but puts the point 80 m from the road, so the
                  // fault is the place and not a missing start.
                  m["startPoints"][0] = {{"location", "Tee"}, {"position", {-100, 80}}};
              },
              "start point \"Tee\" at (-100, 80) is off road"},
        Fault{"placement past the road's end", [](json& m) { m["checkpoints"][1]["at"] = 900; },
              "checkpoint \"cp2\": at 900 m is past the end of road \"side\""},
        Fault{"a one-way road nobody can drive into",
              [](json& m) {
                  // The new road joins two new nodes and touches none of the old ones, so its
                  // single lane cannot be reached from the rest of the map.
                  m["nodes"].push_back({{"id", "far-a"}, {"position", {-100, -300}}});
                  m["nodes"].push_back({{"id", "far-b"}, {"position", {100, -300}}});
                  m["roads"].push_back(
                      {{"id", "island"}, {"from", "far-a"}, {"to", "far-b"}, {"lanes", {1, 0}}});
              },
              "waypoint of road \"island\" lane 0 forward"},
        Fault{"a one-way road into a dead end",
              [](json& m) {
                  // Here the lane can be entered from "west" but has no opposite lane to turn into
                  // at "cul", so traffic would be stuck at its end.
                  m["nodes"].push_back({{"id", "cul"}, {"position", {-200, 150}}});
                  m["roads"].push_back({{"id", "spur"}, {"from", "west"}, {"to", "cul"}, {"lanes", {1, 0}}});
              },
              "leads nowhere"},
        Fault{"roads crossing with no junction",
              [](json& m) {
                  // The new road runs from y = 80 to y = -80 at x = -100 and so cuts main-west at
                  // y = 0, where the two share no node.
                  m["nodes"].push_back({{"id", "n"}, {"position", {-100, 80}}});
                  m["nodes"].push_back({{"id", "s"}, {"position", {-100, -80}}});
                  m["roads"].push_back({{"id", "cross"}, {"from", "n"}, {"to", "s"}});
              },
              "roads \"main-west\" and \"cross\" cross at"},
        Fault{"road too short for its junctions",
              [](json& m) {
                  // Only 12 m separate the nodes, which the junction at "centre" uses up.
                  m["nodes"].push_back({{"id", "near"}, {"position", {0, 12}}});
                  m["roads"].push_back({{"id", "stub"}, {"from", "centre"}, {"to", "near"}});
              },
              "road \"stub\" is too short for the junctions at its ends"}),
    citytest::CaseName());

// A start point past the road's end could be reported twice: for its distance, and as the city
// having no usable start. Both messages contain "start point", so the count of 1 allows just one
// of them.
TEST(MapChecker, SaysEachProblemOnce) {
    json map = citytest::BaseMap();
    map["startPoints"][0]["at"] = 900;
    const auto problems = content::MapChecker::Check(citytest::Must(map));
    EXPECT_EQ(
        std::count_if(problems.begin(), problems.end(),
                      [](const std::string& line) { return line.find("start point") != std::string::npos; }),
        1)
        << Joined(problems);
}

TEST(MapChecker, TheShippedMapsAreClean) {
    int maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LINTAS_MAPS_DIR)) {
        // Other files in the folder are passed over and not counted.
        if (entry.path().extension() != ".json") continue;
        ++maps;
        const auto problems = content::MapChecker::CheckFile(entry.path().string());
        EXPECT_TRUE(problems.empty()) << entry.path().filename() << Joined(problems);
    }
    // Guards against an empty or wrong folder, where the loop would find nothing to complain
    // about.
    EXPECT_GE(maps, 1);
}

} // namespace
