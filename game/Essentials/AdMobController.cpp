/*
 * Start-up runs from OnCreate through OnStart to the service's initialise callback, which asks for
 * the first adverts. Each format has one slot: a load empties it, the reply fills it and registers
 * the advert's events, and closing the advert or failing to open it starts the next load. A load
 * that fails starts no other. The callbacks hold a Ref to the controller and check it on arrival,
 * because replies can come after the object is gone.
 */
#include "game/Essentials/AdMobController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AdvertService.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/TextLabel.h"
#include "game/Manager/EasySaveManager.h"

#include <utility>

void AdMobController::OnCreate() {
    // The first instance keeps running and takes over the newcomer's label, so its messages go to
    // the label of the scene just loaded. Instance itself is left as it was.
    if (AdMobController* first = Instance.Get(); first && first != this) {
        // OnStart returns at once on this flag, so a second copy does not initialise the service
        // again even if its start still runs.
        duplicate_ = true;
        first->debugLabel = debugLabel;
        engine::SceneObject::Destroy(&Owner());
        return;
    }
    Instance = this;
    // Detached first, so that destroying the parent with its scene does not take this object
    // along.
    Owner().SetParent(nullptr);
    engine::SceneObject::DontDestroyOnLoad(&Owner());
}

void AdMobController::OnStart() {
    if (duplicate_) return;
    if (engine::TextLabel* label = debugLabel.Get()) label->Owner().SetActive(isTest);
    ShowDebug("Initializing Admob");
    engine::Ref<AdMobController> self(this);
    engine::AdvertService::Get().Initialize([self] {
        if (AdMobController* ads = self.Get()) ads->InitializationComplete();
    });
}

void AdMobController::InitializationComplete() {
    ShowDebug("AdMob Initialized");
    // Loads wait for this callback because the service has to be initialised before it is asked
    // for adverts.
    LoadBannerAd();
    LoadInterstitialAd();
    LoadRewardedAd();
}

void AdMobController::ShowDebug(const std::string& msg) {
    engine::Log::Info("ads: ", msg);
    engine::TextLabel* label = debugLabel.Get();
    // The label gathers lines rather than replacing them. While it is hidden, as it is without
    // isTest, the text goes to the log only and the label does not grow.
    if (label && label->Owner().ActiveInHierarchy()) label->text += "\n" + msg;
}

bool AdMobController::IsRewardAvailable() {
    // Callers need no instance of their own: before one exists, or after it is gone, the answer is
    // simply no.
    const AdMobController* ads = Instance.Get();
    return ads && ads->CanShowRewardedAd();
}

bool AdMobController::CanShowRewardedAd() const {
    return _rewardedAd && _rewardedAd->CanShow();
}

// ---- rewarded ----

void AdMobController::LoadRewardedAd() {
    // The held advert goes before the new one is requested, so CanShowRewardedAd is false from
    // here until a load succeeds.
    if (_rewardedAd) {
        _rewardedAd->Destroy();
        _rewardedAd.reset();
    }
    ShowDebug("Loading the rewarded ad.");
    engine::Ref<AdMobController> self(this);
    engine::AdvertService::Get().Load(
        engine::eAdvertFormat::Rewarded, UnitId(testRewardedAdUnitId, rewardedAdUnitId),
        [self](std::shared_ptr<engine::Advert> advert, const std::string& error) {
            // With the controller gone nobody would own the advert, so it is destroyed here
            // instead of being stored.
            if (AdMobController* ads = self.Get())
                ads->RewardedLoaded(std::move(advert), error);
            else if (advert)
                advert->Destroy();
        });
}

void AdMobController::RewardedLoaded(std::shared_ptr<engine::Advert> advert, const std::string& error) {
    // A null advert or a non-empty error text counts as a failure. The slot stays as it is and no
    // retry starts from here.
    if (!advert || !error.empty()) {
        ShowDebug("Rewarded ad failed to load an ad with error : " + error);
        return;
    }
    ShowDebug("Rewarded ad loaded with response : " + advert->ResponseInfo());
    // Two loads started before either reply can both deliver an advert. The later one is kept and
    // the earlier one is destroyed here.
    if (_rewardedAd) _rewardedAd->Destroy();
    _rewardedAd = std::move(advert);
    engine::Log::Info("register reward event");
    engine::Ref<AdMobController> self(this);
    _rewardedAd->onFullScreenClosed = [self] {
        if (AdMobController* ads = self.Get()) ads->RewardedClosed();
    };
    // An advert that cannot open is replaced by a new load, but rewardAdFinish is not raised, so
    // this path grants no reward.
    _rewardedAd->onFullScreenFailed = [self](const std::string& failure) {
        engine::Log::Info("ads: rewarded ad failed to open full screen content with error : ", failure);
        if (AdMobController* ads = self.Get()) ads->LoadRewardedAd();
    };
}

