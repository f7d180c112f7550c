#include "content/hud/DriveHudBuilder.h"

#include "content/hud/HudDialogsBuilder.h"
#include "content/hud/OptionsPanelBuilder.h"
#include "content/hud/TripResultBuilder.h"
#include "content/ui/HudKit.h"
#include "content/ui/IconAtlas.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Key.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OpacityGroup.h"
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
#include "engine/vehicle/SteeringWheelControl.h"
#include "engine/vehicle/Tachometer.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/AndroidBackButtonHandler.h"
#include "game/Essentials/KeyboardInput.h"
#include "game/Manager/UIManager.h"

#include <memory>
#include <string>
#include <vector>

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

const Color SWITCH_TINT(0.16f, 0.18f, 0.23f, 0.92f);

// A key of the keyboard that presses the button as a finger would.
void Key(engine::DashboardButton* button, engine::eKey key) {
    button->Owner().AddComponent<KeyboardInput>()->key = key;
}

engine::DashboardButton* Switch(SceneObject& parent, const std::string& name, const Vector2& anchor,
                                const Vector2& position, float size, eIcon icon, const Color& iconTint) {
    auto* button = HudKit::RoundControl<engine::DashboardButton>(&parent, name, anchor, position, size, icon,
                                                                 SWITCH_TINT);
    if (SceneObject* picture = button->Owner().FindChild("Icon"))
        picture->GetComponent<UiImage>()->color = iconTint;
    return button;
}

// The bus's switches, the way a phone game keeps its secondary buttons: a
// block of three rows over the steering (signals, horns, lamps and wiper)
// and the engine and traffic switches beside the gear lever. Each group
// follows its side when the layout changes.
void BuildSwitches(SceneObject& root, UIManager& hud, SceneObject& busObject) {
    auto* bus = busObject.GetComponent<BusElementAssistant>();
    auto* controller = busObject.GetComponent<engine::VehicleController>();
    const float size = 68.f;
    struct Switchable {
        const char* name;
        eIcon icon;
        Vector2 at; // from the bottom right, like the steering
        Color tint;
        engine::eKey key;
    };
    const Color AMBER = HudKit::ACCENT;
    const Color WHITE = Color::White();
    using engine::eKey;
    const Switchable switches[] = {
        {"Sein kiri", eIcon::SignalLeft, {-300, 398}, Color::FromBytes(120, 230, 140), eKey::Comma},
        {"Hazard", eIcon::Hazard, {-220, 398}, Color::FromBytes(255, 110, 100), eKey::Slash},
        {"Sein kanan", eIcon::SignalRight, {-140, 398}, Color::FromBytes(120, 230, 140), eKey::Period},
        {"Klakson", eIcon::Horn, {-300, 478}, WHITE, eKey::H},
        {"Bimbaro 1", eIcon::MultiToneHorn, {-220, 478}, AMBER, eKey::J},
        {"Bimbaro 2", eIcon::MultiToneHorn, {-140, 478}, Color::FromBytes(120, 200, 255), eKey::K},
        {"Lights", eIcon::Lights, {-300, 558}, AMBER, eKey::L},
        {"Wiper", eIcon::Wiper, {-220, 558}, WHITE, eKey::U},
        {"Strobe", eIcon::Strobe, {-140, 558}, WHITE, eKey::G},
    };
    std::vector<engine::DashboardButton*> made;
    for (const Switchable& k : switches) {
        engine::DashboardButton* b = Switch(root, k.name, {1, 0}, k.at, size, k.icon, k.tint);
        Key(b, k.key);
        b->Owner().GetComponent<engine::AnchoredRect>()->pivot = {0.5f, 0.5f};
        b->Owner().GetComponent<engine::AnchoredRect>()->SetAnchoredPosition(k.at);
        hud.withSteering.emplace_back(b->Owner().GetComponent<engine::AnchoredRect>());
        made.push_back(b);
    }
    if (bus) {
        made[0]->onClick.AddSceneListener(bus, &BusElementAssistant::ToggleSeinKiri);
        made[1]->onClick.AddSceneListener(bus, &BusElementAssistant::ToggleEmergency);
        made[2]->onClick.AddSceneListener(bus, &BusElementAssistant::ToggleSeinKanan);
        // Horns sound as the finger comes down, not as it lifts.
        engine::Ref<BusElementAssistant> ref(bus);
        auto onPress = [ref](void (BusElementAssistant::*horn)()) {
            return [ref, horn](bool down) {
                if (down && ref) (ref.Get()->*horn)();
            };
        };
        made[3]->onPressChanged.AddSceneListener(onPress(&BusElementAssistant::KlaksonOn));
        made[4]->onPressChanged.AddSceneListener(onPress(&BusElementAssistant::Bimbaro1On));
        made[5]->onPressChanged.AddSceneListener(onPress(&BusElementAssistant::Bimbaro2On));
        made[6]->onClick.AddSceneListener(bus, &BusElementAssistant::ToggleLight);
        made[8]->onClick.AddSceneListener(bus, &BusElementAssistant::ToggleStrobo);
    }
    made[7]->onClick.AddSceneListener(&hud, &UIManager::ToggleWiper);

    // Beside the gear lever: the engine and the traffic switch. The engine
    // button is a plain button: the fuel station adds its own listener to
    // its click (SPBUManager::engineBtn), and I is the vehicle's own key.
    auto* engineButton = HudKit::RoundControl<engine::Button>(&root, "Engine", {0, 0}, {240, 400}, 84,
                                                              eIcon::EngineOff, SWITCH_TINT);
    auto* traffic = Switch(root, "AI switch", {0, 0}, {240, 500}, size, eIcon::Passenger, WHITE);
    for (SceneObject* o : {&engineButton->Owner(), &traffic->Owner()}) {
        auto* rect = o->GetComponent<engine::AnchoredRect>();
        rect->pivot = {0.5f, 0.5f};
        rect->SetAnchoredPosition(o == &engineButton->Owner() ? Vector2(240, 400) : Vector2(240, 500));
        hud.withPedals.emplace_back(rect);
    }
    if (SceneObject* picture = engineButton->Owner().FindChild("Icon"))
        hud.powerBtnImg = picture->GetComponent<UiImage>();
    hud.powerOff = IconAtlas::Get().Icon(eIcon::EngineOff);
    hud.powerOn = IconAtlas::Get().Icon(eIcon::EngineOn);
    if (controller)
        engineButton->onClick.AddSceneListener(controller, &engine::VehicleController::ToggleEngine);
    engineButton->onClick.AddSceneListener(&hud, &UIManager::TogglePowerButton);
    // The traffic switch names its state under its picture.
    if (SceneObject* picture = traffic->Owner().FindChild("Icon")) {
        auto* rect = picture->GetComponent<engine::AnchoredRect>();
        rect->SetAnchoredPosition({0, 9});
        rect->sizeDelta = {30, 30};
    }
    TextLabel* trafficLabel = HudKit::Label(&traffic->Owner(), "State", {0.5f, 0.5f}, {0, -16}, {60, 22},
                                            "AI", {.fontSize = 14.f, .bold = true});
    Key(traffic, engine::eKey::F2);
    if (bus) {
        traffic->onClick.AddSceneListener(bus, &BusElementAssistant::ToggleSpawner);
        bus->spawnerLabel = trafficLabel;
    }
}

