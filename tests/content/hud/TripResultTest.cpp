// The trip result as a player meets it at a terminal: its lines, the total
// doubled once by an advert, the coins paid on continuing, the lifetime
// statistics and the game service's achievements.

#include "HudFixture.h"

#include "engine/ui/TextLabel.h"
#include "game/Essentials/GPGSIds.h"
#include "game/Essentials/GooglePlayGameServices.h"
#include "game/Manager/EasySaveManager.h"

#include <string>
#include <vector>

using namespace hudtest;

namespace {

// Plays trips to their end and checks what the result window shows, pays and records. Trip sets
// the figures a drive would have left on the bus, EndTrip turns them into the result, and tapping
// Continue pays the coins and starts the next trip. Lifetime statistics and achievement steps are
// already recorded at EndTrip, before an advert can double the total. The order therefore matters:
// income is read against the undoubled total, the wallet only after Continue.
class TripResultTest : public HudFixture {
protected:
    // A trip of `shown` km with `passengers` seated and `hits` horn hits.
    void Trip(float shown, int passengers, int hits, int rate) {
        // Divides by the display scale, so that the result shows the kilometres passed in.
        bus->totalDistance = shown / BusElementAssistant::DISTANCE_SCALE;
        bus->bonusDistance = rate;
        bus->bimbaroCount = hits;
        // Each call to Chair takes one seat; null would mean that the passenger was not seated and
        // the fares below would not add up.
        for (int i = 0; i < passengers; ++i)
            ASSERT_NE(BusElementAssistant::Chair(), nullptr);
    }
    // Returns the window's texts from top figure to total, so a whole result is compared at once.
    // A missing label becomes "?" and shows as a mismatch rather than a crash.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const engine::Ref<engine::TextLabel>* label :
             {&hud->distanceResult, &hud->distanceBonusResult, &hud->passengerResult,
              &hud->passengerBonusResult, &hud->bimbaroResult, &hud->bimbaroBonusResult, &hud->subTotalLabel,
              &hud->dendaResult, &hud->totalLabel})
            out.push_back(*label ? (*label)->text : "?");
        return out;
    }
    engine::Button* Continue() const {
        engine::SceneObject* o = hud->resultGO->FindChild("Window/Panel/Buttons/Continue");
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    static int Steps(const std::string& id) { return GooglePlayGameServices::AchievementSteps(id); }
    static std::vector<const std::string*> DistanceAchievements() {
        return {&GPGSIds::achievement_beginner_bus_driver, &GPGSIds::achievement_serious_bus_driver,
                &GPGSIds::achievement_experienced_bus_driver};
    }
    static std::vector<const std::string*> PassengerAchievements() {
        return {&GPGSIds::achievement_newbie_driver, &GPGSIds::achievement_senior_driver,
                &GPGSIds::achievement_elite_driver};
    }
};

