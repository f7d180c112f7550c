/*
 * Builds the vehicles that share the road with the player, and the spawner that travels with the
 * player's bus. KindOf gives a kind's figures and BuildBody turns them into an inactive chassis
 * with shell, paints and wheel visuals. Build puts AIWheelDrive on that chassis, while the two
 * sensing builders go through ControllerBody and add a driver that works with the vehicle
 * controller. The motorcycle has no wheel colliders and is put together separately. Meshes and
 * materials are cached in function-local statics and shared between vehicles. The car and bus
 * builders fill in their driver before they activate the root.
 */
#include "content/prefabs/TrafficPrefab.h"

#include "content/meshes/MeshUpload.h"
#include "content/sounds/SoundBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinition.h"
#include "game/AI/AIWheel.h"
#include "game/AI/AIWheelDrive.h"
#include "game/AI/RandomMat.h"
#include "game/AI/SimpleAI.h"
#include "game/AI/SpawnCheck.h"
#include "game/AI/VorlaAI.h"
#include "game/AI/VorlaBusAI.h"
#include "game/Bus/AIBimbaro.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Bus/SpawnSphere.h"
#include "game/Essentials/GameLayers.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

namespace {

// The figures that set one kind apart. All of them reach AIWheelDrive in Build; the sensing
// drivers take only maxSpeed, with ray lengths of their own or their defaults. `name` becomes the
// root object's name, while def.name names the body mesh.
struct Kind {
    const char* name;
    engine::VehicleDefinition def;
    std::vector<Color> paints;
    float maxSpeed;  // km/h
    float maxTorque; // N m per driven wheel
    float longRay, mediumRay;
};

// Every car starts from VehicleDefinition::Car() and overrides what differs, so a value not set in
// a case is the common car's. A change to Car() therefore reaches all the cars here, though not
// the bus.
Kind KindOf(eTrafficKind kind) {
    engine::VehicleDefinition car = engine::VehicleDefinition::Car();
    const std::vector<Color> saloonPaints = {
        Color::FromBytes(236, 236, 232), Color::FromBytes(20, 20, 22),  Color::FromBytes(150, 152, 158),
        Color::FromBytes(168, 28, 30),   Color::FromBytes(32, 62, 128), Color::FromBytes(196, 176, 140),
    };
    switch (kind) {
    case eTrafficKind::Hatchback: {
        car.name = "hatchback";
        car.bodySize = {1.7f, 1.45f, 3.8f};
        car.frontAxle = 1.25f;
        car.wheelBase = 2.45f;
        car.mass = 1000.f;
        // Filled in by position, so the last four numbers are speed, torque, long ray and medium
        // ray. They are all floats: two swapped by mistake would still compile.
        return {"Hatchback",
                car,
                {Color::FromBytes(220, 60, 40), Color::FromBytes(240, 240, 236),
                 Color::FromBytes(60, 140, 200), Color::FromBytes(230, 180, 40),
                 Color::FromBytes(90, 90, 96)},
                45.f,
                300.f,
                16.f,
                5.f};
    }
    case eTrafficKind::Pickup: {
        car.name = "pickup";
        car.bodySize = {1.8f, 1.5f, 4.9f};
        car.frontAxle = 1.55f;
        car.wheelBase = 3.0f;
        car.mass = 1500.f;
        // A radius of its own also gives the pickup its own wheel mesh, since WheelMesh caches by
        // size.
        car.wheelRadius = 0.34f;
        return {"Pickup",
                car,
                {Color::FromBytes(240, 240, 236), Color::FromBytes(40, 90, 50), Color::FromBytes(30, 50, 110),
                 Color::FromBytes(120, 30, 28)},
                40.f,
                380.f,
                16.f,
                5.f};
    }
    case eTrafficKind::Angkot: {
        car.name = "angkot";
        car.bodySize = {1.7f, 1.85f, 4.3f};
        car.frontAxle = 1.45f;
        car.wheelBase = 2.6f;
        car.mass = 1600.f;
        // Low for a body 1.85 tall, which helps a narrow van to stay upright in bends.
        car.centerOfMassHeight = 0.45f;
        return {"Angkot",
                car,
                {Color::FromBytes(40, 120, 210), Color::FromBytes(230, 40, 40),
                 Color::FromBytes(250, 190, 30), Color::FromBytes(40, 160, 80)},
                38.f,
                420.f,
                15.f,
                5.f};
    }
    case eTrafficKind::CityBus: {
        // Starts from the bus definition rather than `car`, so size, axles and wheels come from
        // there and only the name and mass change.
        engine::VehicleDefinition bus = engine::VehicleDefinition::Bus();
        bus.name = "city bus";
        bus.mass = 11000.f;
        return {"Bus kota", bus,    {Color::FromBytes(240, 240, 236), Color::FromBytes(225, 225, 200)},
                38.f,       4500.f, 20.f,
                6.f};
    }
    // Both leave the switch for the saloon's figures below. BuildMotorcycle doesn't call KindOf,
    // so a motorcycle asked of Build would come out as a saloon.
    case eTrafficKind::Motorcycle:
    case eTrafficKind::Sedan:
        break;
    }
    car.name = "saloon";
    return {"Sedan", car, saloonPaints, 48.f, 300.f, 17.f, 5.f};
}

// Cached by kind alone: the first call's sizes shape the mesh for good. That holds because KindOf
// gives the same sizes for a kind each time; if sizes came to vary within a kind, they would have
// to join the key.
std::shared_ptr<engine::Mesh> BodyMesh(eTrafficKind kind, const engine::VehicleDefinition& def) {
    static std::map<eTrafficKind, std::shared_ptr<engine::Mesh>> meshes;
    auto& mesh = meshes[kind];
    if (!mesh) mesh = MeshUpload::ToMesh(TrafficMeshes::Body(kind, def.bodySize, def.bodyBottom), def.name);
    return mesh;
}

std::shared_ptr<engine::Mesh> WheelMesh(float radius, float width) {
    static std::map<long, std::shared_ptr<engine::Mesh>> meshes;
    // Both sizes in millimetres packed into one number: radius 0.34 and width 0.2 give 340 * 1000
    // + 200 = 340200. The width must stay below 1 m, or it would run into the radius's digits and
    // two sizes could share a key.
    auto& mesh = meshes[std::lround(radius * 1000.f) * 1000 + std::lround(width * 1000.f)];
    if (!mesh) mesh = MeshUpload::ToMesh(TrafficMeshes::Wheel(radius, width), "Traffic wheel");
    return mesh;
}

const std::shared_ptr<engine::Material>& DetailMaterial() {
    static const auto material = [] {
        auto m = engine::Material::Create("Lit");
        m->name = "Traffic detail";
        return m;
    }();
    return material;
}

// One material per paint, shared by every car of that paint.
std::vector<std::shared_ptr<engine::Material>> Paints(const std::vector<Color>& colors) {
    static std::map<std::uint32_t, std::shared_ptr<engine::Material>> made;
    std::vector<std::shared_ptr<engine::Material>> out;
    for (const Color& c : colors) {
        // Packs red, green and blue into 8 bits each, so pure red gives 255 << 16. Channels must
        // lie between 0 and 1, as a larger one would spill into its neighbour's bits. Alpha isn't
        // part of the key: two paints that differ only in alpha share the first one's material.
        const auto key = static_cast<std::uint32_t>(c.r * 255.f) << 16 |
                         static_cast<std::uint32_t>(c.g * 255.f) << 8 |
                         static_cast<std::uint32_t>(c.b * 255.f);
        auto& m = made[key];
        if (!m) {
            m = engine::Material::Create("Lit");
            m->name = "Traffic paint";
            m->SetColor(c);
            m->SetFloat("_Glossiness", 0.6f);
        }
        // The order of `colors` is kept, duplicates included, so the callers' paints.front() is
        // the first colour listed. That call also means the list must not be empty.
        out.push_back(m);
    }
    return out;
}

// A kind's body on its wheel colliders, asleep on the Traffic layer: the
// painted shell with its paints and a visual beside each wheel collider,
// handed to `onWheel`.
SceneObject* BuildBody(eTrafficKind kind, const Kind& k,
                       const std::function<void(engine::WheelCollider&, SceneObject&)>& onWheel) {
    const engine::VehicleDefinition& def = k.def;
    // The definition makes the root with its wheel colliders and the VehicleController that
    // ControllerBody looks up later. The root is put to sleep straight afterwards and handed back
    // that way: each caller adds its driver and then activates it.
    SceneObject* root = def.Build(k.name, {0.f, 0.f, 0.f});
    root->SetActive(false);
    // Runs before the shell and the wheel visuals exist, so it covers what the definition made,
    // colliders included. Those are what the rays and triggers meet; the parts added below only
    // draw.
    root->SetLayerRecursively(GameLayers::TRAFFIC);

    SceneObject* shell = SceneObject::Create("Shell", root);
    auto* body = shell->AddComponent<engine::MeshRenderer>();
    body->SetMesh(BodyMesh(kind, def));
    const auto paints = Paints(k.paints);
    // Slot 0 is the paint and slot 1 the unpainted detail. The first paint stands there until
    // RandomMat, which gets the whole list and this renderer, changes it.
    body->materials = {paints.front(), DetailMaterial()};
    auto* paint = root->AddComponent<RandomMat>();
    paint->mats = paints;
    paint->rend = {body};

    const float wheelWidth = kind == eTrafficKind::CityBus ? 0.32f : 0.2f;
    // Half the suspension's travel below the wheel mount: with a mount at 0.5 and a travel of 0.2
    // the visual sits at 0.4. Sideways and lengthwise it takes the collider's own place.
    const float restHeight = def.wheelHeight - def.suspensionDistance * 0.5f;
    // The root is inactive by now, so inactive objects have to be included or no wheel would be
    // found.
    for (engine::WheelCollider* wheel : root->GetComponentsInChildren<engine::WheelCollider>(true)) {
        const Vector3 at = wheel->GetTransform().LocalPosition();
        // ControllerBody finds the visual again by this exact name, the collider's name plus "
        // visual", so the two places must change together.
        SceneObject* visual = SceneObject::Create(wheel->Owner().Name() + " visual", root);
        visual->GetTransform().SetLocalPosition({at.x, restHeight, at.z});
        auto* r = visual->AddComponent<engine::MeshRenderer>();
        r->SetMesh(WheelMesh(def.wheelRadius, wheelWidth));
        r->materials = {DetailMaterial()};
        onWheel(*wheel, *visual);
    }
    return root;
}

// The city bus's answer to the player's Bimbaro horn.
void AddHorn(SceneObject* root, const engine::VehicleDefinition& def, bool listenWhenEnabled) {
    // The speaker sits at the front of the body, 1.2 up, while AIBimbaro goes on the root and
    // refers to it. Call this before the root is activated, so that the horn wakes with its
    // source, clips and listening flag set.
    SceneObject* speaker = SceneObject::Create("Klakson", root);
    speaker->GetTransform().SetLocalPosition({0.f, 1.2f, def.bodySize.z * 0.5f});
    auto* source = speaker->AddComponent<engine::AudioSource>();
    // Fully positional sound: at full volume within 8 m and fading with distance up to 250 m.
    source->spatialBlend = 1.f;
    source->minDistance = 8.f;
    source->maxDistance = 250.f;
    auto* horn = root->AddComponent<AIBimbaro>();
    horn->audioSource = source;
    horn->bimbaro = AiBimbaroClips();
    horn->listenWhenEnabled = listenWhenEnabled;
}

} // namespace

