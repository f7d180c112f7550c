// Map files are outside data: every fault is found, named by file and
// field, and reported all at once; nothing bad gets through as a value.

#include "TestMaps.h"

#include <functional>

namespace {

using citytest::AnyContains;
using citytest::BaseMap;
using citytest::Joined;
using nlohmann::json;

// Feeds the map parser a good map and then damaged copies of it, and checks the values or error
// lines that come back. Faults a JSON tree can hold go through the Broken table: each case spoils
// a fresh BaseMap and looks for a fragment among the errors. Faults only raw text can hold go
// through the Literal table, where WithLiteral splices them into the dumped map. Single tests
// cover several faults at once, text that is no map, awkward field names and a file that cannot be
// read. No test leaves anything behind for another, so their order is free.
TEST(MapParser, ReadsTheWholeMapWithDefaultsAndOverrides) {
    const content::MapData map = citytest::Must(BaseMap());
    EXPECT_EQ(map.name, "Tee");
    ASSERT_EQ(map.roads.size(), 3u);
    const content::MapRoad* east = map.FindRoad("main-east");
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->lanesForward, 2) << "a road's own value beats the defaults";
    EXPECT_EQ(map.FindRoad("side")->lanesForward, 1) << "the defaults fill what a road leaves out";
    EXPECT_FLOAT_EQ(map.FindRoad("side")->sidewalk, 3.f);
    ASSERT_EQ(map.FindRoad("side")->via.size(), 1u);
    EXPECT_EQ(map.checkpoints.size(), 2u);
    // ASSERT rather than EXPECT, because the next line indexes the list and must not run when it
    // is empty.
    ASSERT_EQ(map.terminals.size(), 1u);
    ASSERT_TRUE(map.terminals[0].meetingPoint);
    EXPECT_EQ(map.decor.seed, 3u);
    EXPECT_EQ(map.startPoints[0].location, "Tee");
}

// One way to damage the map: spoil edits the tree in place, and expected need only occur somewhere
// in an error line, so limits and wording after the fragment can change without touching the case.
struct Broken {
    const char* what;
    std::function<void(json&)> spoil;
    const char* expected; // a fragment of the error line
};

