// The coin packs: prices on the labels in the store's order, purchases
// confirmed at once and paid once, whatever the store repeats, and every
// failure only logged.

#include "game/Essentials/IAPManager.h"

#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/IAPButton.h"
#include "game/Manager/MoneyManager.h"
#include "tests/game/Essentials/ServiceKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gametest;

namespace {

// The position in this list is also the label index: MakeIAP creates one price label and one offer
// label per id, in this order.
const std::vector<std::string> PACKS{"coins_500k", "coins_1m", "coins_2500k", "coins_5m"};

class IAPTest : public ServiceFixture {
protected:
    // The balance is stored before the component exists, because the wallet takes its starting
    // money from the store. Tests that skip this call run without a wallet.
    MoneyManager* MakeWallet(int balance) {
        engine::SaveStore::SaveInt(MoneyManager::MONEY_KEY, balance);
        engine::SceneObject* o = engine::SceneObject::Create("Wallet");
        return o->AddComponent<MoneyManager>();
    }
    IAPManager* MakeIAP(std::vector<std::string> ids = PACKS) {
        engine::SceneObject* o = engine::SceneObject::Create("IAP");
        // Kept inactive until the ids and labels are filled in, so the manager wakes up with its
        // complete setup instead of empty lists.
        o->SetActive(false);
        auto* iap = o->AddComponent<IAPManager>();
        iap->productIds = std::move(ids);
        for (std::size_t i = 0; i < iap->productIds.size(); ++i) {
            iap->priceLabels.emplace_back(
                engine::SceneObject::Create("Price" + std::to_string(i))->AddComponent<engine::TextLabel>());
            iap->offerPriceLabels.emplace_back(
                engine::SceneObject::Create("Offer" + std::to_string(i))->AddComponent<engine::TextLabel>());
        }
        o->SetActive(true);
        return iap;
    }
    // Connected, products and purchases fetched.
    IAPManager* ReadyIAP() {
        IAPManager* iap = MakeIAP();
        // Waits out the start-up answers with a little slack. A purchase made earlier would meet a
        // manager that is not initialized.
        Run(ANSWER * 4 + 0.2f);
        // An expectation because the ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_TRUE(IAPManager::IsInitialized());
        return iap;
    }
    // A purchase goes pending, is confirmed, and is reported confirmed.
    void Settle() { Run(ANSWER * 3 + 0.2f); }
    // Instance is static and outlives the test. Left set, it could make the next test's manager
    // look like a later one, which gives way to the first.
    ~IAPTest() override { IAPManager::Instance.Reset(); }
};

TEST_F(IAPTest, PricesGoOnTheLabelsInTheOrderTheStoreReturnsThem) {
    // The options are set before the manager connects, because the prices are fetched during
    // start-up.
    store->options().reverseProducts = true;
    store->options().prices = {15000.0, 29000.0, 69000.0, 129000.5};
    IAPManager* iap = ReadyIAP();
    // The store answers the last pack first, so label 0 carries its price.
    EXPECT_EQ(iap->priceLabels[0]->text, "129000.50 IDR");
    EXPECT_EQ(iap->offerPriceLabels[0]->text, "129000.50 IDR");
    // The last label gets the first pack's 15000. A whole price is shown without decimals, while
    // 129000.5 above is shown with two.
    EXPECT_EQ(iap->priceLabels[3]->text, "15000 IDR");
}

TEST_F(IAPTest, AConfirmedOrderPaysItsPackOnceEvenWhenTheStoreRepeatsIt) {
    MoneyManager* wallet = MakeWallet(1000);
    IAPManager* iap = ReadyIAP();
    // From here the store reports a confirmation more than once, so a manager that paid per report
    // would credit the pack again.
    store->options().repeatConfirmations = true;
    iap->BuyProduct("coins_1m");
    Settle();
    EXPECT_EQ(wallet->money, 1000 + 1000000);
    // The saved balance is checked beside the live one: both must be 1001000, so the payment is
    // written through and not kept in memory.
    EXPECT_EQ(engine::SaveStore::LoadInt(MoneyManager::MONEY_KEY), 1000 + 1000000);
    EXPECT_TRUE(log.Contains("Pending order: DSK.")) << "confirmed at once, without waiting";
    EXPECT_TRUE(log.Contains("has had its coins already"));
    EXPECT_TRUE(store->PendingOrders().empty());
    // A new order of the same pack is a new order.
    iap->BuyProduct("coins_1m");
    // The total becomes 2001000. Payment is therefore remembered per order and not per product, or
    // the second purchase would be refused as already paid.
    Settle();
    EXPECT_EQ(wallet->money, 1000 + 2 * 1000000);
}

TEST_F(IAPTest, AnOrderForNoPackOfTheGameCreditsNothing) {
    MoneyManager* wallet = MakeWallet(1000);
    // A fifth product the store sells is not one of the four packs.
    IAPManager* iap = MakeIAP({"coins_500k", "coins_1m", "coins_2500k", "coins_5m", "coins_10m"});
    Run(ANSWER * 4 + 0.2f);
    // The first id is on sale but has no coin amount in the game. The second differs from a real
    // pack in letter case alone, so ids have to match exactly.
    for (const char* product : {"coins_10m", "COINS_500K", ""}) {
        iap->BuyProduct(product);
        Settle();
        EXPECT_EQ(wallet->money, 1000) << product;
    }
}

TEST_F(IAPTest, APackBoughtNearTheCapFillsTheWalletToTheCap) {
    // There is room for ten more coins. The credit must stop at the cap, neither overflowing nor
    // being refused as a whole.
    MoneyManager* wallet = MakeWallet(MoneyManager::MAX_MONEY - 10);
    IAPManager* iap = ReadyIAP();
    iap->BuyProduct("coins_5m");
    Settle();
    EXPECT_EQ(wallet->money, MoneyManager::MAX_MONEY);
}

TEST_F(IAPTest, WithoutAWalletTheCoinsGoToTheStoredBalance) {
    engine::SaveStore::SaveInt(MoneyManager::MONEY_KEY, 200);
    // No MoneyManager exists in this test, so the order is added straight to the saved value: 200
    // + 500000 = 500200.
    IAPManager* iap = ReadyIAP();
    iap->BuyProduct("coins_500k");
    Settle();
    EXPECT_EQ(engine::SaveStore::LoadInt(MoneyManager::MONEY_KEY), 200 + 500000);
}

// One way for a purchase to come to nothing. The name becomes the test's suffix, and logged is the
// text that has to appear in the log. With connect false no purchase starts, so outcome has no
// effect.
struct RefusalCase {
    const char* name;
    bool connect;
    engine::DesktopStoreService::eOutcome outcome;
    const char* logged;
};

class IAPRefusals : public IAPTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(IAPRefusals, LeaveTheBalanceAndSayWhyInTheLog) {
    const RefusalCase c = GetParam();
    MoneyManager* wallet = MakeWallet(1000);
    store->options().connect = c.connect;
    store->options().outcome = c.outcome;
    // ReadyIAP() cannot be used here: it expects an initialized manager, which the case without a
    // connection never reaches.
    IAPManager* iap = MakeIAP();
    Run(ANSWER * 4 + 0.2f);
    // Buying is tried even when the connection failed, to show that the call is refused with a log
    // line and leaves the balance alone.
    iap->BuyProduct("coins_500k");
    Settle();
    EXPECT_EQ(wallet->money, 1000);
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    if (!c.connect) {
        EXPECT_TRUE(log.Contains("IAP module is not initialized")) << "no retry: buying is refused";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, IAPRefusals,
    ::testing::Values(
        RefusalCase{"NoStore", false, engine::DesktopStoreService::eOutcome::Confirm,
                    "Initialization failed with: The store cannot be reached."},
        RefusalCase{"Failed", true, engine::DesktopStoreService::eOutcome::Fail,
                    "Purchase failed. Product is coins_500k. Reason is UserCancelled. Here is the message: "},
        RefusalCase{"Deferred", true, engine::DesktopStoreService::eOutcome::Defer,
                    "Purchase deferred for product: coins_500k"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IAPTest, APackButtonBuysItsPackOnlyWhileEnabled) {
    MoneyManager* wallet = MakeWallet(0);
    ReadyIAP();
    engine::SceneObject* o = engine::SceneObject::Create("Pack");
    // Inactive while it is put together, so productID is set before the pack button is enabled.
    o->SetActive(false);
    auto* button = o->AddComponent<engine::Button>();
    auto* pack = o->AddComponent<IAPButton>();
    pack->productID = "coins_2500k";
    o->SetActive(true);
    button->Click();
    Settle();
    EXPECT_EQ(wallet->money, 2500000);
    // Switching the object off and on takes the button through its enable handlers again before
    // the component alone is disabled. A listener left over from either round would raise the
    // balance to 5000000.
    o->SetActive(false);
    o->SetActive(true);
    pack->SetEnabled(false);
    button->Click();
    Settle();
    EXPECT_EQ(wallet->money, 2500000) << "a disabled pack button has no listener";
}

TEST_F(IAPTest, ALaterManagerGivesWayToTheFirst) {
    IAPManager* first = MakeIAP();
    MakeIAP();
    // One frame gives the surplus manager time to be removed, since destruction takes effect at
    // the end of a frame.
    Run(FRAME);
    EXPECT_EQ(IAPManager::Instance.Get(), first);
    EXPECT_EQ(engine.Scenes().FindObjectsOfType<IAPManager>().size(), 1u);
}

} // namespace