// The top right: pause, the HUD's opacity and the dashboard slide, right
// of the camera and door buttons.
void BuildTopRow(SceneObject& root, UIManager& hud) {
    const Color tint(0.2f, 0.22f, 0.28f, 0.95f);
    auto* pause = HudKit::RoundControl<engine::DashboardButton>(&root, "Pause", {1, 1}, {-56, -56}, 72,
                                                                eIcon::Pause, tint);
    engine::Ref<UIManager> manager(&hud);
    // The same button resumes: the back key (Escape) goes in and out of the
    // pause, unless a popup has taken the back key for itself.
    pause->onClick.AddSceneListener([manager] {
        if (!manager || !manager->optionGO) return;
        const bool open = !manager->optionGO->ActiveSelf();
        manager->TogglePause(open);
        manager->optionGO->SetActive(open);
    });
    SceneObject* back = SceneObject::Create("Back key", &root);
    back->SetActive(false);
    back->AddComponent<AndroidBackButtonHandler>()->defaultButton = pause;
    back->SetActive(true);
    auto* eye = HudKit::RoundControl<engine::DashboardButton>(&root, "Opacity", {1, 1}, {-368, -56}, 72,
                                                              eIcon::Eye, tint);
    Key(eye, engine::eKey::V);
    eye->onClick.AddSceneListener(&hud, &UIManager::ToggleHUDVisibility);
    auto* slide = HudKit::RoundControl<engine::DashboardButton>(&root, "Dashboard toggle", {1, 1},
                                                                {-446, -56}, 72, eIcon::Dashboard, tint);
    Key(slide, engine::eKey::B);
    slide->onClick.AddSceneListener(&hud, &UIManager::ToggleDashboardUI);
}

