// What the game reads of its own data comes through Files and Assets: a
// map or font that cannot be read must say why and hand over nothing half
// read, and the asset root must be the one folder asked for.

#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read right after. Binary mode keeps the bytes as given.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(FilesTest, ReadsWholeFilesAndRefusesWhatItCannotReadWhole) {
    const fs::path dir = testkit::FreshDir("files-read");
    // Larger than one read chunk, with a zero byte inside: nothing is lost or cut at a NUL.
    std::string big(40000, 'x');
    big[20000] = '\0';
    Write(dir / "big.bin", big);
    Write(dir / "empty.txt", "");
    Write(dir / "ten.txt", "0123456789");
    fs::create_directories(dir / "folder");

    struct Case {
        const char* what;
        fs::path path;
        // Inclusive: the ten bytes of ten.txt pass with 10 and fail with 9.
        std::size_t maxBytes;
        bool ok;
        // Set only when the size limit is what stopped the read; a missing file or a folder fails
        // with this false.
        bool tooLarge;
        std::string bytes;
    };
    const Case cases[] = {
        {"a file bigger than one chunk", dir / "big.bin", 1 << 20, true, false, big},
        {"an empty file", dir / "empty.txt", 16, true, false, ""},
        {"exactly at the limit", dir / "ten.txt", 10, true, false, "0123456789"},
        {"one byte over the limit", dir / "ten.txt", 9, false, true, ""},
        {"over the limit, found while reading", dir / "big.bin", 30000, false, true, ""},
        {"a missing file", dir / "missing.txt", 16, false, false, ""},
        {"a folder", dir / "folder", 16, false, false, ""},
    };
    for (const Case& c : cases) {
        const engine::FileContents file = engine::Files::Read(c.path, c.maxBytes);
        EXPECT_EQ(file.ok, c.ok) << c.what << ": " << file.error;
        EXPECT_EQ(file.tooLarge, c.tooLarge) << c.what;
        EXPECT_EQ(file.bytes, c.bytes) << c.what << ": nothing half read";
        EXPECT_EQ(file.error.empty(), c.ok) << c.what << " says why";
        // Readable knows no limit, so a file too large for Read still counts as readable, while a
        // missing file or a folder does not.
        EXPECT_EQ(engine::Files::Readable(c.path), c.ok || c.tooLarge) << c.what;
    }
}

// Keeps changes to the asset root and its environment variable, both shared by the whole process,
// from leaking into later tests. Each test must call SetEnv once: without it TearDown would remove
// a variable that had been set, and a second call would save the test's own folder as the old
// value.
class AssetRoot : public ::testing::Test {
protected:
    void TearDown() override {
        engine::Assets::SetRoot({});
        if (saved_)
            setenv("LINTAS_ASSET_DIR", saved_->c_str(), 1);
        else
            unsetenv("LINTAS_ASSET_DIR");
    }
    void SetEnv(const fs::path& dir) {
        if (const char* env = std::getenv("LINTAS_ASSET_DIR")) saved_ = env;
        setenv("LINTAS_ASSET_DIR", dir.c_str(), 1);
        engine::Assets::SetRoot({}); // resolve afresh
    }
    // Empty when the variable was not set at all, which TearDown restores by unsetting it rather
    // than setting an empty string.
    std::optional<std::string> saved_;
};

TEST_F(AssetRoot, AssetsAreReadFromTheRootNamedByTheEnvironment) {
    const fs::path dir = testkit::FreshDir("assets-env");
    Write(dir / "maps" / "Town.json", "{}");
    SetEnv(dir);
    ASSERT_TRUE(engine::Assets::Found());
    EXPECT_EQ(engine::Assets::Root(), dir);
    EXPECT_EQ(engine::Assets::Path("maps/Town.json"), dir / "maps" / "Town.json");
    const engine::FileContents map = engine::Assets::Read("maps/Town.json", 100);
    EXPECT_TRUE(map.ok) << map.error;
    EXPECT_EQ(map.bytes, "{}");
}

TEST_F(AssetRoot, AFolderWithoutMapsIsNoAssetRootAndNothingIsReadBesideTheWorkingDirectory) {
    const fs::path dir = testkit::FreshDir("assets-empty");
    SetEnv(dir);
    // Capture begins after SetEnv, so the message has to come from the first lookup, not from
    // SetRoot.
    engine::LogCapture log;
    EXPECT_FALSE(engine::Assets::Found());
    EXPECT_TRUE(log.Contains("holds no maps/ folder")) << "said once, naming the folder";
    EXPECT_TRUE(engine::Assets::Path("maps/Town.json").empty());
    const engine::FileContents read = engine::Assets::Read("maps/Town.json", 100);
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.error.empty());
    // Found, Path and Read each needed the root, but a failed search is remembered too.
    EXPECT_EQ(log.Lines().size(), 1u) << "resolved once, not at every lookup";
}

TEST_F(AssetRoot, SetRootWinsOverTheEnvironment) {
    const fs::path env = testkit::FreshDir("assets-env-loses");
    Write(env / "maps" / "A.json", "env");
    // Has to come before the chosen root is set, since SetEnv itself clears that root.
    SetEnv(env);
    const fs::path chosen = testkit::FreshDir("assets-chosen");
    Write(chosen / "maps" / "A.json", "chosen");
    engine::Assets::SetRoot(chosen);
    EXPECT_EQ(engine::Assets::Read("maps/A.json", 100).bytes, "chosen");
}

} // namespace
