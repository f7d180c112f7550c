/*
 * Sets up two advert networks on two separate objects and fills their settings from the
 * configuration. Both objects are held inactive until their fields are set, and the second
 * network's goes live before the first's.
 */
#include "content/prefabs/AdvertsPrefab.h"

#include "content/hud/AdvertCardBuilder.h"
#include "engine/core/Config.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AdvertService.h"
#include "engine/services/DesktopAdvertService.h"
#include "game/Essentials/AdMobController.h"
#include "game/Essentials/KelvoAdsManager.h"

namespace content {

AdMobController* AdvertsPrefab::Build(engine::SceneObject* parent) {
    // On a platform with another advert service the cast gives null and the card maker is skipped.
    if (auto* desktop = dynamic_cast<engine::DesktopAdvertService*>(&engine::AdvertService::Get()))
        desktop->SetCardMaker(&AdvertCardBuilder::Build);
    engine::SceneObject* o = engine::SceneObject::Create("Adverts", parent);
    o->SetActive(false);
    auto* ads = o->AddComponent<AdMobController>();
    // The fall-backs differ: 1 for this network's test flag, 0 for the second network's below.
    ads->isTest = engine::Config::GetInt("ads.test", 1, 0, 1) != 0;
    ads->bannerAdUnitId = engine::Config::GetString("ads.banner_unit_id", "");
    ads->interstitialAdUnitId = engine::Config::GetString("ads.interstitial_unit_id", "");
    ads->rewardedAdUnitId = engine::Config::GetString("ads.rewarded_unit_id", "");
    // The second network lives with its scene, apart from the controller
    // that outlives it.
    engine::SceneObject* video = engine::SceneObject::Create("Video adverts", parent);
    video->SetActive(false);
    auto* second = video->AddComponent<KelvoAdsManager>();
    second->gameId = engine::Config::GetString("ads.video_game_id", "");
    second->_isTest = engine::Config::GetInt("ads.video_test", 0, 0, 1) != 0;
    video->SetActive(true);
    o->SetActive(true);
    return ads;
}

} // namespace content
