#include "content/hud/DriveHudBuilder.h"

#include "content/ui/HudKit.h"
#include "content/ui/IconAtlas.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Key.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"
#include "engine/vehicle/BrakePedal.h"
#include "engine/vehicle/DashboardButton.h"
#include "engine/vehicle/GasPedal.h"
#include "engine/vehicle/GearLever.h"
#include "engine/vehicle/Speedometer.h"
#include "engine/vehicle/SteerButtons.h"
#include "engine/vehicle/Tachometer.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/KeyboardInput.h"
#include "game/Manager/UIManager.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::TextLabel;
using engine::UiBuilder;
using engine::UiImage;
using engine::Vector2;

namespace {

const Color DRIVE_GREEN = Color::FromBytes(120, 230, 140);
const Color REVERSE_RED = Color::FromBytes(255, 110, 100);
const Color FUEL_GREEN = Color::FromBytes(80, 210, 110);

} // namespace

SceneObject* DriveHudBuilder::Build(SceneObject& busObject, engine::VehicleCamera* rig) {
    const Color& DIM = HudKit::TEXT_DIM;
    auto* controller = busObject.GetComponent<engine::VehicleController>();
    auto* bus = busObject.GetComponent<BusElementAssistant>();
    engine::Canvas* canvas = UiBuilder::AddCanvas("Drive HUD", 10);
    // Laid out for 1280x720: a 4:3 tablet gets room above and below, a
    // 20:9 phone room in the middle, and nothing ever covers a control.
    canvas->screenMatchMode = engine::eScreenMatchMode::Expand;
    SceneObject* root = &canvas->Owner();
    auto* manager = root->AddComponent<UIManager>();

    // The empty screen behind every control: a finger down here turns the
    // cabin view.
    UiImage* empty =
        UiBuilder::AddImage(root, "Empty area", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {}, Color(0, 0, 0, 0));
    empty->GetRect()->Stretch();
    auto* area = empty->Owner().AddComponent<engine::PointerEvents>();
    engine::Ref<UIManager> hud(manager);
    area->onPointerDown.AddSceneListener([hud](const engine::PointerEventData&) {
        if (hud) hud->ToggleTouch(true);
    });
    area->onPointerUp.AddSceneListener([hud](const engine::PointerEventData&) {
        if (hud) hud->ToggleTouch(false);
    });

    // ---- pedals and gear lever, bottom left (the normal layout) ----
    auto* brake =
        HudKit::Pedal<engine::BrakePedal>(root, "Brake", {0, 0}, {123.f, 158.1f}, {150, 200},
                                          eIcon::BrakePedal, "BRAKE", Color::FromBytes(255, 120, 110));
    auto* gas = HudKit::Pedal<engine::GasPedal>(root, "Gas", {0, 0}, {343.f, 186.4f}, {130, 250},
                                                eIcon::GasPedal, "GAS", DRIVE_GREEN);
    // The gear lever above the brake, where the left thumb finds it.
    const Vector2 leverAt(75.f, 292.f);
    engine::UiImage* gearPlate = HudKit::Panel(root, "Gear plate", {0, 0}, leverAt, {96, 230});
    engine::Scrollbar* bar =
        UiBuilder::AddScrollbar(root, "Gear lever", {0, 0}, leverAt + Vector2(40, 16), {40, 198}, true, 0.3f);
    bar->direction = engine::Scrollbar::eDirection::TopToBottom;
    bar->numberOfSteps = 3;
    auto* lever = bar->Owner().AddComponent<engine::GearLever>();
    lever->target = controller;
    const char* letters[] = {"D", "N", "R"};
    const Color letterColours[] = {DRIVE_GREEN, Color::White(), REVERSE_RED};
    // The controls a gamepad stands in for: they give way while it drives.
    manager->touchControls = {&brake->Owner(), &gas->Owner(), &gearPlate->Owner(), &bar->Owner()};
    for (int i = 0; i < 3; ++i)
        manager->touchControls.emplace_back(
            &HudKit::Label(root, letters[i], {0, 0},
                           leverAt + Vector2(8.f, 180.f - 80.f * static_cast<float>(i)), {28, 28}, letters[i],
                           {.color = letterColours[i], .bold = true})
                 ->Owner());

    // ---- steering buttons, bottom right ----
    engine::AnchoredRect* steerGroup =
        UiBuilder::AddRect(root, "Direction", {1, 0}, {-220.f, 227.f}, {360, 170});
    steerGroup->pivot = {0.5f, 0.5f};
    auto* steer = steerGroup->Owner().AddComponent<engine::SteerButtons>();
    steer->vehicle = controller; // ramps more gently the faster the bus goes
    const Color steerTint(0.22f, 0.24f, 0.3f, 0.95f);
    steer->left = HudKit::RoundControl<engine::DashboardButton>(
        &steerGroup->Owner(), "Left", {0.5f, 0.5f}, {-88, 0}, 156, eIcon::ArrowLeft, steerTint, 0.55f);
    steer->right = HudKit::RoundControl<engine::DashboardButton>(
        &steerGroup->Owner(), "Right", {0.5f, 0.5f}, {88, 0}, 156, eIcon::ArrowRight, steerTint, 0.55f);
    manager->touchControls.emplace_back(&steerGroup->Owner());

    // ---- the dashboard panel: dials, speed, gear, fuel ----
    // Between the gas pedal and the steering buttons, clear of both.
    SceneObject* dash = &HudKit::Panel(root, "Dashboard", {0.5f, 0.f}, {0, 14}, {428, 168})->Owner();
    HudKit::Dial<engine::Speedometer>(dash, "Speedometer", {0.5f, 0.5f}, {-138, 4}, 136, "km/h", controller);
    HudKit::Dial<engine::Tachometer>(dash, "Tachometer", {0.5f, 0.5f}, {138, 4}, 136, "x1000 rpm",
                                     controller);
    manager->speedLabel =
        HudKit::Label(dash, "Speed", {0.5f, 0.5f}, {0, 20}, {130, 60}, "0", {.fontSize = 56.f, .bold = true});
    HudKit::Label(dash, "Speed unit", {0.5f, 0.5f}, {0, -16}, {130, 22}, "km/h",
                  {.fontSize = 17.f, .color = DIM});
    UiImage* gearPill = HudKit::Decor(dash, "Gear pill", {0.5f, 0.5f}, {0, -46}, {76, 34},
                                      engine::UiSprites::Rounded(), HudKit::ACCENT);
    manager->gearLabel = HudKit::Label(&gearPill->Owner(), "Gear", {0.5f, 0.5f}, {0, 0}, {76, 34}, "D1",
                                       {.color = Color(0.12f, 0.09f, 0.02f), .bold = true});
    HudKit::Icon(dash, "Fuel icon 2", eIcon::Fuel, {0.5f, 0.f}, {-56, 13}, 20.f, DIM);
    UiImage* fuel2 = HudKit::Gauge(dash, "Fuel gauge 2", {0.5f, 0.f}, {12, 13}, {96, 12}, FUEL_GREEN);
    manager->dashboardGO = dash->Parent();

    // ---- status bar, top left: fuel and seats ----
    SceneObject* status = &HudKit::Panel(root, "Status", {0, 1}, {24, -20}, {380, 68})->Owner();
    HudKit::Icon(status, "Fuel icon", eIcon::Fuel, {0, 0.5f}, {32, 0}, 36.f, HudKit::ACCENT);
    UiImage* fuel = HudKit::Gauge(status, "Fuel gauge", {0, 0.5f}, {82, 0}, {128, 20}, FUEL_GREEN);
    HudKit::Icon(status, "Passenger icon", eIcon::Passenger, {0, 0.5f}, {222, 0}, 36.f);
    // "3 / 22": the count ends just before the slash, the seats start just after it.
    TextLabel* passengers =
        HudKit::Label(status, "Passengers", {0, 0.5f}, {246, 0}, {50, 40}, "0",
                      {.fontSize = 30.f, .bold = true, .align = engine::eTextAnchor::MiddleRight});
    HudKit::Label(status, "Of", {0, 0.5f}, {298, 0}, {16, 40}, "/", {.fontSize = 26.f, .color = DIM});
    TextLabel* seats = HudKit::Label(
        status, "Seats", {0, 0.5f}, {316, 0}, {56, 40}, "00",
        {.fontSize = 30.f, .color = DIM, .bold = true, .align = engine::eTextAnchor::MiddleLeft});
    // The second pair of seat counters sits under the speed on the dashboard.
    LabelStyle smallCount{.fontSize = 16.f, .color = DIM, .bold = true};
    HudKit::Icon(dash, "Passenger icon 2", eIcon::Passenger, {0.5f, 1.f}, {-36, -16}, 18.f, DIM);
    smallCount.align = engine::eTextAnchor::MiddleRight;
    TextLabel* passengers2 =
        HudKit::Label(dash, "Passengers 2", {0.5f, 1.f}, {-9, -16}, {30, 20}, "0", smallCount);
    HudKit::Label(dash, "Of 2", {0.5f, 1.f}, {12, -16}, {12, 20}, "/", {.fontSize = 15.f, .color = DIM});
    smallCount.align = engine::eTextAnchor::MiddleLeft;
    TextLabel* seats2 = HudKit::Label(dash, "Seats 2", {0.5f, 1.f}, {33, -16}, {30, 20}, "00", smallCount);

    // ---- buttons, top right ----
    auto* cameraButton = HudKit::RoundControl<engine::DashboardButton>(
        root, "Camera", {1, 1}, {-64, -62}, 92, eIcon::Camera, Color(0.2f, 0.22f, 0.28f, 0.95f));
    auto* doorButton = HudKit::RoundControl<engine::DashboardButton>(
        root, "Door", {1, 1}, {-170, -62}, 92, eIcon::DoorOpen, Color::FromBytes(40, 140, 220, 240));
    if (rig) cameraButton->onClick.AddSceneListener(rig, &engine::VehicleCamera::NextView);
    doorButton->onClick.AddSceneListener(manager, &UIManager::ToggleBusDoor);
    if (SceneObject* icon = doorButton->Owner().FindChild("Icon"))
        manager->doorBtnImg = icon->GetComponent<UiImage>();
    manager->doorOpen = IconAtlas::Get().Icon(eIcon::DoorOpen);
    manager->doorClose = IconAtlas::Get().Icon(eIcon::DoorClosed);
    // Back to the last checkpoint, for a bus stuck where it cannot drive out.
    auto* towButton = HudKit::IconButton<engine::DashboardButton>(root, "Tow", {1, 1}, {-276, -62}, {92, 92},
                                                                  eIcon::ArrowLeft, "TOW",
                                                                  Color(0.2f, 0.22f, 0.28f, 0.95f));
    towButton->onClick.AddSceneListener(manager, &UIManager::TowBus);
    // The keyboard presses them as a finger would.
    auto Key = [](engine::DashboardButton* button, engine::eKey key) {
        button->Owner().AddComponent<KeyboardInput>()->key = key;
    };
    Key(cameraButton, engine::eKey::C);
    Key(towButton, engine::eKey::T);

    // ---- the gear hint, over the dashboard while the gearbox waits ----
    UiImage* hint = HudKit::Decor(root, "Gear hint", {0.5f, 0.f}, {0, 200}, {420, 40}, ePanel::Pill,
                                  Color(0.05f, 0.06f, 0.08f, 0.85f));
    manager->gearHintLabel = HudKit::Label(&hint->Owner(), "Text", {0.5f, 0.5f}, {0, 0}, {400, 30},
                                           UIManager::REVERSE_HINT, {.fontSize = 18.f, .bold = true});
    hint->Owner().SetActive(false);
    manager->gearHintGO = &hint->Owner();

    // ---- the driver's-view badge, shown in the cabin ----
    UiImage* badge = HudKit::Decor(root, "Supir indicator", {0.5f, 1.f}, {0, -40}, {220, 46}, ePanel::Pill,
                                   Color(0.05f, 0.06f, 0.08f, 0.8f));
    HudKit::Icon(&badge->Owner(), "Wheel", eIcon::SteeringWheel, {0, 0.5f}, {30, 0}, 30.f, HudKit::ACCENT);
    HudKit::Label(&badge->Owner(), "Text", {0.5f, 0.5f}, {16, 0}, {160, 30}, "DRIVER VIEW",
                  {.fontSize = 18.f, .bold = true});
    badge->Owner().SetActive(false);
    manager->supirIndicatorGO = &badge->Owner();

    // The bus's and the HUD manager's scene fields.
    if (bus) {
        bus->uiCanvas = root;
        bus->fuelImg = fuel;
        bus->fuelImg2 = fuel2;
        bus->totalChairLabel = seats;
        bus->totalChairLabel2 = seats2;
        bus->doorButton = &doorButton->Owner();
    }
    // Hidden until a stop or terminal offers the door.
    doorButton->Owner().SetActive(false);
    manager->passengerLabel = passengers;
    manager->passengerLabel2 = passengers2;
    root->SetActive(false);
    return root;
}

} // namespace content
