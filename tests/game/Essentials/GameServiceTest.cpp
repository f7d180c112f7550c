// Signing in to the game service: the flags that decide whether a start
// signs in by itself, the leaderboards reported on each success, the
// views that sign in first, and the profile that gives the cloud its
// address.

#include "game/Essentials/GooglePlayGameServices.h"

#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "game/Essentials/GPGSIds.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/game/Essentials/ServiceKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace gametest;
using engine::DesktopGameService;
using engine::StoredSettings;

namespace {

// Each test drives the real component against a desktop service whose sign-in outcome it picks,
// and counts how often the service asks for a view.
class GameServiceTest : public ServiceFixture {
protected:
    // One start of the game: a fresh component on a service that knows
    // nothing of the last run but what the stores hold.
    GooglePlayGameServices* Start() {
        if (current) engine::SceneObject::Destroy(&current->Owner());
        // A copy, because the service that owns the options is replaced on the next line. It
        // carries the chosen sign-in outcome over to the new service, while the attempt count
        // starts again from zero.
        const auto options = games->options();
        games = std::make_shared<DesktopGameService>(options);
        // The views are set before the service is installed and the component created, so a
        // sign-in at start already finds them.
        games->SetViews(views());
        engine::GameService::Install(games);
        current = engine::SceneObject::Create("GPGS")->AddComponent<GooglePlayGameServices>();
        // The service answers after a delay of ANSWER. The extra tenth of a second makes sure that
        // the answer has arrived before a test looks at the result.
        Run(ANSWER + 0.1f);
        return current;
    }
    engine::DesktopGameViews views() {
        engine::DesktopGameViews v;
        v.achievements = [this](const std::vector<engine::AchievementState>&) { ++achievementViews; };
        v.leaderboards = [this](const std::vector<engine::LeaderboardState>&) { ++leaderboardViews; };
        // Answers at once with whatever typedEmail holds at that moment, so a test can change the
        // address between two sign-ins without setting the views again.
        v.signIn = [this](std::function<void(std::optional<std::string>)> answer) {
            ++signInViews;
            answer(typedEmail);
        };
        return v;
    }
    // Acts on the service in use now. Called before Start, it also decides the outcome of that
    // start, since the options are copied.
    void SignInAs(DesktopGameService::eSignIn mode) { games->options().signIn = mode; }

    GooglePlayGameServices* current = nullptr;
    std::optional<std::string> typedEmail = std::string("sari@example.org");
    int achievementViews = 0;
    int leaderboardViews = 0;
    int signInViews = 0;
};

struct FlagCase {
    const char* name;
    bool signedInBefore; // "YESGPGS" stored
    DesktopGameService::eSignIn outcome;
    bool noGpgs; // "NOGPGS" afterwards
    bool nextStartTries;
};

class SignInFlags : public GameServiceTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SignInFlags, DecideWhetherTheNextStartSignsIn) {
    const FlagCase c = GetParam();
    // Stored before the start, this stands for a sign-in that succeeded in an earlier run.
    if (c.signedInBefore) StoredSettings::SetInt(EasySaveManager::YESGPGS, 1);
    SignInAs(c.outcome);
    GooglePlayGameServices* gpgs = Start();
    EXPECT_EQ(games->SignInAttempts(), 1) << "a start signs in";
    EXPECT_EQ(gpgs->authenticated, c.outcome == DesktopGameService::eSignIn::Succeed);
    EXPECT_EQ(StoredSettings::HasKey(EasySaveManager::NOGPGS), c.noGpgs);
    EXPECT_TRUE(log.Contains(c.outcome == DesktopGameService::eSignIn::Succeed ? "Successfully login."
                                                                               : "Failed to login."));
    SignInAs(DesktopGameService::eSignIn::Succeed);
    Start();
    // The second start has a service of its own, so the count covers that start alone: 1 if it
    // tried, 0 if NOGPGS held it back. The outcome was set to Succeed first, so only the flags can
    // make the difference.
    EXPECT_EQ(games->SignInAttempts(), c.nextStartTries ? 1 : 0);
}

