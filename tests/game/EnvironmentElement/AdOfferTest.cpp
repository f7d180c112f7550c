/*
 * Tests a speed zone whose stop event offers an advert, with the offers and withdrawals read from
 * the game manager's events. Unlike the plain zone, it goes on checking after a stop, so a
 * standing bus is offered the advert again at each interval. Two states are kept apart: isInside
 * follows the player's bus, while canOffer is cleared by whatever leaves and set again by whatever
 * enters.
 */
#include "game/EnvironmentElement/AdOffer.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gametest;

namespace {

// A jam's offer zone wired as the city builds it: its stop event offers.
class AdOfferTest : public DriveFixture {
protected:
    AdOfferTest() : bus(MakeBus()), player(Touching("Player")), car(Touching("Traffic")) {
        engine::SceneObject* o = engine::SceneObject::Create("Jam");
        offer = o->AddComponent<AdOffer>();
        offer->speedThreshold = 0.f;
        offer->checkIteration = 1.f;
        // The stored language picks the entry: 0 is the first, 1 the second, and a value outside
        // the list, such as 7, falls back to the first.
        offer->text = {"Stuck? Watch an advert", "Macet? Tonton iklan"};
        offer->OnBusStop.AddSceneListener(offer, &AdOffer::OfferVideoAd);
        GameManager::OnTrafficStuck.Subscribe(this, [this](const std::string& t) { offered.push_back(t); });
        GameManager::OnTrafficEnd.Subscribe(&offered,
                                            [this](const std::string& t) { withdrawn.push_back(t); });
        Run(FRAME);
    }
    // The events are static and outlive the fixture, while both lambdas hold its address, so they
    // have to go before it does. Each call must pass the key used to subscribe, which for the
    // second is the address of offered.
    ~AdOfferTest() override {
        GameManager::OnTrafficStuck.Unsubscribe(this);
        GameManager::OnTrafficEnd.Unsubscribe(&offered);
    }
    void Gear(int gear) { bus.vehicle->currentGear = gear; }

    Bus bus;
    engine::Collider& player;
    engine::Collider& car;
    AdOffer* offer;
    std::vector<std::string> offered, withdrawn;
};

TEST_F(AdOfferTest, OffersAgainAtEverySpeedCheckWhileTheBusStandsInTheJam) {
    Gear(0);
    offer->OnTriggerEnter(player);
    EXPECT_EQ(offered.size(), 1u) << "at once";
    Run(0.9f);
    EXPECT_EQ(offered.size(), 1u);
    Run(0.2f);
    EXPECT_EQ(offered.size(), 2u) << "again after checkIteration";
    Run(2.f);
    EXPECT_EQ(offered.size(), 4u);
    // Checks near 4, 5 and 6 s find gear 2 and offer nothing, but they keep the chain alive, so
    // the one near 7 s makes the fifth offer without a new entry.
    Gear(2);
    Run(3.f);
    EXPECT_EQ(offered.size(), 4u) << "moving again: no offer";
    Gear(0);
    Run(1.f);
    EXPECT_EQ(offered.size(), 5u) << "the checks went on while the bus was inside";
    EXPECT_EQ(offered.back(), "Stuck? Watch an advert");
}

TEST_F(AdOfferTest, AnyObjectLeavingWithdrawsTheOfferUntilSomethingEnters) {
    Gear(0);
    offer->OnTriggerEnter(player);
    offer->OnTriggerEnter(car);
    offer->OnTriggerExit(car);
    EXPECT_EQ(withdrawn.size(), 1u) << "a car leaving withdraws it";
    EXPECT_FALSE(offer->canOffer);
    Run(3.f);
    EXPECT_EQ(offered.size(), 1u) << "no offers while blocked, though the bus still waits";
    offer->OnTriggerEnter(car);
    EXPECT_TRUE(offer->canOffer);
    Run(1.f);
    EXPECT_EQ(offered.size(), 2u) << "the next check offers anew";
    offer->OnTriggerExit(player);
    EXPECT_EQ(withdrawn.size(), 2u);
    EXPECT_FALSE(offer->isInside);
}

TEST_F(AdOfferTest, SpeaksTheStoredLanguage) {
    engine::StoredSettings::SetInt(EasySaveManager::LOCALIZATION, 1);
    Gear(0);
    offer->OnTriggerEnter(player);
    offer->OnTriggerExit(player);
    engine::StoredSettings::SetInt(EasySaveManager::LOCALIZATION, 7); // a damaged setting reads English
    offer->OnTriggerEnter(player);
    Run(1.1f); // coming back, the bus is offered at the next check
    // The count is a lower bound because the check left pending by the first visit and the chain
    // of the second may both offer. Stopping here also keeps the indexing below within the list.
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(offered[0], "Macet? Tonton iklan");
    EXPECT_EQ(withdrawn.at(0), "Macet? Tonton iklan");
    EXPECT_EQ(offered.back(), "Stuck? Watch an advert");
}

} // namespace