// The dashboard slides down out of sight and back: one clip, played
// forwards to hide and backwards to show by its speed parameter. It
// starts backwards from its end, so the dashboard slides in as the drive
// starts.
void AddDashboardSlide(SceneObject& dashboard, UIManager& hud) {
    auto* rect = dashboard.GetComponent<engine::AnchoredRect>();
    if (!rect) return;
    const float shownY = rect->AnchoredPosition().y;
    const float hiddenY = shownY - 200.f;
    auto clip = engine::AnimationClip::Create(UIManager::DASHBOARD_STATE);
    engine::AnimationCurve curve;
    curve.AddKey(0.f, shownY);
    curve.AddKey(0.25f, shownY);
    curve.AddKey(0.5f, hiddenY);
    curve.AddKey(1.f, hiddenY);
    clip->SetCustomCurve("", "anchoredPosition.y", curve, [](SceneObject& o, float y) {
        if (auto* r = o.GetComponent<engine::AnchoredRect>()) {
            const Vector2 at = r->AnchoredPosition();
            if (at.y != y) r->SetAnchoredPosition({at.x, y});
        }
    });
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(UIManager::DASHBOARD_SPEED, engine::eParameterType::Float, -1.f);
    engine::AnimatorState& state = controller->AddState(UIManager::DASHBOARD_STATE, clip);
    state.speedParameter = UIManager::DASHBOARD_SPEED;
    auto* animator = dashboard.AddComponent<engine::Animator>();
    animator->updateMode = engine::eAnimatorUpdateMode::UnscaledTime;
    animator->SetController(controller);
    hud.dashboardAnim = animator;
}

} // namespace

