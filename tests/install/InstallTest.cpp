// The game as a player gets it: installed into a prefix, started from some
// other directory, with nothing of the build tree to lean on. It must find
// its maps and its font under the prefix and keep its save in the data
// directory.

#include "engine/render/Image.h"
#include "tests/app/GameProcess.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<int> IconSizes() {
    std::vector<int> sizes;
    std::istringstream in(LINTAS_ICON_SIZES);
    for (std::string size; std::getline(in, size, ',');)
        sizes.push_back(std::stoi(size));
    return sizes;
}

class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = testkit::FreshDir("install");
        prefix_ = root_ / "prefix";
        installed_ = apptest::RunGame(LINTAS_CMAKE_COMMAND,
                                      {"--install", LINTAS_BINARY_DIR, "--prefix", prefix_.string()}, root_);
    }
    // A debug build's prefix is large: it goes when the test is done.
    static void TearDownTestSuite() {
        std::error_code error;
        fs::remove_all(root_, error);
    }
    void SetUp() override {
        ASSERT_TRUE(installed_.exited && installed_.code == 0) << installed_.out << installed_.err;
    }
    // The game or a tool from the prefix, run from an unrelated directory,
    // with none of the variables that point the build's tests at its data.
    apptest::GameExit RunInstalled(const std::string& program, const std::vector<std::string>& args,
                                   const fs::path& dataDir) {
        const fs::path elsewhere = root_ / "somewhere-else";
        fs::create_directories(elsewhere);
        return apptest::RunGame(prefix_ / "bin" / program, args, elsewhere,
                                {{"LINTAS_ASSET_DIR", ""},
                                 {"LINTAS_MAPS_DIR", ""},
                                 {"LINTAS_DATA_DIR", dataDir.string()},
                                 {"ASAN_OPTIONS", "detect_leaks=0"}});
    }

    static inline fs::path root_, prefix_;
    static inline apptest::GameExit installed_;
};

TEST_F(Installed, ThePrefixHoldsTheProgramsTheirDataTheMenuEntryAndTheIcons) {
    for (const char* file : {"bin/lintas", "bin/lintas-map-check", "bin/lintas-sound-render",
                             "share/lintas/maps/Jakarta.json", "share/lintas/fonts/DejaVuSans.ttf",
                             "share/lintas/fonts/DejaVuSans-Bold.ttf", "share/applications/lintas.desktop"})
        EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
    const std::string entry = apptest::ReadText(prefix_ / "share/applications/lintas.desktop");
    for (const char* line : {"Exec=lintas\n", "Icon=lintas\n", "Type=Application\n"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;

    const std::vector<int> sizes = IconSizes();
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.front(), 16);
    EXPECT_EQ(sizes.back(), 256);
    for (const int size : sizes) {
        const fs::path icon = prefix_ / "share/icons/hicolor" /
                              (std::to_string(size) + "x" + std::to_string(size)) / "apps/lintas.png";
        const auto image = engine::Image::LoadPng(icon.string());
        ASSERT_TRUE(image) << icon;
        EXPECT_EQ(image->Width(), size);
        EXPECT_EQ(image->Height(), size);
        // A badge: see-through in the corner, solid in the middle.
        EXPECT_EQ(image->At(0, 0).a, 0) << size;
        EXPECT_EQ(image->At(size / 2, size / 2).a, 255) << size;
    }
}

TEST_F(Installed, TheGameStartsFromAnotherDirectoryAndUsesOnlyWhatWasInstalled) {
    const fs::path data = root_ / "player-data";
    const apptest::GameExit run = RunInstalled("lintas", {"--offscreen", "--frames", "30"}, data);
    ASSERT_TRUE(run.exited) << "ended by signal " << run.signal << "\n" << run.err;
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("lintas: 30 frames"), std::string::npos) << run.out;

    EXPECT_TRUE(fs::is_regular_file(data / "save.db")) << "the save is in the data directory";
    EXPECT_TRUE(fs::is_regular_file(data / "settings.db"));
    const std::string log = apptest::ReadText(data / "logs" / "lintas.log");
    const std::string share = (prefix_ / "share" / "lintas").string();
    // Every map the build ships.
    int maps = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(LINTAS_BINARY_DIR) / "share" / "lintas" / "maps"))
        maps += entry.path().extension() == ".json" ? 1 : 0;
    for (const std::string& line :
         {"info: assets: " + share + "\n", "info: maps: " + std::to_string(maps) + " in " + share + "/maps\n",
          "info: font: " + share + "/fonts/DejaVuSans.ttf\n",
          "info: font: " + share + "/fonts/DejaVuSans-Bold.ttf\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "in:\n" << log;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
    EXPECT_EQ(log.find(std::string(LINTAS_BINARY_DIR) + "/share/lintas"), std::string::npos)
        << "nothing read from the build tree";
}

TEST_F(Installed, TheInstalledMapCheckerReadsTheInstalledMaps) {
    const apptest::GameExit run = RunInstalled(
        "lintas-map-check", {(prefix_ / "share/lintas/maps/Jakarta.json").string()}, root_ / "checker-data");
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Jakarta.json: ok"), std::string::npos) << run.out;
}

} // namespace
