#pragma once
// The advert module as the drive sees it so far: the banner calls that the
// hub, the bus door and the offer zones make. The game never creates a
// banner, so showing and loading do nothing and hiding only clears one
// that exists. The rewarded adverts join this class with the services.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class AdMobController : public engine::Component {
public:
    static inline engine::Ref<AdMobController> Instance;
    // Raised each time a shown rewarded advert is closed.
    static inline engine::Event<> rewardAdFinish;

    // A stand-in for the rewarded advert until the advert networks come:
    // `rewardedReady` is whether one is loaded; showing it closes it at once.
    bool rewardedReady = false;
    bool CanShowRewardedAd() const { return rewardedReady; }
    static bool IsRewardAvailable() {
        const AdMobController* ads = Instance.Get();
        return ads && ads->CanShowRewardedAd();
    }
    void ShowRewardedAd();

    void CreateBannerView();
    void ShowBannerAd() {}
    void LoadBannerAd() {}
    void HideBannerAd() { DestroyBannerAd(); }
    void DestroyBannerAd();
    bool BannerShown() const { return bannerShown_; }

    void OnCreate() override { Instance = this; }

private:
    bool bannerShown_ = false;
};
