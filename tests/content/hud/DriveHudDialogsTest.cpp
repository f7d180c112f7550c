// The drive's dialogs as a player meets them: the toll and the fine with
// their stored amounts, the empty tank with its rescue price that halts
// the bus until the fuel comes, the advert that settles every open dialog
// at once, and the traffic offer that lives only while its zone offers.

#include "HudFixture.h"

#include "engine/ui/TextLabel.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/SPBUManager.h"

#include <string>

using namespace hudtest;

namespace {

// Opens the drive's dialogs through GameManager's static calls and events, taps their buttons and
// checks the wallet, the labels and what stays on screen. HudFixture gives each test a fresh store
// and a HUD that has already run its start-up, so a test begins with no stored amounts and no open
// dialog. The toll, the fine and the rescue can be settled by coins or by an advert, and the tests
// follow both paths to the same closing. Handlers on static events outlast the HUD, which is why a
// test that subscribes also unsubscribes.
class DriveHudDialogsTest : public HudFixture {
protected:
    static std::string Text(const engine::Ref<engine::TextLabel>& label) { return label ? label->text : "?"; }
    // A path that no longer matches gives null, which Tap reports as a failure instead of
    // dereferencing it.
    engine::Button* PayButton(const engine::Ref<engine::SceneObject>& dialog) const {
        // backdrop / shadow / panel / Pay
        engine::SceneObject* pay = dialog->FindChild("Window/Panel/Buttons/Pay");
        return pay ? pay->GetComponent<engine::Button>() : nullptr;
    }
    // Zeroing first makes the balance exactly `coins`, whatever an earlier case left in the
    // wallet.
    void SetBalance(int coins) {
        wallet->money = 0;
        MoneyManager::GetMoney(coins);
    }
};

TEST_F(DriveHudDialogsTest, TollAndFineFromAnEmptyStoreAskTheirAmountsAndClosePaid) {
    struct Case {
        const char* name;
        // Null for the fine, which has no call in this table and is opened by raising
        // OnTilangStart instead.
        void (*open)();
        // Pointers to members let one loop pick each case's dialog and label out of the same HUD.
        engine::Ref<engine::SceneObject> UIManager::*dialog;
        engine::Ref<engine::TextLabel> UIManager::*label;
        const char* shown;
        int price;
    };
    const Case cases[] = {
        {"toll", &GameManager::StartTollPayment, &UIManager::tollPaymentGo, &UIManager::tollLabel, "500",
         500},
        {"fine", nullptr, &UIManager::tilangGO, &UIManager::tilangLabel, "1,000", 1000},
    };
    // The expected 500 and 1,000 are defaults, so they hold only while neither key is stored.
    ASSERT_FALSE(engine::StoredSettings::HasKey(EasySaveManager::BIAYA_TOLL));
    ASSERT_FALSE(engine::StoredSettings::HasKey(EasySaveManager::DENDA_TILANG));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.open)
            c.open();
        else
            GameManager::OnTilangStart.Raise(); // the officer has reached the window
        const engine::Ref<engine::SceneObject>& dialog = hud->*c.dialog;
        ASSERT_TRUE(Shown(dialog));
        EXPECT_EQ(Text(hud->*c.label), c.shown);
        // Only the toll is held to this: for the fine `open` is null, so the condition is true
        // either way.
        EXPECT_TRUE(Shown(wallet->moneyGO) || !c.open) << "the balance is on screen";

        // One coin short: the wallet says so and the dialog waits.
        SetBalance(c.price - 1);
        // For the toll this is 499 coins against 500, the largest balance that must still be
        // refused.
        Tap(PayButton(dialog));
        EXPECT_TRUE(Shown(dialog));
        EXPECT_TRUE(Shown(wallet->notEnoughMoneyGO));
        EXPECT_EQ(wallet->money, c.price - 1);
        // Clears the popup so that the next case's check cannot pass on one left over from this
        // case.
        wallet->HideGO();

        // Exactly enough: paid, closed, nothing left.
        SetBalance(c.price);
        Tap(PayButton(dialog));
        EXPECT_FALSE(Shown(dialog));
        EXPECT_EQ(wallet->money, 0);
        EXPECT_TRUE(AdMobController::rewardAdFinish.Empty()) << "the advert alternative went with the dialog";
    }
    Run(FRAME);
    EXPECT_FALSE(Shown(wallet->moneyGO)) << "both transactions closed";
}

