// The small services of the game's shell: the rating prompt and its
// answers, the back key, sharing a screenshot and the cross promotion.

#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/DashboardButton.h"
#include "game/Essentials/AndroidBackButtonHandler.h"
#include "game/Essentials/CrossPromotionManager.h"
#include "game/Essentials/RateManager.h"
#include "game/Essentials/ShareImage.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/game/Essentials/ServiceKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace gametest;

namespace {

// The rating tests compare this link with the argument handed to the browser, so MakeRate sets the
// same constant on the manager.
constexpr const char* STORE_PAGE = "https://play.example.org/store/apps/details?id=org.lintas.game";

// Adds keyboard input to the desktop services. ActionButton is static and would outlast a test, so
// the destructor resets it; otherwise the next test's back key could still refer to a button of
// this scene.
class ShellTest : public ServiceFixture {
protected:
    ShellTest() { input = &engine.AddSystem<engine::InputSystem>(); }
    ~ShellTest() override { AndroidBackButtonHandler::ActionButton.Reset(); }

    // Builds the prompt with its popup hidden, as RateManager::Check is expected to open it. The
    // No button is a child of the popup, so hiding the popup takes the button out of reach too,
    // which the back key test relies on. Its click is wired to Never here by hand.
    RateManager* MakeRate() {
        engine::SceneObject* o = engine::SceneObject::Create("Rate");
        auto* rate = o->AddComponent<RateManager>();
        rate->androidLink = STORE_PAGE;
        rate->ratePopup = engine::SceneObject::Create("Rate popup");
        rate->ratePopup->SetActive(false);
        rate->noButton =
            engine::SceneObject::Create("No", rate->ratePopup.Get())->AddComponent<engine::Button>();
        rate->noButton->onClick.AddListener(this, [rate] { rate->Never(); });
        return rate;
    }
    // Gives the press and the release a frame each, so the handler sees the key go down and come
    // up again. Without the second frame, two calls in a row could look like one long press.
    void PressBack() {
        input->InjectKey(engine::eKey::Escape, true);
        Run(FRAME);
        input->InjectKey(engine::eKey::Escape, false);
        Run(FRAME);
    }

