/*
 * Answers load and show requests for adverts by queueing callbacks on DesktopAdvertClock, so a
 * caller gets its answer after its own call has returned. Load fixes the outcome when asked and
 * delivers a DesktopAdvert after the delay; Show then uses that advert up, opens a card and
 * reports through the advert's handlers. The service and its adverts share the options, the card
 * maker and the handle of the card on screen through shared_ptr, so adverts work on after the
 * service is gone and see later changes. Queued events lock a weak reference and check destroyed_
 * first, so a dropped or destroyed advert or banner goes silent.
 */
#include "engine/services/DesktopAdvertService.h"

#include "engine/core/Config.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AdvertCard.h"
#include "engine/services/DesktopAdvertClock.h"

#include <utility>

namespace engine {

namespace {

using Shown = std::shared_ptr<Ref<AdvertCard>>;
using CardMaker = std::shared_ptr<std::function<AdvertCard*()>>;

// A copy of a callback runs, so that a handler which replaces or destroys
// the advert does not pull its own code from under it.
template <class F, class... Args> void Call(const F& callback, Args&&... args) {
    if (callback) {
        F copy = callback;
        copy(std::forward<Args>(args)...);
    }
}

// Good for one show only. It must be owned by a shared_ptr before Show runs, because
// weak_from_this gives an empty reference otherwise and no event would be reported.
class DesktopAdvert : public Advert, public std::enable_shared_from_this<DesktopAdvert> {
public:
    DesktopAdvert(eAdvertFormat format, std::string unitId,
                  std::shared_ptr<DesktopAdvertService::Options> options, CardMaker maker, Shown shown)
        : format_(format), unitId_(std::move(unitId)), options_(std::move(options)), maker_(std::move(maker)),
          shown_(std::move(shown)) {}

    // Reads the shared options at each call, so switching `available` off also affects adverts
    // loaded earlier.
    bool CanShow() const override { return !used_ && !destroyed_ && options_->available; }

    void Show(std::function<void()> onReward) override {
        // A refused show is silent: neither the failure handler nor onReward runs, so callers ask
        // CanShow first.
        if (!CanShow()) return;
        // Set before the failure branch, so a failed show spends the advert too and a new one has
        // to be loaded.
        used_ = true;
        std::weak_ptr<DesktopAdvert> self = weak_from_this();
        if (options_->failShows) {
            DesktopAdvertClock::After(0.f, [self] {
                if (auto advert = self.lock(); advert && !advert->destroyed_)
                    Call(advert->onFullScreenFailed, std::string(DesktopAdvertService::SHOW_ERROR));
            });
            return;
        }
        // The maker is looked up at show time, so one set after the load still counts. With no
        // maker, or one that returns null, the plain card is used.
        AdvertCard* card = (*maker_) ? (*maker_)() : nullptr;
        if (!card) card = AdvertCard::BuildPlain();
        // The card is kept through a scene change, otherwise it could vanish without its closing
        // callback and the advert would never report closed.
        SceneObject::DontDestroyOnLoad(&card->Owner());
        *shown_ = card;
        const bool rewarded = format_ == eAdvertFormat::Rewarded;
        // An interstitial counts down for 60 percent of the set time: with cardSeconds at 5, a
        // rewarded card takes 5 seconds and an interstitial 3.
        card->Open(rewarded ? options_->cardSeconds : options_->cardSeconds * 0.6f,
                   [self, onReward = std::move(onReward), shown = shown_, rewarded](bool earned) {
                       // The card is removed through the shared handle and not through the advert,
                       // so it goes away even when the advert has already been released.
                       if (AdvertCard* c = shown->Get()) SceneObject::Destroy(&c->Owner());
                       shown->Reset();
                       DesktopAdvertClock::After(0.f, [self, onReward, rewarded, earned] {
                           auto advert = self.lock();
                           if (!advert || advert->destroyed_) return;
                           // The reward comes before the close, so a close handler can already see
                           // it. An interstitial never pays, even if the card reports `earned`.
                           // Should the reward handler destroy the advert, the close handler is
                           // null by then and Call skips it.
                           if (rewarded && earned) Call(onReward);
                           Call(advert->onFullScreenClosed);
                       });
                   });
        // Put off so that handlers run after Show has returned. If the opened handler destroys the
        // advert, the impression is skipped, as Destroy has cleared it.
        DesktopAdvertClock::After(0.f, [self] {
            auto advert = self.lock();
            if (!advert || advert->destroyed_) return;
            Call(advert->onFullScreenOpened);
            Call(advert->onImpression);
        });
    }

    std::string ResponseInfo() const override {
        return std::string("{ adapter: desktop, format: ") +
               (format_ == eAdvertFormat::Rewarded ? "rewarded" : "interstitial") + ", unit: " + unitId_ +
               " }";
    }

