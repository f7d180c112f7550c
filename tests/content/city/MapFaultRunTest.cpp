// The game and the map checker as a person runs them on a bad map: each
// says what is wrong in one line naming the file and the field, the
// checker exits 1, and the game refuses the drive with its own exit status
// instead of idling on an empty road. A good map is "ok".

#include "TestMaps.h"

#include "tests/testkit/TestOutput.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the real executables through the shell and judges them by exit status and printed lines.
// Each bad map is written as Jakarta.json into a folder of its own, and the checker and the game
// are each pointed at it. RunCommand gathers both output streams into an Outcome, which the tests
// compare with the one line expected for that map. Where an executable was not built, its tests
// are skipped or left out of the run.
struct Outcome {
    // Stays -1 when the command could not be started or did not exit by itself, so it matches none
    // of the statuses the tests expect.
    int exitCode = -1;
    std::vector<std::string> out, err;
};

// Empty lines are dropped, so the tests that want exactly one line count only lines with text.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Sound and video on their silent drivers, and no leak report from the
// graphics driver's own allocations: what is left on stderr is the game's.
constexpr const char* QUIET = "ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 ";

// A pipe from popen carries one stream only, so stdout is read through it and stderr goes to a
// file. The command may begin with its own variable assignments, since QUIET before it is nothing
// but assignments too.
Outcome RunCommand(const std::string& command, const fs::path& errFile) {
    Outcome run;
    FILE* pipe = popen((QUIET + command + " 2>'" + errFile.string() + "'").c_str(), "r");
    if (!pipe) return run;
    std::string out;
    std::array<char, 4096> buffer;
    // Reads to the end of the stream before closing it; a program that prints more than the pipe
    // holds would otherwise block.
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code. A program killed by a signal has no exit
    // code and is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Lines(out);
    // Read only after pclose has waited for the command to end, when its stderr is complete.
    std::ifstream err(errFile);
    run.err = Lines(std::string(std::istreambuf_iterator<char>(err), {}));
    return run;
}

// The game starts in Jakarta unless told otherwise: each bad map stands in for it.
std::string Tiny(const std::string& nodes, const std::string& roads,
                 const std::string& location = "Jakarta") {
    // The start point refers to road "r", 10 m along, so the roads passed in need one with that id
    // unless the map is meant to fail before that matters.
    return R"({ "format": 1, "name": "Jakarta", "nodes": [)" + nodes + R"(], "roads": [)" + roads +
           R"(], "startPoints": [ { "location": ")" + location +
           R"(", "road": "r", "at": 10, "lane": 0 } ] })";
}

// Must stay above BAD_MAPS, which uses it while being initialised: within one source file such
// objects are set up in the order they are written.
const std::string TWO_NODES = R"({ "id": "a", "position": [0, 0] }, { "id": "b", "position": [300, 0] })";

struct BadMap {
    const char* what;
    std::string text;
    const char* expected; // the one line, after "Jakarta.json: "
};

// GoogleTest finds this by argument lookup and prints the case's short name instead of the
// struct's raw bytes.
void PrintTo(const BadMap& map, std::ostream* out) {
    *out << map.what;
}

// Each map has one fault. 1e400 is beyond a double, which ends near 1.8e308. The road that turns
// back goes from x = 0 to 600 and then to -300. The long road has three legs of about 100 km and
// one of 20 km, some 320 km against the limit of 150. The nested text opens 40 arrays, and the
// path in its message stops after 16 of them.
const BadMap BAD_MAPS[] = {
    {"a number too large",
     Tiny(R"({ "id": "a", "position": [0, 0] }, { "id": "b", "position": [1e400, 0] })",
          R"({ "id": "r", "from": "a", "to": "b" })"),
     "nodes[1].position[0]: the number 1e400 is too large"},
    {"a road turning straight back",
     Tiny(R"({ "id": "a", "position": [0, 0] }, { "id": "b", "position": [-300, 0] })",
          R"({ "id": "r", "from": "a", "to": "b", "via": [[600, 0]] })"),
     "roads[0].via[0]: turns the road straight back on itself"},
    {"too much road",
     Tiny(R"({ "id": "a", "position": [-49000, -40000] }, { "id": "b", "position": [49000, 40000] })",
          R"({ "id": "r", "from": "a", "to": "b", "via": [[49000, -20000], [-49000, 0], [49000, 20000]] })"),
     "roads[0]: takes the map past its 150 km of road"},
    {"no start point for the city", Tiny(TWO_NODES, R"({ "id": "r", "from": "a", "to": "b" })", "Bandung"),
     "no start point for \"Jakarta\": the bus has nowhere to start"},
    {"nested too deep", std::string(40, '[') + std::string(40, ']'),
     "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: nested deeper than 16 levels"},
};

