// The reminders: each start leaves exactly the two of that start pending,
// in the player's language, and a due reminder reaches the desktop's
// notification service with an argument vector, or the log without one.

#include "game/Essentials/VorlaNotificationConsole.h"

#include "engine/core/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/game/Essentials/ServiceKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace gametest;
using Clock = std::chrono::system_clock;

namespace {

// Tests start the game through Start(), as often as they need, and then look at what the
// notification service holds.
class ReminderTest : public ServiceFixture {
protected:
    // One start of the game: a new console on a service that only knows
    // what the stored settings hold, as after a restart.
    void Start() {
        // Destruction takes effect at the end of a frame, so a frame is run before the service is
        // replaced and the old console is gone by then.
        if (console) engine::SceneObject::Destroy(&console->Owner());
        Run(FRAME);
        // The new service copies the options but none of the old one's memory, so whatever is
        // pending from an earlier start can only have come through storage. Options changed before
        // Start() therefore still apply.
        notifications = std::make_shared<engine::DesktopNotificationService>(notifications->options());
        engine::NotificationService::Install(notifications);
        console = engine::SceneObject::Create("Notifications")->AddComponent<VorlaNotificationConsole>();
        Run(FRAME * 2);
    }
    VorlaNotificationConsole* console = nullptr;
};

TEST_F(ReminderTest, TwoStartsLeaveExactlyTheTwoRemindersOfTheSecond) {
    Start();
    ASSERT_EQ(notifications->Pending().size(), 2u);
    // Taken just before the second start, so the reminders are timed from slightly later than
    // this. The five seconds allowed below cover that gap, yet are far too few to let the first
    // start's reminders pass after a real delay.
    const Clock::time_point second = Clock::now();
    Start();
    const std::vector<engine::Notification> pending = notifications->Pending();
    ASSERT_EQ(pending.size(), 2u);
    using std::chrono::hours;
    using std::chrono::seconds;
    // The list comes with the cloud reminder first, one hour ahead, and the bimbaro reminder
    // second, five hours ahead. The language tests rely on the same order.
    EXPECT_LE(std::chrono::abs(pending[0].deliveryTime - (second + hours(1))), seconds(5));
    EXPECT_LE(std::chrono::abs(pending[1].deliveryTime - (second + hours(5))), seconds(5));
    for (const engine::Notification& n : pending) {
        EXPECT_EQ(n.group, "reminder_channel1");
        EXPECT_FALSE(n.badgeNumber);
        EXPECT_FALSE(n.reschedule);
        EXPECT_TRUE(n.autoCancel);
    }
    ASSERT_EQ(notifications->Channels().size(), 1u);
    EXPECT_EQ(notifications->Channels()[0].name, "Reminder Channel");
    EXPECT_TRUE(log.Contains("Cloud reminder will be deliver on \""));
}

// A stored language index and the texts it should give. The bimbaro title is not listed because it
// is the same in both languages.
struct LanguageCase {
    int language;
    const char* cloudTitle;
    const char* bimbaroBody;
};

class ReminderLanguages : public ReminderTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(ReminderLanguages, FollowTheLanguageSettingButTheBimbaroTitleStays) {
    const LanguageCase c = GetParam();
    // Stored before the start, because the texts are chosen when the reminders are scheduled.
    engine::StoredSettings::SetInt(EasySaveManager::LOCALIZATION, c.language);
    Start();
    const std::vector<engine::Notification> pending = notifications->Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].title, c.cloudTitle);
    EXPECT_EQ(pending[1].title, "Om Bimbaro Om!");
    EXPECT_EQ(pending[1].body, c.bimbaroBody);
}

// Index 7 is no language and must give the same English texts as 0.
INSTANTIATE_TEST_SUITE_P(
    Languages, ReminderLanguages,
    ::testing::Values(LanguageCase{0, "Don't forget to save your data in cloud.",
                                   "The kids are waiting for your bimbaro. Let's give it to them now!"},
                      LanguageCase{1, "Jangan lupa simpan data kamu di cloud ya.",
                                   "Anak-anak minta bimbaro tuh Om, yuk bunyikan bimbaronya sekarang!"},
                      LanguageCase{7, "Don't forget to save your data in cloud.",
                                   "The kids are waiting for your bimbaro. Let's give it to them now!"}));

