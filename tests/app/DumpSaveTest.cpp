// lintas --data-dir DIR --dump-save, run as support and scenario tests run it.

#include "game/Manager/EasySaveManager.h"
#include "tests/engine/storage/StoreFixture.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using storagetest::Listing;
using storagetest::ReadBytes;
using storagetest::StoreFixture;
using storagetest::WriteBytes;

namespace {

namespace fs = std::filesystem;

// What one run of the executable left behind. `exitCode` stays -1 when the run could not be
// started or was ended by a signal.
struct DumpRun {
    int exitCode = -1;
    std::string out;
    std::string err;
    // Splits at newlines and leaves out any text after the last one, so a line counts only when it
    // was finished.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::size_t from = 0;
        for (std::size_t end; (end = out.find('\n', from)) != std::string::npos; from = end + 1)
            lines.push_back(out.substr(from, end - from));
        return lines;
    }
    // Compares whole lines, so a stored 10500 is not found in a line that says 105000.
    bool Has(const std::string& line) const {
        const auto lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// `asPlayer`: without root's power to write anywhere, as a player runs it.
DumpRun DumpSave(const fs::path& dataDir, bool asPlayer = false) {
    DumpRun run;
#ifdef LINTAS_EXECUTABLE
    // Beside the data directory rather than in it, so that it neither shows up in the directory
    // listings nor needs a writable directory: "copied" gets "copied.stderr" next to it.
    const auto errFile = dataDir.parent_path() / (dataDir.filename().string() + ".stderr");
    int fds[2];
    if (pipe(fds) != 0) return run;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        // Errors go to a file and not to a second pipe, which could fill up and stall the child
        // while the parent is still reading the first.
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, STDERR_FILENO);
        // Root regains every capability on exec unless the bounding set
        // lost it first.
        if (asPlayer) prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        // A cross-built game runs through its emulator (scripts/arm64.sh sets it).
        if (const char* emulator = std::getenv("LINTAS_TEST_EMULATOR"); emulator && *emulator)
            execlp(emulator, emulator, LINTAS_EXECUTABLE, "--data-dir", dataDir.c_str(), "--dump-save",
                   static_cast<char*>(nullptr));
        execl(LINTAS_EXECUTABLE, LINTAS_EXECUTABLE, "--data-dir", dataDir.c_str(), "--dump-save",
              static_cast<char*>(nullptr));
        // Reached only if the exec failed. _exit keeps the child from going on as a second copy of
        // the test run.
        _exit(127);
    }
    // The parent's own copy of the write end has to go, or the read below would never see the end
    // of the output.
    close(fds[1]);
    std::array<char, 4096> buffer;
    // Reads to the end before waiting: a child whose output is larger than the pipe holds would
    // block on writing and never exit.
    for (ssize_t n; (n = read(fds[0], buffer.data(), buffer.size())) > 0;)
        run.out.append(buffer.data(), static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadBytes(errFile);
    std::error_code error;
    fs::remove(errFile, error);
#else
    (void)dataDir;
    (void)asPlayer;
#endif
    return run;
}

class DumpSaveTest : public StoreFixture {
protected:
    void SetUp() override {
#ifndef LINTAS_EXECUTABLE
        // Returns from SetUp at once, so the test body doesn't run against the empty result
        // DumpSave gives in such a build.
        GTEST_SKIP() << "built without the game's executable";
#endif
        StoreFixture::SetUp();
    }
};

// Stores a value of each type, a key with a space and a secret, then expects exact lines: store,
// key, type and value, two spaces apart, with a mark behind keys that are not stored.
TEST_F(DumpSaveTest, PrintsWhatIsStoredAndTheDefaultOfEveryKeyThatIsNot) {
    SaveStore::SaveInt("Money", 10500);
    SaveStore::SaveFloat("lastfuel", 42.5f);
    SaveStore::SaveBool("livery-3", true);
    SaveStore::SaveString("playername", "Budi \"Bus\" Santoso");
    SaveStore::SaveVector3("lastposition", Vector3(12.5f, 0.f, -340.f));
    // The dump puts the constructor's first argument last, so this prints as (0, 0, 0, 1).
    SaveStore::SaveQuaternion("lastrotation", Quaternion(1.f, 0.f, 0.f, 0.f));
    SaveStore::SaveInt("odd key", 1);
    // The key has to be listed, but with (hidden) in place of its value.
    SaveStore::SaveString("cloudsecret", "7Q2MX9W4TZ8BR3NK5D1H0PAGE");
    StoredSettings::SetString("StartCity", "Bandung");
    StoredSettings::SetInt("Localization", 1);
    // Written while the game holds the store open, as support would find it.
    const DumpRun run = DumpSave(dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* line : {
             "save  Money  int  10500",
             "save  lastfuel  float  42.5",
             "save  lastposition  vector3  (12.5, 0, -340)",
             "save  lastrotation  rotation  (0, 0, 0, 1)",
             "save  livery-3  bool  true",
             "save  \"odd key\"  int  1",
             "save  playername  text  \"Budi \\\"Bus\\\" Santoso\"",
             "setting  Localization  int  1",
             "setting  StartCity  text  \"Bandung\"",
             "save  cloudsecret  text  (hidden)",
             // Known keys the stores do not hold, with what the game reads for them.
             "save  bimbaroB  int  1  (default)",
             "save  livery-*  bool  false  (default)",
             "save  lastdistance  float  (absent)",
             "save  START  any  (absent)",
             "setting  BiayaToll  int  500  (default)",
         })
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.out;
    EXPECT_FALSE(run.Has("save  Money  int  10000  (default)")) << "a stored key shows only its value";
    EXPECT_EQ(run.out.find("7Q2MX9W4TZ8BR3NK5D1H0PAGE"), std::string::npos) << "the recovery code stays out";

    // Save store first, each store in byte order of its keys.
    const auto lines = run.Lines();
    // Holds the keys of the store being read; they are checked and cleared when the store changes.
    std::vector<std::string> keys;
    std::string kind = "save";
    for (const std::string& line : lines) {
        const std::string lineKind = line.substr(0, line.find("  "));
        if (lineKind != kind) {
            // The one change allowed is from save to setting, so a save line after the settings
            // fails here.
            EXPECT_EQ(kind, "save") << line;
            EXPECT_EQ(lineKind, "setting") << line;
            EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
            keys.clear();
            kind = lineKind;
        }
        // Cuts the key out of the line: `save  "odd key"  int  1` loses its store, then all from
        // the next double space, then the quotes. The quotes have to go because they would sort
        // ahead of letters and upset the order.
        std::string key = line.substr(lineKind.size() + 2);
        key = key.substr(0, key.find("  "));
        if (key.starts_with('"')) key = key.substr(1, key.size() - 2);
        keys.push_back(key);
    }
    // The last store has no change of store after it, so its keys are checked here.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(DumpSaveTest, AFreshDataDirectoryListsEveryKeyAsUnstoredAndCreatesNothing) {
    // Closes the stores first. The framework calls TearDown again after the test, so the fixture's
    // has to bear a second call.
    TearDown();
    const auto empty = dir / "fresh";
    const DumpRun run = DumpSave(empty);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.Lines();
    // One line for each known key; together with the count of 1 below this rules out both extra
    // and repeated lines.
    EXPECT_EQ(lines.size(), EasySaveManager::PersistedKeys().size());
    for (const PersistedKey& key : EasySaveManager::PersistedKeys()) {
        // A key with an `itemKind` stands for a family and is printed with a star, as in "save
        // livery-*  ". The closing spaces keep a key from matching a longer one that starts the
        // same way.
        const std::string prefix =
            std::string(key.store == PersistedKey::eStore::Save ? "save  " : "setting  ") + key.key +
            (key.itemKind ? "*" : "") + "  ";
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.starts_with(prefix); }),
                  1)
            << prefix;
    }
    for (const std::string& line : lines)
        EXPECT_TRUE(line.ends_with("  (default)") || line.ends_with("  (absent)")) << line;
    EXPECT_FALSE(fs::exists(empty)) << "not even the directory";
}

