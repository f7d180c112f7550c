// The asset cache hands back exactly what was stored, and nothing from a
// file that is damaged, out of date or not there.

#include "content/cache/AssetCache.h"
#include "content/cache/AssetReader.h"
#include "content/cache/AssetWriter.h"
#include "engine/core/Log.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using content::AssetCache;
namespace fs = std::filesystem;

std::vector<std::uint8_t> Payload() {
    // 1003 is 250 words of four bytes and 3 bytes over, so code that handles only whole words
    // would lose the tail.
    std::vector<std::uint8_t> p(1003); // not a whole number of words
    // The bytes run 3, 10, 17 and so on, wrapping from 255 at index 36 to 6 at index 37. As 7 is
    // odd, all 256 values come up before the pattern repeats, so shifted or swapped bytes show.
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return p;
}

std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Truncating matters when the damaged copy is shorter than the stored file: otherwise the old tail
// would stay on disk and undo the cut.
void WriteAll(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class AssetCacheTest : public ::testing::Test {
protected:
    void SetUp() override { AssetCache::SetDirectory(testkit::FreshDir("asset-cache") / "cache"); }
    // The directory is a setting of the whole class, not of an object. Clearing it turns the cache
    // off, so the next test doesn't inherit this one's files.
    void TearDown() override { AssetCache::SetDirectory({}); }
};

TEST_F(AssetCacheTest, GivesBackWhatWasStoredUnderItsNameAndVersion) {
    EXPECT_FALSE(AssetCache::Load("bank", 3)) << "nothing before the first store";
    ASSERT_TRUE(AssetCache::Store("bank", 3, Payload()));
    EXPECT_EQ(AssetCache::Load("bank", 3), Payload());
    EXPECT_FALSE(AssetCache::Load("bank", 4)) << "another generator's version is out of date";
    EXPECT_FALSE(AssetCache::Load("other", 3));
    // Storing again replaces the file whole; no temporary file is left.
    ASSERT_TRUE(AssetCache::Store("bank", 3, std::vector<std::uint8_t>{1, 2, 3}));
    // Three bytes replace 1003, so any remains of the longer payload would show here.
    EXPECT_EQ(AssetCache::Load("bank", 3), (std::vector<std::uint8_t>{1, 2, 3}));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(AssetCache::Directory())) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".asset") << entry.path();
    }
    EXPECT_EQ(files, 1);
}

TEST_F(AssetCacheTest, ADamagedFileIsReportedAndNotTrusted) {
    // Each case edits the bytes of a good file in place; the text names the case when a check
    // fails.
    struct Case {
        const char* damage;
        std::function<void(std::vector<char>&)> apply;
    };
    const Case cases[] = {
        {"a payload byte flipped", [](std::vector<char>& f) { f[f.size() / 2] ^= 0x10; }},
        {"the last byte flipped", [](std::vector<char>& f) { f.back() ^= 0x01; }},
        {"cut short", [](std::vector<char>& f) { f.erase(f.end() - 100, f.end()); }},
        {"cut inside the header", [](std::vector<char>& f) { f.resize(12); }},
        {"bytes appended", [](std::vector<char>& f) { f.insert(f.end(), 8, 'x'); }},
        {"not an asset file", [](std::vector<char>& f) { f[0] = 'X'; }},
        {"a huge size claimed", [](std::vector<char>& f) { f[31] = 0x7f; }},
        {"empty", [](std::vector<char>& f) { f.clear(); }},
    };
    for (const Case& c : cases) {
        // Stored afresh for each case, so that damage doesn't pile up and each load fails for its
        // own reason.
        ASSERT_TRUE(AssetCache::Store("bank", 1, Payload()));
        const fs::path path = AssetCache::PathOf("bank");
        std::vector<char> file = ReadAll(path);
        c.apply(file);
        WriteAll(path, file);
        // A new capture for each case keeps an earlier case's message from satisfying the check
        // below.
        engine::LogCapture log;
        EXPECT_FALSE(AssetCache::Load("bank", 1)) << c.damage;
        EXPECT_TRUE(log.Contains("making it again")) << c.damage;
    }
}

TEST_F(AssetCacheTest, OffItNeitherReadsNorWrites) {
    ASSERT_TRUE(AssetCache::Store("bank", 1, Payload()));
    // Kept while the cache is on, because the next line replaces the setting it is read from.
    const fs::path dir = AssetCache::Directory();
    AssetCache::SetDirectory({});
    EXPECT_FALSE(AssetCache::Enabled());
    EXPECT_FALSE(AssetCache::Load("bank", 1));
    EXPECT_FALSE(AssetCache::Store("other", 1, Payload()));
    EXPECT_FALSE(fs::exists(dir / "other.asset"));
}

TEST(AssetReader, ReadsBackWhatTheWriterWroteAndStopsAtTheEnd) {
    content::AssetWriter out;
    out.U32(42);
    out.Text("Klakson-1");
    const std::vector<float> samples{0.f, 0.5f, -1.f};
    out.Floats(samples);
    const std::vector<std::uint8_t> data = out.Data();

    content::AssetReader in(data);
    std::uint32_t n = 0;
    std::string name;
    std::vector<float> back;
    // The reads must follow the order of the writes, as each starts where the last one stopped.
    // The 16 is the most floats the caller accepts, not the number expected.
    ASSERT_TRUE(in.U32(n) && in.Text(name) && in.Floats(back, 16));
    EXPECT_EQ(n, 42u);
    EXPECT_EQ(name, "Klakson-1");
    EXPECT_EQ(back, samples);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.U32(n)) << "nothing past the end";
    EXPECT_FALSE(in.Ok());

    // Counts larger than what follows, or than the reader allows, fail
    // before anything is allocated for them.
    const std::vector<std::uint8_t> shortData(data.begin(), data.end() - 4);
    // The floats come last, so losing four bytes leaves a count of three with too few bytes behind
    // it.
    content::AssetReader cut(shortData);
    EXPECT_FALSE(cut.U32(n) && cut.Text(name) && cut.Floats(back, 16));
    // The data is whole here, but three floats are stored and the caller allows two.
    content::AssetReader strict(data);
    EXPECT_FALSE(strict.U32(n) && strict.Text(name) && strict.Floats(back, 2));
    // The stored name has 9 characters against a limit of 4.
    content::AssetReader tooLong(data);
    EXPECT_FALSE(tooLong.U32(n) && tooLong.Text(name, 4));
}

} // namespace
