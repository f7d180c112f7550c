#include "content/prefabs/BusPrefab.h"

#include "content/bus/BusBody.h"
#include "content/bus/GarageCatalogue.h"
#include "content/meshes/BusMeshes.h"
#include "content/prefabs/BusModel.h"
#include "content/prefabs/KernekPrefab.h"
#include "content/prefabs/TilangPrefab.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Projector.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/vehicle/BrakeLights.h"
#include "engine/vehicle/DigitalSpeedometer.h"
#include "engine/vehicle/PlayerVehicleInput.h"
#include "engine/vehicle/Speedometer.h"
#include "engine/vehicle/Tachometer.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinition.h"
#include "game/AI/PassengerWaypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Bus/BusSounds.h"
#include "game/Bus/IntereriorChair.h"
#include "game/Bus/SeinSound.h"
#include "game/Bus/StrobeLightController.h"
#include "game/Bus/StroboController.h"
#include "game/Bus/WiperSound.h"
#include "game/Essentials/GameLayers.h"

#include <algorithm>
#include <cstdio>

namespace content {

using engine::Color;
using engine::Material;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

engine::MeshRenderer* Draw(SceneObject* object, std::shared_ptr<engine::Mesh> mesh,
                           std::vector<std::shared_ptr<Material>> materials) {
    auto* r = object->AddComponent<engine::MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->materials = std::move(materials);
    return r;
}

SceneObject* Child(const char* name, SceneObject* parent, const Vector3& local = Vector3(0.f)) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->GetTransform().SetLocalPosition(local);
    return o;
}

std::shared_ptr<engine::AnimatorController> DoorController() {
    static const auto controller = [] {
        auto swing = engine::AnimationClip::Create(BusElementAssistant::DOOR_STATE, false);
        engine::AnimationCurve angle;
        angle.AddKey({0.f, 0.f, 0.f, 0.f});
        angle.AddKey({BusPrefab::DOOR_SWING_SECONDS, BusPrefab::DOOR_OPEN_ANGLE, 0.f, 0.f});
        swing->SetCurve("", "localEulerAngles.y", angle);
        engine::AnimationCurve out; // the leaf steps out of the opening as it swings
        out.AddKey({0.f, 0.f, 0.f, 0.f});
        out.AddKey({0.3f, -0.06f, 0.f, 0.f});
        out.AddKey({BusPrefab::DOOR_SWING_SECONDS, -0.08f, 0.f, 0.f});
        swing->SetCurve("Leaf", "localPosition.x", out);
        auto c = engine::AnimatorController::Create();
        c->AddParameter(BusElementAssistant::DOOR_SPEED, engine::eParameterType::Float, 1.f);
        auto& state = c->AddState("Idle", nullptr);
        (void)state;
        auto& door = c->AddState(BusElementAssistant::DOOR_STATE, swing);
        door.speedParameter = BusElementAssistant::DOOR_SPEED;
        return c;
    }();
    return controller;
}

std::shared_ptr<engine::AnimatorController> WiperController() {
    static const auto controller = [] {
        auto wipe = engine::AnimationClip::Create("Wipe", true);
        engine::AnimationCurve angle;
        angle.AddKey({0.f, 0.f, 0.f, 0.f});
        angle.AddKey({0.6f, -95.f, 0.f, 0.f});
        angle.AddKey({1.2f, 0.f, 0.f, 0.f});
        wipe->SetCurve("", "localEulerAngles.z", angle);
        // The sweep's sound in step with it (WiperSound).
        wipe->AddEvent(0.f, "WiperUp");
        wipe->AddEvent(0.6f, "WiperDown");
        // Parking lays the arms flat at the screen's foot, whatever frame the
        // last sweep ended on, and then the resting state holds no clip, so
        // a parked wiper costs nothing a frame.
        auto park = engine::AnimationClip::Create("Park", false);
        engine::AnimationCurve flat;
        flat.AddKey({0.f, 0.f, 0.f, 0.f});
        flat.AddKey({0.05f, 0.f, 0.f, 0.f});
        park->SetCurve("", "localEulerAngles.z", flat);
        auto c = engine::AnimatorController::Create();
        c->AddParameter(BusElementAssistant::WIPER_ON, engine::eParameterType::Bool, 0.f);
        c->AddState("Rest", nullptr);
        c->AddState("Wipe", wipe);
        c->AddState("Park", park);
        c->AddTransition("Rest", "Wipe").When(engine::eConditionMode::If, BusElementAssistant::WIPER_ON);
        c->AddTransition("Wipe", "Park")
            .When(engine::eConditionMode::IfNot, BusElementAssistant::WIPER_ON)
            .ExitTime(1.f);
        c->AddTransition("Park", "Rest").ExitTime(1.f);
        return c;
    }();
    return controller;
}

