#pragma once
// Adverts on the desktop, where no advert network runs: the game's own
// cross-promotion card stands in for a rewarded or interstitial advert.
// Loading takes a simulated delay and answers with an advert or an error;
// showing puts the card over the game (AdvertCard: a countdown, then a
// close button) and reports opened, then closed, as a network would; the
// reward is earned when the countdown has run out. Banners load but draw
// nothing.
//
// What a tester needs to reach every path is in Options, read from the
// configuration at start-up ("ads.desktop.*", see docs/services.md) and
// changeable at run time through options():
//   available   false: loaded adverts say they cannot be shown (no advert ready)
//   failLoads   every load answers with an error
//   failShows   showing fails to open the card
//   loadDelay   seconds of real time a load takes
//   cardSeconds the countdown before the card can be closed

#include "engine/core/Object.h"
#include "engine/services/AdvertService.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class AdvertCard;

class DesktopAdvertService : public AdvertService {
public:
    struct Options {
        bool available = true;
        bool failLoads = false;
        bool failShows = false;
        float loadDelay = 1.5f;
        float cardSeconds = 5.f;

        static Options FromConfig();
    };

    // The error texts of a load that found nothing and of a missing unit id.
    static constexpr const char* NO_FILL_ERROR = "Code: 3, Message: No ad to show.";
    static constexpr const char* NO_UNIT_ERROR = "Code: 1, Message: The ad unit id is empty.";
    static constexpr const char* SHOW_ERROR = "Code: 4, Message: The ad could not be shown.";

    DesktopAdvertService();
    explicit DesktopAdvertService(Options options);

    Options& options() { return *options_; }
    // Makes the card each show puts up (the game's own art); without it a
    // plain card. The card is destroyed when the advert closes.
    void SetCardMaker(std::function<AdvertCard*()> maker) { *cardMaker_ = std::move(maker); }
    // The card on screen, or null.
    AdvertCard* ShownCard() const;
    int Loads() const { return *loads_; }

    void Initialize(std::function<void()> onComplete) override;
    void Load(eAdvertFormat format, const std::string& unitId, LoadCallback onLoaded) override;
    std::shared_ptr<AdvertBanner> CreateBanner(const std::string& unitId, eBannerPosition position) override;

private:
    std::shared_ptr<Options> options_;
    std::shared_ptr<std::function<AdvertCard*()>> cardMaker_;
    std::shared_ptr<Ref<AdvertCard>> shown_;
    std::shared_ptr<int> loads_;
};

} // namespace engine
