/*
 * Damages store files in several ways and checks that opening one moves the damaged file aside
 * unchanged and starts a fresh store in its place. Each kind of damage is a function that builds a
 * bad file at a given path; the main test runs them in turn through the same open, check, save and
 * reopen sequence. The other tests cover the edges: repeated damage, an empty file, a path that
 * cannot be created, a read-only open, and damage to the settings alone. The store must be closed
 * before its file is replaced, because it is shared by the whole process.
 */
#include "engine/storage/KeyValueFile.h"
#include "tests/engine/storage/StoreFixture.h"

#include <sqlite3.h>

#include <functional>
#include <random>
#include <set>

using namespace engine;
using storagetest::ReadBytes;
using storagetest::StoreFixture;
using storagetest::WriteBytes;

namespace {

// A real store of a few pages, checkpointed into its main file.
void WriteRealStore(const std::filesystem::path& file) {
    // Closes at the end of the function, so the callers can cut or overwrite the file with no open
    // handle on it.
    KeyValueFile db(file, "setup");
    // The values alone come to 200 * 100 = 20000 bytes, more than four blocks of 4096, which
    // leaves something to destroy past the first block.
    for (int i = 0; i < 200; ++i)
        db.Put("key" + std::to_string(i), std::string(100, 'v'), eDurability::Normal);
}

std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The WAL and shared-memory files moved with a store carry its name plus a suffix.
        // Skipping them makes one damaged store count once.
        if (name.starts_with("save.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

// The function creates the bad file itself and expects nothing at the path yet.
struct Damage {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
};

const Damage DAMAGES[] = {
    {"garbage bytes",
     [](const std::filesystem::path& file) {
         // A fixed seed gives the same garbage on each run, so a failure can be repeated.
         std::mt19937 random(7);
         std::string bytes(4096, '\0');
         for (char& c : bytes)
             c = static_cast<char>(random());
         WriteBytes(file, bytes);
     }},
    {"a store cut in half",
     [](const std::filesystem::path& file) {
         WriteRealStore(file);
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
    {"a store cut inside its header",
     [](const std::filesystem::path& file) {
         WriteRealStore(file);
         // An SQLite header is 100 bytes long, so 60 bytes end in the middle of it.
         std::filesystem::resize_file(file, 60);
     }},
    {"a store with zeroed pages",
     [](const std::filesystem::path& file) {
         WriteRealStore(file);
         std::string bytes = ReadBytes(file);
         // Leaves the first 4096 bytes, header included, as they were. The file still begins like
         // a sound database, and the damage lies further in.
         std::fill(bytes.begin() + 4096, bytes.end(), '\0');
         WriteBytes(file, bytes);
     }},
    {"another program's database",
     [](const std::filesystem::path& file) {
         // This is a healthy SQLite file with columns of its own, so being valid SQLite is not
         // enough to be accepted as a store.
         sqlite3* raw = nullptr;
         sqlite3_open(file.c_str(), &raw);
         sqlite3_exec(
             raw,
             "CREATE TABLE entries(id INTEGER PRIMARY KEY, data BLOB); INSERT INTO entries VALUES(1, 'x')",
             nullptr, nullptr, nullptr);
         sqlite3_close(raw);
     }},
    {"a directory in its place",
     [](const std::filesystem::path& file) {
         // The file inside shows later that the directory was moved with its contents.
         std::filesystem::create_directory(file);
         WriteBytes(file / "inside", "kept");
     }},
};

TEST_F(StoreFixture, ADamagedFileIsMovedAsideKeptWholeAndAFreshStoreStarts) {
    for (const Damage& damage : DAMAGES) {
        SCOPED_TRACE(damage.what);
        SaveStore::Close();
        // Starting from an empty directory lets each case expect exactly one file moved aside.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        damage.make(saveFile);
        // A stale WAL beside it belongs to the damaged file, not the fresh one.
        WriteBytes(saveFile.string() + "-wal", "stale wal");
        // Looked up before Open, which moves the damaged item away. A directory has no bytes to
        // compare, so its inner file is checked instead.
        const bool isFile = std::filesystem::is_regular_file(saveFile);
        const std::string original = isFile ? ReadBytes(saveFile) : std::string();
        log.Clear();

        SaveStore::Open(saveFile);
        EXPECT_FALSE(SaveStore::InMemory());
        EXPECT_EQ(SaveStore::LoadInt("Money", 10000), 10000);
        EXPECT_TRUE(SaveStore::Entries().empty());

        const auto moved = MovedAside(dir);
        // Stops the test here if the count is wrong, since the checks below index the first entry.
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(log.Contains("was damaged"));
        EXPECT_TRUE(log.Contains("moved it aside to " + moved[0].string()));
        if (isFile)
            EXPECT_EQ(ReadBytes(moved[0]), original);
        else
            EXPECT_EQ(ReadBytes(moved[0] / "inside"), "kept");
        EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), "stale wal");

        // The fresh store is a real one: it keeps what is saved now.
        ASSERT_TRUE(SaveStore::SaveInt("Money", 500));
        // Reading after a reopen proves the value reached the file, and the unchanged count below
        // proves the fresh store was not itself taken for damage.
        Reopen();
        EXPECT_EQ(SaveStore::LoadInt("Money", 10000), 500);
        EXPECT_EQ(MovedAside(dir).size(), 1u);
    }
}

TEST_F(StoreFixture, DamageTwiceInOneSecondKeepsBothDamagedFiles) {
    for (int round = 0; round < 2; ++round) {
        SaveStore::Close();
        // The second round overwrites the fresh store that the first one left, so the same path is
        // damaged again almost at once and the two moved files need different names.
        WriteBytes(saveFile, "not a database, round " + std::to_string(round) + std::string(600, '#'));
        SaveStore::Open(saveFile);
        SaveStore::SaveInt("k", round);
    }
    const auto moved = MovedAside(dir);
    ASSERT_EQ(moved.size(), 2u);
    std::set<std::string> contents;
    for (const auto& file : moved)
        contents.insert(ReadBytes(file).substr(0, 30));
    EXPECT_EQ(contents.size(), 2u);
}

TEST_F(StoreFixture, AnEmptyFileIsAFreshStoreNotDamage) {
    SaveStore::Close();
    // SQLite takes a file of zero bytes as a new database, so there is nothing to move aside or
    // log as an error.
    WriteBytes(saveFile, "");
    SaveStore::Open(saveFile);
    ASSERT_TRUE(SaveStore::SaveInt("k", 1));
    EXPECT_EQ(SaveStore::LoadInt("k"), 1);
    EXPECT_TRUE(MovedAside(dir).empty());
    EXPECT_FALSE(LoggedError());
}

TEST_F(StoreFixture, AStoreThatCannotBeMadeKeepsValuesForTheRunAndSaysSo) {
    SaveStore::Close();
    WriteBytes(dir / "a file", "in the way");
    // A regular file stands where a directory is needed, so the store cannot be created whatever
    // the permissions are.
    SaveStore::Open(dir / "a file" / "save.db");
    EXPECT_TRUE(SaveStore::InMemory());
    EXPECT_TRUE(log.Contains("lasts only until the game quits"));
    ASSERT_TRUE(SaveStore::SaveString("lastmap", "Jakarta"));
    EXPECT_EQ(SaveStore::LoadString("lastmap"), "Jakarta");
    EXPECT_EQ(ReadBytes(dir / "a file"), "in the way");
}

TEST_F(StoreFixture, AReadOnlyLookReportsDamageAndMovesNothing) {
    SaveStore::Close();
    WriteBytes(saveFile, std::string(2048, 'x'));
    // Looking must change nothing: the error is kept in the object, and the bad file stays at its
    // path with the same bytes.
    KeyValueFile look(saveFile, "look", KeyValueFile::eMode::ReadOnly);
    EXPECT_FALSE(look.IsOpen());
    EXPECT_FALSE(look.OpenError().empty());
    EXPECT_TRUE(MovedAside(dir).empty());
    EXPECT_EQ(ReadBytes(saveFile), std::string(2048, 'x'));
}

TEST_F(StoreFixture, DamagedSettingsLeaveTheSaveStoreAlone) {
    ASSERT_TRUE(SaveStore::SaveInt("Money", 777));
    ASSERT_TRUE(StoredSettings::SetString("StartCity", "Bandung"));
    // Only the settings are closed and damaged. The save store stays open throughout and must keep
    // its value.
    StoredSettings::Close();
    WriteBytes(settingsFile, std::string(3000, '?'));
    StoredSettings::Open(settingsFile);
    // Jakarta is the fallback passed in, so getting it means the stored Bandung went with the
    // damaged file.
    EXPECT_EQ(StoredSettings::GetString("StartCity", "Jakarta"), "Jakarta");
    EXPECT_EQ(SaveStore::LoadInt("Money"), 777);
}

} // namespace