    engine::InputSystem* input = nullptr;
};

// One answer to the prompt: the method that gives it, the word it must leave in the settings, and
// whether the next check opens the popup again. The name becomes part of the test's name, so it
// may hold only letters and digits.
struct AnswerCase {
    const char* name;
    void (RateManager::*answer)();
    const char* stored;
    bool askedAgain;
};

class RateAnswers : public ShellTest, public ::testing::WithParamInterface<AnswerCase> {};

// The first Check finds no stored answer and opens the popup; the answer closes it and stores its
// word; the second Check decides by that word. Agree stores "Already" and keeps the popup closed,
// while "Never" and "Later" both let it open again.
TEST_P(RateAnswers, OnlyAgreeingStopsThePromptAtTheNextTripResult) {
    const AnswerCase c = GetParam();
    RateManager* rate = MakeRate();
    RateManager::Check();
    // Asserted, because the check after the answer would pass for nothing if the popup had never
    // opened.
    ASSERT_TRUE(rate->ratePopup->ActiveSelf());
    (rate->*c.answer)();
    EXPECT_FALSE(rate->ratePopup->ActiveSelf());
    EXPECT_EQ(engine::StoredSettings::GetString(EasySaveManager::RATE), c.stored);
    RateManager::Check();
    EXPECT_EQ(rate->ratePopup->ActiveSelf(), c.askedAgain);
}

INSTANTIATE_TEST_SUITE_P(Answers, RateAnswers,
                         ::testing::Values(AnswerCase{"Never", &RateManager::Never, "Never", true},
                                           AnswerCase{"Later", &RateManager::Later, "Later", true},
                                           AnswerCase{"Already", &RateManager::Agree, "Already", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The spawner records the program during the call, so no frame has to run. The link must arrive as
// one argument of its own, unchanged.
TEST_F(ShellTest, AgreeingOpensTheStorePageInTheBrowser) {
    RateManager* rate = MakeRate();
    rate->Agree();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", STORE_PAGE}));
}

// Covers text that starts like an option, other schemes, a web link with no host, a space, a line
// break and the empty string. The list of started programs must stay empty as well: returning
// false after starting the browser would not do.
TEST_F(ShellTest, ALinkThatIsNoWebLinkIsNotOpened) {
    for (const char* link : {"--help", "file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b",
                             "https://example.org/\n--version", ""}) {
        EXPECT_FALSE(engine::PlatformLinks::Get().OpenUrl(link)) << link;
    }
    EXPECT_TRUE(started.empty());
}

// Pins the countdown to the exact call: after rateLimit - 1 calls the popup is still closed, and
// the next one opens it.
TEST_F(ShellTest, LaterAsksAgainWhenTheCountdownRunsOut) {
    RateManager* rate = MakeRate();
    rate->Later();
    for (int i = 0; i < RateManager::rateLimit - 1; ++i)
        rate->CountingDown(0);
    EXPECT_FALSE(rate->ratePopup->ActiveSelf());
    rate->CountingDown(0);
    EXPECT_TRUE(rate->ratePopup->ActiveSelf());
}

// Follows the back key through three owners: the default button, the No button of an open popup,
// and then a button that is hidden or disabled, where the key must do nothing.
TEST_F(ShellTest, TheBackKeyPressesTheRegisteredButtonOnlyWhileItCanBePressed) {
    engine::SceneObject* pauseObject = engine::SceneObject::Create("Pause");
    auto* pause = pauseObject->AddComponent<engine::DashboardButton>();
    int paused = 0;
    pause->onClick.AddListener(this, [&paused] { ++paused; });
    engine::SceneObject* handlerObject = engine::SceneObject::Create("Back");
    // Kept inactive until defaultButton is set, so that whatever the handler does on being enabled
    // already finds its button.
    handlerObject->SetActive(false);
    auto* handler = handlerObject->AddComponent<AndroidBackButtonHandler>();
    handler->defaultButton = pause;
    handlerObject->SetActive(true);
    handler->ResetButton();
    PressBack();
    EXPECT_EQ(paused, 1) << "the drive's default: the pause";

    RateManager* rate = MakeRate();
    // Opening the popup hands the back key to its No button, so the next press declines the prompt
    // and the pause count stays at 1.
    RateManager::Check();
    PressBack();
    EXPECT_FALSE(rate->ratePopup->ActiveSelf()) << "the popup's decline";
    EXPECT_EQ(engine::StoredSettings::GetString(EasySaveManager::RATE), "Never");
    EXPECT_EQ(paused, 1);
    // The popup is hidden now, so its button is not pressed again...
    engine::StoredSettings::SetString(EasySaveManager::RATE, "");
    // The stored answer was emptied just before, so a press that still reached the hidden No
    // button would show up as a new "Never".
    PressBack();
    EXPECT_EQ(engine::StoredSettings::GetString(EasySaveManager::RATE), "");
    // ...nor a disabled one.
    handler->ResetButton();
    // Only the component is disabled; its object stays active, so this case differs from the
    // hidden popup above.
    pause->SetEnabled(false);
    PressBack();
    EXPECT_EQ(paused, 1);
}

// The second press comes before any frame has run, while the first is still being handled, and
// must be dropped. Captures, files and started programs are each counted, so a repeat at any of
// these stages is noticed.
TEST_F(ShellTest, SharePressedTwiceWritesOneScreenshotAndOpensItsFolder) {
    engine::SceneObject* o = engine::SceneObject::Create("Share");
    auto* share = o->AddComponent<ShareImage>();
    int captures = 0;
    // Replaces the screen with a small plain picture, so the test needs no rendered frame and can
    // count how often one is asked for.
    share->capture = [&captures]() -> std::optional<engine::Image> {
        ++captures;
        return engine::Image(64, 36, {200, 120, 40, 255});
    };
    share->shareImage();
    share->shareImage();
    Run(FRAME * 3);
    EXPECT_EQ(captures, 1);
    // Counts every PNG in the data directory, so the expected 1 holds only if the directory had no
    // pictures when the test began.
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Paths::DataDir()))
        if (entry.path().extension() == ".png") ++pictures;
    EXPECT_EQ(pictures, 1);
    ASSERT_TRUE(std::filesystem::exists(share->lastFile));
    const std::string name = share->lastFile.filename().string();
    // The name depends on the clock, so only its length is compared: ten characters of date, a
    // dash, six of time and the four of ".png" make 21.
    EXPECT_EQ(name.size(), std::string("2026-12-24-193000.png").size()) << name;
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", share->lastFile.parent_path().string()}));
    EXPECT_FALSE(share->isProcessing);
}

// An empty capture must still clear isProcessing, or each later press would be dropped as if a
// share were running.
TEST_F(ShellTest, ShareWithoutAPictureWritesNothingAndIsReadyAgain) {
    auto* share = engine::SceneObject::Create("Share")->AddComponent<ShareImage>();
    share->capture = [] { return std::optional<engine::Image>(); };
    share->shareImage();
    Run(FRAME * 2);
    EXPECT_FALSE(share->isProcessing);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(log.Contains("share: no picture of the screen could be taken"));
}

// In stored, nullptr means that nothing is written to the settings, while "" writes an empty
// value; the two must lead to the same decision.
struct PromotionCase {
    const char* name;
    bool installed;
    const char* stored;
    bool shown;
};

class CrossPromotion : public ShellTest, public ::testing::WithParamInterface<PromotionCase> {};

// The installed apps and the stored answer are set before the object is activated, since the popup
// is judged one frame after that. The bundle id has two uses: it is the settings key of the
// refusal, and it is appended to playstoreLink to form the page that GoToStore opens.
TEST_P(CrossPromotion, ShowsOnlyWhenNeitherInstalledNorDeclined) {
    const PromotionCase c = GetParam();
    const std::string app = "org.lintas.truck";
    if (c.installed) links->options().installedApps = {app};
    if (c.stored) engine::StoredSettings::SetString(app, c.stored);
    engine::SceneObject* o = engine::SceneObject::Create("Promotion");
    o->SetActive(false);
    auto* promo = o->AddComponent<CrossPromotionManager>();
    promo->bundleIDs = app;
    promo->playstoreLink = "https://play.example.org/store/apps/details?id=";
    promo->promotionPopup = engine::SceneObject::Create("Popup");
    promo->promotionPopup->SetActive(false);
    o->SetActive(true);
    Run(FRAME);
    EXPECT_EQ(promo->promotionPopup->ActiveSelf(), c.shown);
    promo->NeverShow(true);
    EXPECT_EQ(engine::StoredSettings::GetString(app), "never");
    promo->GoToStore();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].back(), "https://play.example.org/store/apps/details?id=org.lintas.truck");
}

// "InstalledAndUndone" shows that an installed app keeps the popup hidden even when the refusal
// has been taken back.
INSTANTIATE_TEST_SUITE_P(Cases, CrossPromotion,
                         ::testing::Values(PromotionCase{"Fresh", false, nullptr, true},
                                           PromotionCase{"Declined", false, "never", false},
                                           PromotionCase{"DeclinedThenUndone", false, "", true},
                                           PromotionCase{"Installed", true, nullptr, false},
                                           PromotionCase{"InstalledAndUndone", true, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
