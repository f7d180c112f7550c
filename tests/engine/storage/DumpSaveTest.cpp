// lintas --data-dir DIR --dump-save, run as support and scenario tests run it.

#include "tests/engine/storage/StoreFixture.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

using namespace engine;
using storagetest::ReadBytes;
using storagetest::StoreFixture;
using storagetest::WriteBytes;

namespace {

// An exit code of -1 means that the program did not start or did not end by itself.
struct DumpRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

DumpRun DumpSave(const std::filesystem::path& dataDir) {
#ifndef LINTAS_EXECUTABLE
    (void)dataDir;
    return {};
#else
    DumpRun run;
    // The error output goes beside the data directory, not into it, so the run adds nothing to
    // what is being inspected and also works when that directory does not exist.
    const auto errFile = dataDir.parent_path() / (dataDir.filename().string() + ".stderr");
    const std::string command = std::string("'") + LINTAS_EXECUTABLE + "' --data-dir '" + dataDir.string() +
                                "' --dump-save 2>'" + errFile.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    // Reads to the end before closing the pipe; otherwise a long dump could be cut off as the
    // program writes to a closed pipe.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // An exit code exists only after a normal exit, so death by a signal is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadBytes(errFile);
    return run;
#endif
}

class DumpSaveTest : public StoreFixture {
protected:
    void SetUp() override {
#ifndef LINTAS_EXECUTABLE
        // Skipping returns from SetUp at once, so the stores are not opened and the test body does
        // not run.
        GTEST_SKIP() << "built without the game's executable";
#endif
        StoreFixture::SetUp();
    }
};

TEST_F(DumpSaveTest, PrintsEveryKeyOfBothStoresAsKeyTypeAndValue) {
    // Saved in a different order from the one expected below: the dump sorts keys with capitals
    // first and lists the save store before the settings.
    SaveStore::SaveInt("Money", 10500);
    SaveStore::SaveFloat("lastfuel", 42.5f);
    SaveStore::SaveBool("livery-3", true);
    SaveStore::SaveString("playername", "Budi \"Bus\" Santoso");
    SaveStore::SaveVector3("lastposition", Vector3(12.5f, 0.f, -340.f));
    // The constructor takes w first but the dump prints it last, so this identity rotation appears
    // as (0, 0, 0, 1).
    SaveStore::SaveQuaternion("lastrotation", Quaternion(1.f, 0.f, 0.f, 0.f));
    // A key with a space is printed in quotes, which keeps the columns readable; plain keys are
    // printed bare.
    SaveStore::SaveInt("odd key", 1);
    StoredSettings::SetString("StartCity", "Bandung");
    StoredSettings::SetInt("Localization", 1);
    // Written while the game holds the store open, as support would find it.
    const DumpRun run = DumpSave(dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "save  Money  int  10500\n"
                       "save  lastfuel  float  42.5\n"
                       "save  lastposition  vector3  (12.5, 0, -340)\n"
                       "save  lastrotation  rotation  (0, 0, 0, 1)\n"
                       "save  livery-3  bool  true\n"
                       "save  \"odd key\"  int  1\n"
                       "save  playername  text  \"Budi \\\"Bus\\\" Santoso\"\n"
                       "setting  Localization  int  1\n"
                       "setting  StartCity  text  \"Bandung\"\n");
}

TEST_F(DumpSaveTest, AFreshDataDirectoryDumpsNothingAndCreatesNoStore) {
    // Called early here and again by the test framework at the end, so the fixture's TearDown must
    // bear running twice.
    TearDown();
    // Only named, not created, so a store found there afterwards could only have come from the
    // dump.
    const auto empty = dir / "fresh";
    const DumpRun run = DumpSave(empty);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(empty / "save.db"));
    EXPECT_FALSE(std::filesystem::exists(empty / "settings.db"));
}

TEST_F(DumpSaveTest, AnUnreadableStoreIsReportedAndLeftAsItIs) {
    // Saved before the stores are torn down, so the dump has a readable settings file beside the
    // broken save file.
    StoredSettings::SetString("Rate", "Never");
    TearDown();
    const std::string garbage(3000, '%');
    WriteBytes(saveFile, garbage);
    const DumpRun run = DumpSave(dir);
    // One unreadable store makes the whole run fail, even though the other is still printed.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("save store " + saveFile.string() + " is unreadable"), std::string::npos)
        << run.err;
    // The settings still dump, and nothing was moved or rewritten.
    EXPECT_EQ(run.out, "setting  Rate  text  \"Never\"\n");
    EXPECT_EQ(ReadBytes(saveFile), garbage);
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
}

} // namespace
