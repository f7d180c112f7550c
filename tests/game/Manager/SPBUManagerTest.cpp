/*
 * Drives a purchase at the fuel pump from the halted bus to the filled tank. The tank's level is
 * set first, then the bus halts and the engine button opens the panel, the slider picks a level,
 * and CheckMoney either takes the coins and closes the panel or leaves it open under the wallet's
 * popup. The fuel itself flows in afterwards over game time, so tests run frames before they look
 * at the tank. The parameterised cases pin litres, price and payment; the others cover the
 * slider's limits, the refill with its gauge, a short wallet, the pump's listener and the static
 * price.
 */
#include "game/Manager/SPBUManager.h"
#include "engine/core/SceneObject.h"
#include "tests/game/Manager/FuelStationKit.h"

#include <gtest/gtest.h>
#include <ostream>

#include <string>

using namespace gametest;

namespace {

class FuelPanelTest : public FuelStationFixture {};

struct PurchaseCase {
    const char* name;
    float fuel;   // litres in the tank
    float litres; // more chosen on the slider (from the tank's level)
    float expectLitres;
    float expectPrice;
    // Whole coins, the fraction dropped: 0.003 litres at 250 a litre cost 0.75 and are paid with
    // 0.
    int expectPaid;
};

void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class FuelPurchase : public FuelPanelTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(FuelPurchase, PricesTheLitresAndPaysThePriceTruncated) {
    const PurchaseCase& c = GetParam();
    Fuel(c.fuel);
    // Enough for the dearest case, 8750, so no case ends at the wallet's popup.
    wallet->money = 10000;
    HaltAtPump();
    PressEngine();
    ASSERT_TRUE(PanelOpen());
    Choose(c.litres);
    EXPECT_NEAR(panel->amount, c.expectLitres, 1e-3f);
    // A quarter coin is the price of a thousandth of a litre at 250, the tolerance the litres have
    // above.
    EXPECT_NEAR(panel->price, c.expectPrice, 0.25f);
    EXPECT_GE(panel->amount, 0.f) << "never negative litres";
    panel->CheckMoney();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(wallet->money, 10000 - c.expectPaid);
    // The refill brings 13 litres a second, so the longest case, 35 litres, is through in under 3
    // s.
    Run(6.f);
    EXPECT_NEAR(bus.bus->fuel, c.fuel + c.expectLitres, 1e-3f) << "the tank gets what was paid for";
    EXPECT_FALSE(panel->isRefill);
}

// "Up to full" asks for 30 + 40 = 70 litres and is cut at 65, leaving 35 to pay. A tank already
// over 65 must give 0 litres, not 65 - 100 = -35.
INSTANTIATE_TEST_SUITE_P(
    Cases, FuelPurchase,
    ::testing::Values(PurchaseCase{"ten and a half litres", 20.f, 10.5f, 10.5f, 2625.f, 2625},
                      PurchaseCase{"three thousandths of a litre", 20.f, 0.003f, 0.003f, 0.75f, 0},
                      PurchaseCase{"a full tank", 65.f, 5.f, 0.f, 0.f, 0},
                      PurchaseCase{"more than the tank holds", 100.f, 5.f, 0.f, 0.f, 0},
                      PurchaseCase{"up to full", 30.f, 40.f, 35.f, 8750.f, 8750}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in a parameter's name, so the spaces
        // are replaced.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(FuelPanelTest, TheSliderStaysBetweenTheTanksLevelAndFull) {
    Fuel(26.f);
    HaltAtPump();
    PressEngine();
    panel->amountSlider->SetValue(0.1f);
    // The slider runs over the whole tank, not over the litres to buy: 26 of 65 litres is 0.4, and
    // at 1 the purchase is 65 - 26 = 39 litres for 9,750.
    EXPECT_FLOAT_EQ(panel->amountSlider->Value(), 0.4f) << "not below the level now";
    EXPECT_EQ(panel->amountLabel->text, "0.00");
    EXPECT_EQ(panel->priceLabel->text, "0");
    panel->amountSlider->SetValue(1.f);
    EXPECT_EQ(panel->amountLabel->text, "39.00");
    EXPECT_EQ(panel->priceLabel->text, "9,750");
}

TEST_F(FuelPanelTest, RefillsAFifthOfTheTankASecondWithTheGaugeOverTheBus) {
    Fuel(13.f);
    HaltAtPump();
    PressEngine();
    panel->amountSlider->SetValue(1.f);
    panel->CheckMoney();
    EXPECT_TRUE(panel->refillImage->Owner().ActiveSelf());
    Run(1.f);
    EXPECT_NEAR(bus.bus->fuel, 26.f, 0.3f) << "13 litres, a fifth of 65, in a second";
    EXPECT_NEAR(panel->refillImage->fillAmount, bus.bus->fuel / TANK, 1e-4f)
        << "gauge and tank rise together";
    Run(3.f);
    EXPECT_NEAR(bus.bus->fuel, TANK, 1e-3f) << "four fifths in four seconds, and no more";
    EXPECT_FALSE(panel->isRefill);
    EXPECT_TRUE(panel->refillImage->Owner().ActiveSelf()) << "the full gauge stays a moment";
    Run(1.1f);
    EXPECT_FALSE(panel->refillImage->Owner().ActiveSelf());
}

TEST_F(FuelPanelTest, WithTooFewCoinsThePanelStaysAndNothingIsSpent) {
    Fuel(0.f);
    wallet->money = 1000;
    HaltAtPump();
    PressEngine();
    // Filling the empty tank costs 65 * 250 = 16250, far over the 1000 coins.
    panel->amountSlider->SetValue(1.f);
    panel->CheckMoney();
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(wallet->notEnoughMoneyGO->ActiveSelf()) << "the wallet's popup over the panel";
    EXPECT_EQ(wallet->money, 1000);
    Run(1.f);
    EXPECT_FLOAT_EQ(bus.bus->fuel, 0.f);
    EXPECT_EQ(engineButton->onClick.AddedListenerCount(), 1u) << "the pump still listens";
    panel->EndTransaction();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(transactionsEnded, 1);
}

TEST_F(FuelPanelTest, PayingClosesTheTransactionAndTakesThePumpsListenerOff) {
    Fuel(10.f);
    HaltAtPump();
    PressEngine();
    EXPECT_EQ(transactions, 1);
    Choose(4.f);
    panel->CheckMoney();
    EXPECT_EQ(transactionsEnded, 1);
    // The first count covers listeners added at run time, the second the scene's own as well, so 0
    // and 1 together mean that just the pump's has gone.
    EXPECT_EQ(engineButton->onClick.AddedListenerCount(), 0u);
    EXPECT_EQ(engineButton->onClick.ListenerCount(), 1u) << "the HUD's own listener stays";
    PressEngine();
    PressEngine();
    EXPECT_FALSE(PanelOpen()) << "the engine button is only the engine's again";
}

TEST_F(FuelPanelTest, GetPriceIsTheStationsPriceOfLitres) {
    EXPECT_FLOAT_EQ(SPBUManager::GetPrice(10.5f), 2625.f);
    EXPECT_FLOAT_EQ(SPBUManager::GetPrice(9.75f), 2437.5f) << "15 % of 65 litres, for the empty-tank rescue";
    // GetPrice is static but reads the panel's current price, so a change to the field shows at
    // once.
    panel->pricePerLitre = 300;
    EXPECT_FLOAT_EQ(SPBUManager::GetPrice(2.f), 600.f);
}

} // namespace
