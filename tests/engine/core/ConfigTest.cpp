// The configuration file: what a player's or a packager's hand-written
// file can hold, and that the game never loses its defaults to it.

#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Gives each test a directory named after it and a captured log. Config keeps its settings in
// static state, so the Reset in TearDown is what keeps one test's keys out of the next.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testkit::FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { engine::Config::Reset(); }

    std::filesystem::path Write(const std::string& text) {
        auto file = dir / engine::Config::FILE_NAME;
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the path reaches Load.
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path dir;
    engine::LogCapture log;
};

TEST_F(ConfigTest, ReadsKeysAndKeepsDefaultsForTheRest) {
    // The URL holds a second equals sign, so only the first one separates key from value. Blanks
    // and the carriage return around the timeout are trimmed, and a key with nothing after the
    // sign is set to empty, which is not the same as missing.
    ASSERT_TRUE(engine::Config::Load(Write("# the cloud\n"
                                           "cloud.upload_url = https://cloud.example.org/upload?a=b\n"
                                           "\n"
                                           "   net.connect_timeout_ms=8000   \r\n"
                                           "empty.value =\n")));
    EXPECT_EQ(engine::Config::GetString("cloud.upload_url", "x"), "https://cloud.example.org/upload?a=b");
    EXPECT_EQ(engine::Config::GetInt("net.connect_timeout_ms", 1, 0, 100000), 8000);
    EXPECT_EQ(engine::Config::GetString("empty.value", "x"), "");
    EXPECT_EQ(engine::Config::GetString("cloud.download_url", "fallback"), "fallback");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ConfigTest, AMissingFileIsEveryDefault) {
    // An absent file counts as success and logs nothing, unlike one that exists but cannot be
    // read.
    EXPECT_TRUE(engine::Config::Load(dir / "none.conf"));
    EXPECT_EQ(engine::Config::GetString("cloud.upload_url", "default"), "default");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ConfigTest, LinesItCannotReadAreNamedAndSkipped) {
    // Line numbers in the log count from 1. The later value of a repeated key wins, and bad lines
    // do not stop the ones after them from being read.
    ASSERT_TRUE(engine::Config::Load(Write("just words\n= no key\nkey = first\nkey = second\nother = 1\n")));
    EXPECT_EQ(engine::Config::GetString("key", ""), "second");
    EXPECT_EQ(engine::Config::GetString("other", ""), "1");
    EXPECT_TRUE(log.Contains("lintas.conf:1: not a setting"));
    EXPECT_TRUE(log.Contains("lintas.conf:2: not a setting"));
    EXPECT_TRUE(log.Contains("lintas.conf:4: key is set again"));
}

TEST_F(ConfigTest, ANumberThatDoesNotReadGivesTheDefault) {
    struct Case {
        const char* value;
        std::int64_t expected;
    };
    // The range is 0 to 100000. Values just outside it give the default 100, not the nearest
    // bound. 12ms, 0x10 and 1e3 start with digits but must be numbers as a whole, and the last
    // value overflows 64 bits.
    const Case cases[] = {{"250", 250}, {"-1", 100},   {"100001", 100}, {"12ms", 100},
                          {"", 100},    {"0x10", 100}, {"1e3", 100},    {"99999999999999999999", 100}};
    for (const Case& c : cases) {
        engine::Config::Set("n", c.value);
        EXPECT_EQ(engine::Config::GetInt("n", 100, 0, 100000), c.expected) << c.value;
    }
}

TEST_F(ConfigTest, AnUnreadableFileLeavesTheDefaults) {
    const auto file = dir / "directory.conf";
    // A directory in the file's place cannot be read as text whatever rights the test runs with.
    std::filesystem::create_directories(file);
    EXPECT_FALSE(engine::Config::Load(file));
    EXPECT_EQ(engine::Config::GetString("key", "default"), "default");
    EXPECT_TRUE(log.Contains("cannot read the configuration"));
}

TEST_F(ConfigTest, TheEnvironmentNamesTheFile) {
    const auto file = Write("from = environment\n");
    ::setenv("LINTAS_CONFIG", file.c_str(), 1);
    // Forgets what was loaded, so the next read has to look up the variable. No Load is called
    // here: GetString must fetch the file by itself.
    engine::Config::Reset();
    EXPECT_EQ(engine::Config::DefaultFile(), file);
    EXPECT_EQ(engine::Config::GetString("from", ""), "environment");
    ::unsetenv("LINTAS_CONFIG");
}

} // namespace