    // Clearing the handlers releases whatever they captured, and the flag stops events still
    // queued. A card already up stays until it closes itself; neither its reward nor its close is
    // then reported.
    void Destroy() override {
        destroyed_ = true;
        onFullScreenOpened = nullptr;
        onFullScreenClosed = nullptr;
        onFullScreenFailed = nullptr;
        onClicked = nullptr;
        onImpression = nullptr;
        onPaid = nullptr;
    }

private:
    eAdvertFormat format_;
    std::string unitId_;
    std::shared_ptr<DesktopAdvertService::Options> options_;
    CardMaker maker_;
    Shown shown_;
    bool used_ = false;
    bool destroyed_ = false;
};

class DesktopBanner : public AdvertBanner, public std::enable_shared_from_this<DesktopBanner> {
public:
    // Call it only on a banner already held by a shared_ptr. The outcome is fixed here, so
    // changing the options during the delay does not alter it. The caller must keep the banner,
    // since the queued answer holds it weakly.
    void Load(const DesktopAdvertService::Options& options, const std::string& unitId) {
        std::weak_ptr<DesktopBanner> self = weak_from_this();
        const bool fail = options.failLoads || unitId.empty();
        DesktopAdvertClock::After(options.loadDelay, [self, fail, unitId] {
            auto banner = self.lock();
            if (!banner || banner->destroyed_) return;
            if (fail)
                Call(banner->onLoadFailed, std::string(unitId.empty() ? DesktopAdvertService::NO_UNIT_ERROR
                                                                      : DesktopAdvertService::NO_FILL_ERROR));
            else
                Call(banner->onLoaded, "{ adapter: desktop, format: banner, unit: " + unitId + " }");
        });
    }
    // The desktop banner has no picture: the game shows no banners.
    void Show() override { visible_ = !destroyed_; }
    void Hide() override { visible_ = false; }
    bool Visible() const override { return visible_; }
    void Destroy() override {
        destroyed_ = true;
        visible_ = false;
        onLoaded = nullptr;
        onLoadFailed = nullptr;
    }

private:
    // A banner counts as visible from creation, before it has loaded and without a call to Show.
    bool visible_ = true;
    bool destroyed_ = false;
};

} // namespace

DesktopAdvertService::Options DesktopAdvertService::Options::FromConfig() {
    Options options;
    options.available = Config::GetInt("ads.desktop.available", 1, 0, 1) != 0;
    options.failLoads = Config::GetInt("ads.desktop.fail_loads", 0, 0, 1) != 0;
    options.failShows = Config::GetInt("ads.desktop.fail_shows", 0, 0, 1) != 0;
    // Milliseconds become seconds, 1500 giving 1.5; dividing by a float keeps the fraction.
    options.loadDelay =
        static_cast<float>(Config::GetInt("ads.desktop.load_delay_ms", 1500, 0, 60000)) / 1000.f;
    options.cardSeconds = static_cast<float>(Config::GetInt("ads.desktop.card_seconds", 5, 1, 60));
    return options;
}

DesktopAdvertService::DesktopAdvertService() : DesktopAdvertService(Options()) {}

// Each shared slot is created here and stays in place for the service's life, so it can be
// dereferenced without a null test; what it holds may still be empty.
DesktopAdvertService::DesktopAdvertService(Options options)
    : options_(std::make_shared<Options>(options)),
      cardMaker_(std::make_shared<std::function<AdvertCard*()>>()),
      shown_(std::make_shared<Ref<AdvertCard>>()), loads_(std::make_shared<int>(0)) {}

AdvertCard* DesktopAdvertService::ShownCard() const {
    return shown_->Get();
}

void DesktopAdvertService::Initialize(std::function<void()> onComplete) {
    DesktopAdvertClock::After(0.f, [onComplete = std::move(onComplete)] { Call(onComplete); });
}

void DesktopAdvertService::Load(eAdvertFormat format, const std::string& unitId, LoadCallback onLoaded) {
    // Counts requests, including those that will answer with an error.
    ++*loads_;
    auto advert = std::make_shared<DesktopAdvert>(format, unitId, options_, cardMaker_, shown_);
    // An empty unit id wins over failLoads, so with both the caller gets NO_UNIT_ERROR. The
    // pointer refers to a constant text and stays valid until the answer.
    const char* error = unitId.empty() ? NO_UNIT_ERROR : options_->failLoads ? NO_FILL_ERROR : nullptr;
    // The queued call owns the advert until it answers. After that the receiver must keep it, or
    // it is destroyed and its events stop.
    DesktopAdvertClock::After(options_->loadDelay, [advert, error, onLoaded = std::move(onLoaded)] {
        if (error)
            Call(onLoaded, std::shared_ptr<Advert>(), std::string(error));
        else
            Call(onLoaded, std::shared_ptr<Advert>(advert), std::string());
    });
}

std::shared_ptr<AdvertBanner> DesktopAdvertService::CreateBanner(const std::string& unitId,
                                                                 eBannerPosition /*position*/) {
    auto banner = std::make_shared<DesktopBanner>();
    // The answer cannot arrive before this function returns, even with a delay of 0, so the caller
    // still has time to set onLoaded and onLoadFailed.
    banner->Load(*options_, unitId);
    return banner;
}

} // namespace engine
