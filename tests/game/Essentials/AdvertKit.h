#pragma once
// A drive scene with a fresh desktop advert service (short loads, a short
// card) and the advert controller on an object of its own, for the tests
// of the adverts and of what offers them.

#include "engine/services/AdvertCard.h"
#include "engine/services/AdvertService.h"
#include "engine/services/DesktopAdvertClock.h"
#include "engine/services/DesktopAdvertService.h"
#include "engine/services/DesktopVideoAdvertService.h"
#include "engine/services/VideoAdvertService.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/AdMobController.h"
#include "tests/game/Bus/DriveFixture.h"

#include <memory>

namespace gametest {

class AdvertFixture : public DriveFixture {
public:
    static constexpr float LOAD = 0.5f; // seconds a load takes
    static constexpr float CARD = 2.f;  // the card's countdown

protected:
    AdvertFixture() {
        engine::DesktopAdvertClock::Clear();
        engine::DesktopAdvertService::Options options;
        options.loadDelay = LOAD;
        options.cardSeconds = CARD;
        service = std::make_shared<engine::DesktopAdvertService>(options);
        engine::AdvertService::Install(service);
        video = std::make_shared<engine::DesktopVideoAdvertService>(options);
        engine::VideoAdvertService::Install(video);
        AdMobController::rewardAdFinish.Clear();
    }
    ~AdvertFixture() override {
        AdMobController::rewardAdFinish.Clear();
        engine::DesktopAdvertClock::Clear();
        engine::AdvertService::Install(nullptr);
        engine::VideoAdvertService::Install(nullptr);
    }

    // A controller with a debug label beside it; it starts with the next frame.
    AdMobController* MakeAds(const std::string& name = "Ads") {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetActive(false);
        auto* ads = o->AddComponent<AdMobController>();
        ads->debugLabel = engine::SceneObject::Create(name + " debug")->AddComponent<engine::TextLabel>();
        o->SetActive(true);
        return ads;
    }
    // Started, initialised and holding a loaded rewarded advert.
    AdMobController* ReadyAds() {
        AdMobController* ads = MakeAds();
        Run(LOAD + 0.2f);
        return ads;
    }
    engine::AdvertCard* Card() const { return service->ShownCard(); }

    std::shared_ptr<engine::DesktopAdvertService> service;
    std::shared_ptr<engine::DesktopVideoAdvertService> video;
};

} // namespace gametest