// A curve that is 1 inside the given spans of time and 0 outside them,
// for "active" properties: a lamp on or off.
engine::AnimationCurve OnDuring(const std::vector<std::pair<float, float>>& spans, float length) {
    constexpr float EDGE = 0.001f;
    engine::AnimationCurve curve;
    curve.AddKey({0.f, 0.f, 0.f, 0.f});
    for (const auto& [from, to] : spans) {
        if (from > 0.f) curve.AddKey({from - EDGE, 0.f, 0.f, 0.f});
        curve.AddKey({from, 1.f, 0.f, 0.f});
        curve.AddKey({to - EDGE, 1.f, 0.f, 0.f});
        curve.AddKey({to, 0.f, 0.f, 0.f});
    }
    curve.AddKey({length, 0.f, 0.f, 0.f});
    return curve;
}

std::shared_ptr<engine::AnimatorController> SignalController() {
    static const auto controller = [] {
        auto blink = engine::AnimationClip::Create(BusElementAssistant::SIGNAL_BLINK_STATE, true);
        blink->SetCurve("Lit", "active",
                        OnDuring({{0.f, BusPrefab::SIGNAL_PERIOD * 0.5f}}, BusPrefab::SIGNAL_PERIOD));
        blink->SetLength(BusPrefab::SIGNAL_PERIOD);
        // The relay's two clicks, on and off (SeinSound).
        blink->AddEvent(0.f, "Winker1");
        blink->AddEvent(BusPrefab::SIGNAL_PERIOD * 0.5f, "Winker2");
        auto c = engine::AnimatorController::Create();
        c->AddState(BusElementAssistant::SIGNAL_BLINK_STATE, blink);
        return c;
    }();
    return controller;
}

// The strobe bar's glow follows the pattern's lit halves: at each moment
// either half changes, the glow is put out and the halves lit then shown.
void StrobeLightEvents(engine::AnimationClip& clip, const std::vector<std::pair<float, float>>& left,
                       const std::vector<std::pair<float, float>>& right, const engine::Color& colour) {
    const auto on = [](const std::vector<std::pair<float, float>>& spans, float t) {
        for (const auto& [from, to] : spans)
            if (t >= from && t < to) return true;
        return false;
    };
    std::vector<float> moments;
    for (const auto* spans : {&left, &right})
        for (const auto& [from, to] : *spans) {
            moments.push_back(from);
            moments.push_back(to);
        }
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());
    clip.AddEvent(0.f, "ChangeColor", colour);
    for (float t : moments) {
        clip.AddEvent(t, "HideAllParticle");
        const bool l = on(left, t), r = on(right, t);
        if (l || r)
            clip.AddEvent(t, "DisplayParticle",
                          l && r ? eStrobeSide::ALL
                          : l    ? eStrobeSide::LEFT
                                 : eStrobeSide::RIGHT);
    }
}