TEST_F(TripResultTest, ShowsTheLinesDoublesOnceAndPaysTheDoubledTotalKeepingIncomeUndoubled) {
    // The expected fares below are worked out with the standard fee, so it is confirmed first.
    ASSERT_EQ(bus->passengerFee, BusElementAssistant::PASSENGER_FEE);
    Trip(12.5f, 3, 0, 10);
    wallet->money = 0;
    MoneyManager::GetMoney(1000);
    int tripsStarted = 0, continued = 0;
    // The handlers hold references to these local counters, so both are unsubscribed before the
    // test ends.
    GameManager::OnTripStart.Subscribe(this, [&] { ++tripsStarted; });
    UIManager::OnContinue.Subscribe(this, [&] { ++continued; });

    GameManager::EndTrip();
    ASSERT_TRUE(Shown(hud->resultGO));
    // 12.5 km at 10 a kilometre gives 125, three passengers at 225 give 675, and together they
    // make 800; with no fine the total is the same.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"12.50", "125", "3", "675", "0", "0", "800", "0", "800"}));
    EXPECT_EQ(EasySaveManager::Income(), 800);
    EXPECT_EQ(hud->passengerLabel->text, "0");
    EXPECT_EQ(hud->passengerLabel2->text, "0");
    // Steps are whole numbers, so 12.5 km counts as 12, and each of the three distance
    // achievements receives the full amount.
    for (const std::string* id : DistanceAchievements())
        EXPECT_EQ(Steps(*id), 12) << *id;
    for (const std::string* id : PassengerAchievements())
        EXPECT_EQ(Steps(*id), 3) << *id;
    EXPECT_FLOAT_EQ(EasySaveManager::Distance(), 12.5f);
    EXPECT_EQ(EasySaveManager::Passenger(), 3);

    ASSERT_TRUE(hud->resultIklan->IsInteractable());
    // Raising the event stands for the finished advert, so no advert has to be played.
    AdMobController::rewardAdFinish.Raise(); // an advert watched to the end
    EXPECT_EQ(hud->totalLabel->text, "1,600");
    EXPECT_FALSE(hud->resultIklan->IsInteractable());
    AdMobController::rewardAdFinish.Raise(); // a second one doubles nothing
    EXPECT_EQ(hud->total, 1600);

    Tap(Continue());
    EXPECT_FALSE(Shown(hud->resultGO));
    // Only now does the wallet change: 1000 held before plus the doubled 800 makes 2600.
    EXPECT_EQ(wallet->money, 1000 + 1600);
    EXPECT_EQ(EasySaveManager::Income(), 800) << "the lifetime income keeps the undoubled total";
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(tripsStarted, 1);
    EXPECT_EQ(hud->passengerLabel->text, "0") << "the next trip starts empty";

    // An advert closed after the result is gone changes nothing.
    AdMobController::rewardAdFinish.Raise();
    EXPECT_EQ(wallet->money, 2600);
    GameManager::OnTripStart.Unsubscribe(this);
    UIManager::OnContinue.Unsubscribe(this);
}

TEST_F(TripResultTest, AnEmptyTripStillReportsEveryAchievementAndAddsNothing) {
    Trip(0.f, 0, 0, 10);
    GameManager::EndTrip();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"0.00", "0", "0", "0", "0", "0", "0", "0", "0"}));
    // Looks for the stored entry itself, because a trip of 0 steps must still leave one.
    for (const std::string* id : DistanceAchievements())
        EXPECT_TRUE(engine::SaveStore::Exists(GooglePlayGameServices::STEPS_PREFIX + *id))
            << "0 steps reported";
    for (const std::string* id : PassengerAchievements())
        EXPECT_EQ(Steps(*id), 0);
    EXPECT_EQ(EasySaveManager::Income(), 0);
}

TEST_F(TripResultTest, LifetimeFiguresAndHornCountsAddUpOverTrips) {
    struct Leg {
        float km;
        int passengers, hits;
    };
    const Leg legs[] = {{20.f, 2, 1}, {7.25f, 1, 3}};
    int income = 0;
    for (const Leg& leg : legs) {
        Trip(leg.km, leg.passengers, leg.hits, 10);
        engine::SaveStore::SaveInt(EasySaveManager::LAST_BIMBARO, leg.hits);
        GameManager::EndTrip();
        EXPECT_EQ(hud->bimbaroBonusResult->text, std::to_string(leg.hits * BusElementAssistant::BIMBARO_FEE));
        // The default of -1 tells a count reset to 0 from an entry that is not there.
        EXPECT_EQ(engine::SaveStore::LoadInt(EasySaveManager::LAST_BIMBARO, -1), 0);
        // The total is read before Continue and without an advert, so the sum is of undoubled
        // totals, as the lifetime income is.
        income += hud->total;
        Tap(Continue());
    }
    EXPECT_FLOAT_EQ(EasySaveManager::Distance(), 27.25f);
    EXPECT_EQ(EasySaveManager::Passenger(), 3);
    EXPECT_EQ(EasySaveManager::Income(), income);
    EXPECT_EQ(Steps(GPGSIds::achievement_elite_driver), 3);
    // 20 from the first trip and 7 from the 7.25 km of the second make 27, while the stored
    // distance keeps the fraction.
    EXPECT_EQ(Steps(GPGSIds::achievement_beginner_bus_driver), 27) << "whole kilometres of each trip";
}

} // namespace