class BrokenMaps : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenMaps, AreRefusedWithTheFileAndFieldNamed) {
    // Each case gets its own copy, so one edit cannot cause or hide the fault of the next.
    json map = BaseMap();
    GetParam().spoil(map);
    const auto result = citytest::Parse(map);
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(AnyContains(result.errors, GetParam().expected))
        << "expected \"" << GetParam().expected << "\" in" << Joined(result.errors);
    // The prefix rule holds for every line, including follow-on errors the case did not ask for.
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // "begins with".
    for (const auto& line : result.errors)
        EXPECT_EQ(line.rfind("Tee.json: ", 0), 0u) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Parser, BrokenMaps,
    ::testing::Values(
        Broken{"missing name", [](json& m) { m.erase("name"); }, "name: missing"},
        Broken{"lanes out of range",
               [](json& m) {
                   // Only the first number is out of range, so the error has to name element 0 and
                   // not just the pair.
                   m["roads"][1]["lanes"] = {5, 1};
               },
               "roads[1].lanes[0]: needs a whole number from 0 to 4"},
        Broken{"no lanes at all",
               [](json& m) {
                   // Each zero is within 0 to 4 on its own; only the two together leave a road
                   // nobody can drive, so the error names the pair.
                   m["roads"][0]["lanes"] = {0, 0};
               },
               "roads[0].lanes: needs at least one lane"},
        Broken{"lane width as text", [](json& m) { m["roads"][2]["laneWidth"] = "wide"; },
               "roads[2].laneWidth: needs a number, not text"},
        Broken{"negative sidewalk", [](json& m) { m["roadDefaults"]["sidewalk"] = -1; },
               "roadDefaults.sidewalk: needs a number from 0"},
        Broken{"misspelt field",
               [](json& m) {
                   m["roads"][0]["lanez"] = {1, 1};
               },
               "roads[0].lanez: unknown field"},
        Broken{"road from nowhere", [](json& m) { m["roads"][0]["from"] = "north"; },
               "roads[0].from: no node \"north\""},
        Broken{"twice the same node", [](json& m) { m["nodes"][3]["id"] = "east"; },
               "nodes[3].id: \"east\" is used twice"},
        Broken{"point of three numbers",
               [](json& m) {
                   m["nodes"][0]["position"] = {1, 2, 3};
               },
               "nodes[0].position: needs a point [x, z]"},
        Broken{"point far away",
               [](json& m) {
                   // 1e9 fits a double easily, so this is stopped by the range of a coordinate.
                   // Numbers too large for a double take another path and are tested under
                   // UnreadableValues.
                   m["nodes"][0]["position"] = {1e9, 0};
               },
               "nodes[0].position[0]: needs a number from"},
        Broken{"loop without bends", [](json& m) { m["roads"][0]["to"] = "west"; },
               "a road back to its own node needs at least two bends"},
        Broken{"road and position both",
               [](json& m) {
                   // The edit adds a position and leaves the rest of the checkpoint alone. Two
                   // ways of placing it would compete, and the error is filed under road.
                   m["checkpoints"][0]["position"] = {0, 0};
               },
               "checkpoints[0].road: give either"},
        Broken{"lane that is not there", [](json& m) { m["startPoints"][0]["lane"] = 1; },
               "startPoints[0].lane: road \"main-west\" has 1 lane(s) forward"},
        Broken{"placement on no road", [](json& m) { m["stops"][0]["road"] = "ringroad"; },
               "stops[0].road: no road \"ringroad\""},
        Broken{"huge whole number", [](json& m) { m["decor"]["seed"] = 99999999999999ll; },
               "decor.seed: needs a whole number from 0"},
        Broken{"control character", [](json& m) { m["name"] = std::string("Te\x01e"); },
               "name: holds a control character"},
        Broken{"too long an id", [](json& m) { m["nodes"][0]["id"] = std::string(200, 'x'); },
               "nodes[0].id: longer than 64 characters"},
        Broken{"range upside down",
               [](json& m) {
                   // Both heights are plausible alone; the fault is their order, so the error
                   // names the field without an index.
                   m["decor"]["buildingHeight"] = {30, 10};
               },
               "decor.buildingHeight: the smallest is larger"},
        Broken{"a landmark of no kind the city builds",
               [](json& m) {
                   // The outer braces make a list and the next pair its single object, since a
                   // braced list of string-led pairs becomes a JSON object. Dropping one level
                   // would give an object where the map wants a list.
                   m["landmarks"] = {{{"id", "tugu"}, {"kind", "pagoda"}, {"position", {0, 90}}}};
               },
               "landmarks[0].kind: needs \"monument\", \"mosque\" or \"hall\""},
        Broken{"a landmark nowhere",
               [](json& m) {
                   m["landmarks"] = {{{"id", "tugu"}, {"kind", "hall"}}};
               },
               "landmarks[0].position: missing"},
        Broken{"a street's heights upside down",
               [](json& m) {
                   m["roads"][0]["buildingHeight"] = {12, 6};
               },
               "roads[0].buildingHeight: the smallest is larger"},
        Broken{"a street's towers past all of them", [](json& m) { m["roads"][1]["towerChance"] = 2; },
               "roads[1].towerChance: needs a number from 0 to 1"},
        Broken{"nodes as an object", [](json& m) { m["nodes"] = json::object(); },
               "nodes: needs a list, not an object"},
        Broken{"road turning straight back",
               [](json& m) {
                   // The side road runs from (0, 0) to (0, -200). A bend at (0, -300) carries it
                   // 100 m too far south, and the last leg then has to come back north along the
                   // same line, a turn of 180 degrees.
                   m["roads"][2]["via"] = {{0, -300}};
               },
               "roads[2].via[0]: turns the road straight back on itself"},
        Broken{"more road than a map may hold",
               [](json& m) {
                   // Some 200 km of zigzag across the map, no bend sharp enough to be refused
                   // on its own.
                   m["nodes"].push_back({{"id", "far-west"}, {"position", {-49000, -40000}}});
                   m["nodes"].push_back({{"id", "far-east"}, {"position", {49000, 40000}}});
                   // The base map has three roads, so this one is roads[3]. Its first leg alone is
                   // 98 km across and 20 km up, about 100 km, so the second already passes the
                   // limit of 150.
                   m["roads"].push_back({{"id", "zigzag"},
                                         {"from", "far-west"},
                                         {"to", "far-east"},
                                         {"via", {{49000, -20000}, {-49000, 0}, {49000, 20000}}}});
               },
               "roads[3]: takes the map past its 150 km of road"},
        Broken{"more bends than a map may hold",
               [](json& m) {
                   // A staircase, each bend a right angle, spread over two roads.
                   for (int road = 0; road < 2; ++road) {
                       json via = json::array();
                       // Whole-number division makes x and z step in turn: (-190, 20), (-189.93,
                       // 20), (-189.93, 20.07), (-189.86, 20.07). Each road gains 2600 bends but
                       // only some 182 m of stairs, so the bend limit is met long before the
                       // length limit. The first road fits under 5000; the second brings the count
                       // to 5200 and takes the blame.
                       for (int i = 0; i < 2600; ++i)
                           via.push_back(
                               {-190.f + 0.07f * static_cast<float>(i / 2 + (i % 2)),
                                20.f + 0.07f * static_cast<float>(i / 2) + 30.f * static_cast<float>(road)});
                       m["roads"][road]["via"] = via;
                   }
               },
               "roads[1].via: takes the map past its 5000 bends"}),
    citytest::CaseName());

