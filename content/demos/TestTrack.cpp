/*
 * Builds a drivable oval in code: ground, road, roadside scenery, three AI cars, the player's bus,
 * a camera rig and a touch dashboard. TestTrackCentreLine is the common source: the road mesh,
 * kerbs, dashes, AI waypoints and car starts are all derived from its points, so they move
 * together when the shape changes. The shelter, blocks, trees and the bus's start use the track
 * constants directly. Build fixes the order: the waypoints exist before the cars that follow them,
 * and the bus and camera rig exist before the dashboard that is wired to both.
 */
#include "content/demos/TestTrack.h"

#include "content/demos/TrackHud.h"
#include "content/ui/HudKit.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/AICarController.h"
#include "engine/vehicle/AIWaypointContainer.h"
#include "engine/vehicle/BrakePedal.h"
#include "engine/vehicle/DashboardButton.h"
#include "engine/vehicle/GasPedal.h"
#include "engine/vehicle/GearLever.h"
#include "engine/vehicle/PlayerVehicleInput.h"
#include "engine/vehicle/Speedometer.h"
#include "engine/vehicle/SteerButtons.h"
#include "engine/vehicle/SteeringWheelControl.h"
#include "engine/vehicle/Tachometer.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleDefinition.h"

#include <cmath>
#include <memory>
#include <string>

