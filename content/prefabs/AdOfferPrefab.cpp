/*
 * Assembles the offer zone from one object, a trigger box and the offer component, and returns
 * that component. The object stays inactive while its parts are added and filled in, and goes live
 * as the last step, once the fields and the listener are set.
 */
#include "content/prefabs/AdOfferPrefab.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/EnvironmentElement/AdOffer.h"
#include "game/Essentials/GameLayers.h"

namespace content {

AdOffer* AdOfferPrefab::Build(const std::string& id, const engine::Vector3& centre, float heading,
                              float width, float length, const std::string& english,
                              const std::string& indonesian, engine::SceneObject* parent) {
    engine::SceneObject* o = engine::SceneObject::Create("Ad offer " + id, parent);
    o->SetActive(false);
    o->SetLayer(GameLayers::ZONE);
    // Lifted by half the height so that the box stands on the road: with HEIGHT 5 its middle is
    // 2.5 above `centre`.
    o->GetTransform().SetPositionAndRotation(centre + engine::Vector3(0.f, HEIGHT * 0.5f, 0.f),
                                             engine::Math::Euler(0.f, heading, 0.f));
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(engine::Vector3(width, HEIGHT, length));
    box->SetTrigger(true);
    auto* offer = o->AddComponent<AdOffer>();
    offer->speedThreshold = SPEED_THRESHOLD;
    offer->checkIteration = CHECK_ITERATION;
    offer->text = {english, indonesian};
    offer->OnBusStop.AddSceneListener(offer, &AdOffer::OfferVideoAd);
    o->SetActive(true);
    return offer;
}

} // namespace content
