// A garage purchase killed at any moment must leave the coins and the item
// together: either the coins are spent and the item owned, or neither.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/LobbyBusManager.h"
#include "game/Manager/MoneyManager.h"
#include "tests/testkit/KilledWriter.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

namespace {

// High enough that purchases at 7 coins cannot run out during the test, yet below the wallet's cap
// of 999999999, so loading does not trim it and the sums stay exact.
constexpr int START = 900000000;
constexpr int PRICE = 7;

// The environment can set the number of rounds, with at least one run: text that is no number
// becomes 0 and then 1. Otherwise CI gets 40 and other machines 150.
int Rounds() {
    if (const char* rounds = std::getenv("LINTAS_CRASH_ROUNDS")) return std::max(1, std::atoi(rounds));
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true" ? 40 : 150;
}

// The child: buys livery after livery, each as the garage buys it, and
// reports each one it finished.
[[noreturn]] void BuyUntilKilled(const std::filesystem::path& file, int reportFd) {
    engine::Log::SetConsoleEnabled(false);
    EasySaveManager::SetKeyClasses();
    engine::SaveStore::Open(file);
    // All rounds share one file, so the starting coins are written once; writing them again would
    // break the sum of coins and liveries.
    if (!engine::SaveStore::Exists(MoneyManager::MONEY_KEY))
        engine::SaveStore::SaveInt(MoneyManager::MONEY_KEY, START);
    engine::Engine engine;
    engine.Scenes().Register("Lobby", [](engine::SceneBuild&) {});
    engine.Scenes().Load("Lobby");
    engine::SceneObject::Create("Wallet")->AddComponent<MoneyManager>();
    for (int id = 1;; ++id) {
        // Skips what earlier rounds bought, so ids continue without a gap.
        if (EasySaveManager::IsLiveryUnlocked(id)) continue;
        if (!LobbyBusManager::Purchase(PRICE, EasySaveManager::UNLOCKED_LIVERY, id) ||
            !testkit::Report(reportFd, id))
            _exit(3);
    }
}

TEST(PurchaseCrash, AKilledPurchaseLeavesCoinsAndItemTogether) {
    const auto dir = testkit::FreshDir("purchase-crash");
    const auto file = dir / "save.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 3000);
    // The parent lets go of the store before each child opens the same file, and reopens it once
    // the child is dead.
    engine::SaveStore::Close();

    const int rounds = Rounds();
    int torn = 0;
    int bought = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const testkit::KilledWriter run =
            testkit::RunAndKill([&](int reportFd) { BuyUntilKilled(file, reportFd); },
                                std::chrono::microseconds(delayMicros(random)));
        ASSERT_TRUE(run.reported) << "the buyer died before its first purchase (status " << run.status << ")";
        const int last = run.last;

        engine::SaveStore::Open(file);
        int owned = 0;
        while (EasySaveManager::IsLiveryUnlocked(owned + 1))
            ++owned;
        const int money = engine::SaveStore::LoadInt(MoneyManager::MONEY_KEY, -1);
        const int spent = EasySaveManager::MoneySpent();
        // The kill can land after a purchase is stored but before it is reported, so one livery
        // more than the last report is allowed, and none fewer.
        EXPECT_GE(owned, last) << "a finished purchase was lost";
        EXPECT_LE(owned, last + 1);
        // The loop above stopped at the first locked id; looking one further finds a purchase
        // stored out of order.
        EXPECT_FALSE(EasySaveManager::IsLiveryUnlocked(owned + 2)) << "the items bought are not in a row";
        // With 3 liveries owned, 899999979 coins must remain and 21 be counted as spent; any other
        // pair means a purchase was split.
        if (money != START - PRICE * owned || spent != PRICE * owned) ++torn;
        EXPECT_EQ(money, START - PRICE * owned) << owned << " liveries owned";
        EXPECT_EQ(spent, PRICE * owned);
        bought = owned;
        engine::SaveStore::Close();
        // Later rounds build on this file, so a failure would repeat in them and hide where it
        // began.
        if (HasFailure()) return;
    }
    std::printf("purchase crash test: %d rounds, %d liveries owned at the end, %d torn\n", rounds, bought,
                torn);
}

} // namespace
