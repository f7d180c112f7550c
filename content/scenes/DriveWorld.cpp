#include "content/scenes/DriveWorld.h"

#include "content/city/CityMaterials.h"
#include "content/meshes/BusShape.h"
#include "content/meshes/WorldTextures.h"
#include "content/prefabs/BusPrefab.h"
#include "content/ui/HudKit.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/TextLabel.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/EnvironmentElement/StreetLamp.h"
#include "game/Essentials/DisabledBehaviour.h"
#include "game/Essentials/EnabledBehaviour.h"
#include "game/Manager/MiscManager.h"
#include "game/Manager/QualityManager.h"
#include "game/Manager/SkyAtmosphere.h"
#include "game/Manager/WeatherManager.h"
#include "game/Widgets/RainParticleController.h"

#include <memory>

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

// A flash that flickers: two strikes and an after-glow, lighting the city
// from high above (the sun is out under the clouds) and the sky itself.
std::shared_ptr<engine::AnimatorController> ThunderController() {
    static const auto controller = [] {
        engine::AnimationCurve flash;
        for (const auto& [t, v] : std::initializer_list<std::pair<float, float>>{{0.f, 0.f},
                                                                                 {0.1f, 0.f},
                                                                                 {0.13f, 2.6f},
                                                                                 {0.2f, 0.3f},
                                                                                 {0.27f, 1.8f},
                                                                                 {0.34f, 2.2f},
                                                                                 {0.6f, 0.4f},
                                                                                 {0.9f, 0.f},
                                                                                 {1.2f, 0.f}})
            flash.AddKey({t, v, 0.f, 0.f});
        engine::AnimationCurve exposure;
        for (const auto& [t, v] : std::initializer_list<std::pair<float, float>>{{0.f, 1.f},
                                                                                 {0.1f, 1.f},
                                                                                 {0.13f, 3.5f},
                                                                                 {0.2f, 1.3f},
                                                                                 {0.27f, 2.6f},
                                                                                 {0.34f, 3.f},
                                                                                 {0.6f, 1.4f},
                                                                                 {0.9f, 1.f},
                                                                                 {1.2f, 1.f}})
            exposure.AddKey({t, v, 0.f, 0.f});
        auto clip = engine::AnimationClip::Create(WeatherManager::THUNDER_STATE);
        clip->SetCurve("Lightning", "light.intensity", flash);
        clip->SetCustomCurve("", "sky._Exposure", exposure, [](SceneObject&, float value) {
            if (engine::RenderSettings::skybox) engine::RenderSettings::skybox->SetFloat("_Exposure", value);
        });
        clip->SetLength(1.2f);
        auto c = engine::AnimatorController::Create();
        c->AddState("Still", nullptr);
        c->AddState(WeatherManager::THUNDER_STATE, clip);
        c->AddTransition(WeatherManager::THUNDER_STATE, "Still").ExitTime(1.f);
        return c;
    }();
    return controller;
}

// Drops falling straight down round the bus, long in the direction they
// fall; they stay where they fell as the bus drives on.
Prefab<ParticleController> RainPrefab() {
    static const auto material = [] {
        auto m = engine::Material::Create("Particle");
        m->name = "Rain";
        m->renderMode = engine::eRenderMode::Transparent;
        m->SetColor({0.8f, 0.85f, 0.95f, 0.6f});
        return m;
    }();
    return Prefab<ParticleController>("Rain", [] {
        SceneObject* o = SceneObject::Create("Rain");
        auto* drops = o->AddComponent<engine::ParticleSystem>();
        drops->shape = engine::eParticleShape::Box;
        drops->shapeBoxSize = {34.f, 0.5f, 40.f};
        drops->startSpeed = 0.f;
        drops->gravityModifier = 1.7f;
        drops->startLifetime = 1.15f;
        drops->startSize = 0.03f;
        drops->velocityStretch = 0.045f;
        drops->emissionRate = 0.f;
        drops->maxParticles = 3000;
        drops->simulationSpace = engine::eSimulationSpace::World;
        drops->material = material;
        auto* rain = o->AddComponent<RainParticleController>();
        rain->emissionRateLimit = 2200.f;
        return static_cast<ParticleController*>(rain);
    });
}

// Drops on the inside of the windscreen's view: a see-through pane just
// behind the glass, shown while it rains.
SceneObject* RainWindow(SceneObject& bus) {
    const BusShape& s = BusPrefab::Shape();
    static const auto material = [] {
        auto m = engine::Material::Create("Unlit");
        m->name = "Rain drops";
        m->renderMode = engine::eRenderMode::Transparent;
        m->doubleSided = true;
        m->SetTexture("_MainTex", WorldTextures::DropsTexture());
        m->SetTextureScale("_MainTex", {3.4f, 3.f});
        m->SetColor({1.f, 1.f, 1.f, 0.6f});
        return m;
    }();
    const float height = s.windscreenTop - s.windscreenBottom;
    SceneObject* pane = SceneObject::Create("Rain window", &bus);
    pane->GetTransform().SetLocalPosition(
        {0.f, s.windscreenBottom + height * 0.5f, s.Front() - s.windscreenSlant * 0.5f - 0.03f});
    // Leaning back with the glass.
    pane->GetTransform().SetLocalEulerAngles(
        {-engine::Math::RAD2DEG * std::atan2(s.windscreenSlant, height), 0.f, 0.f});
    auto* renderer = pane->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(engine::Primitives::Quad(s.width - 0.2f, height));
    renderer->materials = {material};
    pane->SetActive(false);
    return pane;
}

