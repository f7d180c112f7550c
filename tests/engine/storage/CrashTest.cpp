// A writer killed at random moments must always leave a store that opens
// cleanly and holds values that were committed, never a torn one: single
// writes in their order, and groups of writes whole or not at all.

#include "engine/core/Log.h"
#include "engine/storage/SaveGroup.h"
#include "engine/storage/SaveStore.h"
#include "tests/testkit/KilledWriter.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>

using namespace engine;

namespace {

int Rounds() {
    if (const char* rounds = std::getenv("LINTAS_CRASH_ROUNDS")) return std::max(1, std::atoi(rounds));
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true" ? 60 : 300;
}

// A checkpoint's worth of keys, written as one group, of every type.
constexpr std::array<const char*, 7> GROUP = {"g-position",  "g-rotation", "g-distance", "g-fuel",
                                              "g-passenger", "g-bimbaro",  "g-map"};

bool SaveGroupOf(std::int32_t n) {
    const float f = static_cast<float>(n);
    SaveGroup group;
    SaveStore::SaveVector3(GROUP[0], Vector3(f, 0.f, -f));
    SaveStore::SaveQuaternion(GROUP[1], Quaternion(1.f, 0.f, f, 0.f));
    SaveStore::SaveFloat(GROUP[2], f);
    SaveStore::SaveFloat(GROUP[3], f + 0.5f);
    SaveStore::SaveInt(GROUP[4], n);
    SaveStore::SaveInt(GROUP[5], -n);
    SaveStore::SaveString(GROUP[6], "map " + std::to_string(n));
    return group.Commit();
}

bool DeleteGroup() {
    SaveGroup deletion;
    for (const char* key : GROUP)
        SaveStore::Delete(key);
    return deletion.Commit();
}

// The number every key of the group holds, -1 when the whole group is
// absent, or -2 (with a failure) when it is neither: a mix of two groups,
// or only some of the keys.
std::int32_t ReadGroup() {
    int present = 0;
    for (const char* key : GROUP)
        present += SaveStore::Exists(key);
    if (present == 0) return -1;
    if (present != static_cast<int>(GROUP.size())) {
        ADD_FAILURE() << present << " of the " << GROUP.size() << " keys of a group are there";
        return -2;
    }
    const std::int32_t n = SaveStore::LoadInt(GROUP[4], -3);
    const float f = static_cast<float>(n);
    const bool whole = SaveStore::LoadVector3(GROUP[0]) == Vector3(f, 0.f, -f) &&
                       SaveStore::LoadQuaternion(GROUP[1]) == Quaternion(1.f, 0.f, f, 0.f) &&
                       SaveStore::LoadFloat(GROUP[2]) == f && SaveStore::LoadFloat(GROUP[3]) == f + 0.5f &&
                       SaveStore::LoadInt(GROUP[5], 1) == -n &&
                       SaveStore::LoadString(GROUP[6]) == "map " + std::to_string(n);
    if (!whole) {
        ADD_FAILURE() << "the keys of group " << n << " hold values of another group";
        return -2;
    }
    return n;
}

// Whether iteration n's group survives it: every third iteration ends by
// deleting the group again, as a trip end deletes the snapshot.
bool DeletedBy(std::int32_t n) {
    return n % 3 == 0;
}

// The child, one iteration after another from what the store holds: three
// keys in turn, each its own transaction, then the group, then (every
// third time) the group deleted as one, then a report of the number it has
// finished.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportFd) {
    Log::SetConsoleEnabled(false);
    // One key of the durable class, so that kills also land while its
    // flush is on the way.
    SaveStore::SetDurability("counter", eDurability::Full);
    SaveStore::Open(file);
    for (std::int32_t i = SaveStore::LoadInt("counter", -1) + 1;; ++i) {
        const bool ok = SaveStore::SaveInt("counter", i) &&
                        SaveStore::SaveString("text", std::to_string(i)) &&
                        SaveStore::SaveVector3("vector", Vector3(static_cast<float>(i))) && SaveGroupOf(i) &&
                        (!DeletedBy(i) || DeleteGroup());
        if (!ok || !testkit::Report(reportFd, i)) _exit(3);
    }
}

TEST(SaveStoreCrash, AWriterKilledAtAnyMomentLeavesOnlyCommittedValues) {
    const auto dir = testkit::FreshDir("crash");
    const auto file = dir / "save.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // After the child's first report, so each kill lands in a writer that
    // has committed, at a different point of its loop each time.
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    SaveStore::Close();

    const int rounds = Rounds();
    int ran = 0;
    int groupsSeen = 0;
    int groupsAbsent = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Now and then start over, so that kills also land in a young file.
        if (round % 10 == 0)
            for (const char* suffix : {"", "-wal", "-shm"})
                std::filesystem::remove(file.string() + suffix);

        const testkit::KilledWriter run =
            testkit::RunAndKill([&](int reportFd) { WriteUntilKilled(file, reportFd); },
                                std::chrono::microseconds(delayMicros(random)));
        ASSERT_TRUE(run.reported) << "the writer died before its first commit (status " << run.status << ")";
        ASSERT_TRUE(WIFSIGNALED(run.status)) << "the writer stopped by itself";
        const std::int32_t reported = run.last; // the last number the child finished

        LogCapture log;
        SaveStore::Open(file);
        const std::int32_t counter = SaveStore::LoadInt("counter", -1);
        const std::string text = SaveStore::LoadString("text", "-1");
        const float vector = SaveStore::LoadVector3("vector", Vector3(-1.f)).x;
        const std::int32_t group = ReadGroup();
        for (const auto& line : log.Lines())
            ADD_FAILURE() << "reopening logged: " << line.text;

        // Written in the order counter, text, vector, group; the iteration
        // in flight when the kill came may have landed in part.
        const std::int32_t textNumber = std::stoi(text);
        EXPECT_LE(reported, static_cast<std::int32_t>(vector));
        EXPECT_LE(static_cast<std::int32_t>(vector), textNumber);
        EXPECT_LE(textNumber, counter);
        EXPECT_LE(counter, reported + 1);
        EXPECT_EQ(vector, static_cast<float>(static_cast<std::int32_t>(vector)));
        // The group is the last one finished or the one in flight, whole,
        // or absent when one of those ended by deleting it.
        if (group == -1) {
            EXPECT_TRUE(DeletedBy(reported) || (counter == reported + 1 && DeletedBy(reported + 1)))
                << "the group is gone, though " << reported << " left it";
            ++groupsAbsent;
        } else {
            EXPECT_TRUE(group == reported || group == reported + 1)
                << "group " << group << ", finished " << reported;
            EXPECT_LE(group, counter);
            ++groupsSeen;
        }
        if (HasFailure()) return;

        // Line the three single keys up again, so the next writer starts
        // from a state where each holds the same number.
        SaveStore::SaveString("text", std::to_string(counter));
        SaveStore::SaveVector3("vector", Vector3(static_cast<float>(counter)));
        SaveStore::Close();
        ++ran;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    std::printf("crash test: %d rounds, each killing a writer that had committed; the group was whole in %d "
                "and deleted whole in %d\n",
                ran, groupsSeen, groupsAbsent);
    RecordProperty("rounds", ran);
}

} // namespace
