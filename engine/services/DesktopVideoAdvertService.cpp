/*
 * Answers initialising and loading through DesktopAdvertClock, without any real network. The
 * outcome is worked out when the call is made and copied into the queued callback, which therefore
 * never touches the service. The listener is held weakly throughout; if it is gone when the answer
 * is due, nothing is reported.
 */
#include "engine/services/DesktopVideoAdvertService.h"

#include "engine/services/DesktopAdvertClock.h"

namespace engine {

void DesktopVideoAdvertService::Initialize(const std::string& gameId, bool /*testMode*/,
                                           std::weak_ptr<VideoAdvertListener> listener) {
    listener_ = listener;
    initialized_ = !gameId.empty();
    const bool ok = initialized_;
    DesktopAdvertClock::After(0.f, [listener, ok] {
        auto heard = listener.lock();
        if (!heard) return;
        if (ok)
            heard->OnInitializationComplete();
        else
            heard->OnInitializationFailed(INVALID_ARGUMENT, "no game id is configured");
    });
}

// Loading after a failed Initialize also answers NO_FILL, with its own explanation. Before any
// Initialize there is no listener, so nobody hears the result.
void DesktopVideoAdvertService::Load(const std::string& placementId) {
    std::weak_ptr<VideoAdvertListener> listener = listener_;
    const bool fail = !initialized_ || options_.failLoads;
    // Both texts are string literals, so the captured pointer stays valid until the callback runs.
    const char* why = !initialized_ ? "the network is not initialised" : "no video to show";
    DesktopAdvertClock::After(options_.loadDelay, [listener, placementId, fail, why] {
        auto heard = listener.lock();
        if (!heard) return;
        if (fail)
            heard->OnFailedToLoad(placementId, NO_FILL, why);
        else
            heard->OnAdLoaded(placementId);
    });
}

} // namespace engine
