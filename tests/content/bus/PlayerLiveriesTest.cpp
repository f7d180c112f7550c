/*
 * Writes pictures and other files into a fresh folder and checks which of them
 * PlayerLiveries::Read turns into liveries, under which names and in which order. The log capture
 * starts after the files are written and before the read, so the lines it holds can be searched
 * for the reason a file was left out. The second test reads a folder that it never makes, and
 * expects neither liveries nor log lines.
 */
#include "content/bus/PlayerLiveries.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using content::PlayerLiveries;

// Only red differs between pictures, so one pixel's red tells which file a livery was read from.
engine::Image Picture(int width, int height, std::uint8_t red) {
    return engine::Image(width, height, {red, 40, 40, 255});
}

TEST(PlayerLiveries, OnlyReadablePicturesOfTheRightSizeDirectlyInTheFolderBecomeLiveries) {
    const auto dir = testkit::FreshDir("player-liveries");
    const auto folder = dir / PlayerLiveries::FOLDER;
    std::filesystem::create_directories(folder / "nested");
    ASSERT_TRUE(
        Picture(PlayerLiveries::WIDTH, PlayerLiveries::HEIGHT, 200).SavePng((folder / "b-red.png").string()));
    // Capitals in the extension must be accepted, and the name keeps its own capitals.
    ASSERT_TRUE(
        Picture(PlayerLiveries::WIDTH, PlayerLiveries::HEIGHT, 90).SavePng((folder / "A-dark.PNG").string()));
    // It has the same two-to-one shape as a livery, so only a check of the size itself can reject
    // it.
    ASSERT_TRUE(Picture(512, 256, 10).SavePng((folder / "small.png").string()));
    ASSERT_TRUE(Picture(PlayerLiveries::WIDTH, PlayerLiveries::HEIGHT, 1)
                    .SavePng((folder / "nested" / "deep.png").string()));
    std::ofstream(folder / "broken.png") << "not a picture at all";
    std::ofstream(folder / "notes.txt") << "my liveries";
    // A picture elsewhere, reached through a link in the folder, is not read either.
    ASSERT_TRUE(
        Picture(PlayerLiveries::WIDTH, PlayerLiveries::HEIGHT, 3).SavePng((dir / "outside.png").string()));
    std::filesystem::create_symlink(dir / "outside.png", folder / "link.png");

    engine::LogCapture log;
    const std::vector<content::PlayerLivery> liveries = PlayerLiveries::Read(folder);
    ASSERT_EQ(liveries.size(), 2u);
    // Written second but expected first: the result is ordered by name, as a directory listing
    // promises no order.
    EXPECT_EQ(liveries[0].name, "A-dark");
    EXPECT_EQ(liveries[1].name, "b-red");
    EXPECT_EQ(liveries[1].image.At(5, 5).r, 200);
    std::string said;
    for (const auto& line : log.Lines())
        said += line.text + "\n";
    EXPECT_NE(said.find("\"small.png\" is left out: it is 512 x 256 pixels, and a livery is 2048 x 1024"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("\"broken.png\" is left out: it is not a readable PNG picture"), std::string::npos)
        << said;
    EXPECT_NE(said.find("\"notes.txt\" is left out: only PNG pictures can be liveries"), std::string::npos)
        << said;
    // A picture in a subfolder is passed over silently, unlike the rejected files above.
    EXPECT_EQ(said.find("deep.png"), std::string::npos);
}

TEST(PlayerLiveries, NoFolderMeansNoLiveriesAndNoComplaint) {
    engine::LogCapture log;
    EXPECT_TRUE(PlayerLiveries::Read(testkit::FreshDir("no-liveries") / PlayerLiveries::FOLDER).empty());
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