// Makes a vehicle of the pooled kind: body, AIWheelDrive, sensor and, for the bus, a horn. The
// wheel visuals go to the drive itself, split into front and rear, unlike in ControllerBody, where
// they go to the vehicle controller. Each call makes a new vehicle and returns it awake.
AIWheelDrive* TrafficPrefab::Build(eTrafficKind kind) {
    const Kind k = KindOf(kind);
    const engine::VehicleDefinition& def = k.def;
    std::vector<SceneObject*> fronts, rears;
    // BuildBody calls this once per wheel before it returns, so both lists are complete when the
    // drive copies them. The sign of the wheel's local z decides the axle: a hatchback's front
    // wheels at 1.25 count as front, and anything at 0 or behind as rear.
    SceneObject* root = BuildBody(kind, k, [&](engine::WheelCollider& wheel, SceneObject& visual) {
        (wheel.GetTransform().LocalPosition().z > 0.f ? fronts : rears).push_back(&visual);
    });
    auto* drive = root->AddComponent<AIWheelDrive>();
    for (SceneObject* w : fronts)
        drive->frontWheels.emplace_back(w);
    for (SceneObject* w : rears)
        drive->rearWheels.emplace_back(w);
    const bool bus = kind == eTrafficKind::CityBus;
    SceneObject* sensor = SceneObject::Create("Sensor", root);
    // Just outside the front of the body, 0.15 ahead of it: a hatchback 3.8 long has its sensor at
    // z 2.05. Moved inside the body, a ray from it could start within the vehicle's own collider.
    sensor->GetTransform().SetLocalPosition({0.f, def.bodyBottom + 0.5f, def.bodySize.z * 0.5f + 0.15f});
    drive->sensor = sensor;
    drive->maxSpeed = k.maxSpeed;
    drive->maxTorque = k.maxTorque;
    drive->maxAngle = bus ? 35.f : 30.f;
    drive->turnSpeed = 4.f;
    drive->longRayLength = k.longRay;
    drive->mediumRayLength = k.mediumRay;
    drive->shortRayLength = 3.f;
    // The bus counts a waypoint as reached from further off than the cars, in keeping with its
    // longer body.
    drive->arriveDistance = bus ? 7.f : 5.f;
    drive->obstacleLayer = engine::Layers::Bit(GameLayers::TRAFFIC) | engine::Layers::Bit(GameLayers::PLAYER);
    // Everything a red-phase volume may stand on, but not the road, the
    // zones (waypoints, stops) and the people: the nearest of those would
    // hide the light.
    drive->brakeZoneLayer =
        engine::Layers::ALL &
        ~(engine::Layers::Bit(GameLayers::ROAD) | engine::Layers::Bit(GameLayers::ZONE) |
          engine::Layers::Bit(GameLayers::SPAWN) | engine::Layers::Bit(GameLayers::SCENERY) |
          engine::Layers::Bit(GameLayers::PASSENGER) | engine::Layers::Bit(GameLayers::DRIVER));

    if (bus) AddHorn(root, def, true); // a pooled bus: parking it ends its listening
    // The last step, once the drive, its masks and the horn are in place. Anything added below
    // this line would join a vehicle that is already awake.
    root->SetActive(true);
    return drive;
}