// The head lights' throw on the road ahead: light grazing a road lights it
// little by the angle alone, so the beams carry their pool with them.
void HeadLightThrow(SceneObject& busObject) {
    auto* bus = busObject.GetComponent<BusElementAssistant>();
    if (!bus || !bus->lights) return;
    const BusShape& s = BusPrefab::Shape();
    static const auto material = [] {
        auto m = engine::Material::Create("Particle");
        m->name = "Head light throw";
        m->renderMode = engine::eRenderMode::Additive;
        m->renderQueue = -1;
        m->SetTexture("_MainTex", WorldTextures::LightPoolTexture());
        m->SetColor({0.5f, 0.48f, 0.42f, 1.f});
        return m;
    }();
    SceneObject* pool = SceneObject::Create("Throw", bus->lights.Get());
    constexpr float LENGTH = 30.f, WIDTH = 8.f;
    // In the bus's frame, whatever the lights object's own place.
    pool->GetTransform().SetParent(&busObject.GetTransform(), false);
    pool->GetTransform().SetLocalPosition({0.f, 0.05f, s.Front() + LENGTH * 0.42f});
    pool->GetTransform().SetParent(&bus->lights->GetTransform(), true);
    auto* renderer = pool->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(engine::Primitives::Plane(WIDTH, LENGTH));
    renderer->materials = {material};
}

// The bus senses the night as a street lamp does: its "Night" object is
// lit at night and in rain, and being lit turns the head lights on.
void NightSense(SceneObject& busObject) {
    auto* bus = busObject.GetComponent<BusElementAssistant>();
    if (!bus) return;
    SceneObject* sense = SceneObject::Create("Night sense", &busObject);
    sense->SetActive(false);
    SceneObject* night = SceneObject::Create("Night", sense);
    night->SetActive(false);
    auto* on = night->AddComponent<EnabledBehaviour>();
    on->OnEnabled.AddSceneListener([bus] {
        bus->CheckLight(true);
        bus->SetLampOn(true);
    });
    auto* off = night->AddComponent<DisabledBehaviour>();
    off->OnDisabled.AddSceneListener([bus] {
        bus->CheckLight(false);
        bus->SetLampOn(false);
    });
    sense->AddComponent<StreetLamp>()->lamp = night;
    sense->SetActive(true);
}

} // namespace

SceneObject* DriveWorld::Build(SceneObject& bus, engine::Light& sun, const WorldOptions& options) {
    SceneObject* world = SceneObject::Create("World");

    // The sky and its weather.
    SceneObject* skyObject = SceneObject::Create("Sky", world);
    skyObject->SetActive(false);
    SceneObject* lightning = SceneObject::Create("Lightning", skyObject);
    // High over the city, reaching all of it: a flash from the clouds.
    lightning->GetTransform().SetPosition({0.f, 1500.f, 0.f});
    auto* flash = lightning->AddComponent<engine::Light>();
    flash->type = engine::eLightType::Point;
    flash->color = {0.8f, 0.85f, 1.f, 1.f};
    flash->range = 6000.f;
    flash->intensity = 0.f;
    skyObject->AddComponent<engine::Animator>()->SetController(ThunderController());
    auto* weather = skyObject->AddComponent<WeatherManager>();
    weather->dayNightCycle = true;
    weather->dayDuration = DAY_DURATION;
    weather->nightDuration = NIGHT_DURATION;
    weather->transitionDuration = TRANSITION_DURATION;
    // The scene's own light: the day's is DriveLighting's sky light; the
    // night is dark blue but never black; rain greys everything.
    weather->defaultAmbientColor = engine::RenderSettings::ambientLight;
    weather->nightAmbientColor = {0.16f, 0.18f, 0.27f, 1.f};
    weather->rainAmbientColor = {0.3f, 0.31f, 0.35f, 1.f};
    // The roadside trees are the scenery the sky dims beyond what the
    // night's light does: foliage loses its green first.
    weather->spriteMat = CityMaterials::Scenery();
    weather->spriteNightColor = {0.55f, 0.6f, 0.75f, 1.f};
    weather->sceneLighting = &sun;
    weather->rainPrefab = RainPrefab();
    weather->rainWindow = RainWindow(bus);
    weather->startBlend = options.startBlend;
    weather->rainAtStart = options.rain;
    auto* atmosphere = skyObject->AddComponent<SkyAtmosphere>();
    atmosphere->sun = &sun;
    if (engine::RenderSettings::skybox) {
        engine::RenderSettings::skybox->SetFloat("_CloudCover", 0.42f);
        engine::RenderSettings::skybox->SetFloat("_Exposure", 1.f);
    }
    skyObject->SetActive(true);

    NightSense(bus);
    HeadLightThrow(bus);

    // The graphics levels: rain and lightning only at high (the weather
    // itself asks for it), the lamps' real lights from medium up.
    SceneObject* qualityObject = SceneObject::Create("Quality", world);
    qualityObject->SetActive(false);
    auto* quality = qualityObject->AddComponent<QualityManager>();
    quality->highObjectContainer = {lightning};
    qualityObject->SetActive(true);

    // The frame-rate counter, in the HUD's top corner when asked for.
    SceneObject* miscObject = SceneObject::Create("Misc", world);
    auto* misc = miscObject->AddComponent<MiscManager>();
    misc->isFPS = options.showFps;
    auto* busScript = bus.GetComponent<BusElementAssistant>();
    if (options.showFps && busScript && busScript->uiCanvas) {
        // Under the status bar, out of the way of the controls.
        misc->fpsLabel = HudKit::Label(busScript->uiCanvas.Get(), "FPS", {0.f, 1.f}, {150.f, -110.f},
                                       {220.f, 30.f}, "", {.fontSize = 22.f});
    }
    return world;
}

} // namespace content
