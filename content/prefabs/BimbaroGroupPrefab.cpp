#include "content/prefabs/BimbaroGroupPrefab.h"

#include "content/prefabs/PersonAnimations.h"
#include "content/prefabs/PersonRig.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/SphereCollider.h"
#include "game/Bus/BimbaroGroup.h"
#include "game/Essentials/GameLayers.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

BimbaroGroup* BimbaroGroupPrefab::Build(const Vector3& ground, float heading, SceneObject* parent) {
    SceneObject* root = SceneObject::Create("Bocah", parent);
    root->SetActive(false);
    root->SetLayer(GameLayers::ZONE);
    root->GetTransform().SetPositionAndRotation(ground, engine::Math::Euler(0.f, heading, 0.f));

    // The chant, heard from a little way off and louder as the bus nears.
    auto* chant = root->AddComponent<engine::AudioSource>();
    chant->clip = SoundBankClip(CHILDREN_CHANT);
    chant->loop = true;
    chant->spatialBlend = 1.f;
    chant->minDistance = 6.f;
    chant->maxDistance = 90.f;

    // The detector: the group wakes as the bus comes within reach and goes
    // quiet when it has passed. A sphere, as the group turns after the bus.
    auto* zone = root->AddComponent<engine::SphereCollider>();
    zone->SetRadius(REACH);
    zone->SetTrigger(true);

    // The children turn to face the bus with the group: each stands in it
    // a little apart, a little different in height and clothes.
    SceneObject* children = SceneObject::Create("Children", root);
    const auto& clothes = PersonRig::Clothes(eBodyCut::Pupil);
    const Vector3 spots[CHILDREN] = {
        {0.f, 0.f, 0.f}, {-0.8f, 0.f, -0.5f}, {0.8f, 0.f, -0.4f}, {-0.4f, 0.f, -1.2f}, {0.5f, 0.f, -1.3f}};
    for (int i = 0; i < CHILDREN; ++i) {
        SceneObject* child = SceneObject::Create("Anak " + std::to_string(i), children);
        child->GetTransform().SetLocalPosition(spots[i]);
        child->GetTransform().SetLocalScale(Vector3(0.72f + 0.05f * static_cast<float>(i % 3)));
        PersonRig::Build(*child, eBodyCut::Pupil, clothes[static_cast<std::size_t>(i) % clothes.size()]);
        auto* animator = child->AddComponent<engine::Animator>();
        animator->SetController(PersonAnimations::ChildrenController());
        animator->speed = 0.9f + 0.07f * static_cast<float>(i);
    }

    auto* group = root->AddComponent<BimbaroGroup>();
    group->audioSource = chant;
    group->OnPlayerEnter.AddSceneListener(group, &BimbaroGroup::Activate);
    group->OnPlayerExit.AddSceneListener(group, &BimbaroGroup::Boo);
    root->SetActive(true);
    return group;
}

} // namespace content
