/*
 * Checks the lobby's timed free gift: when it can be taken, what taking it pays and shows, and how
 * the three-hour wait follows the system clock. The fixture overrides that clock with a fixed
 * time, which a test moves with SetNow, while Run steps the frames in which the component notices
 * the change. Restart destroys the scene and MakeGift builds another, so a wait that goes on must
 * come from what outlives the component. Reminders are caught in a list through the
 * FreeCoinReminder hook, where their number and due time can be read.
 */
#include "game/Essentials/BusSimFreeGift.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/Manager/MoneyManager.h"
#include "game/Widgets/ScalePingPong.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

using namespace gametest;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::system_clock;

class FreeGiftTest : public DriveFixture {
protected:
    FreeGiftTest() {
        engine::Time::SetNowOverride(now);
        FreeGift::FreeCoinReminder = [this](const std::string& title, const std::string&,
                                            Clock::time_point due) {
            reminders.push_back({title, due});
        };
    }
    // The hook holds a pointer to this fixture, and both it and the clock override outlive a
    // single test, so they have to be cleared here.
    ~FreeGiftTest() override {
        engine::Time::SetNowOverride(std::nullopt);
        FreeGift::FreeCoinReminder = nullptr;
    }

    // The lobby's gift button and a wallet, woken at `now`.
    BusSimFreeGift* MakeGift() {
        engine::SceneObject* o = engine::SceneObject::Create("Gift");
        // Kept inactive while the parts are wired up, so that the component wakes with all of its
        // pointers set when the object is activated below.
        o->SetActive(false);
        wallet = o->AddComponent<MoneyManager>();
        auto* gift = o->AddComponent<BusSimFreeGift>();
        gift->giftAmount = 2000;
        gift->giftBtn = o->AddComponent<engine::Button>();
        gift->countDown = engine::SceneObject::Create("Count", o)->AddComponent<engine::TextLabel>();
        gift->timerGO = engine::SceneObject::Create("Timer", o);
        gift->freeGiftIcon = engine::SceneObject::Create("Icon", o);
        gift->anim = gift->freeGiftIcon->AddComponent<ScalePingPong>();
        gift->value = engine::SceneObject::Create("Value", o)->AddComponent<engine::TextLabel>();
        gift->value->Owner().SetActive(false);
        o->SetActive(true);
        root = o;
        Run(FRAME);
        return gift;
    }
    // The frame after Destroy lets the removal take effect. A gift pointer from before the restart
    // must not be used again.
    void Restart() {
        engine::SceneObject::Destroy(root);
        Run(FRAME);
    }
    void SetNow(Clock::time_point t) {
        now = t;
        engine::Time::SetNowOverride(now);
    }

    struct Reminder {
        std::string title;
        Clock::time_point due;
    };
    // Whole seconds, as the stored text keeps them.
    Clock::time_point now = Clock::from_time_t(Clock::to_time_t(Clock::now()));
    std::vector<Reminder> reminders;
    MoneyManager* wallet = nullptr;
    engine::SceneObject* root = nullptr;
};

TEST_F(FreeGiftTest, TheFirstGiftIsReadyAtOnceWithNoReminder) {
    BusSimFreeGift* gift = MakeGift();
    EXPECT_TRUE(gift->giftBtn->interactable);
    EXPECT_FALSE(gift->timerGO->ActiveSelf());
    EXPECT_TRUE(gift->anim->isScaling);
    EXPECT_TRUE(reminders.empty());
}

TEST_F(FreeGiftTest, RedeemingPaysShowsTheAmountForAMomentAndStartsTheWait) {
    BusSimFreeGift* gift = MakeGift();
    const int before = MoneyManager::Money();
    gift->RedeemGift();
    EXPECT_EQ(MoneyManager::Money(), before + 2000);
    EXPECT_EQ(gift->value->text, "+2000");
    EXPECT_TRUE(gift->value->Owner().ActiveSelf());
    EXPECT_FALSE(gift->giftBtn->interactable);
    EXPECT_TRUE(gift->timerGO->ActiveSelf());
    // The countdown is written on a frame, not by RedeemGift itself, so one has to pass before the
    // text is read.
    Run(FRAME);
    EXPECT_EQ(gift->countDown->text, "03:00:00");
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].title, "Free coin are waiting for you.");
    EXPECT_EQ(reminders[0].due, now + 3h);
    // The amount is still shown after this and gone 0.1 seconds later, which puts its hiding
    // between roughly 0.58 and 0.68 seconds.
    Run(0.58f);
    EXPECT_TRUE(gift->value->Owner().ActiveSelf());
    Run(0.1f);
    EXPECT_FALSE(gift->value->Owner().ActiveSelf());
}

TEST_F(FreeGiftTest, TheWaitSurvivesARestartAndEndsWithTheClock) {
    const Clock::time_point redeemed = now;
    MakeGift()->RedeemGift();
    Restart();
    // Drops the reminder that redeeming asked for, so the one counted below can only come from the
    // new start.
    reminders.clear();
    SetNow(redeemed + 1h);
    BusSimFreeGift* gift = MakeGift();
    EXPECT_EQ(gift->countDown->text, "02:00:00");
    EXPECT_FALSE(gift->giftBtn->interactable);
    ASSERT_EQ(reminders.size(), 1u) << "the reminder is asked for again on starting";
    EXPECT_EQ(reminders[0].due, redeemed + 3h);
    EXPECT_EQ(FreeGift::TimeLeft(), 2 * 3600);
    SetNow(redeemed + 1h + 1s);
    Run(1.f);
    EXPECT_EQ(gift->countDown->text, "01:59:59");
    // The clock set forward past the wait: ready at the next step.
    SetNow(redeemed + 3h + 1s);
    Run(1.f);
    EXPECT_TRUE(gift->giftBtn->interactable);
    EXPECT_FALSE(gift->timerGO->ActiveSelf());
}

TEST_F(FreeGiftTest, TheClockSetBackLengthensTheWait) {
    const Clock::time_point redeemed = now;
    MakeGift()->RedeemGift();
    // What is left is the redeeming time plus three hours minus the present: 3 + 2 = 5 hours. It
    // is not capped at the length of a full wait.
    SetNow(redeemed - 2h);
    Run(1.f);
    EXPECT_EQ(FreeGift::TimeLeft(), 5 * 3600);
    EXPECT_EQ(FreeGift::Instance->countDown->text, "05:00:00");
}

TEST_F(FreeGiftTest, AStoredTimeThatDoesNotReadCountsAsNoGiftTaken) {
    engine::SaveStore::SaveString(FreeGift::key, "yesterday-ish");
    BusSimFreeGift* gift = MakeGift();
    EXPECT_TRUE(gift->giftBtn->interactable);
    EXPECT_TRUE(reminders.empty());
}

TEST_F(FreeGiftTest, CountDownTextKeepsEachPartWithinItsUnit) {
    EXPECT_EQ(FreeGift::CountDownText(2h + 5min + 9s), "02:05:09");
    EXPECT_EQ(FreeGift::CountDownText(1s), "00:00:01");
    // The hours wrap at 24, so 26 hours show as 02 and the day is dropped.
    EXPECT_EQ(FreeGift::CountDownText(26h + 3min), "02:03:00");
}

} // namespace
