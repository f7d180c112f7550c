/*
 * Equips a coach for red-light tickets and makes the officer who appears with them. AddDetectors
 * hangs two thin trigger boxes on the bus, one near each end, and both point to the same ticket
 * spot. AddOfficer gives a person rig its controller, clip names and walking speed, and links
 * PoliceBehaviour to the animation component beside it. The uniform and the controller are made on
 * first use and shared afterwards. Neither method changes whether the object it is given is
 * active.
 */
#include "content/prefabs/TilangPrefab.h"

#include "content/meshes/BusShape.h"
#include "content/prefabs/PersonAnimations.h"
#include "content/prefabs/PersonRig.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/Essentials/GameLayers.h"
#include "game/HumanNPC/NPCAnimation.h"
#include "game/HumanNPC/PoliceBehaviour.h"
#include "game/Manager/TilangDetector.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

// The fields are set after AddComponent, so the bus must still be asleep when this runs. The box
// is centred 1.2 up and is 1.2 tall, covering heights 0.6 to 1.8 in the bus's frame, and is only
// 0.4 deep, so that it marks a line across the bus rather than its whole length.
TilangDetector* Detector(SceneObject& bus, const char* name, bool isEnter, float z, float width,
                         SceneObject* spot) {
    SceneObject* o = SceneObject::Create(name, &bus);
    o->SetLayer(GameLayers::TILANG);
    o->GetTransform().SetLocalPosition(Vector3(0.f, 1.2f, z));
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(width, 1.2f, 0.4f));
    box->SetTrigger(true);
    auto* d = o->AddComponent<TilangDetector>();
    d->isEnter = isEnter;
    d->tilangSpot = spot;
    return d;
}

// Indonesia's traffic police: a brown uniform under a lime vest.
const std::shared_ptr<engine::Material>& Uniform() {
    static const auto material = [] {
        PersonLook look;
        look.skin = engine::Color(0.62f, 0.44f, 0.31f);
        look.shirt = engine::Color(0.55f, 0.43f, 0.27f);
        look.accent = engine::Color(0.78f, 0.95f, 0.12f);
        look.trousers = engine::Color(0.3f, 0.22f, 0.14f);
        look.shoes = engine::Color(0.04f, 0.04f, 0.04f);
        look.features = engine::Color(0.08f, 0.06f, 0.04f);
        auto palette = engine::Texture::FromImage(PersonMesh::Palette(look), false);
        // Point filtering and clamping keep each palette colour whole: smoothing would blend
        // neighbouring colours, and wrapping would bring in the one from the opposite edge.
        palette->SetFilterMode(engine::eFilterMode::Point);
        palette->SetWrapMode(engine::eWrapMode::Clamp);
        auto m = engine::Material::Create("Lit");
        m->name = "Police uniform";
        m->SetTexture("_MainTex", palette);
        return m;
    }();
    return material;
}

std::shared_ptr<engine::AnimatorController> OfficerController() {
    static const auto controller = [] {
        auto c = engine::AnimatorController::Create();
        // Each state takes its clip's name, and AddOfficer lists the same two constants in
        // clipName. A clip added to one list belongs in the other too.
        for (const char* state : {PersonAnimations::IDLE, PersonAnimations::STRIDE})
            c->AddState(state, PersonAnimations::Clip(state));
        return c;
    }();
    return controller;
}

} // namespace

TilangPrefab::Detectors TilangPrefab::AddDetectors(SceneObject& bus, const BusShape& shape) {
    // The spot is the bus's own place, its up axis along the bus's heading.
    SceneObject* spot = SceneObject::Create("Tilang spot", &bus);
    spot->GetTransform().SetLocalEulerAngles(Vector3(90.f, 0.f, 0.f));
    // Measured from the middle of the bus: at a length of 12, half is 6 and the detectors sit at z
    // 5.7 and -5.7, each box reaching 0.2 either way and so staying 0.1 inside the bumper. The
    // width is trimmed by 0.1 a side in the same way.
    const float half = shape.length * 0.5f;
    Detectors d;
    d.entry = Detector(bus, "Tilang entry", true, half - 0.3f, shape.width - 0.2f, spot);
    d.exit = Detector(bus, "Tilang exit", false, -half + 0.3f, shape.width - 0.2f, spot);
    return d;
}

PoliceBehaviour* TilangPrefab::AddOfficer(SceneObject& props) {
    SceneObject* o = SceneObject::Create("Polisi", &props);
    // Ahead of the cab on the driver's (right) side, turned towards it.
    o->GetTransform().SetLocalPosition(Vector3(4.3f, 0.f, 4.5f));
    o->GetTransform().SetLocalEulerAngles(Vector3(0.f, 180.f, 0.f));
    o->AddComponent<engine::Animator>()->SetController(OfficerController());
    auto* anim = o->AddComponent<NPCAnimation>();
    anim->clipName = {PersonAnimations::IDLE, PersonAnimations::STRIDE};
    anim->defaultClip = PoliceBehaviour::WALK_ANIMATION;
    PersonRig::Build(*o, eBodyCut::Man, Uniform());
    auto* police = o->AddComponent<PoliceBehaviour>();
    police->anim = anim;
    police->speed = OFFICER_STEP;
    return police;
}

} // namespace content