// Cancelling and failing are treated alike. What matters is whether a sign-in ever succeeded:
// without one, the first failure stores NOGPGS and later starts stay quiet, and with one, a
// failure stores nothing and the next start tries again. The names become part of the test names,
// so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SignInFlags,
    ::testing::Values(FlagCase{"FirstCancelled", false, DesktopGameService::eSignIn::Cancel, true, false},
                      FlagCase{"FirstFailed", false, DesktopGameService::eSignIn::Fail, true, false},
                      FlagCase{"FailedAfterASuccess", true, DesktopGameService::eSignIn::Fail, false, true},
                      FlagCase{"Succeeded", false, DesktopGameService::eSignIn::Succeed, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameServiceTest, ASuccessClearsNoGpgsAndReportsTheThreeLifetimeTotals) {
    StoredSettings::SetInt(EasySaveManager::NOGPGS, 1);
    engine::SaveStore::SaveFloat(EasySaveManager::DISTANCE, 1234.9f);
    engine::SaveStore::SaveInt(EasySaveManager::INCOME, 56000);
    engine::SaveStore::SaveInt(EasySaveManager::PASSENGER, 321);
    SignInAs(DesktopGameService::eSignIn::Succeed);
    GooglePlayGameServices* gpgs = Start();
    EXPECT_EQ(games->SignInAttempts(), 0) << "NOGPGS keeps a start from signing in";
    int loggedIn = 0;
    // Subscribed after Start, so only the sign-in asked for below is counted.
    gpgs->onLoggedIn.Subscribe(this, [&loggedIn] { ++loggedIn; });
    // An explicit call signs in even though NOGPGS is stored. The flag holds back only the attempt
    // a start makes by itself.
    gpgs->Authenticate();
    // Two answers follow one another here, first the sign-in and then the scores reported because
    // of it, so the wait is twice as long.
    Run(ANSWER * 2 + 0.1f);
    EXPECT_TRUE(GooglePlayGameServices::LoggedIn());
    EXPECT_EQ(loggedIn, 1);
    EXPECT_FALSE(StoredSettings::HasKey(EasySaveManager::NOGPGS));
    EXPECT_EQ(StoredSettings::GetInt(EasySaveManager::YESGPGS), 1);
    // Distance is truncated, not rounded.
    EXPECT_EQ(
        engine::SaveStore::LoadInt(DesktopGameService::BEST_PREFIX + GPGSIds::leaderboard_distance_leader),
        1234);
    EXPECT_EQ(
        engine::SaveStore::LoadInt(DesktopGameService::BEST_PREFIX + GPGSIds::leaderboard_income_leader),
        56000);
    EXPECT_EQ(
        engine::SaveStore::LoadInt(DesktopGameService::BEST_PREFIX + GPGSIds::leaderboard_passengers_leader),
        321);
    EXPECT_EQ(log.Count("Successfully report score."), 3u);
    // The handler refers to a local variable, so it must be gone before the test function ends.
    gpgs->onLoggedIn.Unsubscribe(this);
}

TEST_F(GameServiceTest, AViewOpenedSignedOutSignsInAndOpensOnceThatSucceeds) {
    // Keeps the start from signing in, so that ShowAchievements makes the first attempt.
    StoredSettings::SetInt(EasySaveManager::NOGPGS, 1);
    SignInAs(DesktopGameService::eSignIn::Cancel);
    GooglePlayGameServices* gpgs = Start();
    gpgs->ShowAchievements();
    Run(ANSWER + 0.1f);
    EXPECT_EQ(achievementViews, 0) << "cancelled: no view";
    SignInAs(DesktopGameService::eSignIn::Succeed);
    gpgs->ShowLeaderboard();
    Run(ANSWER + 0.1f);
    EXPECT_TRUE(gpgs->authenticated);
    EXPECT_EQ(leaderboardViews, 1);
    // The cancelled sign-in left its handler in place, so the success brought on by
    // ShowLeaderboard opens both views, each once.
    EXPECT_EQ(achievementViews, 1) << "the earlier wish is still subscribed";
    gpgs->ShowAchievements();
    // No frames are run in between: with the player signed in, the view opens within the call. The
    // count goes from 1 to 2 and not to 3, so the earlier handler does not fire again.
    EXPECT_EQ(achievementViews, 2) << "signed in: at once";
}

TEST_F(GameServiceTest, TheProfilesAddressIsAskedForOnceAndKeptForLaterStarts) {
    SignInAs(DesktopGameService::eSignIn::Ask);
    GooglePlayGameServices* gpgs = Start();
    EXPECT_EQ(signInViews, 0) << "a start signs in quietly and shows nothing over the game";
    EXPECT_FALSE(gpgs->authenticated);
    // A quiet start with no known profile counts as a failed first sign-in and stores NOGPGS. The
    // success that follows clears it, which is why the later start tries again.
    EXPECT_TRUE(StoredSettings::HasKey(EasySaveManager::NOGPGS));
    gpgs->ShowLeaderboard();
    Run(ANSWER + 0.1f);
    EXPECT_EQ(signInViews, 1) << "the player asked: the sign-in asks for the address";
    EXPECT_EQ(leaderboardViews, 1);
    EXPECT_EQ(GooglePlayGameServices::PlayerEmail(), "sari@example.org");
    // With no address left to give, the one found after the next start can only be the one kept
    // from before.
    typedEmail.reset();
    gpgs = Start();
    EXPECT_TRUE(gpgs->authenticated) << "a known profile signs in quietly at start";
    EXPECT_EQ(signInViews, 1);
    EXPECT_EQ(GooglePlayGameServices::PlayerEmail(), "sari@example.org");
}

TEST_F(GameServiceTest, AnAddressThatIsNoneCancelsTheSignIn) {
    SignInAs(DesktopGameService::eSignIn::Ask);
    GooglePlayGameServices* gpgs = Start();
    // In turn: an empty text, no @, two of them, a space, and nothing before the @. Each ends as a
    // sign-in that did not happen, and no address is kept.
    for (const char* typed : {"", "no-at-sign", "two@@example.org", "spa ce@example.org", "@example.org"}) {
        typedEmail = typed;
        gpgs->Authenticate();
        Run(ANSWER + 0.1f);
        EXPECT_FALSE(gpgs->authenticated) << typed;
        EXPECT_EQ(GooglePlayGameServices::PlayerEmail(), "") << typed;
    }
    // One view for each of the five attempts and none for the start. A rejected address is not
    // remembered, so the next attempt asks again.
    EXPECT_EQ(signInViews, 5);
}

TEST_F(GameServiceTest, AchievementsCountStepsAndUnlockAtTheirTotal) {
    // The achievement needs 3 steps, so the two single steps below leave it one short.
    games->SetCatalogue({{GPGSIds::achievement_bus_enthusiast, "Bus enthusiast", true, 0, 3, false}}, {});
    for (int i = 0; i < 2; ++i)
        GooglePlayGameServices::IncrementAchievement(GPGSIds::achievement_bus_enthusiast, 1);
    EXPECT_FALSE(GooglePlayGameServices::AchievementUnlocked(GPGSIds::achievement_bus_enthusiast));
    // A negative step is ignored: the count stays at 2 and does not fall to -3 or 0.
    GooglePlayGameServices::IncrementAchievement(GPGSIds::achievement_bus_enthusiast, -5);
    EXPECT_EQ(GooglePlayGameServices::AchievementSteps(GPGSIds::achievement_bus_enthusiast), 2);
    GooglePlayGameServices::IncrementAchievement(GPGSIds::achievement_bus_enthusiast, 1);
    EXPECT_TRUE(GooglePlayGameServices::AchievementUnlocked(GPGSIds::achievement_bus_enthusiast));
    // This one is not in the catalogue set above and is unlocked directly, without steps. Its
    // success is logged once the service has answered, so the wait has to come before the check.
    GooglePlayGameServices::UnlockAchievement(GPGSIds::achievement_big_spender);
    Run(ANSWER + 0.1f);
    EXPECT_TRUE(GooglePlayGameServices::AchievementUnlocked(GPGSIds::achievement_big_spender));
    EXPECT_TRUE(log.Contains("Achievement Unlocked."));
}

} // namespace