void DriveHudBuilder::BringWalletToFront(SceneObject& hud) {
    for (const char* name : {"Money", "Not enough money"})
        if (SceneObject* o = hud.FindChild(name)) o->SetSiblingIndex(hud.ChildCount() - 1);
}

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
    // The three opacity steps fade everything on the canvas.
    manager->hudGroup = root->AddComponent<engine::OpacityGroup>();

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

    // ---- pedals and gear lever, bottom left (the normal layout; the HUD
    // moves them to the other side when the player wants) ----
    auto* brake =
        HudKit::Pedal<engine::BrakePedal>(root, "Brake", {0, 0}, {123.f, 158.1f}, {150, 200},
                                          eIcon::BrakePedal, "BRAKE", Color::FromBytes(255, 120, 110));
    auto* gas = HudKit::Pedal<engine::GasPedal>(root, "Gas", {0, 0}, {343.f, 186.4f}, {130, 250},
                                                eIcon::GasPedal, "GAS", DRIVE_GREEN);
    manager->brakeControl = brake->Owner().GetComponent<engine::AnchoredRect>();
    manager->gasControl = gas->Owner().GetComponent<engine::AnchoredRect>();
    // The gear lever above the brake, where the thumb finds it, on a group
    // of its own that follows the brake between the layouts.
    engine::AnchoredRect* leverGroup = UiBuilder::AddRect(root, "Gear", {0, 0}, {123.f, 407.f}, {96, 230});
    leverGroup->pivot = {0.5f, 0.5f};
    SceneObject* leverRoot = &leverGroup->Owner();
    HudKit::Panel(leverRoot, "Gear plate", {0.5f, 0.5f}, {0, 0}, {96, 230});
    engine::Scrollbar* bar =
        UiBuilder::AddScrollbar(leverRoot, "Gear lever", {0.5f, 0.5f}, {-8, 0}, {40, 198}, true, 0.3f);
    bar->direction = engine::Scrollbar::eDirection::TopToBottom;
    bar->numberOfSteps = 3;
    auto* lever = bar->Owner().AddComponent<engine::GearLever>();
    lever->target = controller;
    const char* letters[] = {"D", "N", "R"};
    const Color letterColours[] = {DRIVE_GREEN, Color::White(), REVERSE_RED};
    for (int i = 0; i < 3; ++i)
        HudKit::Label(leverRoot, letters[i], {0.5f, 0.5f}, {30.f, 80.f - 80.f * static_cast<float>(i)},
                      {28, 28}, letters[i], {.color = letterColours[i], .bold = true});
    // The gear icon over the lever: its arrow points the way the bus drives.
    engine::AnchoredRect* gearIcon = UiBuilder::AddRect(root, "Gear icon", {0, 0}, {123.f, 558.f}, {60, 60});
    gearIcon->pivot = {0.5f, 0.5f};
    HudKit::Decor(&gearIcon->Owner(), "Face", {0.5f, 0.5f}, {0, 0}, {60, 60}, ePanel::RoundButton,
                  Color(0.05f, 0.06f, 0.08f, 0.85f));
    HudKit::Icon(&gearIcon->Owner(), "Arrow", eIcon::ArrowLeft, {0.5f, 0.5f}, {0, 14}, 26.f, HudKit::TEXT_DIM)
        ->GetRect()
        ->SetLocalRotation(-90.f);
    manager->gear = gearIcon;
    manager->gearText = HudKit::Label(&gearIcon->Owner(), "Letter", {0.5f, 0.5f}, {0, -8}, {40, 30}, "D",
                                      {.fontSize = 24.f, .color = Color(0, 1, 0, 1), .bold = true});
    manager->withPedals = {leverGroup, gearIcon};
    // The controls a gamepad stands in for: they give way while it drives.
    manager->touchControls = {&brake->Owner(), &gas->Owner(), leverRoot};

    // ---- steering, bottom right: the buttons or the wheel, by the method ----
    engine::AnchoredRect* steerGroup =
        UiBuilder::AddRect(root, "Direction", {1, 0}, {-220.f, 227.f}, {360, 170});
    steerGroup->pivot = {0.5f, 0.5f};
    manager->directionControl = steerGroup;
    engine::AnchoredRect* buttons =
        UiBuilder::AddRect(&steerGroup->Owner(), "Buttons", {0.5f, 0.5f}, {0, 0}, {360, 170});
    auto* steer = buttons->Owner().AddComponent<engine::SteerButtons>();
    steer->vehicle = controller; // ramps more gently the faster the bus goes
    const Color steerTint(0.22f, 0.24f, 0.3f, 0.95f);
    steer->left = HudKit::RoundControl<engine::DashboardButton>(
        &buttons->Owner(), "Left", {0.5f, 0.5f}, {-88, 0}, 156, eIcon::ArrowLeft, steerTint, 0.55f);
    steer->right = HudKit::RoundControl<engine::DashboardButton>(
        &buttons->Owner(), "Right", {0.5f, 0.5f}, {88, 0}, 156, eIcon::ArrowRight, steerTint, 0.55f);
    manager->steerButtonsGO = &buttons->Owner();
    engine::UiImage* wheel = UiBuilder::AddImage(&steerGroup->Owner(), "Wheel", {0.5f, 0.5f}, {0, 0},
                                                 {250, 250}, IconAtlas::Get().Icon(eIcon::SteeringWheel),
                                                 Color::FromBytes(236, 240, 246, 235));
    manager->steeringWheel = wheel->Owner().AddComponent<engine::SteeringWheelControl>();
    wheel->Owner().SetActive(false);
    manager->touchControls.emplace_back(&steerGroup->Owner());

    BuildSwitches(*root, *manager, busObject);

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
    AddDashboardSlide(*dash->Parent(), *manager);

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
    const Color plainTint(0.2f, 0.22f, 0.28f, 0.95f);
    auto* cameraButton = HudKit::RoundControl<engine::DashboardButton>(root, "Camera", {1, 1}, {-134, -56},
                                                                       72, eIcon::Camera, plainTint);
    auto* doorButton = HudKit::RoundControl<engine::DashboardButton>(
        root, "Door", {1, 1}, {-212, -56}, 72, eIcon::DoorOpen, Color::FromBytes(40, 140, 220, 240));
    BuildTopRow(*root, *manager);
    if (rig) cameraButton->onClick.AddSceneListener(rig, &engine::VehicleCamera::NextView);
    doorButton->onClick.AddSceneListener(manager, &UIManager::ToggleBusDoor);
    if (SceneObject* icon = doorButton->Owner().FindChild("Icon"))
        manager->doorBtnImg = icon->GetComponent<UiImage>();
    manager->doorOpen = IconAtlas::Get().Icon(eIcon::DoorOpen);
    manager->doorClose = IconAtlas::Get().Icon(eIcon::DoorClosed);
    // Back to the last checkpoint, for a bus stuck where it cannot drive out.
    auto* towButton = HudKit::IconButton<engine::DashboardButton>(root, "Tow", {1, 1}, {-290, -56}, {72, 72},
                                                                  eIcon::ArrowLeft, "TOW", plainTint);
    towButton->onClick.AddSceneListener(manager, &UIManager::TowBus);
    // The keyboard presses them as a finger would.
    Key(cameraButton, engine::eKey::C);
    Key(towButton, engine::eKey::T);
    Key(doorButton, engine::eKey::O);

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

    // What opens over the drive, in the order they lie over each other.
    HudDialogsBuilder::BuildDialogs(*root, *manager);
    TripResultBuilder::Build(*root, *manager);
    OptionsPanelBuilder::Build(*root, *manager);
    HudDialogsBuilder::BuildWallet(*root);
    root->SetActive(false);
    return root;
}

} // namespace content
