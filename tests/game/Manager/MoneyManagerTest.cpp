/*
 * Checks the player's wallet: loading and capping the balance, earning, spending, the popup that
 * names a shortage and offers a coin pack, and the sounds, labels and achievement that go with it.
 * MakeWallet stores a balance, wires a MoneyManager and activates it; the tests then use its
 * static calls, which act on that wallet, and compare the balance in memory with the stored one.
 * The two can differ on purpose, since SetMoney changes memory alone while earning and spending
 * also store. Lifetime spending is kept separately through EasySaveManager.
 */
#include "game/Manager/MoneyManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Culture.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/GPGSIds.h"
#include "game/Essentials/GooglePlayGameServices.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>
#include <ostream>

#include <climits>
#include <optional>
#include <string>
#include <vector>

using namespace gametest;

namespace {

// A wallet with its labels, balance display and popup, as the HUD holds it.
class WalletTest : public DriveFixture {
protected:
    // Stands in for the achievement service: each reported id is collected in unlocks and answered
    // as accepted.
    WalletTest() {
        GooglePlayGameServices::reportUnlock = [this](const std::string& id) {
            unlocks.push_back(id);
            return true;
        };
    }
    // The static hook captures this fixture, so it must not outlive it.
    ~WalletTest() override { GooglePlayGameServices::reportUnlock = nullptr; }

    // Passing nullopt writes no balance, which is how a fresh install looks; any number, even 0,
    // counts as a stored one. The balance is saved before the object is activated, so loading sees
    // it. Both the balance display and the popup start hidden, so finding one shown later means
    // the wallet opened it.
    MoneyManager* MakeWallet(std::optional<int> storedBalance) {
        if (storedBalance) engine::SaveStore::SaveInt("Money", *storedBalance);
        engine::SceneObject* root = engine::SceneObject::Create("Wallet");
        root->SetActive(false);
        MoneyManager* wallet = root->AddComponent<MoneyManager>();
        wallet->moneyLabel = engine::SceneObject::Create("Money", root)->AddComponent<engine::TextLabel>();
        wallet->moneyLabel2 = engine::SceneObject::Create("Money2", root)->AddComponent<engine::TextLabel>();
        wallet->moneyGO = engine::SceneObject::Create("Balance", root);
        wallet->moneyGO->SetActive(false);
        wallet->notEnoughMoneyGO = engine::SceneObject::Create("NotEnough", root);
        wallet->notEnoughMoneyGO->SetActive(false);
        wallet->notEnoughLabel = engine::SceneObject::Create("Message", wallet->notEnoughMoneyGO.Get())
                                     ->AddComponent<engine::TextLabel>();
        for (int i = 0; i < MoneyManager::PACK_COUNT; ++i)
            wallet->IAPButton[static_cast<std::size_t>(i)] =
                engine::SceneObject::Create("Pack" + std::to_string(i), wallet->notEnoughMoneyGO.Get())
                    ->AddComponent<engine::Button>();
        root->SetActive(true);
        return wallet;
    }

    // One flag per pack in button order, so the first entry belongs to pack 0.
    std::vector<bool> PacksShown(const MoneyManager& wallet) const {
        std::vector<bool> shown;
        for (const auto& button : wallet.IAPButton)
            shown.push_back(button->Owner().ActiveSelf());
        return shown;
    }