// The strobe patterns by variation: which half of the bar is lit when.
std::shared_ptr<engine::AnimatorController> StroboPatterns() {
    static const auto controller = [] {
        struct Pattern {
            float length;
            std::vector<std::pair<float, float>> left, right;
        };
        const Pattern patterns[BusPrefab::STROBO_VARIATIONS] = {
            {0.5f, {{0.f, 0.14f}}, {{0.25f, 0.39f}}},                              // side to side
            {0.6f, {{0.f, 0.05f}, {0.1f, 0.15f}}, {{0.3f, 0.35f}, {0.4f, 0.45f}}}, // double flash
            {0.24f, {{0.f, 0.08f}}, {{0.f, 0.08f}}},                               // both together
            {0.9f, {{0.f, 0.3f}, {0.6f, 0.65f}}, {{0.3f, 0.6f}, {0.7f, 0.75f}}},   // slow sweep
        };
        auto c = engine::AnimatorController::Create();
        c->AddParameter(StroboController::VARIATION, engine::eParameterType::Int, 0.f);
        for (int i = 0; i < BusPrefab::STROBO_VARIATIONS; ++i) {
            const Pattern& p = patterns[i];
            const std::string name = "Pattern " + std::to_string(i);
            auto clip = engine::AnimationClip::Create(name, true);
            clip->SetCurve("Left", "active", OnDuring(p.left, p.length));
            clip->SetCurve("Right", "active", OnDuring(p.right, p.length));
            clip->SetLength(p.length);
            StrobeLightEvents(*clip, p.left, p.right, BusPrefab::StroboColors()[static_cast<std::size_t>(i)]);
            c->AddState(name, clip);
            c->AddAnyStateTransition(name).When(engine::eConditionMode::Equals, StroboController::VARIATION,
                                                static_cast<float>(i));
        }
        return c;
    }();
    return controller;
}

// The driver's own instruments: needles that turn with the speed and the
// engine, and the speed in figures on the screen between them, so the
// cabin view reads the speed without the HUD's dashboard.
void AddCabinGauges(SceneObject* model, const BusShape& shape, engine::VehicleController* controller,
                    std::shared_ptr<engine::Mesh> needleMesh) {
    const BusMeshes::CabinGauges g = BusMeshes::Gauges(shape);
    auto needleColour = Material::Create("Unlit");
    needleColour->name = "Gauge needle";
    auto Dial = [&](const char* name, const Vector3& at) {
        SceneObject* dial = Child(name, model, at);
        dial->GetTransform().SetLocalRotation(g.face);
        SceneObject* needle = Child("Needle", dial);
        Draw(needle, needleMesh, {needleColour});
        return needle;
    };
    Dial("Speed dial", g.speedDial)->AddComponent<engine::Speedometer>()->target = controller;
    Dial("Engine dial", g.rpmDial)->AddComponent<engine::Tachometer>()->target = controller;
    SceneObject* screen = Child("Speed screen", model, g.screen);
    screen->GetTransform().SetLocalRotation(g.face);
    auto* figures = screen->AddComponent<engine::TextMesh>();
    figures->SetCharacterSize(0.046f);
    figures->SetColor(Color(0.55f, 0.95f, 1.f));
    figures->SetText("0");
    auto* readout = screen->AddComponent<engine::DigitalSpeedometer>();
    readout->target = controller;
    readout->display = figures;
}

} // namespace

std::vector<engine::Color> BusPrefab::StroboColors() {
    return {Color(1.f, 0.12f, 0.1f), Color(0.15f, 0.4f, 1.f), Color(1.f, 0.62f, 0.08f),
            Color(0.95f, 0.95f, 1.f)};
}

const BusShape& BusPrefab::Shape() {
    return BusBody::Chosen().shape;
}

float BusPrefab::RideHeight() {
    return BusBody::Chosen().vehicle.RideHeight();
}

SceneObject* BusPrefab::Build(const Vector3& ground, float yawDegrees, SceneObject* parent) {
    return Build(BusBody::Chosen(), ground, yawDegrees, parent);
}

