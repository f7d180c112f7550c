#pragma once
// The second advert network: it initialises with the game id, preloads its
// rewarded video and logs what the network reports. Its own request to
// show a rewarded advert goes to the first network (AdMobController): the
// second network's video is never shown. Lives with its scene.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace engine {
class TextLabel;
class VideoAdvertListener;
} // namespace engine

class KelvoAdsManager : public engine::Component {
public:
    static inline engine::Ref<KelvoAdsManager> Instance;
    // Raised when the second network's video completes (nothing listens).
    static inline engine::Event<> videoFinish;
    engine::Ref<engine::TextLabel> debug;
    std::string gameId; // configuration
    std::string _adUnitId = "rewardedVideo";
    bool _isAvailable = false;
    bool _isTest = false;

    static bool IsAvailable();
    // The offers' advert buttons: shows the first network's rewarded advert.
    void ShowRewardedAd();
    void ShowAd() {}
    void CheckAvailability() {}

    // The network's listener calls.
    void OnInitializationComplete();
    void OnInitializationFailed(const std::string& error, const std::string& message);
    void OnAdLoaded(const std::string& adUnitId);
    void OnFailedToLoad(const std::string& adUnitId, const std::string& error, const std::string& message);
    void OnShowComplete(const std::string& adUnitId, bool completed);
    void OnShowFailure(const std::string& adUnitId, const std::string& error, const std::string& message);

    void OnCreate() override;
    void OnStart() override;

private:
    std::shared_ptr<engine::VideoAdvertListener> listener_;
};