namespace {

// The body on the vehicle controller, its wheels' visuals following the
// colliders' poses.
SceneObject* ControllerBody(eTrafficKind kind, const Kind& k) {
    // The callback does nothing because the visuals are to be matched to the controller's own
    // wheel entries, which is done by name once the body is complete.
    SceneObject* root = BuildBody(kind, k, [](engine::WheelCollider&, SceneObject&) {});
    auto* controller = root->GetComponent<engine::VehicleController>();
    for (engine::VehicleWheel& w : controller->wheels) {
        engine::WheelCollider* wheel = w.collider.Get();
        // A wheel entry without a collider has no name to search by and is passed over; one whose
        // visual isn't found keeps the visual it had.
        if (!wheel) continue;
        if (SceneObject* visual = root->FindChild(wheel->Owner().Name() + " visual")) w.visual = visual;
    }
    return root;
}

// Traffic, the player's bus and the red-phase volumes (default layer),
// never the road, the zones or the scenery.
engine::LayerMask SensedLayers() {
    // One mask for both sensing drivers, so that cars and buses react to the same things. A
    // red-phase volume is seen only while it stays on the default layer: give it another and that
    // layer has to be added here.
    return engine::Layers::Bit(GameLayers::TRAFFIC) | engine::Layers::Bit(GameLayers::PLAYER) |
           engine::Layers::Bit(engine::Layers::DEFAULT);
}

} // namespace