SceneObject* BusPrefab::Build(const BusBody& body, const Vector3& ground, float yawDegrees,
                              SceneObject* parent) {
    const BusShape& s = body.shape;
    const BusModel::Meshes& art = BusModel::Of(s);
    const engine::VehicleDefinition& bp = body.vehicle;
    SceneObject* root = bp.Build(NAME, ground, yawDegrees, parent);
    if (!root) return nullptr; // refused, and logged, by the definition's check
    // Built asleep and woken at the end, as a loaded prefab wakes: the
    // bus's components find every part in place when they are enabled
    // (the garage look is put on then).
    root->SetActive(false);
    root->SetTag("Player");
    if (SceneObject* collider = root->FindChild("Body")) collider->SetTag("Player");
    auto* rb = root->GetComponent<engine::RigidBody>();
    rb->SetKinematic(true); // until the bus is placed
    auto* controller = root->GetComponent<engine::VehicleController>();
    root->AddComponent<engine::PlayerVehicleInput>()->vehicle = controller; // the bus the player drives

    // ---- materials ----
    const BusModel::Materials look = BusModel::Materials::Create();
    const auto& livery = look.livery;
    const auto& trim = look.trim;
    const auto& interior = look.interior;
    const auto& lamp = look.lamp;
    // Lit lamps shine whatever the light around them.
    auto amber = Material::Create("Unlit");
    amber->name = "Signal";
    auto glow = Material::Create("Particle");
    glow->name = "Signal glow";
    glow->renderMode = engine::eRenderMode::Additive;
    glow->doubleSided = true;
    auto flare = Material::Create("Particle");
    flare->name = "Flare";
    flare->renderMode = engine::eRenderMode::Additive;
    flare->doubleSided = true;

    // ---- the model, in the ground frame under the body's origin ----
    SceneObject* model = Child("Model", root, Vector3(0.f, -bp.RideHeight(), 0.f));
    const BusModel::Body coachwork = BusModel::BuildBody(*model, "Coachwork", s, look);
    SceneObject* tailLamps = coachwork.tailLamps;
    // Bright while the brakes act, with a halo round each lamp.
    SceneObject* halo = Child("Brake halo", tailLamps);
    auto haloGlow = Material::Create("Particle");
    haloGlow->name = "Brake halo";
    haloGlow->renderMode = engine::eRenderMode::Additive;
    haloGlow->doubleSided = true;
    Draw(halo, art.brakeHalo, {haloGlow});
    auto* brakeLights = tailLamps->AddComponent<engine::BrakeLights>();
    brakeLights->target = controller;
    brakeLights->lampMaterial = look.tail;
    brakeLights->halo = halo;
    AddCabinGauges(model, s, controller, art.needle);

    // Seats: the seat set's transforms, each with its seat.
    SceneObject* seats = Child("Seats", model);
    auto* chairSet = seats->AddComponent<IntereriorChair>();
    int n = 0;
    for (const Vector3& p : s.SeatPositions()) {
        char name[16];
        std::snprintf(name, sizeof name, "Seat %02d", ++n);
        SceneObject* seat = Child(name, seats, p);
        Draw(seat, art.seat, {interior});
        chairSet->chairs.push_back(seat);
    }
    // The bus as the rest of the game sees it, finding its seats; its
    // equipment is filled in below as each piece is built.
    auto* bus = root->AddComponent<BusElementAssistant>();

    // The door swings on its hinge at the opening's front edge.
    SceneObject* hinge = coachwork.hinge;
    auto* doorAnimator = hinge->AddComponent<engine::Animator>();
    doorAnimator->SetController(DoorController());
    bus->doorAnim = doorAnimator;

    // Lamps and beams.
    bus->lampMaterial = lamp;
    SceneObject* lights = Child("Lights", model);
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.87f : 0.87f;
        SceneObject* beam = Child(side == 0 ? "Light left" : "Light right", lights,
                                  Vector3(x, s.LampHeight(), s.Front() + 0.1f));
        beam->GetTransform().SetLocalEulerAngles({6.f, side == 0 ? -4.f : 4.f, 0.f});
        auto* projector = beam->AddComponent<engine::Projector>();
        projector->farClipPlane = 50.f;
        // Bright enough to see by at dusk without whiting out the road by day.
        projector->fieldOfView = 46.f;
        projector->intensity = 1.4f;
        (side == 0 ? bus->lightLeft : bus->lightRight) = projector;
    }
    SceneObject* flare1 = Child("Flare 1", lights);
    Draw(flare1, art.flareLeft, {flare});
    SceneObject* flare2 = Child("Flare 2", lights);
    Draw(flare2, art.flareRight, {flare});
    lights->SetActive(false);
    bus->lights = lights;
    bus->lightFlare1 = flare1;
    bus->lightFlare2 = flare2;

    // Turn signals: amber lenses on the body, and for each side the lit
    // lenses and their glow, off until switched on and then flashing.
    Draw(Child("Signal lenses", model), art.signalLenses, {trim});
    auto Signal = [&](const char* name, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<Material> lit) {
        SceneObject* o = Child(name, model);
        Draw(Child("Lit", o), std::move(mesh), {std::move(lit)});
        o->AddComponent<engine::Animator>()->SetController(SignalController());
        o->SetActive(false);
        return o;
    };
    bus->seinKiri = Signal("Sein kiri", art.signalLeft, amber);
    bus->seinKanan = Signal("Sein kanan", art.signalRight, amber);
    bus->seinKiri->AddComponent<SeinSound>();
    bus->seinKanan->AddComponent<SeinSound>();
    bus->binarSeinKiri = Signal("Binar sein kiri", art.glowLeft, glow);
    bus->binarSeinKanan = Signal("Binar sein kanan", art.glowRight, glow);

    // Wiper, mirrors, strobe bar, roof pod, bumper slots.
    const float screenFoot = s.Front() - 0.02f;
    SceneObject* wiper = Child("Wiper", model, Vector3(0.05f, s.windscreenBottom + 0.06f, screenFoot));
    wiper->GetTransform().SetLocalEulerAngles({-(90.f - 84.f), 0.f, 0.f});
    SceneObject* armLeft = Child("Arm left", wiper, Vector3(-0.05f, 0, 0));
    Draw(armLeft, art.wiper, {trim});
    SceneObject* armRight = Child("Arm right", wiper, Vector3(1.05f, 0, 0));
    Draw(armRight, art.wiper, {trim});
    auto* wiperAnimator = wiper->AddComponent<engine::Animator>();
    wiperAnimator->SetController(WiperController());
    bus->wiperAnim = wiperAnimator;
    wiper->AddComponent<WiperSound>();

    SceneObject* mirror = Child("Side mirror", model);
    Draw(mirror, art.mirrors, {trim});
    mirror->SetActive(false);
    bus->sideMirror = mirror;
    // The strobe bar, off until a fitted one is switched on; its patterns
    // flash the bar's halves in the chosen variation's colour.
    SceneObject* strobe = BusModel::BuildStrobe(*coachwork.strobeMount, s, look);
    const auto& strobeLamps = look.strobeLamps;
    auto* patterns = strobe->AddComponent<engine::Animator>();
    patterns->SetController(StroboPatterns());
    auto* strobes = strobe->AddComponent<StroboController>();
    strobes->strobeListMat = strobeLamps;
    strobes->stroboAnim = {patterns};
    strobes->strobeListColor = StroboColors();
    // The lamps' glow, placed on each lamp and lit by the patterns' events.
    SceneObject* glowObject = Child("Glow", strobe);
    auto* glowLights = glowObject->AddComponent<engine::ParticleSystem>();
    glowLights->emissionRate = 0.f;
    glowLights->maxParticles = 32;
    glowLights->material = flare;
    auto* strobeLights = strobe->AddComponent<StrobeLightController>();
    for (const Vector3& at : BusMeshes::StrobeLampCentres())
        strobeLights->decalData.emplace_back(at + Vector3(0.f, 0.f, 0.06f), 0.34f, StroboColors().front());
    strobeLamps->SetColor(strobes->strobeListColor.front());
    strobe->SetActive(false);
    bus->strobo = strobe;
    bus->stroboController = strobes;
    // The body's own roof fittings follow the garage's choice of body.
    (s.DoubleDeck() ? bus->bodySDD : bus->bodySHD) = coachwork.roof;
    for (int rear = 0; rear < 2; ++rear)
        (rear ? bus->rearBumperMeshFilter : bus->frontBumperMeshFilter) =
            BusModel::BuildBumperSlot(*model, rear ? "Rear bumper" : "Front bumper", look);
    bus->liveryMaterial = livery;
    bus->kacaMaterial = look.glass;
    bus->velgMaterial = look.velg;
    bus->livery = GarageCatalogue::Liveries();
    bus->paintLivery = GarageCatalogue::PaintLivery;
    bus->velgOffset = GarageCatalogue::RimOffsets();
    bus->bumperFront = art.frontBumpers;
    bus->bumperRear = art.rearBumpers;
    // The traffic spawner's volumes travel with the bus.
    SceneObject* add = Child("Spawner add", root);
    add->SetTag("AddWaypoint");
    SceneObject* remove = Child("Spawner remove", root);
    remove->SetTag("RemoveWaypoint");
    bus->spawnerAdd = add;
    bus->spawnerRemove = remove;

    // The driver at the wheel.
    SceneObject* driver = Child("Supir", model, s.DriverSeat());
    Draw(driver, art.driver, {interior});

    // Wheels: a visual per wheel collider, following its spin and steer.
    for (auto& wheel : controller->wheels) {
        SceneObject* wheelObject = wheel.collider ? &wheel.collider->Owner() : nullptr;
        if (!wheelObject) continue;
        const bool left = wheelObject->GetTransform().LocalPosition().x < 0.f;
        SceneObject* visual = BusModel::BuildWheel(*root, (wheelObject->Name() + " visual").c_str(), s, left,
                                                   wheelObject->GetTransform().LocalPosition(), look);
        wheel.visual = visual;
    }

    // Where people walk: the boarding path from the kerb up the steps, the
    // alighting path back down, and the spot by the driver's window.
    // Boarding walks its path by Next; getting off walks by Prev from its
    // first node, so the alighting path's links run the other way.
    auto Path = [&](const char* name, const std::vector<Vector3>& points, bool walkedByPrev) {
        SceneObject* group = Child(name, model);
        std::vector<PassengerWaypoint*> nodes;
        for (std::size_t i = 0; i < points.size(); ++i) {
            SceneObject* o = Child((std::string(name) + " " + std::to_string(i)).c_str(), group, points[i]);
            nodes.push_back(o->AddComponent<PassengerWaypoint>());
        }
        for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
            PassengerWaypoint* from = walkedByPrev ? nodes[i + 1] : nodes[i];
            PassengerWaypoint* to = walkedByPrev ? nodes[i] : nodes[i + 1];
            from->nextTargets.push_back(to);
            to->previousTarget.push_back(from);
        }
        return nodes;
    };
    const auto boarding = Path("Boarding", s.BoardingPath(), false);
    const auto alighting = Path("Alighting", s.AlightingPath(), true);
    SceneObject* window = Child("Driver window", model, s.DriverWindow());
    auto* driverWindow = window->AddComponent<Waypoint>();
    SceneObject* tilang = Child("Scene tilang", model);
    tilang->SetActive(false);
    TilangPrefab::AddOfficer(*tilang);
    SceneObject* cabin = Child("Cabin point", model, s.DriverEye());
    (void)cabin;
    Child("Door point", model, Vector3(-s.HalfWidth(), 1.4f, (s.doorRear + s.doorFront) * 0.5f));
    KernekPrefab::Build(*model, s); // the conductor in the stairwell

    // Sounds.
    auto* source = root->AddComponent<engine::AudioSource>();
    source->clip = SoundBankClip(ENGINE_LOOP);
    source->loop = true;
    source->spatialBlend = 0.6f;
    source->minDistance = 8.f;
    auto* starter = root->AddComponent<engine::AudioSource>();
    starter->clip = SoundBankClip(ENGINE_STARTER);
    starter->loop = true;
    starter->spatialBlend = 0.6f;
    starter->minDistance = 8.f;
    auto* engineSound = root->AddComponent<engine::EngineSound>();
    engineSound->source = source;
    engineSound->starter = starter;
    engineSound->clipRpm = EngineLoopRpm();
    engineSound->idleRpm = controller->engine.idleRpm;
    engineSound->maxRpm = controller->engine.maxRpm;
    auto* sounds = root->AddComponent<BusSounds>();
    sounds->vehicle = controller;
    sounds->engineSound = engineSound;

    // The bus's drive values.
    bus->rb = rb;
    bus->stair = {boarding.front(), boarding.back(), alighting.front()};
    bus->driverSeat = driverWindow;
    bus->bonusDistance = BONUS_DISTANCE;
    bus->supirGO = driver;
    bus->sceneTilangGO = tilang;

    root->SetLayerRecursively(GameLayers::PLAYER);
    driver->SetLayer(GameLayers::DRIVER);
    TilangPrefab::AddDetectors(*root, s);
    root->SetActive(true);
    return root;
}

} // namespace content