// What a look leaves behind: nothing, whatever state the store is in.
TEST_F(DumpSaveTest, LooksWithoutMakingAFileBesideTheStores) {
    SaveStore::SaveInt("Money", 10500);
    StoredSettings::SetString("Rate", "Never");

    // A -wal copied by hand without its -shm, the game still running.
    const auto copied = dir / "copied";
    fs::create_directory(copied);
    // The store is still open, so its latest writes are in the WAL; without that file the copy
    // would prove nothing.
    ASSERT_TRUE(fs::exists(dir / "save.db-wal"));
    fs::copy_file(dir / "save.db", copied / "save.db");
    fs::copy_file(dir / "save.db-wal", copied / "save.db-wal");
    DumpRun run = DumpSave(copied);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.Has("save  Money  int  10500")) << "read from the WAL\n" << run.out;
    // SQLite would normally make a -shm file to read a WAL; the dump has to do without one.
    EXPECT_EQ(Listing(copied), (std::vector<std::string>{"save.db", "save.db-wal"}));

    // After a clean shutdown: no WAL at all.
    TearDown();
    // A clean close folds the WAL into the database and removes it, which gives the listing to
    // compare with after the dump.
    ASSERT_EQ(Listing(dir), (std::vector<std::string>{"copied", "save.db", "settings.db"}));
    run = DumpSave(dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.Has("save  Money  int  10500"));
    EXPECT_TRUE(run.Has("setting  Rate  text  \"Never\""));
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"copied", "save.db", "settings.db"}));
}

TEST_F(DumpSaveTest, AReadOnlyDirectoryDumpsItsRealValues) {
    SaveStore::SaveInt("Money", 10500);
    SaveStore::SaveBool("livery-3", true);
    StoredSettings::SetString("StartCity", "Bandung");
    // The stores have to be closed while the directory can still be written to, since closing them
    // removes files.
    TearDown();
    fs::permissions(dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // Run without root's override, as root would write here in spite of the permissions.
    const DumpRun run = DumpSave(dir, true);
    // Given back before the first check, so that the directory can be cleaned up even if a check
    // fails.
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.Has("save  Money  int  10500")) << run.out << run.err;
    EXPECT_TRUE(run.Has("save  livery-3  bool  true"));
    EXPECT_TRUE(run.Has("setting  StartCity  text  \"Bandung\""));
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"save.db", "settings.db"}));
}

TEST_F(DumpSaveTest, AnUnreadableStoreIsReportedAndLeftAsItIs) {
    StoredSettings::SetString("Rate", "Never");
    TearDown();
    // Has no SQLite header, so it can't be opened as a database.
    const std::string garbage(3000, '%');
    WriteBytes(saveFile, garbage);
    const DumpRun run = DumpSave(dir);
    // One bad store makes the run fail, though the other store is still printed.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("save store " + saveFile.string() + " is unreadable"), std::string::npos)
        << run.err;
    // The settings still dump, and nothing was moved or rewritten.
    EXPECT_TRUE(run.Has("setting  Rate  text  \"Never\""));
    // Not even defaults are listed, as they would pass for the state of a store that could not be
    // read.
    for (const std::string& line : run.Lines())
        EXPECT_FALSE(line.starts_with("save  ")) << line;
    EXPECT_EQ(ReadBytes(saveFile), garbage);
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"save.db", "settings.db"}));
}

} // namespace
