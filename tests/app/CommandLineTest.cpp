#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::optional<std::string> Parse(std::vector<const char*> args, app::Options& options) {
    args.insert(args.begin(), "lintas");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data(), options);
}

TEST(CommandLineTest, ValuesArriveInlineOrAsTheNextArgument) {
    app::Options options;
    ASSERT_FALSE(Parse({"--frames", "120", "--data-dir=/tmp/x", "--offscreen", "--demo", "ui"}, options));
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.dataDir, "/tmp/x");
    EXPECT_TRUE(options.offscreen);
    EXPECT_EQ(options.demo, "ui");
}

TEST(CommandLineTest, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value: DIR, not an empty one"},
        {{"--data-dir="}, "--data-dir needs a value: DIR, not an empty one"},
        {{"--data-dir", "--mute"}, "--data-dir needs a value: DIR, not the option \"--mute\""},
        {{"--screenshot", "--headless"}, "--screenshot needs a value: FILE, not the option"},
        {{"--audio-wave", "--data-dir", "/tmp/x"}, "--audio-wave needs a value: FILE, not the option"},
        {{"--demo", ""}, "--demo needs a value: NAME, not an empty one"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--headless", "--offscreen"}, "exclude each other"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs rendering"},
        {{"--headless", "--demo", "ui"}, "--demo needs rendering"},
        {{"--offscreen", "--screenshot-every", "60"}, "--screenshot-every needs --screenshot FILE"},
        {{"--screenshot-every", "0", "--screenshot", "a.png"}, "--screenshot-every needs a whole number"},
    };
    for (const Case& c : cases) {
        app::Options options;
        const auto error = Parse(c.args, options);
        ASSERT_TRUE(error) << c.message;
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
}

TEST(CommandLineTest, AValueThatStartsLikeAnOptionCanBeGivenInline) {
    app::Options options;
    ASSERT_FALSE(Parse({"--data-dir=--odd name", "--mute"}, options));
    EXPECT_EQ(options.dataDir, "--odd name");
    EXPECT_TRUE(options.mute);
}

TEST(CommandLineTest, ListingTheDemosWorksHeadless) {
    app::Options options;
    EXPECT_FALSE(Parse({"--headless", "--demo", "list"}, options));
}

TEST(CommandLineTest, HelpNamesEveryOptionItParses) {
    const std::string help = app::HelpText();
    for (const char* option :
         {"--headless", "--offscreen", "--frames", "--data-dir", "--screenshot", "--demo", "--audio-wave",
          "--mute", "--dump-save", "--autopilot", "--seed", "--screenshot-every"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, NumberedScreenshotsGoBesideTheLastOne) {
    struct Case {
        const char* file;
        int frame;
        const char* numbered;
    } cases[] = {{"/tmp/drive.png", 120, "/tmp/drive-000120.png"},
                 {"shots/a.b/drive", 7, "shots/a.b/drive-000007.png"},
                 {"drive.PNG", 3600, "drive-003600.PNG"}};
    for (const Case& c : cases)
        EXPECT_EQ(app::NumberedScreenshot(c.file, c.frame), c.numbered);
}

} // namespace