// A car that VorlaAI drives through the vehicle controller, in place of AIWheelDrive. It comes
// back awake, with the kind's speed as its limit.
VorlaAI* TrafficPrefab::BuildSensingCar(eTrafficKind kind) {
    const Kind k = KindOf(kind);
    SceneObject* root = ControllerBody(kind, k);
    auto* driver = root->AddComponent<VorlaAI>();
    // Three rays that only brake, triggers counted: it queues behind what
    // is ahead and stands before a red light's volume.
    driver->canOvertake = false;
    driver->obstacleLayers = SensedLayers();
    driver->wideRayLength = 12;
    driver->limitSpeed = true;
    // Set together with limitSpeed, which turns the limit on: a hatchback gets 45, a saloon 48.
    driver->maximumSpeed = k.maxSpeed;
    // The radius has to stay below the spacing of the nodes. At 8 against 12, a car standing on
    // one node isn't yet within reach of the next, so nodes are passed one at a time.
    driver->nextWaypointPassRadius = 8; // the lane's nodes lie 12 m apart
    root->SetActive(true);
    return driver;
}

// The bus counterpart of BuildSensingCar, with the kind fixed. VorlaBusAI is handed its controller
// here, which ControllerBody has already joined to the wheel visuals.
VorlaBusAI* TrafficPrefab::BuildSensingBus() {
    const Kind k = KindOf(eTrafficKind::CityBus);
    SceneObject* root = ControllerBody(eTrafficKind::CityBus, k);
    auto* driver = root->AddComponent<VorlaBusAI>();
    driver->carController = root->GetComponent<engine::VehicleController>();
    driver->canOvertake = false; // the braking ray alone: it keeps its lane
    // Vehicles only, without the default layer that obstacleLayers adds, so a red-phase volume
    // never counts as a vehicle.
    driver->vehicleLayer = engine::Layers::Bit(GameLayers::TRAFFIC) | engine::Layers::Bit(GameLayers::PLAYER);
    driver->obstacleLayers = SensedLayers();
    driver->targetSpeed = k.maxSpeed;
    driver->nextWaypointPassRadius = 8.f;
    // False, where Build passes true: this bus's horn doesn't start listening just because it is
    // enabled.
    AddHorn(root, k.def, false);
    root->SetActive(true);
    return driver;
}

