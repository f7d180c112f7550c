/*
 * Drives the advert controller against a desktop advert service with short loads and a short card,
 * checking loading, showing, closing and failure. The fixture builds a controller, lets frames run
 * until its adverts have loaded, then shows one and closes its card by hand. What players would
 * gain is observed through the static rewardAdFinish event, while the service's load counter shows
 * when a new advert was requested. Later tests cover a duplicate controller, the interstitial
 * count, banners and a second network that borrows the first one's rewarded advert.
 */
#include "game/Essentials/AdMobController.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "game/Essentials/KelvoAdsManager.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/game/Essentials/AdvertKit.h"

#include <gtest/gtest.h>
#include <ostream>

#include <string>
#include <vector>

using namespace gametest;

namespace {

class AdMobTest : public AdvertFixture {
protected:
    // Tests opt in to this, so the case without subscribers can leave it out. The base fixture
    // clears the event on teardown, which keeps the captured pointer from outliving the test.
    void Subscribe() {
        AdMobController::rewardAdFinish.Subscribe(this, [this] { ++finished; });
    }
    // A count rather than a flag, so an event raised twice for one advert is caught.
    int finished = 0;
};

TEST_F(AdMobTest, LoadsARewardedAdvertAtStartAndWritesItsDebugLines) {
    AdMobController* ads = MakeAds();
    // Two frames are enough for the controller to start but far less than the 0.5 s load, so no
    // advert can be ready yet.
    Run(FRAME * 2);
    EXPECT_FALSE(AdMobController::IsRewardAvailable()) << "still loading";
    Run(LOAD + 0.1f);
    EXPECT_TRUE(AdMobController::IsRewardAvailable());
    EXPECT_TRUE(ads->CanShowRewardedAd());
    EXPECT_TRUE(ads->debugLabel->Owner().ActiveSelf()) << "a test build shows its debug label";
    const std::string& lines = ads->debugLabel->text;
    const std::vector<std::string> order{"Initializing Admob",
                                         "AdMob Initialized",
                                         "Loading InterstitialAd",
                                         "Loading the rewarded ad.",
                                         "Interstitial ad loaded with response : ",
                                         "Registering Interstitial EventHandlers",
                                         "Rewarded ad loaded with response : "};
    // Each search begins just past the previous match, so a line that appears only earlier in the
    // text fails. The leading newline ties a match to the start of a line.
    std::size_t at = 0;
    for (const std::string& line : order) {
        const std::size_t found = lines.find("\n" + line, at);
        ASSERT_NE(found, std::string::npos) << line << " in order, in:" << lines;
        at = found + 1;
    }
    EXPECT_NE(lines.find(ads->testRewardedAdUnitId), std::string::npos) << "a test build loads the test unit";
}

TEST_F(AdMobTest, AGameBuildLoadsItsOwnUnitAndHidesTheDebugLabel) {
    engine::SceneObject* o = engine::SceneObject::Create("Ads");
    // The test flag, unit id and label must be set before activation, since the controller picks
    // them up when it starts.
    o->SetActive(false);
    auto* ads = o->AddComponent<AdMobController>();
    ads->isTest = false;
    ads->rewardedAdUnitId = "ca-app-pub-0000000000000000/1111111111";
    ads->debugLabel = engine::SceneObject::Create("Debug")->AddComponent<engine::TextLabel>();
    engine::LogCapture log;
    o->SetActive(true);
    Run(LOAD + 0.1f);
    EXPECT_FALSE(ads->debugLabel->Owner().ActiveSelf());
    EXPECT_TRUE(ads->debugLabel->text.empty()) << "lines go only to a label that is shown";
    EXPECT_TRUE(log.Contains("unit: ca-app-pub-0000000000000000/1111111111")) << "its own rewarded unit";
    EXPECT_TRUE(log.Contains("interstitial ad failed to load an ad with error : " +
                             std::string(engine::DesktopAdvertService::NO_UNIT_ERROR)))
        << "no interstitial unit configured";
    EXPECT_TRUE(AdMobController::IsRewardAvailable());
}

struct CloseCase {
    const char* name;
    bool subscribed;
    bool failShow;
    // Not used when the show fails, because no card opens to wait on.
    float closeAfter; // seconds after showing; below CARD closes early
    int raised;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CloseCase. Failures then print the case name instead of raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class AdMobClose : public AdMobTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AdMobClose, RaisesOnCloseOnlyForAShownAdvertAndLoadsTheNext) {
    const CloseCase& c = GetParam();
    AdMobController* ads = ReadyAds();
    if (c.subscribed) Subscribe();
    service->options().failShows = c.failShow;
    // Taken after the start-up loads, so the check further down counts only what showing the
    // advert causes.
    const int loads = service->Loads();
    ads->ShowRewardedAd();
    EXPECT_FALSE(ads->CanShowRewardedAd()) << "a shown advert is used up";
    Run(FRAME * 2);
    if (c.failShow) {
        EXPECT_EQ(Card(), nullptr);
    } else {
        ASSERT_NE(Card(), nullptr) << "the card covers the game";
        Run(c.closeAfter);
        ASSERT_NE(Card(), nullptr);
        // With a 2 s countdown, waiting 2.1 s reveals the button and 0.5 s does not. Close is
        // called on the card itself, so the early case can still close while the button is hidden,
        // and it is expected to raise the event too.
        EXPECT_EQ(Card()->closeButton->Owner().ActiveSelf(), c.closeAfter >= CARD)
            << "the close button comes once the countdown is over";
        Card()->Close();
        Run(FRAME * 2);
        EXPECT_EQ(Card(), nullptr);
    }
    EXPECT_EQ(finished, c.raised);
    // This holds for a failed show as well: the advert is spent either way, so a replacement has
    // to be requested.
    EXPECT_EQ(service->Loads(), loads + 1) << "the next advert is loading";
    Run(LOAD + 0.1f);
    EXPECT_TRUE(AdMobController::IsRewardAvailable());
    EXPECT_EQ(finished, c.raised) << "raised once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdMobClose,
    ::testing::Values(CloseCase{"closed after the countdown", true, false, AdvertFixture::CARD + 0.1f, 1},
                      CloseCase{"closed early", true, false, 0.5f, 1},
                      CloseCase{"no subscribers", false, false, AdvertFixture::CARD + 0.1f, 0},
                      CloseCase{"failed to open", true, true, 0.f, 0}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "closed
        // early" becomes "closed_early".
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(AdMobTest, AFailedLoadLeavesNoAdvertUntilTheNextStart) {
    service->options().failLoads = true;
    engine::LogCapture log;
    // Despite the helper's name, no advert is held here, because the loads fail while it waits.
    AdMobController* ads = ReadyAds();
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load an ad with error : " +
                             std::string(engine::DesktopAdvertService::NO_FILL_ERROR)));
    // Loads would succeed from here on, so a retry within the next 10 s would show up as an
    // available advert or a higher load count.
    service->options().failLoads = false;
    Run(10.f);
    EXPECT_FALSE(AdMobController::IsRewardAvailable()) << "no retry";
    EXPECT_EQ(service->Loads(), 2) << "one interstitial, one rewarded";
    ads->ShowRewardedAd();
    Run(FRAME * 2);
    EXPECT_EQ(Card(), nullptr) << "nothing to show";
}

TEST_F(AdMobTest, AnAdvertTheNetworkCannotShowIsNotOffered) {
    AdMobController* ads = ReadyAds();
    Subscribe();
    // Switched off only after the load, so the controller holds an advert that the service refuses
    // to show. The refused show must not use it up: availability returns below with no time for
    // another load.
    service->options().available = false;
    EXPECT_FALSE(AdMobController::IsRewardAvailable());
    ads->ShowRewardedAd();
    Run(CARD + 1.f);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(finished, 0);
    service->options().available = true;
    EXPECT_TRUE(AdMobController::IsRewardAvailable()) << "the held advert can be shown again";
}

TEST_F(AdMobTest, ASecondControllerDestroysItselfAndHandsOverItsLabel) {
    AdMobController* first = ReadyAds();
    const int loads = service->Loads();
    AdMobController* second = MakeAds("Later ads");
    // The raw pointer dangles once the duplicate is destroyed, so only this reference may be
    // tested after the run. The label is fetched beforehand for the same reason; it sits on a
    // separate object and outlives its controller.
    engine::Ref<AdMobController> secondRef(second);
    engine::TextLabel* label = second->debugLabel.Get();
    Run(LOAD + 0.1f);
    EXPECT_FALSE(secondRef) << "destroyed at once";
    EXPECT_EQ(AdMobController::Instance.Get(), first);
    EXPECT_EQ(first->debugLabel.Get(), label);
    EXPECT_EQ(service->Loads(), loads) << "it loaded nothing";
    EXPECT_TRUE(first->CanShowRewardedAd()) << "the first one's advert is untouched";
    EXPECT_EQ(first->Owner().GetScene()->Name(), engine::SceneManager::PERSISTENT_SCENE)
        << "the first survives scene changes";
}

TEST_F(AdMobTest, CountsTowardsAnInterstitialOnTheFirstCallAndEveryThirdAfter) {
    AdMobController* ads = ReadyAds();
    std::vector<int> asked;
    // Eight calls cover two full rounds and the start of a third: call 1 asks, calls 2 and 3 lower
    // the count, call 4 asks again, and so on to call 7.
    for (int call = 1; call <= 8; ++call) {
        ads->CountIntertitial();
        // Only a call that asks sets the count back to the limit; the others lower it.
        if (ads->interstitialCount == ads->interstitialLimit) asked.push_back(call);
        // The fallback of -99 is returned when nothing is stored, so a count that was never saved
        // does not pass for a match.
        EXPECT_EQ(engine::StoredSettings::GetInt(EasySaveManager::INTERSTITIAL_COUNT, -99),
                  ads->interstitialCount);
    }
    EXPECT_EQ(asked, (std::vector<int>{1, 4, 7}));
    Run(FRAME * 2);
    EXPECT_EQ(Card(), nullptr) << "the game shows no interstitial";
}

TEST_F(AdMobTest, BannersAreCreatedAndDestroyedButShowNothing) {
    AdMobController* ads = ReadyAds();
    // Called before any banner exists, to show that neither call creates one as a side effect.
    ads->ShowBannerAd();
    ads->LoadBannerAd();
    EXPECT_FALSE(ads->BannerShown()) << "nothing creates a banner but CreateBannerView";
    ads->CreateBannerView();
    Run(LOAD + 0.1f);
    EXPECT_NE(ads->debugLabel->text.find("Banner view loaded an ad with response : "), std::string::npos);
    EXPECT_EQ(Card(), nullptr);
    // Buying the removal of adverts drops the banner and the interstitial but must leave the
    // loaded rewarded advert in place.
    AdMobController::PurchasedNoAds();
    EXPECT_FALSE(ads->BannerShown());
    EXPECT_EQ(ads->_interstitialAd, nullptr);
    EXPECT_TRUE(ads->CanShowRewardedAd()) << "rewarded adverts stay: the player asks for them";
}

TEST_F(AdMobTest, TheSecondNetworkShowsTheFirstNetworksAdvert) {
    // The first controller must already hold a loaded advert, since that is the one the second
    // network's show call puts on screen.
    ReadyAds();
    engine::SceneObject* o = engine::SceneObject::Create("Video ads");
    o->SetActive(false);
    auto* kelvo = o->AddComponent<KelvoAdsManager>();
    kelvo->gameId = "1234567";
    engine::LogCapture log;
    o->SetActive(true);
    Run(LOAD + 0.1f);
    EXPECT_TRUE(log.Contains("Kelvo Ads initialization complete."));
    EXPECT_TRUE(log.Contains("Ad Loaded: rewardedVideo"));
    EXPECT_TRUE(KelvoAdsManager::IsAvailable());
    // The subscription is to the first controller's event, so a count of one proves that the close
    // was reported through it.
    Subscribe();
    kelvo->ShowRewardedAd();
    Run(FRAME * 2);
    ASSERT_NE(Card(), nullptr) << "the first network's card";
    Run(CARD + 0.1f);
    Card()->Close();
    Run(FRAME * 2);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(KelvoAdsManager::IsAvailable()) << "its own video was never shown";
}

TEST_F(AdMobTest, TheSecondNetworkWithoutAGameIdOnlyLogs) {
    engine::SceneObject* o = engine::SceneObject::Create("Video ads");
    // Capture starts before the component is added, because the object is already active. The
    // gameId is left unset, which is what makes initialisation fail.
    engine::LogCapture log;
    o->AddComponent<KelvoAdsManager>();
    Run(LOAD + 0.1f);
    EXPECT_TRUE(log.Contains("Kelvo Ads Initialization Failed: INVALID_ARGUMENT - "));
    EXPECT_FALSE(KelvoAdsManager::IsAvailable());
}

} // namespace
