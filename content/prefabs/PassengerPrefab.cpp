/*
 * Assembles a passenger for a given cut and wraps that work in reusable templates. Build creates
 * an inactive root, adds the animator, collider, ray origin and jointed body, hands them to
 * PassengerBehaviour and switches the root on last. Templates keeps one maker per cut, which calls
 * Build when it is run. NameOf labels both, so a template and the object it makes carry the same
 * name.
 */
#include "content/prefabs/PassengerPrefab.h"

#include "content/prefabs/PersonAnimations.h"
#include "content/prefabs/PersonRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/Essentials/GameLayers.h"
#include "game/HumanNPC/NPCAnimation.h"
#include "game/HumanNPC/PassengerBehaviour.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

const char* NameOf(eBodyCut cut) {
    switch (cut) {
    case eBodyCut::Woman:
        return "Penumpang ibu";
    case eBodyCut::Pupil:
        return "Penumpang pelajar";
    case eBodyCut::Man:
    case eBodyCut::Conductor:
        break;
    }
    return "Penumpang bapak";
}

} // namespace

PassengerBehaviour* PassengerPrefab::Build(eBodyCut cut) {
    SceneObject* root = SceneObject::Create(NameOf(cut));
    // Put together asleep, so that each component wakes with its values set.
    root->SetActive(false);
    root->SetLayer(GameLayers::PASSENGER);
    const auto& clothes = PersonRig::Clothes(cut);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(PersonAnimations::PassengerController());
    auto* animation = root->AddComponent<NPCAnimation>();
    animation->clipName = PersonAnimations::PassengerClips();

    auto* body = root->AddComponent<engine::CapsuleCollider>();
    body->SetRadius(BODY_RADIUS);
    body->SetHeight(BODY_HEIGHT);
    // The centre sits at 1.6 x 0.5 + 0.05 = 0.85, which lifts the capsule's lower end 0.05 above
    // the root's origin.
    body->SetCenter(Vector3(0.f, BODY_HEIGHT * 0.5f + 0.05f, 0.f));

    // In front of the body, so that the ray never starts inside it.
    SceneObject* ray = SceneObject::Create("Ray", root);
    ray->GetTransform().SetLocalPosition(Vector3(0.f, 1.1f, BODY_RADIUS + 0.05f));

    SceneObject* skin = PersonRig::Build(*root, cut, clothes.front());

    auto* passenger = root->AddComponent<PassengerBehaviour>();
    passenger->skinRenderer = skin;
    // The whole wardrobe goes along for later changes, while the body above was built in its first
    // entry; the wardrobe must therefore hold at least one material.
    passenger->mat = clothes;
    passenger->rayPos = ray;
    passenger->tightRayLength = RAY_LENGTH;
    // The same layer the root was put on, as a bit mask, so passengers look for one another.
    passenger->npcMask = engine::Layers::Bit(GameLayers::PASSENGER);
    passenger->walkSpeed = WALK_SPEED;
    passenger->stairSpeed = STAIR_SPEED;
    root->SetActive(true);
    return passenger;
}

const std::vector<Prefab<PassengerBehaviour>>& PassengerPrefab::Templates() {
    static const std::vector<Prefab<PassengerBehaviour>> templates = [] {
        std::vector<Prefab<PassengerBehaviour>> made;
        for (eBodyCut cut : {eBodyCut::Man, eBodyCut::Woman, eBodyCut::Pupil})
            made.emplace_back(NameOf(cut), [cut] { return Build(cut); });
        return made;
    }();
    return templates;
}

} // namespace content