// A motorcycle that SimpleAI moves on a kinematic body, so physics neither pushes it nor makes it
// fall over. With `awake` false it is returned fully set up but inactive, and the caller has to
// activate it.
SimpleAI* TrafficPrefab::BuildMotorcycle(bool awake) {
    SceneObject* root = SceneObject::Create("Motor");
    root->SetActive(false);
    root->SetLayer(GameLayers::TRAFFIC);
    // A kinematic body still meets rays and triggers, so the others notice the motorcycle although
    // no force moves it.
    root->AddComponent<engine::RigidBody>()->SetKinematic(true);
    SceneObject* hull = SceneObject::Create("Hull", root);
    hull->SetLayer(GameLayers::TRAFFIC);
    auto* box = hull->AddComponent<engine::BoxCollider>();
    box->SetSize({0.7f, 1.4f, 1.9f});
    // Half the box's height of 1.4, which puts its underside on the ground at the root's origin.
    hull->GetTransform().SetLocalPosition({0.f, 0.7f, 0.f});
    // The same numbers as the collider's box above; change both together, or the visible body and
    // what others run into would differ.
    const Vector3 size{0.7f, 1.4f, 1.9f};
    SceneObject* shell = SceneObject::Create("Shell", root);
    auto* body = shell->AddComponent<engine::MeshRenderer>();
    // Static, so the mesh is built on the first call and every motorcycle shares it.
    static const auto mesh =
        MeshUpload::ToMesh(TrafficMeshes::Body(eTrafficKind::Motorcycle, size, 0.f), "Motor");
    body->SetMesh(mesh);
    const auto paints = Paints({Color::FromBytes(20, 20, 22), Color::FromBytes(200, 30, 30),
                                Color::FromBytes(30, 60, 160), Color::FromBytes(230, 230, 230)});
    body->materials = {paints.front(), DetailMaterial()};
    auto* paint = root->AddComponent<RandomMat>();
    paint->mats = paints;
    paint->rend = {body};
    auto* mover = root->AddComponent<SimpleAI>();
    mover->maxSpeed = 60.f; // 30 km/h... in its speed values: 0.5 m/s each
    mover->obstacleLayer = engine::Layers::Bit(GameLayers::TRAFFIC) | engine::Layers::Bit(GameLayers::PLAYER);
    // One wheel behind and one in front of the middle. Their height of 0.3 equals the radius given
    // to WheelMesh, so both just touch the ground.
    for (float z : {-0.65f, 0.65f}) {
        SceneObject* wheel = SceneObject::Create("Wheel", root);
        wheel->GetTransform().SetLocalPosition({0.f, 0.3f, z});
        auto* r = wheel->AddComponent<engine::MeshRenderer>();
        r->SetMesh(WheelMesh(0.3f, 0.1f));
        r->materials = {DetailMaterial()};
        // The turn is about x, the wheel's axle, since the motorcycle drives along z.
        wheel->AddComponent<AIWheel>()->rotation = {6.f, 0.f, 0.f};
    }
    root->SetActive(awake);
    return mover;
}

