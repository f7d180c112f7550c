#pragma once
// One loaded full-screen advert of an advert network (rewarded or
// interstitial), as the game holds it between loading and showing. Its
// events are plain callbacks that the backend calls on the main thread;
// a holder sets the ones it cares about and leaves the rest empty.

#include <functional>
#include <string>

namespace engine {

class Advert {
public:
    virtual ~Advert() = default;

    std::function<void()> onFullScreenOpened;
    std::function<void()> onFullScreenClosed;
    std::function<void(const std::string& error)> onFullScreenFailed;
    std::function<void()> onClicked;
    std::function<void()> onImpression;
    std::function<void(long long micros, const std::string& currency)> onPaid;

    // Whether the network can show it now (an advert expires, and a shown
    // one cannot be shown again).
    virtual bool CanShow() const = 0;
    // Shows it full screen; `onReward` runs if the network says the reward
    // was earned. What follows arrives through the events above.
    virtual void Show(std::function<void()> onReward) = 0;
    // The network's description of the answer that brought this advert.
    virtual std::string ResponseInfo() const = 0;
    // Lets go of the advert: no event arrives after this.
    virtual void Destroy() = 0;
};

} // namespace engine
