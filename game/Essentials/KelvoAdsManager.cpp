/*
 * Turns the video network's callbacks into an availability flag, an event and log lines. OnStart
 * registers a Listener with the service; completed initialisation requests the advert unit, and
 * its arrival sets _isAvailable. A completed show clears the flag, raises videoFinish and requests
 * the next video, while the failure callbacks only log.
 */
#include "game/Essentials/KelvoAdsManager.h"

#include "engine/core/Log.h"
#include "engine/services/VideoAdvertService.h"
#include "game/Essentials/AdMobController.h"

namespace {

// Hands the network's calls to the manager while it lives.
class Listener : public engine::VideoAdvertListener {
public:
    explicit Listener(KelvoAdsManager* manager) : manager_(manager) {}
    void OnInitializationComplete() override {
        // The reference gives null once the manager is gone, so a late callback is dropped here
        // and in the calls below.
        if (KelvoAdsManager* m = manager_.Get()) m->OnInitializationComplete();
    }
    void OnInitializationFailed(const std::string& error, const std::string& message) override {
        if (KelvoAdsManager* m = manager_.Get()) m->OnInitializationFailed(error, message);
    }
    void OnAdLoaded(const std::string& id) override {
        if (KelvoAdsManager* m = manager_.Get()) m->OnAdLoaded(id);
    }
    void OnFailedToLoad(const std::string& id, const std::string& error,
                        const std::string& message) override {
        if (KelvoAdsManager* m = manager_.Get()) m->OnFailedToLoad(id, error, message);
    }
    void OnShowComplete(const std::string& id, engine::eVideoCompletion state) override {
        // The completion state shrinks to a yes or no: whatever is not Completed arrives as false,
        // and the manager ignores it.
        if (KelvoAdsManager* m = manager_.Get())
            m->OnShowComplete(id, state == engine::eVideoCompletion::Completed);
    }
    void OnShowFailure(const std::string& id, const std::string& error, const std::string& message) override {
        if (KelvoAdsManager* m = manager_.Get()) m->OnShowFailure(id, error, message);
    }
    void OnShowStart(const std::string&) override {}
    void OnShowClick(const std::string&) override {}

private:
    engine::Ref<KelvoAdsManager> manager_;
};

} // namespace

void KelvoAdsManager::OnCreate() {
    // The manager created last takes the place of an earlier one.
    Instance = this;
}

void KelvoAdsManager::OnStart() {
    // Kept in a member as well as passed on, so the listener lives at least as long as the
    // manager, whatever the service holds.
    listener_ = std::make_shared<Listener>(this);
    engine::VideoAdvertService::Get().Initialize(gameId, _isTest, listener_);
}

// Also false when no manager exists, so callers need no check of their own.
bool KelvoAdsManager::IsAvailable() {
    const KelvoAdsManager* manager = Instance.Get();
    return manager && manager->_isAvailable;
}

void KelvoAdsManager::ShowRewardedAd() {
    // Does nothing when the first network's controller is absent. _isAvailable is not consulted,
    // since it speaks only for the second network.
    if (AdMobController* ads = AdMobController::Instance.Get()) ads->ShowRewardedAd();
}

void KelvoAdsManager::OnInitializationComplete() {
    engine::Log::Info("Kelvo Ads initialization complete.");
    // The first load waits for this callback because the network must be initialised before it can
    // fetch an advert.
    engine::VideoAdvertService::Get().Load(_adUnitId);
}

void KelvoAdsManager::OnInitializationFailed(const std::string& error, const std::string& message) {
    engine::Log::Info("Kelvo Ads Initialization Failed: ", error, " - ", message);
}

void KelvoAdsManager::OnAdLoaded(const std::string& adUnitId) {
    engine::Log::Info("Ad Loaded: ", adUnitId);
    // A load reported for another unit is logged but leaves the flag alone.
    if (adUnitId == _adUnitId) _isAvailable = true;
}

void KelvoAdsManager::OnFailedToLoad(const std::string& adUnitId, const std::string& error,
                                     const std::string& message) {
    engine::Log::Info("Error loading Ad Unit ", adUnitId, ": ", error, " - ", message);
}

void KelvoAdsManager::OnShowComplete(const std::string& adUnitId, bool completed) {
    // Another unit, or a video not watched to its end, raises nothing and leaves the flag as it
    // was.
    if (adUnitId != _adUnitId || !completed) return;
    engine::Log::Info("Kelvo Ads Rewarded Ad Completed");
    // Cleared before the event, so a handler that asks IsAvailable does not count on the video
    // just used up.
    _isAvailable = false;
    videoFinish.Raise();
    engine::VideoAdvertService::Get().Load(_adUnitId);
}

void KelvoAdsManager::OnShowFailure(const std::string& adUnitId, const std::string& error,
                                    const std::string& message) {
    engine::Log::Info("Error showing Ad Unit ", adUnitId, ": ", error, " - ", message);
}