    std::vector<std::string> unlocks;
};

// The fallback of -1 tells a starting balance that was written to the store from one held in
// memory alone.
TEST_F(WalletTest, AFreshInstallStartsWithTenThousandStored) {
    MoneyManager* wallet = MakeWallet(std::nullopt);
    EXPECT_EQ(wallet->money, 10000);
    EXPECT_EQ(engine::SaveStore::LoadInt("Money", -1), 10000);
    EXPECT_EQ(MoneyManager::Money(), 10000);
}

struct EarnCase {
    int stored;
    int earned;
    int balance;
};

// GoogleTest finds this overload through the argument's namespace and uses it to describe the
// failing row, here as a sum such as "500 + -1000".
void PrintTo(const EarnCase& c, std::ostream* os) {
    *os << c.stored << " + " << c.earned;
}

class WalletEarnings : public WalletTest, public ::testing::WithParamInterface<EarnCase> {};

// The limits apply both on loading and after adding. A stored -500 plus 100 gives 100, not 0,
// because the balance is raised to zero before the coins are added; 1000 plus INT_MAX stops at the
// cap although the true sum does not fit an int.
TEST_P(WalletEarnings, StayWithinTheCapAndAreStoredAtOnce) {
    const EarnCase c = GetParam();
    MoneyManager* wallet = MakeWallet(c.stored);
    MoneyManager::GetMoney(c.earned);
    EXPECT_EQ(wallet->money, c.balance);
    EXPECT_EQ(engine::SaveStore::LoadInt("Money"), c.balance);
}

INSTANTIATE_TEST_SUITE_P(
    Balances, WalletEarnings,
    ::testing::Values(EarnCase{999999000, 5000, 999999999},  // capped at nine nines, not 1000004000
                      EarnCase{1000, INT_MAX, 999999999},    // a sum beyond 32 bits does not wrap
                      EarnCase{2147483000, 1000, 999999999}, // a restored balance above the cap
                      EarnCase{-500, 100, 100},              // nor below zero
                      EarnCase{500, -1000, 0}));

// No coins move in this test, so the label must be filled from the already capped balance while
// the wallet starts.
TEST_F(WalletTest, ARestoredBalanceAboveTheCapIsHeldToItWhenLoaded) {
    MoneyManager* wallet = MakeWallet(2000000000);
    EXPECT_EQ(wallet->money, 999999999);
    EXPECT_EQ(wallet->moneyLabel->text, "999,999,999");
}

TEST_F(WalletTest, LabelsShowTheBalanceWithThousandsSeparators) {
    // The separator depends on the current culture, so it is fixed before the wallet writes its
    // first label.
    engine::Culture::SetCurrent(engine::Culture::English());
    MoneyManager* wallet = MakeWallet(1234000);
    MoneyManager::GetMoney(567);
    EXPECT_EQ(wallet->moneyLabel->text, "1,234,567");
    EXPECT_EQ(wallet->moneyLabel2->text, "1,234,567");
}

// 1000 asked with 300 held leaves 700 missing. A refusal changes the popup and nothing else:
// balance, stored balance, lifetime total and achievements stay as they were.
TEST_F(WalletTest, ARefusedSpendingNamesTheShortageAndOffersOnePack) {
    EasySaveManager::AddMoneySpent(1234);
    MoneyManager* wallet = MakeWallet(300);
    EXPECT_FALSE(MoneyManager::UseMoney(1000));
    EXPECT_TRUE(wallet->notEnoughMoneyGO->ActiveSelf());
    EXPECT_EQ(wallet->notEnoughLabel->text, "UANG ANDA KURANG <color=red>700</color>");
    EXPECT_EQ(PacksShown(*wallet), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(wallet->money, 300);
    EXPECT_EQ(engine::SaveStore::LoadInt("Money"), 300);
    EXPECT_EQ(EasySaveManager::MoneySpent(), 1234);
    EXPECT_TRUE(unlocks.empty());
}

// The wallet is empty in these rows, so the price asked is also the shortage.
struct PackCase {
    int shortage;
    std::vector<bool> shown;
};

void PrintTo(const PackCase& c, std::ostream* os) {
    *os << "short " << c.shortage;
}

class WalletPacks : public WalletTest, public ::testing::WithParamInterface<PackCase> {};

// A pack is offered when the shortage is strictly below its limit, so a shortage of exactly 500000
// moves on to the second pack and 1000000 to the third. At 5000000 no pack is enough, and the
// popup offers none.
TEST_P(WalletPacks, OfferTheSmallestPackThatLeavesCoinsToSpare) {
    MoneyManager* wallet = MakeWallet(0);
    EXPECT_FALSE(MoneyManager::UseMoney(GetParam().shortage));
    EXPECT_EQ(PacksShown(*wallet), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Shortages, WalletPacks,
                         ::testing::Values(PackCase{1, {true, false, false, false}},
                                           PackCase{499999, {true, false, false, false}},
                                           PackCase{500000, {false, true, false, false}}, // strictly below
                                           PackCase{999999, {false, true, false, false}},
                                           PackCase{1000000, {false, false, true, false}},
                                           PackCase{2500000, {false, false, false, true}},
                                           PackCase{4999999, {false, false, false, true}},
                                           PackCase{5000000, {false, false, false, false}}));

TEST_F(WalletTest, AnAcceptedSpendingIsStoredAndCounted) {
    MoneyManager* wallet = MakeWallet(5000);
    // Taken after the wallet is built, so commits made while setting it up do not count. A rise of
    // exactly one means no crash can fall between storing the balance and storing the total spent.
    const std::uint64_t commits = engine::SaveStore::CommitCount();
    EXPECT_TRUE(MoneyManager::UseMoney(1500));
    EXPECT_EQ(engine::SaveStore::CommitCount(), commits + 1)
        << "the balance and the total spent land together";
    EXPECT_EQ(wallet->money, 3500);
    EXPECT_EQ(engine::SaveStore::LoadInt("Money"), 3500);
    EXPECT_EQ(EasySaveManager::MoneySpent(), 1500);
    EXPECT_TRUE(MoneyManager::UseMoney(0)) << "spending nothing always succeeds";
    EXPECT_EQ(EasySaveManager::MoneySpent(), 1500);
    EXPECT_FALSE(wallet->notEnoughMoneyGO->ActiveSelf());
}

struct SetCase {
    int set;
    int balance;
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << "set " << c.set;
}

class WalletSetter : public WalletTest, public ::testing::WithParamInterface<SetCase> {};

// The setter is the cloud restore's way in: whatever it is handed, the
// balance stays one the wallet can spend from and add to without wrapping.
TEST_P(WalletSetter, HoldsTheBalanceWithinZeroAndTheCap) {
    // 5000 is stored first and differs from each balance the rows expect, so a setter that wrote
    // to the store would be noticed.
    MoneyManager* wallet = MakeWallet(5000);
    MoneyManager::SetMoney(GetParam().set);
    EXPECT_EQ(wallet->money, GetParam().balance);
    EXPECT_EQ(engine::SaveStore::LoadInt("Money"), 5000) << "setting stores nothing";

    // One coin more than the cap, so the answer is no whichever row is running.
    EXPECT_FALSE(MoneyManager::EnoughMoney(1000000000)) << "no balance reaches a billion";
    EXPECT_FALSE(MoneyManager::UseMoney(INT_MAX));
    // From a balance of 1234 the message must say 2147482413. The balance lies between zero and
    // the cap, so this subtraction cannot overflow.
    EXPECT_EQ(wallet->notEnoughLabel->text, std::string("UANG ANDA KURANG <color=red>") +
                                                std::to_string(INT_MAX - GetParam().balance) + "</color>");
    EXPECT_EQ(wallet->money, GetParam().balance);
    MoneyManager::GetMoney(INT_MAX);
    EXPECT_EQ(wallet->money, MoneyManager::MAX_MONEY);
}

// The rows touch both ends: 999999999 is kept as it is, while 1000000000 loses one coin. INT_MIN
// and INT_MAX are the furthest values an int can bring.
INSTANTIATE_TEST_SUITE_P(Values, WalletSetter,
                         ::testing::Values(SetCase{1234, 1234}, SetCase{-5, 0}, SetCase{INT_MIN, 0},
                                           SetCase{999999999, 999999999}, SetCase{1000000000, 999999999},
                                           SetCase{INT_MAX, 999999999}));

TEST_F(WalletTest, ABalanceBelowZeroInTheSceneCannotOverflowTheShortage) {
    MoneyManager* wallet = MakeWallet(0);
    // Written after loading, because a stored -5 would have been raised to zero. The shortage is
    // then 2147483647 + 5 = 2147483652, which needs a type wider than int.
    wallet->money = -5; // public scene data, set by hand
    EXPECT_FALSE(MoneyManager::UseMoney(INT_MAX));
    EXPECT_EQ(wallet->notEnoughLabel->text, "UANG ANDA KURANG <color=red>2147483652</color>");
    EXPECT_EQ(PacksShown(*wallet), (std::vector<bool>{false, false, false, false}));
}

// Pack 2 alone is switched on by hand. A shortage of one coin would select pack 0 if EnoughMoney
// chose an offer, so the unchanged pattern shows that it opens the popup and leaves the choice to
// UseMoney.
TEST_F(WalletTest, AskingNeverSpendsNorChangesTheOffer) {
    MoneyManager* wallet = MakeWallet(300);
    for (auto& button : wallet->IAPButton)
        button->Owner().SetActive(false);
    wallet->IAPButton[2]->Owner().SetActive(true);
    EXPECT_TRUE(MoneyManager::EnoughMoney(300));
    EXPECT_FALSE(wallet->notEnoughMoneyGO->ActiveSelf());
    EXPECT_FALSE(MoneyManager::EnoughMoney(301));
    EXPECT_TRUE(wallet->notEnoughMoneyGO->ActiveSelf());
    EXPECT_EQ(PacksShown(*wallet), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(wallet->money, 300);
    EXPECT_EQ(EasySaveManager::MoneySpent(), 0);
}

// The total counts spending from before this wallet existed: 499000 + 1000 is exactly 500000 and
// reports nothing, and one coin more passes the limit. The wallet keeps no note of having
// reported, so the next spending reports again.
TEST_F(WalletTest, TheBigSpenderUnlocksOnceTheLifetimeTotalPassesHalfAMillion) {
    EasySaveManager::AddMoneySpent(499000);
    MakeWallet(100000);
    ASSERT_TRUE(MoneyManager::UseMoney(1000));
    EXPECT_TRUE(unlocks.empty()) << "exactly 500000 is not above it";
    ASSERT_TRUE(MoneyManager::UseMoney(1));
    EXPECT_EQ(unlocks, std::vector<std::string>{GPGSIds::achievement_big_spender});
    ASSERT_TRUE(MoneyManager::UseMoney(10));
    EXPECT_EQ(unlocks.size(), 2u) << "asked again at every later spending";
}

TEST_F(WalletTest, ABoughtPackIsAddedAndThePopupClosesShortlyAfter) {
    MoneyManager* wallet = MakeWallet(300);
    // Refused, which opens the popup that the purchase below has to close.
    MoneyManager::UseMoney(1000);
    wallet->BuyMoney(0);
    EXPECT_EQ(wallet->money, 500300);
    EXPECT_EQ(engine::SaveStore::LoadInt("Money"), 500300);
    EXPECT_TRUE(wallet->notEnoughMoneyGO->ActiveSelf());
    // Closing is delayed, so the popup is still open right after buying and gone once 0.3 s have
    // run.
    Run(0.3f);
    EXPECT_FALSE(wallet->notEnoughMoneyGO->ActiveSelf());

    // Pack numbers run from 0 to 3; one past the end and one before the start must add nothing and
    // must not reach outside the table.
    wallet->BuyMoney(4);
    wallet->BuyMoney(-1);
    EXPECT_EQ(wallet->money, 500300) << "no pack by that number";
}

TEST_F(WalletTest, CoinsSoundAsTheyMoveAndOnlyThen) {
    // No sound bank here: each item played is reported by name as unknown.
    MakeWallet(1000);
    // Capturing starts once the wallet exists, so the counts cover the calls below.
    engine::LogCapture log;
    MoneyManager::GetMoney(10);
    EXPECT_EQ(log.Count("unknown sound item \"Get_Money\""), 1u);
    MoneyManager::UseMoney(10);
    EXPECT_EQ(log.Count("unknown sound item \"Use_Money\""), 1u);
    // 1000 coins are held at this point, so both the attempt to spend 5000 and the question about
    // it are refused.
    MoneyManager::UseMoney(5000);
    MoneyManager::EnoughMoney(5000);
    EXPECT_EQ(log.Count("unknown sound item \"Use_Money\""), 1u) << "a refusal is silent";
}

// The wallet follows GameManager's events: a toll payment shows the balance from start to payment,
// and the end of a traffic jam in between must not hide it.
TEST_F(WalletTest, TheBalanceIsOnScreenWhileATransactionIsOpen) {
    MoneyManager* wallet = MakeWallet(2500);
    GameManager::StartTollPayment();
    EXPECT_TRUE(wallet->moneyGO->ActiveSelf());
    GameManager::EndTrafficStuck("Macet");
    EXPECT_TRUE(wallet->moneyGO->ActiveSelf()) << "a traffic offer leaves the balance alone";
    GameManager::PaidTollPayment();
    EXPECT_FALSE(wallet->moneyGO->ActiveSelf());

    // The balance was hidden by the payment just before, so it would have to be switched on again
    // for this check to fail.
    wallet->SetEnabled(false); // a disabled wallet listens no more
    GameManager::StartTransaction();
    EXPECT_FALSE(wallet->moneyGO->ActiveSelf());
}

} // namespace