// Recipes for the pool: each entry holds a function that calls Build, so listing a kind here makes
// no vehicle. Motorcycles can't be listed, because their builder returns a SimpleAI and the
// entries are typed for AIWheelDrive.
const std::vector<Prefab<AIWheelDrive>>& TrafficPrefab::Templates() {
    static const std::vector<Prefab<AIWheelDrive>> templates = [] {
        auto of = [](eTrafficKind kind, const char* name) {
            // `kind` is captured by value because the recipe outlives this lambda's call; a
            // reference would be left dangling.
            return Prefab<AIWheelDrive>(name, [kind] { return Build(kind); });
        };
        // The order below carries meaning. Entries 2 to 7 are six shares: saloon and hatchback
        // hold two each, pickup and angkot one each, so a saloon comes in 2 of 6 common draws.
        // Entry 1 gives the angkot a little more, and the bus has entry 0 alone. An entry put at
        // the front would push another kind out of the seldom places.
        const auto bus = of(eTrafficKind::CityBus, "Bus kota");
        const auto angkot = of(eTrafficKind::Angkot, "Angkot");
        const auto sedan = of(eTrafficKind::Sedan, "Sedan");
        const auto hatch = of(eTrafficKind::Hatchback, "Hatchback");
        const auto pickup = of(eTrafficKind::Pickup, "Pickup");
        // Entries 0 and 1 come seldom; the rest share the draws, so an
        // entry listed twice comes twice as often.
        return std::vector<Prefab<AIWheelDrive>>{bus, angkot, sedan, hatch, pickup, angkot, sedan, hatch};
    }();
    return templates;
}

// Makes two objects without a parent, the spawner and its probe, and links them to the bus by
// pointers in both directions: the spawner knows its carrier, and the bus holds the two volumes.
// Neither object is a child of the bus, so destroying the bus doesn't by itself take them along.
SpawnSphere* TrafficPrefab::AttachSpawner(BusElementAssistant& bus) {
    SceneObject* o = SceneObject::Create("SpawnSphere");
    o->SetActive(false);
    auto* spawner = o->AddComponent<SpawnSphere>();
    spawner->carrier = &bus.Owner();
    // The volumes follow the bus on a body of their own rather than ride on
    // the bus's: what they meet is the spawner's business, and the bus's
    // body and its handlers never hear of the waypoints.
    auto Volume = [o](const char* name, const char* tag, float radius) {
        // Both volumes are the same apart from name, tag and radius. The tag is what tells the
        // adding volume from the removing one when a waypoint meets them. Being kinematic
        // triggers, they report contact without pushing anything.
        SceneObject* v = SceneObject::Create(name, o);
        v->SetTag(tag);
        v->SetLayer(GameLayers::SPAWN);
        v->AddComponent<engine::RigidBody>()->SetKinematic(true);
        auto* sphere = v->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetTrigger(true);
        return v;
    };
    // The bus's AI switch shows and hides them.
    bus.spawnerAdd = Volume("Spawner add", "AddWaypoint", ADD_RADIUS);
    bus.spawnerRemove = Volume("Spawner remove", "RemoveWaypoint", REMOVE_RADIUS);

    // A trigger box as large as a parking place for one vehicle, 3 wide, 2.5 high and 9 long, with
    // which the spawner can test a spot. It sits on the Traffic layer, so it meets what traffic
    // meets.
    SceneObject* probe = SceneObject::Create("SpawnCheck");
    probe->SetActive(false);
    probe->SetLayer(GameLayers::TRAFFIC);
    auto* box = probe->AddComponent<engine::BoxCollider>();
    box->SetSize({3.f, 2.5f, 9.f});
    box->SetTrigger(true);
    // The probe is left inactive and only the spawner is activated below; from here on the probe
    // is reached through `checker`.
    spawner->checker = probe->AddComponent<SpawnCheck>();
    o->SetActive(true);
    return spawner;
}

} // namespace content
