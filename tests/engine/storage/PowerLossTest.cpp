// A power cut may take back what the disk had not flushed, but never a
// purchase the store said was on the disk, never half a purchase, and never
// a later write while keeping an earlier one. The writer is a child on a
// file layer that can cut the power (PowerCutFileLayer.h): it is killed at
// a random moment, the power is cut, and the store is opened again.

#include "engine/core/Log.h"
#include "engine/storage/SaveGroup.h"
#include "engine/storage/SaveStore.h"
#include "tests/engine/storage/PowerCutFileLayer.h"
#include "tests/testkit/KilledWriter.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

int Rounds() {
    if (const char* rounds = std::getenv("LINTAS_POWER_CUT_ROUNDS")) return std::max(1, std::atoi(rounds));
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true" ? 40 : 150;
}

std::string Livery(std::int32_t n) {
    return "livery-" + std::to_string(n);
}

// Purchases one after another, each the coins and its unlock in one group,
// then an ordinary key; every fourth purchase it waits until the disk has
// it and reports its number.
[[noreturn]] void BuyUntilKilled(const std::filesystem::path& file, int reportFd) {
    Log::SetConsoleEnabled(false);
    powercut::Install();
    SaveStore::SetDurability("Money", eDurability::Full);
    SaveStore::SetDurabilityForPrefix("livery-", eDurability::Full);
    SaveStore::Open(file);
    for (std::int32_t n = SaveStore::LoadInt("Money", 0) + 1;; ++n) {
        bool ok = false;
        {
            SaveGroup purchase;
            ok = SaveStore::SaveInt("Money", n) && SaveStore::SaveBool(Livery(n), true);
            ok = purchase.Commit() && ok;
        }
        ok = ok && SaveStore::SaveInt("odometer", n);
        if (!ok) _exit(3);
        if (n % 4 == 0) {
            SaveStore::WaitUntilDurable();
            if (!testkit::Report(reportFd, n)) _exit(3);
        }
    }
}

TEST(SaveStorePowerCut, KeepsEveryPurchaseTheStoreFlushedWholeAndInOrder) {
    const auto dir = testkit::FreshDir("power-cut");
    const auto file = dir / "save.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 6000);
    SaveStore::Close();

    const int rounds = Rounds();
    int lost = 0; // rounds where the cut took back purchases made after the last flush
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const testkit::KilledWriter run =
            testkit::RunAndKill([&](int reportFd) { BuyUntilKilled(file, reportFd); },
                                std::chrono::microseconds(delayMicros(random)));
        ASSERT_TRUE(run.reported) << "the writer died before its first flush (status " << run.status << ")";
        const std::int32_t flushed = run.last;

        std::error_code missing;
        const auto before = std::filesystem::file_size(file.string() + "-wal", missing);
        powercut::CutPower(dir);
        std::error_code gone;
        const auto after = std::filesystem::file_size(file.string() + "-wal", gone);

        LogCapture log;
        SaveStore::Open(file);
        const std::int32_t money = SaveStore::LoadInt("Money", -1);
        const std::int32_t odometer = SaveStore::LoadInt("odometer", -1);
        for (const auto& line : log.Lines())
            ADD_FAILURE() << "reopening after the cut logged: " << line.text;
        EXPECT_GE(money, flushed) << "a purchase the store had flushed is gone";
        EXPECT_LE(odometer, money) << "a later write survived an earlier one";
        // Every purchase up to the balance has its unlock, and none after it.
        std::int32_t unlocks = 0;
        for (const auto& entry : SaveStore::Entries())
            if (entry.key.rfind("livery-", 0) == 0) {
                ++unlocks;
                EXPECT_LE(std::stoi(entry.key.substr(7)), money) << entry.key << " without its coins";
            }
        EXPECT_EQ(unlocks, money) << "unlocks without coins or coins without unlocks";
        lost += gone || after < before;
        if (HasFailure()) return;
        SaveStore::Close();
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    std::printf("power cuts: %d rounds, %d of them took back unflushed writes\n", rounds, lost);
    EXPECT_GT(lost, 0) << "no cut took anything back: the layer cuts nothing";
}

// What the cut may take back, and what a kill alone never does: an
// ordinary write that was never flushed.
TEST(SaveStorePowerCut, TakesBackAnOrdinaryWriteThatWasNeverFlushed) {
    struct Case {
        const char* name;
        bool cutPower;
        bool kept;
    };
    for (const Case& c : {Case{"a kill", false, true}, Case{"a kill and a power cut", true, false}}) {
        SCOPED_TRACE(c.name);
        const auto dir = testkit::FreshDir("power-cut-ordinary");
        const auto file = dir / "save.db";
        SaveStore::Close();
        const testkit::KilledWriter run = testkit::RunAndKill(
            [&](int reportFd) {
                Log::SetConsoleEnabled(false);
                powercut::Install();
                SaveStore::Open(file);
                if (!SaveStore::SaveInt("odometer", 7) || !testkit::Report(reportFd, 7)) _exit(3);
                pause();
            },
            std::chrono::microseconds(0));
        ASSERT_TRUE(run.reported);
        if (c.cutPower) powercut::CutPower(dir);

        SaveStore::Open(file);
        EXPECT_EQ(SaveStore::Exists("odometer"), c.kept);
        SaveStore::Close();
    }
}

} // namespace