namespace content {

using namespace engine;

namespace {

// The straights run from z = -110 to z = 110.
constexpr float STRAIGHT = 220.f; // length of each straight
// Also half the distance between the two straights, which lie at x = -45 and x = 45.
constexpr float BEND_RADIUS = 45.f;
// Metres between neighbouring centre-line points. The dashes, waypoints and car starts step
// through the line by index, so changing this also changes their distances.
constexpr float SPACING = 4.f;

std::shared_ptr<Material> Colour(const Color& c) {
    auto m = Material::Create("Lit");
    m->SetColor(c);
    return m;
}

// Gives the object a mesh and a material but no collider, so what is built from parts alone can be
// driven through. Position and angles are local to the parent.
SceneObject* Part(const std::string& name, SceneObject* parent, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, const Vector3& position,
                  const Vector3& euler = Vector3(0.f)) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* r = o->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetMaterial(material);
    o->GetTransform().SetLocalPosition(position);
    o->GetTransform().SetLocalEulerAngles(euler);
    return o;
}

// A flat strip along a closed line, from `inner` to `outer` metres to the
// right of it, lifted by `lift`.
std::shared_ptr<Mesh> Strip(const std::vector<Vector3>& line, float inner, float outer, float lift) {
    // The line must not be empty, since every index is taken modulo its length. For the right-hand
    // side to face the sky, inner also has to be less than outer: swapping them would turn the
    // triangles over.
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    const std::size_t n = line.size();
    float along = 0.f;
    // Runs one step past the last point, so the first point gets a second pair of vertices at the
    // seam. Its texture coordinate is then the full length of the lap; sharing the first pair
    // would squeeze the whole texture run backwards into the last quad. 180 points give 362
    // vertices.
    for (std::size_t i = 0; i <= n; ++i) {
        const Vector3& p = line[i % n];
        // The direction is taken from the previous point to the next one, so each edge is cut at
        // the middle angle of a bend. Adding n before subtracting 1 keeps the unsigned index from
        // wrapping below zero at i = 0.
        const Vector3 tangent = Math::SafeNormalize(line[(i + 1) % n] - line[(i + n - 1) % n]);
        const Vector3 right = Math::SafeNormalize(glm::cross(Math::UP, tangent));
        vertices.push_back(p + right * inner + Vector3(0.f, lift, 0.f));
        vertices.push_back(p + right * outer + Vector3(0.f, lift, 0.f));
        uvs.push_back({0.f, along / 10.f});
        uvs.push_back({1.f, along / 10.f});
        if (i < n) along += Math::Distance(line[i], line[(i + 1) % n]);
        // The first pair has nothing behind it to join to. From i = 1 on, each pair closes a quad
        // with the one before: i = 1 gives a = 0 and the triangles 0, 2, 1 and 1, 2, 3.
        if (i == 0) continue;
        const auto a = static_cast<std::uint32_t>(2 * (i - 1));
        // Clockwise seen from above (left, next left, right; right, next
        // left, next right), so the face points up.
        indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    // The count is read from the mesh because the local vector has been moved from by now.
    mesh->SetNormals(std::vector<Vector3>(mesh->Vertices().size(), Math::UP));
    return mesh;
}

void BuildGround(SceneObject* world) {
    SceneObject* ground = Part("Ground", world, Primitives::Plane(800.f, 800.f, {80.f, 80.f}),
                               Colour(Color::FromBytes(96, 138, 72)), {0.f, 0.f, 0.f});
    // The box is 1 m thick and centred half a metre down, so its top lies exactly at y = 0, level
    // with the visible plane. The road strips have no collider, so the wheels roll on this one.
    auto* box = ground->AddComponent<BoxCollider>();
    box->SetSize({800.f, 1.f, 800.f});
    box->SetCenter({0.f, -0.5f, 0.f});

    const std::vector<Vector3> line = TestTrackCentreLine();
    const float half = TEST_TRACK_ROAD_WIDTH * 0.5f;
    // The flat layers are stacked by small lifts so that they don't flicker against each other:
    // ground at 0, road at 0.02, kerbs at 0.03 and the top of the dashes at 0.045.
    Part("Road", world, Strip(line, -half, half, 0.02f), Colour(Color::FromBytes(62, 64, 68)),
         {0.f, 0.f, 0.f});
    Part("KerbLeft", world, Strip(line, -half - 0.6f, -half, 0.03f), Colour(Color::FromBytes(225, 225, 220)),
         {});
    Part("KerbRight", world, Strip(line, half, half + 0.6f, 0.03f), Colour(Color::FromBytes(225, 225, 220)),
         {});
    // Dashed centre line.
    auto paint = Colour(Color::FromBytes(240, 240, 235));
    auto dash = Primitives::Box({0.18f, 0.02f, 3.f});
    // Every third point is about 12 m, which leaves some 9 m between dashes 3 m long. The mesh and
    // the paint are shared by all of them.
    for (std::size_t i = 0; i < line.size(); i += 3) {
        const Vector3 t = line[(i + 1) % line.size()] - line[i];
        // Yaw is measured from +z towards +x, hence x before z: a step of (4, 0, 0) gives 90
        // degrees.
        const float yaw = std::atan2(t.x, t.z) * Math::RAD2DEG;
        Part("Dash", world, dash, paint, line[i] + Vector3(0.f, 0.035f, 0.f), {0.f, yaw, 0.f});
    }
    // Bus stop shelter and a few blocks beside the road, for scale.
    auto concrete = Colour(Color::FromBytes(190, 186, 176));
    auto roof = Colour(Color::FromBytes(40, 90, 160));
    // On the outer side of the left straight, which is the left of a bus driving towards +z. The
    // near edge is 0.7 m from the road's edge and so just clears the 0.6 m kerb.
    Part("StopPlatform", world, Primitives::Box({3.f, 0.2f, 18.f}), concrete,
         {-BEND_RADIUS - half - 2.2f, 0.1f, 20.f});
    Part("StopRoof", world, Primitives::Box({2.6f, 0.15f, 8.f}), roof,
         {-BEND_RADIUS - half - 2.4f, 2.8f, 20.f});
    for (float z : {16.5f, 23.5f})
        Part("StopPost", world, Primitives::Box({0.12f, 2.6f, 0.12f}), concrete,
             {-BEND_RADIUS - half - 3.4f, 1.5f, z});
    const Color blocks[] = {Color::FromBytes(210, 170, 120), Color::FromBytes(200, 120, 100),
                            Color::FromBytes(150, 170, 200), Color::FromBytes(230, 220, 190)};
    for (int i = 0; i < 12; ++i) {
        const float z = -STRAIGHT * 0.5f + 20.f * static_cast<float>(i);
        // Multiplying by 7 before the remainder shuffles the heights: they run 6, 12, 18, 9, 15
        // and then repeat. Half the height is used as the centre below, so each block stands on
        // the ground.
        const float h = 6.f + static_cast<float>((i * 7) % 5) * 3.f;
        Part("Block", world, Primitives::Box({10.f, h, 14.f}), Colour(blocks[i % 4]),
             {-BEND_RADIUS - half - 16.f, h * 0.5f, z});
        Part("Tree", world, Primitives::Sphere(2.2f), Colour(Color::FromBytes(60, 120, 55)),
             {BEND_RADIUS + half + 6.f, 3.2f, z + 5.f});
        Part("Trunk", world, Primitives::Cylinder(0.25f, 2.f), Colour(Color::FromBytes(110, 80, 50)),
             {BEND_RADIUS + half + 6.f, 1.f, z + 5.f});
    }
}

// A box-and-wheels body on a definition's physics.
void Dress(SceneObject* vehicle, const VehicleDefinition& print, const Color& paint, bool bus) {
    // Expects a vehicle that already has its VehicleController and wheels, as the definition's
    // Build leaves it. Sizes are fractions of the body: x is the width, y the height, z the length
    // with the front at +z.
    auto body = Colour(paint);
    auto glass = Colour(Color::FromBytes(40, 55, 70));
    auto dark = Colour(Color::FromBytes(25, 25, 28));
    auto rim = Colour(Color::FromBytes(185, 185, 190));
    const Vector3 s = print.bodySize;
    const float bottom = print.bodyBottom;
    SceneObject* shell = SceneObject::Create("Shell", vehicle);
    if (bus) {
        // Three layers make up the full height: 45 percent panel, 40 percent glass and 15 percent
        // roof. Each centre is the sum of the layers below plus half its own, such as 0.45 + 0.2 =
        // 0.65 for the glass.
        Part("Lower", shell, Primitives::Box({s.x, s.y * 0.45f, s.z}), body,
             {0.f, bottom + s.y * 0.225f, 0.f});
        Part("Upper", shell, Primitives::Box({s.x * 0.98f, s.y * 0.4f, s.z * 0.99f}), glass,
             {0.f, bottom + s.y * 0.65f, 0.f});
        Part("Roof", shell, Primitives::Box({s.x, s.y * 0.15f, s.z}), body,
             {0.f, bottom + s.y * 0.925f, 0.f});
        // Posts between the side windows.
        for (float z = -s.z * 0.5f + 0.6f; z < s.z * 0.5f - 1.f; z += 1.6f)
            for (float side : {-1.f, 1.f})
                Part("Post", shell, Primitives::Box({0.04f, s.y * 0.4f, 0.18f}), body,
                     {side * s.x * 0.5f, bottom + s.y * 0.65f, z});
        // The passenger door on the left, behind the front axle.
        Part("DoorFrame", shell, Primitives::Box({0.05f, s.y * 0.82f, 1.25f}), dark,
             {-s.x * 0.5f - 0.01f, bottom + s.y * 0.43f, print.frontAxle + 0.9f});
        // Set 2 cm further out than its frame and a little smaller, so the dark frame shows as a
        // border round it.
        Part("Door", shell, Primitives::Box({0.05f, s.y * 0.76f, 1.1f}),
             Colour(Color::FromBytes(95, 125, 150)),
             {-s.x * 0.5f - 0.03f, bottom + s.y * 0.43f, print.frontAxle + 0.9f});
        Part("Bumper", shell, Primitives::Box({s.x, 0.35f, 0.2f}), dark,
             {0.f, bottom + 0.2f, s.z * 0.5f + 0.05f});
        // Dashboard and a driver's seat in the cabin, on the right.
        Part("Dash", shell, Primitives::Box({s.x * 0.9f, 0.5f, 0.6f}), dark,
             {0.f, bottom + 1.2f, s.z * 0.5f - 0.4f});
        Part("Seat", shell, Primitives::Box({0.6f, 1.f, 0.6f}), Colour(Color::FromBytes(90, 40, 40)),
             {0.55f, bottom + 1.0f, s.z * 0.5f - 1.9f});
        // The steering wheel: a rim of short segments round a hub, leaning back.
        SceneObject* wheel = SceneObject::Create("SteeringWheel", shell);
        // In line with the seat at x = 0.55 and 0.85 m in front of it. The rim, spokes and hub are
        // children, laid out flat in the wheel's own plane, so this one object places and tilts
        // them together.
        wheel->GetTransform().SetLocalPosition({0.55f, bottom + 1.55f, s.z * 0.5f - 1.05f});
        wheel->GetTransform().SetLocalEulerAngles({-55.f, 0.f, 0.f});
        auto segment = Primitives::Box({0.07f, 0.035f, 0.035f});
        for (int i = 0; i < 16; ++i) {
            // Each segment is rolled to lie along the circle: at i = 0 it sits at the right and
            // stands upright, at i = 4 it sits at the top and lies level.
            const float a = static_cast<float>(i) / 16.f * 2.f * Math::PI;
            Part("Rim", wheel, segment, dark, {std::cos(a) * 0.22f, std::sin(a) * 0.22f, 0.f},
                 {0.f, 0.f, a * Math::RAD2DEG + 90.f});
        }
        // Spokes to the right, to the left and straight down. Each is 0.2 m long and centred 0.11
        // m out, so it reaches from the hub almost to the rim's radius of 0.22 m.
        for (float angle : {0.f, 180.f, 270.f})
            Part("Spoke", wheel, Primitives::Box({0.2f, 0.03f, 0.02f}), dark,
                 {std::cos(angle * Math::DEG2RAD) * 0.11f, std::sin(angle * Math::DEG2RAD) * 0.11f, 0.f},
                 {0.f, 0.f, angle});
        Part("Hub", wheel, Primitives::Box({0.09f, 0.09f, 0.04f}), dark, {});
        for (float side : {-1.f, 1.f})
            Part("Lamp", shell, Primitives::Box({0.4f, 0.2f, 0.05f}), Colour(Color::FromBytes(255, 250, 220)),
                 {side * (s.x * 0.5f - 0.35f), bottom + 0.55f, s.z * 0.5f + 0.01f});
    } else {
        // Two layers here, 55 and 45 percent of the height. The glass cabin covers 55 percent of
        // the length and sits slightly behind the middle.
        Part("Lower", shell, Primitives::Box({s.x, s.y * 0.55f, s.z}), body,
             {0.f, bottom + s.y * 0.275f, 0.f});
        Part("Cabin", shell, Primitives::Box({s.x * 0.9f, s.y * 0.45f, s.z * 0.55f}), glass,
             {0.f, bottom + s.y * 0.775f, -s.z * 0.05f});
    }
    auto* controller = vehicle->GetComponent<VehicleController>();
    auto tyre = Primitives::Cylinder(print.wheelRadius, bus ? 0.32f : 0.2f);
    // 2 cm wider than the tyre, so the rim stands out by 1 cm on both sides instead of being
    // buried inside it.
    auto hub = Primitives::Cylinder(print.wheelRadius * 0.55f, bus ? 0.34f : 0.22f);
    // Taken by reference because the visual is stored in the controller's own wheel; a copy would
    // lose it.
    for (VehicleWheel& w : controller->wheels) {
        SceneObject* visual = SceneObject::Create("WheelVisual", vehicle);
        // The 90 degree roll lays the cylinder along the axle. It is put on the parts and not on
        // their parent, so the visual handed to the controller keeps an unturned frame.
        Part("Tyre", visual, tyre, dark, {}, {0.f, 0.f, 90.f});
        Part("Rim", visual, hub, rim, {}, {0.f, 0.f, 90.f});
        w.visual = visual;
    }
}

void BuildCars(SceneObject* world, AIWaypointContainer* lane) {
    const Color paints[] = {Color::FromBytes(200, 40, 40), Color::FromBytes(240, 240, 240),
                            Color::FromBytes(30, 60, 140)};
    const VehicleDefinition car = VehicleDefinition::Car();
    const std::vector<Vector3> line = TestTrackCentreLine();
    for (int i = 0; i < 3; ++i) {
        // Half way round the line is index 90 of 180, the first point of the right straight. The
        // others follow 18 points apart, so the cars start at z = 110, 38 and -34, which is 72 m
        // between them.
        const std::size_t at = line.size() / 2 + static_cast<std::size_t>(i) * 18;
        const Vector3 p = line[at % line.size()];
        const Vector3 t = line[(at + 1) % line.size()] - p;
        // Subtracting this vector moves the car to the left of the line. On the right straight,
        // driving towards -z, right is -x, so the cars stand at x = 47.5. The same 2.5 m offset is
        // used for the waypoints, so they start on their lane.
        const Vector3 right = Math::SafeNormalize(glm::cross(Math::UP, Math::SafeNormalize(t)));
        SceneObject* o = car.Build("AICar" + std::to_string(i), p - right * 2.5f,
                                   std::atan2(t.x, t.z) * Math::RAD2DEG, world);
        Dress(o, car, paints[i], false);
        auto* ai = o->AddComponent<AICarController>();
        ai->waypointContainer = lane;
        // The car furthest ahead gets the highest target: 45, 50 and 55.
        ai->targetSpeed = 45.f + 5.f * static_cast<float>(i);
    }
}

void BuildDashboard(VehicleController* vehicle, VehicleCamera* rig) {
    using content::HudKit;
    Canvas* canvas = UiBuilder::AddCanvas("Dashboard");
    SceneObject* root = &canvas->Owner();
    auto* hud = root->AddComponent<TrackHud>();
    hud->vehicle = vehicle;
    hud->rig = rig;

    // The empty screen area, behind every control: dragging on it looks
    // round in the cabin view.
    UiImage* empty =
        UiBuilder::AddImage(root, "EmptyArea", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {}, Color(0, 0, 0, 0));
    // Stretching replaces the fixed size above, so the area covers the canvas at other screen
    // shapes too. The image has zero alpha and is there to be touched, not seen.
    empty->GetRect()->Stretch();
    auto* area = empty->Owner().AddComponent<PointerEvents>();
    // The listeners hold a Ref and test it, so a press that comes after the HUD is gone does
    // nothing. Down and up have to stay paired: the first begins the look round, the second ends
    // it.
    Ref<TrackHud> hudRef(hud);
    area->onPointerDown.AddSceneListener([hudRef](const PointerEventData&) {
        if (hudRef) hudRef->TouchEmptyArea(true);
    });
    area->onPointerUp.AddSceneListener([hudRef](const PointerEventData&) {
        if (hudRef) hudRef->TouchEmptyArea(false);
    });

    // Pedals at the bottom right, steering at the bottom left.
    const Color metal = Color(0.16f, 0.17f, 0.2f, 0.85f);
    // Anchored to the bottom right corner, so negative x moves a pedal inwards from the screen's
    // edge.
    HudKit::Pedal<GasPedal>(root, "Gas", {1, 0}, {-85, 120}, {110, 180}, content::eIcon::GasPedal, "GAS",
                            Color::FromBytes(120, 230, 140));
    HudKit::Pedal<BrakePedal>(root, "Brake", {1, 0}, {-230, 100}, {140, 140}, content::eIcon::BrakePedal,
                              "BRAKE", Color::FromBytes(255, 120, 110));

    // Steering: buttons, or the wheel, whichever the method says.
    AnchoredRect* group = UiBuilder::AddRect(root, "SteerButtons", {0, 0}, {30, 30}, {310, 140});
    auto* steer = group->Owner().AddComponent<SteerButtons>();
    steer->vehicle = vehicle;
    // The two buttons are 130 wide with centres at -80 and 80, which leaves 30 between them and
    // fits the group's width of 310.
    steer->left = HudKit::RoundControl<DashboardButton>(&group->Owner(), "Left", {0.5f, 0.5f}, {-80, 0}, 130,
                                                        content::eIcon::ArrowLeft, metal, 0.55f);
    steer->right = HudKit::RoundControl<DashboardButton>(&group->Owner(), "Right", {0.5f, 0.5f}, {80, 0}, 130,
                                                         content::eIcon::ArrowRight, metal, 0.55f);
    // The wheel turns as a whole under the finger: its picture is the control.
    auto* wheel = UiBuilder::AddImage(root, "SteeringWheel", {0, 0}, {50, 30}, {240, 240},
                                      content::IconAtlas::Get().Icon(content::eIcon::SteeringWheel),
                                      Color::FromBytes(236, 240, 246, 235))
                      ->Owner()
                      .AddComponent<SteeringWheelControl>();
    // Both ways of steering are built up front and handed to the HUD as whole objects, so changing
    // the method needs no rebuilding.
    hud->steerButtonsGroup = &group->Owner();
    hud->steeringWheel = &wheel->Owner();

    // Gear lever: D at the top, N, R at the bottom.
    Scrollbar* bar = UiBuilder::AddScrollbar(root, "GearLever", {1, 0}, {-330, 30}, {64, 190}, true, 0.33f);
    bar->direction = Scrollbar::eDirection::TopToBottom;
    // One stop for each of the three letters; the handle's size of 0.33 matches a third of the
    // track. The labels follow the same division, at y = -17, -80 and -143, 63 apart on a lever
    // 190 high.
    bar->numberOfSteps = 3;
    auto* lever = bar->Owner().AddComponent<GearLever>();
    lever->target = vehicle;
    const char* letters[] = {"D", "N", "R"};
    for (int i = 0; i < 3; ++i)
        HudKit::Label(&bar->Owner(), letters[i], {0.f, 1.f}, {-34, -17.f - 63.f * i}, {30, 30}, letters[i]);

    // Top right: camera, door view, engine, steering method.
    const Vector2 button(90, 64);
    // Each button is 90 wide and the next one is 100 further left, which keeps gaps of 10.
    hud->cameraButton = HudKit::IconButton<DashboardButton>(root, "Camera", {1, 1}, {-20, -12}, button,
                                                            content::eIcon::Camera, "CAM", metal);
    hud->doorButton = HudKit::IconButton<DashboardButton>(root, "Door", {1, 1}, {-120, -12}, button,
                                                          content::eIcon::DoorOpen, "DOOR", metal);
    hud->engineButton = HudKit::IconButton<DashboardButton>(root, "Engine", {1, 1}, {-220, -12}, button,
                                                            content::eIcon::EngineOn, "ENG", metal);
    hud->steerMethodButton = HudKit::IconButton<DashboardButton>(
        root, "SteerMethod", {1, 1}, {-320, -12}, button, content::eIcon::SteeringWheel, "STEER", metal);
    hud->cameraButton->onClick.AddSceneListener(hud, &TrackHud::CycleView);
    hud->doorButton->onClick.AddSceneListener(hud, &TrackHud::ToggleDoorView);
    hud->steerMethodButton->onClick.AddSceneListener(hud, &TrackHud::NextSteerMethod);
    // The engine button goes straight to the vehicle, while the other three go through the HUD.
    hud->engineButton->onClick.AddSceneListener(vehicle, &VehicleController::ToggleEngine);

    HudKit::Dial<Speedometer>(root, "Speedometer", {0.5f, 0.f}, {-90, 20}, 150, "km/h", vehicle);
    HudKit::Dial<Tachometer>(root, "Tachometer", {0.5f, 0.f}, {90, 20}, 150, "rpm", vehicle);
    hud->readout = HudKit::Label(root, "Readout", {0.5f, 0.f}, {0, 178}, {520, 36}, "", {.fontSize = 26.f});
    // Created before the help text so that it lies behind it. The text starts empty, like the
    // readout, and both labels are handed to the HUD.
    HudKit::Decor(root, "HelpPanel", {0.f, 1.f}, {20, -12}, {800, 60}, UiSprites::Rounded(),
                  Color(0, 0, 0, 0.35f));
    hud->help = HudKit::Label(root, "Help", {0.f, 1.f}, {30, -14}, {780, 56}, "",
                              {.fontSize = 16.f, .color = Color(1, 1, 1, 0.9f), .wrap = true});
}

void Build(Scene&) {
    // Clears the settings before the sky is set, as the reset would otherwise undo it.
    RenderSettings::Reset();
    RenderSettings::skybox = RenderSettings::CreateDefaultSky();
    SceneObject* world = SceneObject::Create("Track");
    SceneObject* sun = SceneObject::Create("Sun", world);
    auto* light = sun->AddComponent<Light>();
    light->type = eLightType::Directional;
    light->intensity = 1.1f;
    light->shadows = true;
    sun->GetTransform().SetEulerAngles({50.f, 30.f, 0.f});
    BuildGround(world);

    // The AI lane: the left half of the road (Indonesia drives on the left).
    SceneObject* laneObject = SceneObject::Create("LeftLane", world);
    auto* lane = laneObject->AddComponent<AIWaypointContainer>();
    const std::vector<Vector3> line = TestTrackCentreLine();
    // Every third point, so the 180 points of the line become 60 waypoints about 12 m apart.
    for (std::size_t i = 0; i < line.size(); i += 3) {
        const Vector3 t = line[(i + 1) % line.size()] - line[i];
        const Vector3 right = Math::SafeNormalize(glm::cross(Math::UP, Math::SafeNormalize(t)));
        SceneObject* wp = SceneObject::Create("WP", laneObject);
        wp->GetTransform().SetPosition(line[i] - right * 2.5f);
    }
    // Has to follow the loop, which creates the children it gathers, and come before the cars are
    // given the lane.
    lane->UseChildren();
    BuildCars(world, lane);

    // The player's bus at the start of the left straight, on the left lane.
    const VehicleDefinition print = VehicleDefinition::Bus();
    // At x = -47.5 with yaw 0, so it faces +z along the straight, 70 m past the line's first
    // point.
    SceneObject* bus = print.Build("Bus", {-BEND_RADIUS - 2.5f, 0.f, -40.f}, 0.f);
    bus->SetTag("Player");
    Dress(bus, print, Color::FromBytes(230, 160, 30), true);
    auto* controller = bus->GetComponent<VehicleController>();
    bus->AddComponent<PlayerVehicleInput>()->vehicle = controller;

    SceneObject* rigObject = SceneObject::Create("CameraRig");
    // The camera is a child of the rig, so it is carried along when the rig moves.
    SceneObject* cameraObject = SceneObject::Create("Camera", rigObject);
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 55.f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 900.f;
    auto* rig = rigObject->AddComponent<VehicleCamera>();
    rig->target = controller;
    BuildDashboard(controller, rig);
}

} // namespace

std::vector<Vector3> TestTrackCentreLine() {
    // Left straight going +z at x = -R, bend over the top, right straight
    // coming back at x = +R, bend under the bottom: clockwise from above.
    std::vector<Vector3> line;
    // The end of each piece is left out and supplied by the start of the next, so no point occurs
    // twice. A repeated point would give a zero-length step and no direction for dashes and
    // waypoints. The last point doesn't repeat the first either: users close the loop by taking
    // indices modulo the size.
    const float half = STRAIGHT * 0.5f;
    for (float z = -half; z < half; z += SPACING)
        line.push_back({-BEND_RADIUS, 0.f, z});
    // Rounded down to whole steps: pi * 45 / 4 is 35.3, so each bend has 35 points about 4.04 m
    // apart. With 55 on each straight the lap has 180 points.
    const int bendSteps = static_cast<int>(Math::PI * BEND_RADIUS / SPACING);
    for (int i = 0; i < bendSteps; ++i) {
        const float a = Math::PI * static_cast<float>(i) / bendSteps; // 0..pi
        line.push_back({-BEND_RADIUS * std::cos(a), 0.f, half + BEND_RADIUS * std::sin(a)});
    }
    for (float z = half; z > -half; z -= SPACING)
        line.push_back({BEND_RADIUS, 0.f, z});
    for (int i = 0; i < bendSteps; ++i) {
        const float a = Math::PI * static_cast<float>(i) / bendSteps;
        // The same half circle with both signs turned, leading from x = 45 back to x = -45 below
        // the straights.
        line.push_back({BEND_RADIUS * std::cos(a), 0.f, -half - BEND_RADIUS * std::sin(a)});
    }
    return line;
}

void RegisterTestTrackScene() {
    // The whole scene is built in a single step when the scene manager runs the builder.
    Engine::Current().Scenes().Register(TEST_TRACK_SCENE, [](SceneBuild& build) { build.Step(Build); });
}

} // namespace content