TEST_F(DriveHudDialogsTest, AStoredAmountReplacesTheDefault) {
    // Stored after the HUD has started, so the label proves that the amount is not fixed at
    // start-up.
    engine::StoredSettings::SetInt(EasySaveManager::BIAYA_TOLL, 12500);
    GameManager::StartTollPayment();
    EXPECT_EQ(Text(hud->tollLabel), "12,500");
}

TEST_F(DriveHudDialogsTest, AnEmptyTankHaltsTheBusUntilTheRescueFuelIsBought) {
    // The price below rests on these two values: 9.75 litres is 0.15 of the 65 litre tank, and at
    // 250 a litre it costs 2437.5. The half coin goes before the fifth is added, giving 2924;
    // adding the fifth to 2437.5 would give 2925.
    ASSERT_FLOAT_EQ(bus->maxFuel, 65.f);
    ASSERT_FLOAT_EQ(SPBUManager::GetPrice(1.f), 250.f);
    engine::VehicleController* v = bus->vehicle.Get();
    struct Case {
        int balance;
        int after; // coins left: a short wallet keeps its coins and the bus gets its fuel
    };
    // 5000 coins pay the 2924 and leave 2076; 1000 coins cannot, so they stay whole and the fuel
    // comes all the same.
    for (const Case& c : {Case{5000, 5000 - 2924}, Case{1000, 1000}}) {
        SCOPED_TRACE(c.balance);
        SetBalance(c.balance);
        // Emptied on each pass, since the rescue of the pass before left 9.75 litres.
        BusElementAssistant::SetFuel(0.f);
        GameManager::StartEmptyFuel();
        ASSERT_TRUE(Shown(hud->emptyFuelGo));
        EXPECT_EQ(hud->emptyFuelPrice, 2924) << "9.75 litres at 250, 2437, and a fifth on top";
        EXPECT_EQ(Text(hud->emptyFuelPriceLabel), "2,924");
        // The halt has three parts: no control, no throttle and full brake. The control and the
        // throttle must both come back after the rescue.
        EXPECT_FALSE(v->canControl);
        EXPECT_TRUE(v->throttleCut);
        EXPECT_FLOAT_EQ(v->brakeInput, 1.f);
        Tap(PayButton(hud->emptyFuelGo));
        EXPECT_FALSE(Shown(hud->emptyFuelGo));
        EXPECT_FLOAT_EQ(BusElementAssistant::Fuel(), 9.75f);
        EXPECT_EQ(wallet->money, c.after);
        EXPECT_TRUE(v->canControl);
        EXPECT_FALSE(v->throttleCut);
        wallet->HideGO();
    }
}