class MapFaultRun : public ::testing::TestWithParam<BadMap> {
protected:
    void SetUp() override {
#if !defined(LINTAS_EXECUTABLE) || !defined(LINTAS_MAP_CHECK)
        // Skipping in SetUp also keeps the test's body from running, so neither program is needed
        // in such a build.
        GTEST_SKIP() << "built without the game's executable or the map checker";
#endif
        // The folder is named after the case, with hyphens for spaces, so the maps of different
        // cases never overwrite each other.
        dir_ = testkit::FreshDir("map-fault-run-" + Slug(GetParam().what));
        fs::create_directories(dir_ / "maps");
        std::ofstream(dir_ / "maps" / "Jakarta.json", std::ios::binary) << GetParam().text;
    }
    static std::string Slug(std::string text) {
        for (char& c : text)
            if (c == ' ') c = '-';
        return text;
    }
    // The limit of 600 frames ends the run even if the game fails to refuse the drive; the test
    // then fails on the exit status instead of waiting forever.
    Outcome Game(const std::string& mode) const {
#ifdef LINTAS_EXECUTABLE
        return RunCommand("LINTAS_MAPS_DIR='" + (dir_ / "maps").string() + "' $LINTAS_TEST_EMULATOR '" +
                              LINTAS_EXECUTABLE + "' " + mode +
                              " --frames 600 --mute --width 320 --height 180 --data-dir '" +
                              (dir_ / "data").string() + "'",
                          dir_ / "game.err");
#else
        (void)mode;
        return {};
#endif
    }
    Outcome Checker() const {
#ifdef LINTAS_MAP_CHECK
        // The emulator variable is left unquoted for the shell to expand: when it is unset it
        // vanishes, and the quoted program becomes the command itself.
        return RunCommand(std::string("$LINTAS_TEST_EMULATOR '") + LINTAS_MAP_CHECK + "' '" +
                              (dir_ / "maps" / "Jakarta.json").string() + "'",
                          dir_ / "check.err");
#else
        return {};
#endif
    }

    fs::path dir_;
};

TEST_P(MapFaultRun, TheCheckerSaysItInOneLine) {
    const Outcome run = Checker();
    // The faults are the checker's normal result, so they are expected on stdout with status 1,
    // and stderr must stay empty.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.empty()) << citytest::Joined(run.err);
    ASSERT_EQ(run.out.size(), 1u) << citytest::Joined(run.out);
    EXPECT_EQ(run.out[0].rfind(std::string("Jakarta.json: ") + GetParam().expected, 0), 0u) << run.out[0];
}

TEST_P(MapFaultRun, TheGameRefusesTheDriveInOneLine) {
    const Outcome run = Game("--headless");
    // Status 5 sets a refused drive apart from a normal end. The streams are the other way round
    // from the checker's: the line goes to stderr and stdout stays empty.
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_TRUE(run.out.empty()) << citytest::Joined(run.out);
    ASSERT_EQ(run.err.size(), 1u) << citytest::Joined(run.err);
    EXPECT_EQ(run.err[0].rfind(std::string("lintas error: the drive cannot start: Jakarta.json: ") +
                                   GetParam().expected,
                               0),
              0u)
        << run.err[0];
}

INSTANTIATE_TEST_SUITE_P(Maps, MapFaultRun, ::testing::ValuesIn(BAD_MAPS), citytest::CaseName());

// Rendered offscreen the refusal is the same, and the run ends on it.
TEST(MapFaultRunOffscreen, RefusesTheDriveWithTheSameExitStatus) {
#if !defined(LINTAS_EXECUTABLE)
    GTEST_SKIP() << "built without the game's executable";
#else
    const fs::path dir = testkit::FreshDir("map-fault-offscreen");
    fs::create_directories(dir / "maps");
    std::ofstream(dir / "maps" / "Jakarta.json", std::ios::binary) << BAD_MAPS[0].text;
    // No frame limit is passed here, so the run has to end through the refusal itself.
    const Outcome run = RunCommand("LINTAS_MAPS_DIR='" + (dir / "maps").string() +
                                       "' $LINTAS_TEST_EMULATOR '" + LINTAS_EXECUTABLE +
                                       "' --drive --offscreen --mute --width 320 --height 180 --data-dir '" +
                                       (dir / "data").string() + "'",
                                   dir / "game.err");
    EXPECT_EQ(run.exitCode, 5);
    ASSERT_EQ(run.err.size(), 1u) << citytest::Joined(run.err);
    EXPECT_NE(run.err[0].find(BAD_MAPS[0].expected), std::string::npos) << run.err[0];
#endif
}

TEST(MapCheckRun, AGoodMapIsOk) {
#if !defined(LINTAS_MAP_CHECK)
    GTEST_SKIP() << "built without the map checker";
#else
    const fs::path dir = testkit::FreshDir("map-check-ok");
    // The file is called Tee.json because the checker compares the map's name with the file's and
    // would report a difference.
    std::ofstream(dir / "Tee.json", std::ios::binary) << citytest::BaseMap().dump();
    const Outcome run = RunCommand(std::string("$LINTAS_TEST_EMULATOR '") + LINTAS_MAP_CHECK + "' '" +
                                       (dir / "Tee.json").string() + "'",
                                   dir / "check.err");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.out.size(), 1u) << citytest::Joined(run.out);
    // The whole line is compared, not just its start, so a good map gives exactly this and status
    // 0.
    EXPECT_EQ(run.out[0], "Tee.json: ok");
#endif
}

} // namespace
