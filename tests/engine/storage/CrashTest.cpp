// A writer killed at random moments must always leave a store that opens
// cleanly and holds values that were committed, never a torn one.

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

int Rounds() {
    if (const char* rounds = std::getenv("LINTAS_CRASH_ROUNDS")) return std::max(1, std::atoi(rounds));
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true" ? 60 : 300;
}

// The child: three keys in turn, each its own transaction, then a report of
// the number it has committed. It starts from what the store holds.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportFd) {
    Log::SetConsoleEnabled(false);
    // One key of the durable class, so that kills also land while its
    // flush is on the way.
    SaveStore::SetDurability("counter", eDurability::Full);
    SaveStore::Open(file);
    for (std::int32_t i = SaveStore::LoadInt("counter", -1) + 1;; ++i) {
        const bool ok = SaveStore::SaveInt("counter", i) &&
                        SaveStore::SaveString("text", std::to_string(i)) &&
                        SaveStore::SaveVector3("vector", Vector3(static_cast<float>(i)));
        if (!ok || write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
    }
}

TEST(SaveStoreCrash, AWriterKilledAtAnyMomentLeavesOnlyCommittedValues) {
    const auto dir = testkit::FreshDir("crash");
    const auto file = dir / "save.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 15000);
    SaveStore::Close();

    std::int32_t reported = -1; // the last number the children said they committed
    const int rounds = Rounds();
    for (int round = 0; round < rounds; ++round) {
        // Now and then start over, so that kills also land while the file is made.
        if (round % 10 == 0) {
            for (const char* suffix : {"", "-wal", "-shm"})
                std::filesystem::remove(file.string() + suffix);
            reported = -1;
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(file, fds[1]);
        }
        close(fds[1]);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself in round " << round;
        std::int32_t n;
        while (read(fds[0], &n, sizeof n) == sizeof n)
            reported = n;
        close(fds[0]);

        LogCapture log;
        SaveStore::Open(file);
        const std::int32_t counter = SaveStore::LoadInt("counter", -1);
        const std::string text = SaveStore::LoadString("text", "-1");
        const float vector = SaveStore::LoadVector3("vector", Vector3(-1.f)).x;
        SCOPED_TRACE("round " + std::to_string(round));
        for (const auto& line : log.Lines())
            ADD_FAILURE() << "reopening logged: " << line.text;

        // Written in the order counter, text, vector; the number in flight
        // when the kill came may or may not have landed.
        const std::int32_t textNumber = std::stoi(text);
        EXPECT_LE(reported, static_cast<std::int32_t>(vector));
        EXPECT_LE(static_cast<std::int32_t>(vector), textNumber);
        EXPECT_LE(textNumber, counter);
        EXPECT_LE(counter, reported + 1);
        EXPECT_EQ(vector, static_cast<float>(static_cast<std::int32_t>(vector)));
        if (HasFailure()) return;

        // Line the three keys up again, so the next writer starts from a
        // state where every key holds the same number.
        SaveStore::SaveString("text", std::to_string(counter));
        SaveStore::SaveVector3("vector", Vector3(static_cast<float>(counter)));
        SaveStore::Close();
        reported = counter;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

} // namespace
