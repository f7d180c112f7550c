/*
 * Feeds short argument lists to the parser and checks the options it fills in or the error it
 * gives back. Parse builds the argument array and passes on the parser's result: an empty optional
 * means the line was accepted, a string says what was wrong with it. The remaining tests hold the
 * help text to the options and exit codes, the version text to the build's version, and numbered
 * screenshot names to their pattern.
 */
#include "app/CommandLine.h"
#include "app/ExitCodes.h"
#include "app/Version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The program's name goes in first because argv[0] is not an option. `args` is a copy, so the
// insert leaves the caller's list as it was.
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
    app::Options stats;
    ASSERT_FALSE(
        Parse({"--frame-stats", "600", "--autopilot", "--quality=0", "--traffic", "20", "--city", "SMG-JGJ"},
              stats));
    EXPECT_EQ(stats.frameStats, 600);
    EXPECT_EQ(stats.city, "SMG-JGJ");
    // 0 is a real choice here and has to stay apart from the -1 that means the option was not
    // given.
    EXPECT_EQ(stats.quality, 0);
    EXPECT_EQ(stats.traffic, 20);
    EXPECT_EQ(app::Options().quality, -1) << "without --quality the stored setting counts";
    EXPECT_EQ(app::Options().traffic, -1) << "without --traffic the quality's budget counts";
}

TEST(CommandLineTest, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // A message may be just a part of the full error, as the check is a search. A separate value
    // that starts with "--" is refused as an option, while "-1" gets as far as the number check
    // and fails there.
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
        {{"--frame-stats", "0"}, "--frame-stats needs a whole number of at least 1"},
        {{"--frame-stats", "600", "--headless"}, "--frame-stats needs rendering"},
        {{"--frame-stats", "600", "--demo", "ui"}, "--frame-stats times the drive"},
        {{"--quality", "3"}, "--quality needs 0, 1 or 2, not \"3\""},
        {{"--quality", "high"}, "--quality needs 0, 1 or 2"},
        {{"--traffic", "-3"}, "--traffic needs a whole number of at least 0"},
        {{"--traffic", "20", "--demo", "ui"}, "--traffic is the drive's"},
        {{"--city", "../../etc/x"},
         "--city needs a map's name (letters, digits, - and _), not \"../../etc/x\""},
        {{"--city", "Bandung", "--demo", "ui"}, "--city is the drive's"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs rendering"},
        {{"--headless", "--demo", "ui"}, "--demo needs rendering"},
        {{"--offscreen", "--screenshot-every", "60"}, "--screenshot-every needs --screenshot FILE"},
        {{"--screenshot-every", "0", "--screenshot", "a.png"}, "--screenshot-every needs a whole number"},
    };
    for (const Case& c : cases) {
        app::Options options;
        const auto error = Parse(c.args, options);
        // Stops the test if a bad line was accepted, since the next check reads through `error`.
        ASSERT_TRUE(error) << c.message;
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
}

// The counterpart of the "--data-dir" "--mute" case above: after an equals sign the text can't be
// a forgotten value, so leading dashes and spaces are kept.
TEST(CommandLineTest, AValueThatStartsLikeAnOptionCanBeGivenInline) {
    app::Options options;
    ASSERT_FALSE(Parse({"--data-dir=--odd name", "--mute"}, options));
    EXPECT_EQ(options.dataDir, "--odd name");
    EXPECT_TRUE(options.mute);
}

// "list" is the exception to the rule that --demo needs rendering; "ui" with --headless is refused
// above.
TEST(CommandLineTest, ListingTheDemosWorksHeadless) {
    app::Options options;
    EXPECT_FALSE(Parse({"--headless", "--demo", "list"}, options));
}

TEST(CommandLineTest, HelpNamesEveryOptionItParses) {
    const std::string help = app::HelpText();
    // A new option is checked here once its name is added to this list.
    for (const char* option : {"--headless", "--offscreen", "--frames", "--data-dir", "--screenshot",
                               "--demo", "--audio-wave", "--mute", "--dump-save", "--autopilot", "--seed",
                               "--version", "--fullscreen", "-h", "F11", "--screenshot-every"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLineTest, HelpListsEveryExitStatusWithItsMeaning) {
    const std::string help = app::HelpText();
    // The searches below start from this heading, so a number or phrase earlier in the help can't
    // satisfy them.
    const auto section = help.find("Exit status:");
    ASSERT_NE(section, std::string::npos) << help;
    for (const app::ExitCodeHelp& e : app::EXIT_CODES)
        EXPECT_NE(help.find("  " + std::to_string(e.code) + "  " + e.meaning + "\n", section),
                  std::string::npos)
            << e.code;
    // The loop above goes from the table to the help; this one starts from the constants, so a
    // code left out of the table shows up. The leading newline ties the number to the start of its
    // line.
    for (const int code : {app::EXIT_OK, app::EXIT_FAILED, app::EXIT_BAD_COMMAND_LINE, app::EXIT_NO_DISPLAY,
                           app::EXIT_NO_GRAPHICS, app::EXIT_DRIVE_REFUSED})
        EXPECT_NE(help.find("\n  " + std::to_string(code) + "  ", section), std::string::npos) << code;
}

TEST(CommandLineTest, ShortHelpVersionAndFullscreenAreFlags) {
    struct Case {
        std::vector<const char*> args;
        bool help, version, fullscreen;
    };
    // The last case puts another option behind the flag, to show that a flag doesn't swallow what
    // follows it.
    const Case cases[] = {
        {{"-h"}, true, false, false},
        {{"--help"}, true, false, false},
        {{"--version"}, false, true, false},
        {{"--fullscreen", "--frames", "3"}, false, false, true},
    };
    for (const Case& c : cases) {
        app::Options options;
        ASSERT_FALSE(Parse(c.args, options)) << c.args[0];
        EXPECT_EQ(options.help, c.help) << c.args[0];
        EXPECT_EQ(options.version, c.version) << c.args[0];
        EXPECT_EQ(options.fullscreen, c.fullscreen) << c.args[0];
    }
    app::Options options;
    const auto error = Parse({"--version=2"}, options);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("--version takes no value"), std::string::npos);
    EXPECT_TRUE(Parse({"-x"}, options)) << "only -h has a short form";
}

TEST(CommandLineTest, TheVersionIsTheProjects) {
    EXPECT_EQ(app::VersionText(), std::string("lintas ") + LINTAS_VERSION);
    EXPECT_NE(std::string(LINTAS_VERSION).find('.'), std::string::npos);
}

// The frame is padded to six digits, 120 giving 000120, so that names sort by frame. A dot in a
// folder, as in "a.b", doesn't count as an extension; a file without one gets .png, and an
// existing one keeps its case.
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