TEST_F(ReminderTest, APlatformThatCannotNotifySchedulesNothing) {
    // Set on the current service; Start() hands these options on to the one it creates.
    notifications->options().available = false;
    Start();
    EXPECT_TRUE(notifications->Pending().empty());
    EXPECT_FALSE(log.Contains("Queued event"));
}

TEST_F(ReminderTest, ADueReminderGoesToTheDesktopAsArgumentsOrToTheLog) {
    Start();
    // A title that a shell would run, were there one.
    console->SendNotification("$(touch /tmp/owned); Jam", "body `id`",
                              Clock::now() - std::chrono::seconds(1));
    // The reminder is a second overdue, so it goes out in this call, while those one and five
    // hours away stay pending.
    notifications->DeliverDue();
    ASSERT_EQ(started.size(), 1u);
    // Title and body are separate arguments and no shell parses them, so the dollar sign and the
    // backticks arrive as plain characters. The "--" ends the options, so a title that begins with
    // a dash is not read as one.
    EXPECT_EQ(started[0], (std::vector<std::string>{"notify-send", "--app-name=Lintas", "--",
                                                    "$(touch /tmp/owned); Jam", "body `id`"}));
    EXPECT_EQ(notifications->Pending().size(), 2u) << "the start's two are still to come";
    // With no program to be found, delivery has to fall back to the log.
    engine::DesktopProcess::programs.clear(); // no notify-send on this desktop
    console->SendNotification("Later", "in the log", Clock::now() - std::chrono::seconds(1));
    // DeliverDue() is not called this time: running for a little over a second is enough for the
    // due reminder to be noticed on its own.
    Run(1.2f);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_TRUE(log.Contains("reminder: Later - in the log"));
}

TEST_F(ReminderTest, ARemindersTimePassedWhileTheGameWasClosedIsReportedExpired) {
    engine::Notification old;
    old.title = "Yesterday";
    old.deliveryTime = Clock::now() - std::chrono::hours(20);
    // Scheduled before Initialize(), so the service finds it already twenty hours late when it
    // starts up, as if the game had been closed meanwhile.
    notifications->Schedule(old);
    int expired = 0;
    // The second callback is the one for expired reminders. It must be in place before
    // Initialize(), which is where expiry is reported.
    notifications->SetListener({nullptr, [&expired](const engine::Notification&) { ++expired; }});
    notifications->Initialize({});
    EXPECT_EQ(expired, 1);
    EXPECT_TRUE(notifications->Pending().empty());
    EXPECT_TRUE(started.empty()) << "an expired reminder is not shown late";
}

TEST(ReminderStore, KeepsEveryFieldThroughItsStoredForm) {
    engine::Notification n;
    n.id = 4;
    // The tab here and the newlines and backslash in the body are characters that a text format
    // has to escape, so they must come back unchanged.
    n.title = "Tab\there";
    n.body = "two\nlines \\ and a backslash";
    n.group = "reminder_channel1";
    // A whole number of seconds, so the equality check below does not depend on how finely the
    // stored form keeps time.
    n.deliveryTime = Clock::time_point(std::chrono::seconds(1798000000));
    n.badgeNumber = 3;
    n.reschedule = true;
    const auto back =
        engine::DesktopNotificationService::Decode(engine::DesktopNotificationService::Encode({n}));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].title, n.title);
    EXPECT_EQ(back[0].body, n.body);
    EXPECT_EQ(back[0].deliveryTime, n.deliveryTime);
    EXPECT_EQ(back[0].badgeNumber, 3);
    EXPECT_TRUE(back[0].reschedule);
    // Lines that are not valid records are skipped, so damaged storage yields an empty list.
    EXPECT_TRUE(engine::DesktopNotificationService::Decode("garbage\nmore\tgarbage\n").empty());
}

} // namespace
