// A data directory that cannot be written, after the game shut down
// cleanly: the player keeps the coins and unlocks the file holds, and is
// told once that progress will not be kept.

#include "tests/engine/storage/ReadOnlyDirectory.h"
#include "engine/storage/SaveGroup.h"
#include "tests/engine/storage/StoreFixture.h"

using namespace engine;
using storagetest::Listing;
using storagetest::ReadBytes;
using storagetest::ReadOnlyDirectory;
using storagetest::StoreFixture;

namespace {

TEST_F(StoreFixture, AReadOnlyDirectoryGivesItsValuesAndSaysOnceThatNothingIsSaved) {
    struct Case {
        const char* what;
        bool filesToo;
    };
    const Case cases[] = {{"the directory only", false}, {"the directory and its files", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto data = dir / (c.filesToo ? "files" : "directory");
        const auto file = data / "save.db";
        SaveStore::Open(file);
        SaveStore::SaveInt("Money", 12345);
        SaveStore::SaveBool("livery-3", true);
        SaveStore::SaveString("playername", "Budi");
        SaveStore::Close(); // a clean shutdown: the WAL is folded in and gone
        ASSERT_EQ(Listing(data), std::vector<std::string>{"save.db"});
        const std::string bytes = ReadBytes(file);
        {
            ReadOnlyDirectory readOnly(data, c.filesToo);
            ASSERT_TRUE(readOnly.Refuses()) << "the directory must really refuse writes";
            log.Clear();
            SaveStore::Open(file);
            EXPECT_EQ(SaveStore::LoadInt("Money", -1), 12345);
            EXPECT_TRUE(SaveStore::LoadBool("livery-3"));
            EXPECT_EQ(SaveStore::LoadString("playername"), "Budi");
            EXPECT_TRUE(SaveStore::InMemory());
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, eLogLevel::Warning);
            EXPECT_TRUE(log.Contains("nothing from now on will be saved")) << log.Lines()[0].text;

            // The run goes on with what the player does, groups included,
            // without another word.
            EXPECT_TRUE(SaveStore::SaveInt("Money", 20000));
            {
                SaveGroup purchase;
                SaveStore::SaveInt("Money", 15000);
                SaveStore::SaveBool("livery-4", true);
            }
            EXPECT_EQ(SaveStore::LoadInt("Money", -1), 15000);
            EXPECT_TRUE(SaveStore::LoadBool("livery-4"));
            EXPECT_EQ(log.Lines().size(), 1u);
            SaveStore::Close();
        }
        EXPECT_EQ(Listing(data), std::vector<std::string>{"save.db"}) << "nothing was made beside it";
        EXPECT_EQ(ReadBytes(file), bytes);
        SaveStore::Open(file);
        EXPECT_EQ(SaveStore::LoadInt("Money", -1), 12345) << "and nothing was saved";
        SaveStore::Close();
    }
}

} // namespace