void AdMobController::ShowRewardedAd() {
    // The reward is granted on close, whether or not the network says it was earned.
    if (CanShowRewardedAd()) _rewardedAd->Show([] {});
}

void AdMobController::RewardedClosed() {
    ShowDebug("Rewarded Ad full screen content closed.");
    // Listeners hear of the close before the next load begins, while the closed advert still fills
    // the slot.
    if (!rewardAdFinish.Empty()) rewardAdFinish.Raise();
    LoadRewardedAd();
}

// ---- interstitial ----

void AdMobController::LoadInterstitialAd() {
    ShowDebug("Loading InterstitialAd");
    if (_interstitialAd) {
        _interstitialAd->Destroy();
        _interstitialAd.reset();
    }
    engine::Ref<AdMobController> self(this);
    engine::AdvertService::Get().Load(
        engine::eAdvertFormat::Interstitial, UnitId(testInterstitialAdUnitId, interstitialAdUnitId),
        [self](std::shared_ptr<engine::Advert> advert, const std::string& error) {
            if (AdMobController* ads = self.Get())
                ads->InterstitialLoaded(std::move(advert), error);
            else if (advert)
                advert->Destroy();
        });
}

void AdMobController::InterstitialLoaded(std::shared_ptr<engine::Advert> advert, const std::string& error) {
    if (!advert || !error.empty()) {
        ShowDebug("interstitial ad failed to load an ad with error : " + error);
        return;
    }
    ShowDebug("Interstitial ad loaded with response : " + advert->ResponseInfo());
    if (_interstitialAd) _interstitialAd->Destroy();
    _interstitialAd = std::move(advert);
    ShowDebug("Registering Interstitial EventHandlers");
    engine::Ref<AdMobController> self(this);
    _interstitialAd->onClicked = [self] {
        if (AdMobController* ads = self.Get()) ads->ShowDebug("Interstitial ad was clicked.");
    };
    _interstitialAd->onFullScreenOpened = [self] {
        if (AdMobController* ads = self.Get()) ads->ShowDebug("Interstitial ad full screen content opened.");
    };
    // Both endings, closed and failed to open, lead back to a load, so the slot is refilled after
    // each use.
    _interstitialAd->onFullScreenClosed = [self] {
        if (AdMobController* ads = self.Get()) {
            ads->ShowDebug("Interstitial Ad full screen content closed.");
            ads->LoadInterstitialAd();
        }
    };
    _interstitialAd->onFullScreenFailed = [self](const std::string& failure) {
        if (AdMobController* ads = self.Get()) {
            ads->ShowDebug("Interstitial ad failed to open full screen content with error : " + failure);
            ads->LoadInterstitialAd();
        }
    };
}

void AdMobController::CountIntertitial() {
    const int before = interstitialCount;
    --interstitialCount;
    // The old value 1 or a new value below zero triggers the request. With a limit of 3 and a
    // start at 0, the first call goes to -1, asks and resets to 3; the next three go to 2, 1 and
    // 0, and the last of them asks again.
    if (before == 1 || interstitialCount < 0) {
        ShowInterstitialAd();
        interstitialCount = interstitialLimit;
    }
    // Stored after the reset, so with a limit of 3 the saved values run 3, 2, 1 and then 3 again.
    engine::StoredSettings::SetInt(EasySaveManager::INTERSTITIAL_COUNT, interstitialCount);
}

// ---- banner ----

void AdMobController::CreateBannerView() {
    ShowDebug("Creating banner view");
    // The old banner is destroyed before the new one is created, so the controller does not lose
    // its only handle to a live banner.
    if (_bannerView) DestroyBannerAd();
    _bannerView = engine::AdvertService::Get().CreateBanner(UnitId(testBannerAdUnitId, bannerAdUnitId),
                                                            engine::eBannerPosition::Top);
    // Without a banner there is nothing to attach handlers to, and BannerShown stays false.
    if (!_bannerView) return;
    engine::Ref<AdMobController> self(this);
    _bannerView->onLoaded = [self](const std::string& info) {
        if (AdMobController* ads = self.Get())
            ads->ShowDebug("Banner view loaded an ad with response : " + info);
    };
    _bannerView->onLoadFailed = [self](const std::string& error) {
        if (AdMobController* ads = self.Get())
            ads->ShowDebug("Banner view failed to load an ad with error : " + error);
    };
}

void AdMobController::DestroyBannerAd() {
    ShowDebug("Destroying banner view.");
    if (!_bannerView) return;
    _bannerView->Destroy();
    _bannerView.reset();
}

void AdMobController::PurchasedNoAds() {
    AdMobController* ads = Instance.Get();
    if (!ads) return;
    // The rewarded advert is left in place, since the player asks for that one. The interstitial
    // slot stays empty until something calls LoadInterstitialAd.
    ads->DestroyBannerAd();
    if (ads->_interstitialAd) {
        ads->_interstitialAd->Destroy();
        ads->_interstitialAd.reset();
    }
}
