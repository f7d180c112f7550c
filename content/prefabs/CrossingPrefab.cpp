#include "content/prefabs/CrossingPrefab.h"

#include "content/meshes/MeshUpload.h"
#include "content/meshes/RoadRuleMeshes.h"
#include "content/prefabs/RoadRuleArt.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/EnvironmentElement/AdOffer.h"
#include "game/EnvironmentElement/TrainGate.h"
#include "game/Essentials/GameLayers.h"
#include "game/Essentials/PlayerDetector.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::SceneObject;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

SceneObject* Child(const std::string& name, SceneObject* parent, const Vector3& local = Vector3(0.f),
                   float yaw = 0.f) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(local);
    if (yaw != 0.f) o->GetTransform().SetLocalEulerAngles(Vector3(0.f, yaw, 0.f));
    return o;
}

SceneObject* Zone(const std::string& name, SceneObject* parent, const Vector3& centre, const Vector3& size) {
    SceneObject* o = Child(name, parent, centre);
    o->SetLayer(GameLayers::ZONE);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    return o;
}

// One approach's post, arm and blocker. `side` -1: traffic arriving from
// -z, the post on the left kerb; +1: from +z, the post on the right kerb.
void Approach(TrainGate& crossing, SceneObject* root, const CrossingPrefab::Layout& l, float side) {
    const float z = side * CrossingPrefab::BARRIER_SET_BACK;
    const float kerb = side < 0.f ? l.leftEdge : l.rightEdge;
    const float inner = side < 0.f ? -l.median * 0.5f : l.median * 0.5f;
    const float postX = kerb + (side < 0.f ? -0.7f : 0.7f);
    // The group faces the arriving traffic; its +x runs from the kerb across the lanes.
    SceneObject* group = Child("Crossing arm", root, Vector3(postX, 0.f, z), side < 0.f ? 0.f : 180.f);
    RoadRuleArt::Draw(*group, RoadRuleArt::CrossingPost());
    SceneObject* arm = Child(RoadRuleArt::CROSSING_ARM, group, Vector3(0.f, 1.1f, 0.f));
    arm->GetTransform().SetLocalEulerAngles(Vector3(0.f, 0.f, RoadRuleArt::ARM_UP_DEGREES));
    const float reach = std::abs(inner - postX) - 0.2f;
    RoadRuleArt::Draw(*arm, RoadRuleArt::Arm(reach));
    for (auto [name, x] : {std::pair{RoadRuleArt::BLINK_LEFT, -RoadRuleMeshes::LAMP_OFFSET},
                           std::pair{RoadRuleArt::BLINK_RIGHT, RoadRuleMeshes::LAMP_OFFSET}}) {
        SceneObject* lamp = RoadRuleArt::Lamp(*group, name, eLampColor::Red,
                                              Vector3(x, RoadRuleMeshes::LAMP_HEIGHT, -0.07f), 0.13f);
        lamp->GetTransform().SetLocalEulerAngles(Vector3(0.f, 180.f, 0.f));
        lamp->SetActive(false);
    }
    auto* animator = group->AddComponent<engine::Animator>();
    animator->SetController(RoadRuleArt::CrossingArm());
    crossing.posAnim.emplace_back(animator);

    // The blocker across the approach's lanes, up out of the way until closed.
    SceneObject* blocker = Child("Blocker", root, Vector3((kerb + inner) * 0.5f, TrainGate::OPEN_HEIGHT, z));
    blocker->SetLayer(GameLayers::ROAD);
    auto* box = blocker->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(std::abs(inner - kerb) - 0.2f, 1.1f, 0.3f));
    box->SetCenter(Vector3(0.f, 1.f, 0.f));
    crossing.gate.emplace_back(blocker);
}

} // namespace

float CrossingPrefab::TrainLength(int carts) {
    return RoadRuleMeshes::LOCOMOTIVE_LENGTH +
           static_cast<float>(carts) * (RoadRuleMeshes::CART_LENGTH + RoadRuleMeshes::COUPLING_GAP);
}

