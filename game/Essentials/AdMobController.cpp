#include "game/Essentials/AdMobController.h"

#include "engine/core/Log.h"

void AdMobController::CreateBannerView() {
    engine::Log::Info("Creating banner view");
    bannerShown_ = true;
}

void AdMobController::DestroyBannerAd() {
    engine::Log::Info("Destroying banner view.");
    bannerShown_ = false;
}

void AdMobController::ShowRewardedAd() {
    if (!CanShowRewardedAd()) return;
    rewardedReady = false;
    engine::Log::Info("Rewarded Ad full screen content closed.");
    rewardAdFinish.Raise();
}
