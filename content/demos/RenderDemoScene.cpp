/*
 * Builds a sunny roadside out of primitives, with textures computed pixel by pixel, to show the
 * renderer's features in one view. Build sets the sky, fog and sun first, then the camera, and
 * then places the ground, road, houses, trees, lamp, barrier and smoke through the small helpers
 * Solid and Paint. Nothing in it is random from run to run: the grain comes from a hash of the
 * pixel's position. After the build the camera's sway, the barrier's clip and the smoke supply the
 * motion.
 */
#include "content/demos/RenderDemoScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace content {
namespace {

using engine::Color;
using engine::Color32;
using engine::Image;
using engine::Vector3;

// Value noise, enough for grass and asphalt grain.
float Noise(int x, int y, unsigned seed) {
    // Unsigned arithmetic wraps by definition, so the large products are well defined, and the
    // same x, y and seed give the same value each time.
    unsigned h =
        static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    // The shifts fold high bits into the low ones, which matters because only the low 16 bits are
    // kept. Dividing them by 65535 gives 0 to 1, both ends included.
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.f;
}

std::shared_ptr<engine::Texture> GrassTexture() {
    Image image(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Mixes grain per pixel with patches of 8 by 8 pixels, made by the integer division: x
            // from 16 to 23 all give 2. The weights add up to 1, so n stays within 0 to 1 and
            // green, for one, runs from 0.44 to 0.58.
            const float n = 0.6f * Noise(x, y, 1) + 0.4f * Noise(x / 8, y / 8, 2);
            image.Set(x, y, Color32::From({0.28f + 0.10f * n, 0.44f + 0.14f * n, 0.19f + 0.06f * n}));
        }
    return engine::Texture::FromImage(std::move(image));
}

// One road tile: asphalt with kerb lines at the edges and a dashed centre line.
std::shared_ptr<engine::Texture> RoadTexture() {
    Image image(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // Keeps the grain faint: red runs from 0.22 to 0.30.
            const float n = Noise(x, y, 3) * 0.08f;
            Color c{0.22f + n, 0.22f + n, 0.24f + n};
            if (x < 4 || x >= 124) c = {0.85f, 0.85f, 0.82f};
            // Only half the tile's length is painted, which turns the repeated tile into dashes
            // with gaps of equal length.
            if (x >= 62 && x < 66 && y < 64) c = {0.95f, 0.9f, 0.55f};
            image.Set(x, y, Color32::From(c));
        }
    return engine::Texture::FromImage(std::move(image));
}

// Mesh and material are shared pointers, so a caller can pass the same ones to many objects, as
// the crates and trees do.
engine::SceneObject* Solid(const char* name, std::shared_ptr<engine::Mesh> mesh,
                           std::shared_ptr<engine::Material> material, const Vector3& position,
                           const Vector3& euler = {0, 0, 0}) {
    auto* object = engine::SceneObject::Create(name);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles(euler);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetMaterial(std::move(material));
    return object;
}

// Makes a new material on each call; keep the result to share it between objects.
std::shared_ptr<engine::Material> Paint(const Color& c) {
    auto m = engine::Material::Create("Lit");
    m->SetColor(c);
    return m;
}

// Keeps the camera drifting slowly along the road, so a window shows motion.
class DemoDolly : public engine::Component {
public:
    void OnUpdate() override {
        const float t = static_cast<float>(engine::Time::GameTime());
        // The pose is worked out from the game time rather than added up frame by frame, so the
        // frame rate cannot change the path. One sway takes 2 pi / 0.2, about 31 seconds, and
        // position and yaw swing together.
        GetTransform().SetPosition({-3.5f + std::sin(t * 0.2f) * 1.f, 3.6f, -17.f});
        GetTransform().SetEulerAngles({9.f, 16.f + std::sin(t * 0.2f) * 3.f, 0.f});
    }
};

void Build(engine::Scene&) {
    // Has to come before the settings below, which it would otherwise wipe out.
    engine::RenderSettings::Reset();
    engine::RenderSettings::skybox = engine::RenderSettings::CreateDefaultSky();
    engine::RenderSettings::ambientLight = {0.52f, 0.58f, 0.68f, 1.f};
    engine::RenderSettings::fogMode = engine::eFogMode::Linear;
    engine::RenderSettings::fogColor = {0.72f, 0.82f, 0.93f, 1.f};
    // Linear fog starts at 30 m and is full at 160, so something 95 m away is half hidden. The
    // camera's far plane at 400 m lies well behind full fog.
    engine::RenderSettings::fogStartDistance = 30.f;
    engine::RenderSettings::fogEndDistance = 160.f;

    auto* sunObject = engine::SceneObject::Create("Sun");
    sunObject->GetTransform().SetEulerAngles({42.f, -35.f, 0.f});
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->type = engine::eLightType::Directional;
    sun->color = {1.f, 0.96f, 0.88f, 1.f};
    sun->intensity = 1.05f;
    sun->shadows = true;
    engine::RenderSettings::sun = sun;

    auto* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 55.f;
    camera->farClipPlane = 400.f;
    // Called once by hand so that the camera has its pose from the start, not only after the first
    // update.
    cameraObject->AddComponent<DemoDolly>()->OnUpdate();

    auto grass = engine::Material::Create("Lit");
    grass->SetTexture("_MainTex", GrassTexture());
    // 40 repeats over 400 m make each grass tile 10 m wide.
    grass->SetTextureScale("_MainTex", {40.f, 40.f});
    Solid("Ground", engine::Primitives::Plane(400.f, 400.f), grass, {0, 0, 0});

    auto road = engine::Material::Create("Lit");
    road->SetTexture("_MainTex", RoadTexture());
    // One tile across and 40 along 320 m: each is 8 m long, giving dashes of 4 m.
    road->SetTextureScale("_MainTex", {1.f, 40.f});
    // Raised 2 cm, since two surfaces at the same height would flicker through each other.
    Solid("Road", engine::Primitives::Plane(8.f, 320.f), road, {0, 0.02f, 0});

    // A bus-sized block at the kerb, and a few crates and houses beside the road.
    Solid("Bus", engine::Primitives::Box({2.5f, 3.2f, 12.f}), Paint({0.85f, 0.2f, 0.15f}), {2.f, 1.75f, 6.f});
    // 5 cm wider than the bus, so it stands out 2.5 cm on either side, but shorter, so its ends
    // stay hidden inside the block.
    Solid("Bus glass", engine::Primitives::Box({2.55f, 1.0f, 10.f}), Paint({0.15f, 0.2f, 0.28f}),
          {2.f, 2.4f, 6.5f});
    for (int i = 0; i < 4; ++i) {
        const float z = -6.f + static_cast<float>(i) * 9.f;
        const Color wall = i % 2 ? Color{0.93f, 0.86f, 0.7f} : Color{0.75f, 0.82f, 0.9f};
        Solid("House", engine::Primitives::Box({6.f, 4.f, 6.f}), Paint(wall), {-11.f, 2.f, z});
        // The walls end at 4 m; a slab 0.6 m thick centred at 4.3 rests right on them.
        Solid("Roof", engine::Primitives::Box({6.6f, 0.6f, 6.6f}), Paint({0.62f, 0.25f, 0.18f}),
              {-11.f, 4.3f, z});
    }
    auto crate = Paint({0.72f, 0.55f, 0.32f});
    auto crateMesh = engine::Primitives::Box({1.f, 1.f, 1.f});
    Solid("Crate", crateMesh, crate, {-5.5f, 0.5f, -4.f}, {0, 20, 0});
    Solid("Crate", crateMesh, crate, {-6.6f, 0.5f, -3.5f}, {0, -10, 0});
    // Centred at 1.5 m, it stands on the tops of the two crates below, which are 1 m high.
    Solid("Crate", crateMesh, crate, {-6.0f, 1.5f, -3.8f}, {0, 35, 0});

    auto trunk = Paint({0.45f, 0.32f, 0.2f});
    auto leaves = Paint({0.22f, 0.5f, 0.2f});
    auto trunkMesh = engine::Primitives::Cylinder(0.2f, 2.f, 10);
    auto crownMesh = engine::Primitives::Sphere(1.4f, 14, 10);
    for (int i = 0; i < 10; ++i) {
        const float z = -20.f + static_cast<float>(i) * 8.f;
        // The remainder staggers the row over three offsets: 7.5, 8.7 and 9.9 m.
        const float x = 7.5f + (i % 3) * 1.2f;
        Solid("Trunk", trunkMesh, trunk, {x, 1.f, z});
        // The crown reaches down to 1.5 m and the trunk up to 2, so they overlap without a gap.
        Solid("Crown", crownMesh, leaves, {x, 2.9f, z});
    }

    // A lamp post with its name plate.
    auto metal = Paint({0.35f, 0.37f, 0.4f});
    Solid("Lamp post", engine::Primitives::Cylinder(0.1f, 5.f, 8), metal, {-4.8f, 2.5f, 3.f});
    auto lampGlass = engine::Material::Create("Lit");
    lampGlass->SetColor({1.f, 0.95f, 0.8f});
    lampGlass->SetColor("_EmissionColor", {0.9f, 0.8f, 0.5f});
    Solid("Lamp", engine::Primitives::Sphere(0.3f, 12, 8), lampGlass, {-4.8f, 5.1f, 3.f});
    auto* label = engine::SceneObject::Create("Label");
    label->GetTransform().SetPosition({-4.8f, 6.2f, 3.f});
    label->GetTransform().SetEulerAngles({0.f, 16.f, 0.f});
    auto* text = label->AddComponent<engine::TextMesh>();
    text->SetCharacterSize(0.45f);
    text->SetColor({1.f, 0.9f, 0.3f});
    text->SetText("HALTE LINTAS");

    // A toll barrier down the road, lifting and dropping its striped arm.
    Solid("Barrier post", engine::Primitives::Box({0.5f, 1.2f, 0.5f}), Paint({0.9f, 0.75f, 0.1f}),
          {-4.6f, 0.6f, 16.f});
    auto* pivot = engine::SceneObject::Create("Barrier");
    pivot->GetTransform().SetPosition({-4.4f, 1.05f, 16.f});
    auto* arm =
        Solid("Arm", engine::Primitives::Box({7.f, 0.18f, 0.18f}), Paint({0.92f, 0.15f, 0.12f}), {0, 0, 0});
    arm->SetParent(pivot, false);
    // Half the arm's length of 7 m, which puts its end on the pivot; turning the pivot then swings
    // the arm about that end instead of its middle.
    arm->GetTransform().SetLocalPosition({3.5f, 0.f, 0.f});
    auto lift = engine::AnimationClip::Create("Gate", true);
    engine::AnimationCurve angle;
    // Up to 80 degrees in 1.2 s, held until 3 s, down by 4.2 s and at rest until 6 s. The first
    // and last keys are equal, so the loop closes without a jump.
    angle.AddKey({0.f, 0.f, 0.f, 0.f});
    angle.AddKey({1.2f, 80.f, 0.f, 0.f});
    angle.AddKey({3.f, 80.f, 0.f, 0.f});
    angle.AddKey({4.2f, 0.f, 0.f, 0.f});
    angle.AddKey({6.f, 0.f, 0.f, 0.f});
    lift->SetCurve("", "localEulerAngles.z", angle);
    auto gate = engine::AnimatorController::Create();
    gate->AddState("Gate", lift);
    auto* animator = pivot->AddComponent<engine::Animator>();
    animator->SetController(gate);
    animator->Play("Gate", 0, 0.75f);

    // Smoke from the bus's exhaust.
    auto* smokeObject = engine::SceneObject::Create("Smoke");
    smokeObject->GetTransform().SetPosition({2.6f, 0.4f, 0.2f});
    smokeObject->GetTransform().SetEulerAngles({-70.f, 0.f, 0.f});
    auto* smoke = smokeObject->AddComponent<engine::ParticleSystem>();
    // At 30 a second, each living 2.5 s, about 75 particles are alive at a time.
    smoke->emissionRate = 30.f;
    smoke->startLifetime = 2.5f;
    smoke->startSpeed = 1.2f;
    smoke->startSize = 0.5f;
    smoke->sizeOverLifetimeEnd = 3.f;
    smoke->startColor = {0.55f, 0.55f, 0.58f, 0.5f};
    // Alpha falls to 0 by the end of a particle's life, so it fades out instead of popping; this
    // needs the transparent material below.
    smoke->colorOverLifetimeEnd = {1.f, 1.f, 1.f, 0.f};
    smoke->simulationSpace = engine::eSimulationSpace::World;
    auto smokeMaterial = engine::Material::Create("Particle");
    smokeMaterial->renderMode = engine::eRenderMode::Transparent;
    smoke->material = smokeMaterial;
}

} // namespace

void RegisterRenderDemoScene() {
    engine::Engine::Current().Scenes().Register(RENDER_DEMO_SCENE,
                                                [](engine::SceneBuild& build) { build.Step(Build); });
}

} // namespace content