TrainGate* CrossingPrefab::Build(const std::string& name, const Vector3& ground, float heading,
                                 const Layout& l, SceneObject* parent) {
    SceneObject* root = SceneObject::Create("Crossing " + name, parent);
    root->SetActive(false);
    root->GetTransform().SetPositionAndRotation(ground, Math::Euler(0.f, heading, 0.f));
    auto* crossing = root->AddComponent<TrainGate>();
    const float trainLength = TrainLength(l.carts);
    const float halfRoad = std::max(-l.leftEdge, l.rightEdge) + l.sidewalk;

    SceneObject* track = Child("Track", root);
    auto* rails = RoadRuleArt::Draw(
        *track, MeshUpload::ToMesh(RoadRuleMeshes::Track(l.line + trainLength + 10.f, halfRoad), "Track"));
    rails->castShadows = false;

    if (l.forward) Approach(*crossing, root, l, -1.f);
    if (l.backward) Approach(*crossing, root, l, 1.f);

    // The line's ends and, a train's length in from each, the exit markers.
    const float rail = 0.2f; // the rails' top
    crossing->rightSide = Child("Right side", root, Vector3(l.line, rail, 0.f));
    crossing->leftSide = Child("Left side", root, Vector3(-l.line, rail, 0.f));
    crossing->rightPos = Child("Right pos", root, Vector3(l.line - trainLength, rail, 0.f));
    crossing->leftPos = Child("Left pos", root, Vector3(-l.line + trainLength, rail, 0.f));

    // The train runs along its own +z, the locomotive's nose at its origin.
    SceneObject* train = Child("Train", root, Vector3(l.line, rail, 0.f));
    SceneObject* loco =
        Child("Locomotive", train, Vector3(0.f, 0.f, -RoadRuleMeshes::LOCOMOTIVE_LENGTH * 0.5f));
    RoadRuleArt::Draw(*loco, RoadRuleArt::Locomotive());
    float back = -RoadRuleMeshes::LOCOMOTIVE_LENGTH - RoadRuleMeshes::COUPLING_GAP;
    SceneObject* last = loco;
    for (int i = 0; i < l.carts; ++i) {
        last = Child("Cart " + std::to_string(i + 1), train,
                     Vector3(0.f, 0.f, back - RoadRuleMeshes::CART_LENGTH * 0.5f));
        RoadRuleArt::Draw(*last, RoadRuleArt::Cart());
        back -= RoadRuleMeshes::CART_LENGTH + RoadRuleMeshes::COUPLING_GAP;
    }
    // The tail of the last carriage is what must clear the road.
    crossing->lastCart = Child("Tail", last, Vector3(0.f, 0.f, -RoadRuleMeshes::CART_LENGTH * 0.5f));
    train->SetActive(false);
    crossing->train = train;
    crossing->speed = TRAIN_SPEED;

    auto* bell = root->AddComponent<engine::AudioSource>();
    bell->clip = SoundBankClip(CROSSING_BELL);
    bell->loop = true;
    bell->spatialBlend = 1.f;
    bell->minDistance = 5.f;
    bell->maxDistance = 250.f;
    crossing->warningSignal = bell;

    // The offer over both approaches and the rails, out to the detectors
    // that send the train: the barriers hold the traffic that was between
    // them and the rails, and a bus queued anywhere behind it can skip the
    // train (a queue of a dozen cars reached past the 45 m this once was).
    SceneObject* offerZone = Zone("Offer", root, Vector3((l.leftEdge + l.rightEdge) * 0.5f, 2.f, 0.f),
                                  Vector3(l.rightEdge - l.leftEdge, 4.f, l.warnDistance * 2.f));
    auto* offer = offerZone->AddComponent<AdOffer>();
    offer->speedThreshold = 0.f;
    offer->checkIteration = 1.f;
    offer->text = {"Skip the train: watch an advert", "Lewati kereta: tonton iklan"};
    offer->OnBusStop.AddSceneListener(offer, &AdOffer::OfferVideoAd);
    crossing->adOffer = offer;

    // The detectors that send a train as the bus comes, one per approach
    // across its own lanes.
    auto Detector = [&](float side) {
        const float kerb = side < 0.f ? l.leftEdge : l.rightEdge;
        const float inner = side < 0.f ? -l.median * 0.5f : l.median * 0.5f;
        SceneObject* o = Zone(side < 0.f ? "Train detector forward" : "Train detector backward", root,
                              Vector3((kerb + inner) * 0.5f, 2.f, side * l.warnDistance),
                              Vector3(std::abs(inner - kerb), 4.f, 3.f));
        o->AddComponent<PlayerDetector>()->OnPlayerEnter.AddSceneListener(crossing, &TrainGate::SetTrain);
    };
    if (l.forward) Detector(-1.f);
    if (l.backward) Detector(1.f);
    root->SetActive(true);
    return crossing;
}

} // namespace content