TEST(MapParser, ReportsEveryFaultOfAFileAtOnce) {
    json map = BaseMap();
    // The two faults sit in different sections, so a reader that gave up after the roads would
    // never report the checkpoint.
    map["roads"][0]["laneWidth"] = 99;
    map["checkpoints"][1]["id"] = "cp1";
    const auto result = citytest::Parse(map);
    EXPECT_TRUE(AnyContains(result.errors, "roads[0].laneWidth")) << Joined(result.errors);
    EXPECT_TRUE(AnyContains(result.errors, "checkpoints[1].id")) << Joined(result.errors);
}

TEST(MapParser, RefusesTextThatIsNotAMapBeforeReadingIt) {
    // The brackets are well-formed JSON, so it takes a depth limit to give the third message. The
    // spaces would fail as JSON too; asking for "larger than" makes sure the size is what gets
    // reported.
    const std::pair<std::string, const char*> cases[] = {
        {"{ \"name\": ", "not valid JSON"},
        {"[1, 2, 3]", "needs an object at the top"},
        {std::string(2000, '[') + std::string(2000, ']'), "nested deeper than"},
        {std::string(content::MapParser::MAX_BYTES + 1, ' '), "larger than"},
    };
    for (const auto& [text, expected] : cases) {
        const auto result = content::MapParser::Parse(text, "bad.json");
        EXPECT_FALSE(result.Ok());
        EXPECT_TRUE(AnyContains(result.errors, expected))
            << "expected \"" << expected << "\" in" << Joined(result.errors);
    }
}

// The text of the base map with one value written out as `literal`, for
// what a JSON tree cannot hold: numbers past a double, fields given twice.
std::string WithLiteral(const std::function<void(json&, const json&)>& place, const std::string& literal) {
    // The marker has an exact binary value, so it dumps to the same digits in the map and on its
    // own. It must not occur elsewhere in the base map, because only the first match is replaced.
    const json marker = 424242.25;
    json map = BaseMap();
    place(map, marker);
    std::string text = map.dump();
    const std::size_t at = text.find(marker.dump());
    // ASSERT needs a function that returns nothing, so a missing marker is recorded here and the
    // test below keeps the replace from running with npos.
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) text.replace(at, marker.dump().size(), literal);
    return text;
}

