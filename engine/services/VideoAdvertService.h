#pragma once
// The second advert network: initialised with a game id, it loads rewarded
// videos by placement id and reports everything to one listener. The game
// preloads its video but never shows it (the first network's rewarded
// advert is the one players see), so showing is left out of the calls.
// The desktop backend is DesktopVideoAdvertService; a phone build installs
// the network's kit behind the same calls. Callbacks run later on the main
// thread.

#include <memory>
#include <string>

namespace engine {

enum class eVideoCompletion { Completed, Skipped, Unknown };

class VideoAdvertListener {
public:
    virtual ~VideoAdvertListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const std::string& error, const std::string& message) = 0;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnFailedToLoad(const std::string& placementId, const std::string& error,
                                const std::string& message) = 0;
    virtual void OnShowComplete(const std::string& placementId, eVideoCompletion state) = 0;
    virtual void OnShowFailure(const std::string& placementId, const std::string& error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowClick(const std::string& placementId) = 0;
};

class VideoAdvertService {
public:
    virtual ~VideoAdvertService() = default;

    // The listener is held weakly: one that has gone hears nothing.
    virtual void Initialize(const std::string& gameId, bool testMode,
                            std::weak_ptr<VideoAdvertListener> listener) = 0;
    virtual void Load(const std::string& placementId) = 0;

    static VideoAdvertService& Get();
    static void Install(std::shared_ptr<VideoAdvertService> service);
};

} // namespace engine