TEST_F(DriveHudDialogsTest, OneAdvertSettlesEveryOpenDialogWithoutTakingCoins) {
    // Set before any dialog opens, because the advert buttons take their state at opening.
    AdvertReady(true);
    int tollsPaid = 0, fuelEnds = 0, ticketEnds = 0;
    GameManager::OnTollPaymentEnd.Subscribe(this, [&] { ++tollsPaid; });
    GameManager::OnEmptyFuelEnd.Subscribe(this, [&] { ++fuelEnds; });
    GameManager::OnTilangEnd.Subscribe(this, [&] { ++ticketEnds; });
    // 100 coins cover none of the three prices, so a dialog that closes here can only have been
    // settled by the advert.
    SetBalance(100);
    BusElementAssistant::SetFuel(0.f);
    GameManager::OnTilangStart.Raise();
    GameManager::StartTollPayment();
    GameManager::StartEmptyFuel();
    GameManager::StartTrafficStuck("Stuck? Watch an advert");
    for (const engine::Ref<engine::Button>* advert :
         {&hud->tilangAds, &hud->tollAds, &hud->emptyFuelAdBtn, &hud->aiRemovalAd})
        EXPECT_TRUE(Shown(*advert)) << "an advert is ready, so each offers it";
    EXPECT_EQ(Text(hud->aiRemovalText), "Stuck? Watch an advert");

    // Only the toll's button is tapped; the fine and the rescue must close on the same reward
    // without a tap of their own.
    Tap(hud->tollAds.Get());
    // Runs past the card's countdown, closes it and runs one more frame, which the ticket needs to
    // end.
    WatchAdvert();
    EXPECT_FALSE(Shown(hud->tilangGO));
    EXPECT_FALSE(Shown(hud->tollPaymentGo));
    EXPECT_FALSE(Shown(hud->emptyFuelGo));
    EXPECT_EQ(tollsPaid, 1);
    EXPECT_EQ(fuelEnds, 1);
    EXPECT_EQ(ticketEnds, 1) << "the ticket ends at the end of the frame";
    EXPECT_FLOAT_EQ(BusElementAssistant::Fuel(), 9.75f);
    EXPECT_EQ(wallet->money, 100);
    EXPECT_TRUE(Shown(hud->aiRemovalAd)) << "the traffic offer stays while its zone offers";
    EXPECT_TRUE(AdMobController::rewardAdFinish.Empty()) << "every handler took itself off";

    // A later advert touches none of them again.
    AdMobController::rewardAdFinish.Raise();
    // The three counters stood at one each, so a sum still at 3 means that the second reward
    // reached no handler.
    EXPECT_EQ(tollsPaid + fuelEnds + ticketEnds, 3);
    // The handlers capture this test's local counters by reference, so they must go before the
    // test returns.
    GameManager::OnTollPaymentEnd.Unsubscribe(this);
    GameManager::OnEmptyFuelEnd.Unsubscribe(this);
    GameManager::OnTilangEnd.Unsubscribe(this);
}

TEST_F(DriveHudDialogsTest, AdvertButtonsShowOnlyWhenAnAdvertIsReadyAsTheDialogOpens) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "none loaded");
        AdvertReady(ready);
        GameManager::StartTollPayment();
        GameManager::OnTilangStart.Raise();
        EXPECT_EQ(Shown(hud->tollAds), ready);
        EXPECT_EQ(Shown(hud->tilangAds), ready);
        // Availability is read at opening only.
        AdvertReady(!ready);
        // Availability has just been flipped, so the button must still match the old value.
        EXPECT_EQ(Shown(hud->tollAds), ready);
        // Both dialogs are closed and a frame is run so that the next pass opens them anew and
        // reads the availability again.
        hud->HideTollPayment();
        hud->HideTilang();
        Run(FRAME);
    }
}

TEST_F(DriveHudDialogsTest, TheTrafficOfferComesOnlyWithAnAdvertAndLeavesNoHandlerBehind) {
    AdvertReady(false);
    GameManager::StartTrafficStuck("offer");
    EXPECT_FALSE(Shown(hud->aiRemovalAd)) << "nothing to offer without an advert";
    EXPECT_TRUE(AdMobController::rewardAdFinish.Empty());

    AdvertReady(true);
    // The zone offers again at every speed check while the bus waits.
    for (int check = 0; check < 3; ++check)
        GameManager::StartTrafficStuck("offer");
    EXPECT_TRUE(Shown(hud->aiRemovalAd));
    // Three offers must leave one handler; with one added per offer, a single advert would run it
    // three times.
    EXPECT_EQ(AdMobController::rewardAdFinish.Count(), 1u);
    GameManager::EndTrafficStuck("offer");
    EXPECT_FALSE(Shown(hud->aiRemovalAd));
    EXPECT_TRUE(AdMobController::rewardAdFinish.Empty()) << "a later advert leaves the traffic alone";
}

TEST_F(DriveHudDialogsTest, TheWalletsPopupOffersThePackThatCoversTheShortage) {
    // 300 coins against a price of 1000 leave a shortage of 700, the number shown in the popup.
    SetBalance(300);
    EXPECT_FALSE(MoneyManager::UseMoney(1000));
    ASSERT_TRUE(Shown(wallet->notEnoughMoneyGO));
    EXPECT_EQ(wallet->notEnoughLabel->text, "UANG ANDA KURANG <color=red>700</color>");
    int shown = 0;
    // Counting the visible packs catches an extra one, which checking the first pack alone would
    // miss.
    for (const engine::Ref<engine::Button>& pack : wallet->IAPButton)
        shown += Shown(pack) ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Shown(wallet->IAPButton[0]));
}

} // namespace
