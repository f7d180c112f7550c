#pragma once
// The first advert network: it keeps one rewarded advert loaded, tells the
// drive's offers whether it can be shown, shows it, and raises
// `rewardAdFinish` when the player closes it; each offer subscribes while
// it is on screen. It also keeps an interstitial loaded and carries the
// banner calls, but the game shows neither: showing an interstitial and
// loading or showing a banner do nothing.
//
// One instance lives for the whole run: it leaves its parent, survives
// scene changes, and a later one destroys itself at once, handing over its
// debug label. The rewarded advert goes round
//   none -> loading -> ready -> shown -> closed (event) -> loading
// and a failed load leaves none until the next start.
//
// Unit ids are scene values (the content builder reads them from the
// configuration); with `isTest` the network's published test ids are used
// and the debug label is shown.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace engine {
class Advert;
class AdvertBanner;
class TextLabel;
} // namespace engine

class AdMobController : public engine::Component {
public:
    static inline engine::Ref<AdMobController> Instance;

    // The network's published test units.
    std::string testBannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";
    std::string testInterstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";
    std::string testRewardedAdUnitId = "ca-app-pub-3940256099942544/5224354917";
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    engine::Ref<engine::TextLabel> debugLabel;
    bool isTest = true;
    // Raised each time a shown rewarded advert is closed.
    static inline engine::Event<> rewardAdFinish;
    std::shared_ptr<engine::AdvertBanner> _bannerView;
    std::shared_ptr<engine::Advert> _interstitialAd;
    std::shared_ptr<engine::Advert> _rewardedAd;
    int interstitialCount = 0;
    int interstitialLimit = 3;

    // A rewarded advert is held and the network can show it now.
    static bool IsRewardAvailable();
    bool CanShowRewardedAd() const;

    void LoadRewardedAd();
    // Shows the rewarded advert if one is ready; otherwise nothing.
    void ShowRewardedAd();
    void LoadInterstitialAd();
    void ShowInterstitialAd() {}
    // Counts towards an interstitial: from a fresh start the 1st, 4th, 7th...
    // calls ask for one.
    void CountIntertitial();

    void CreateBannerView();
    void ShowBannerAd() {}
    void LoadBannerAd() {}
    void HideBannerAd() { DestroyBannerAd(); }
    void DestroyBannerAd();
    bool BannerShown() const { return _bannerView != nullptr; }
    // The player bought the game without adverts.
    static void PurchasedNoAds();

    void ShowDebug(const std::string& msg);

    void OnCreate() override;
    void OnStart() override;

private:
    const std::string& UnitId(const std::string& test, const std::string& own) const {
        return isTest ? test : own;
    }
    void InitializationComplete();
    void RewardedLoaded(std::shared_ptr<engine::Advert> advert, const std::string& error);
    void InterstitialLoaded(std::shared_ptr<engine::Advert> advert, const std::string& error);
    void RewardedClosed();

    bool duplicate_ = false;
};