// place puts the marker where the fault belongs, and literal then takes its place as raw text. It
// may hold more than a value: "3.5, \"laneWidth\": 3.6" closes the first field and opens it a
// second time.
struct Literal {
    const char* what;
    std::function<void(json&, const json&)> place;
    std::string literal;
    const char* expected;
};

class UnreadableValues : public ::testing::TestWithParam<Literal> {};

TEST_P(UnreadableValues, GiveOneLineNamingTheFileAndField) {
    const auto result =
        content::MapParser::Parse(WithLiteral(GetParam().place, GetParam().literal), "Tee.json");
    EXPECT_FALSE(result.Ok());
    // Exactly one error: an unreadable value must not also be reported as missing or out of range.
    // ASSERT guards the indexing below.
    ASSERT_EQ(result.errors.size(), 1u) << Joined(result.errors);
    EXPECT_EQ(result.errors[0].rfind(std::string("Tee.json: ") + GetParam().expected, 0), 0u)
        << result.errors[0];
    EXPECT_EQ(result.errors[0].find('\n'), std::string::npos);
    // The case of four hundred digits would break this bound if the number were quoted whole,
    // which is why its expected text ends in dots.
    EXPECT_LT(result.errors[0].size(), 160u) << "one line a person can read";
}

INSTANTIATE_TEST_SUITE_P(
    Parser, UnreadableValues,
    ::testing::Values(
        Literal{"position past a double", [](json& m, const json& v) { m["nodes"][1]["position"][0] = v; },
                "1e400", "nodes[1].position[0]: the number 1e400 is too large"},
        Literal{"negative past a double", [](json& m, const json& v) { m["decor"]["towerChance"] = v; },
                "-1e400", "decor.towerChance: the number -1e400 is too large"},
        Literal{"bend past a double", [](json& m, const json& v) { m["roads"][2]["via"][0][1] = v; }, "1e309",
                "roads[2].via[0][1]: the number 1e309 is too large"},
        Literal{"whole number past a double", [](json& m, const json& v) { m["roads"][1]["lanes"][0] = v; },
                "1e400", "roads[1].lanes[0]: the number 1e400 is too large"},
        Literal{"four hundred digits", [](json& m, const json& v) { m["startPoints"][0]["at"] = v; },
                std::string(400, '9'),
                "startPoints[0].at: the number 99999999999999999999999999999999... is too large"},
        Literal{"field given twice", [](json& m, const json& v) { m["roads"][0]["laneWidth"] = v; },
                "3.5, \"laneWidth\": 3.6", "roads[0].laneWidth: given twice"},
        Literal{"broken syntax", [](json& m, const json& v) { m["stops"][0]["offset"] = v; }, "-5,,",
                "stops[0].offset: not valid JSON at line 1, column"}),
    citytest::CaseName());

TEST(MapParser, AFieldNameIsShownOnOneLineAndShort) {
    // The first key holds a line break and the terminal code that clears the screen, the second is
    // far longer than a line; printed raw, either would wreck the report.
    for (const std::string& key : {std::string("lan\nes\x1b[2J"), std::string(5000, 'k')}) {
        json map = BaseMap();
        map["roads"][0][key] = 1;
        const auto result = citytest::Parse(map);
        ASSERT_EQ(result.errors.size(), 1u) << Joined(result.errors);
        EXPECT_NE(result.errors[0].find("unknown field"), std::string::npos) << result.errors[0];
        // Neither character may survive anywhere in the message; how it is shown instead is left
        // open.
        EXPECT_EQ(result.errors[0].find_first_of("\n\x1b"), std::string::npos) << result.errors[0];
        EXPECT_LT(result.errors[0].size(), 160u);
    }
}

TEST(MapParser, AFileThatIsNotThereSaysSo) {
    const auto result = content::MapParser::ParseFile("/no/such/dir/Nowhere.json");
    ASSERT_EQ(result.errors.size(), 1u);
    // Searched for anywhere in the line, so the test does not settle whether the directory is
    // printed before the file name.
    EXPECT_NE(result.errors[0].find("Nowhere.json: cannot be read"), std::string::npos);
}

} // namespace
