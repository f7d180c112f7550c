#include "content/hud/DriveHudBuilder.h"

#include "content/ui/IconAtlas.h"
#include "engine/core/SceneObject.h"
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
#include "game/Manager/UIManager.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::TextLabel;
using engine::UiBuilder;
using engine::UiImage;
using engine::Vector2;

namespace {

const Color PANEL(1.f, 1.f, 1.f, 0.92f);
const Color ACCENT = Color::FromBytes(255, 176, 32);
const Color TEXT_DIM(1.f, 1.f, 1.f, 0.72f);

// A panel with its soft shadow, both inside one holder so that showing or
// hiding the holder takes the shadow along. Returns the panel; the holder
// is its parent.
UiImage* Panel(SceneObject* parent, const char* name, const Vector2& anchor, const Vector2& position,
               const Vector2& size, ePanel kind = ePanel::Panel, const Color& color = PANEL) {
    const IconAtlas& atlas = IconAtlas::Get();
    engine::AnchoredRect* holder = UiBuilder::AddRect(parent, name, anchor, position, size);
    UiImage* shadow =
        UiBuilder::AddImage(&holder->Owner(), "Shadow", {0.5f, 0.5f}, {0, -4}, size + Vector2(18, 18),
                            atlas.Panel(ePanel::Shadow), Color(0, 0, 0, 0.55f));
    shadow->type = UiImage::eType::Sliced;
    shadow->raycastTarget = false;
    UiImage* panel =
        UiBuilder::AddImage(&holder->Owner(), "Panel", {0.5f, 0.5f}, {0, 0}, size, atlas.Panel(kind), color);
    panel->type = UiImage::eType::Sliced;
    panel->raycastTarget = false;
    return panel;
}

UiImage* Icon(SceneObject* parent, const char* name, eIcon icon, const Vector2& anchor,
              const Vector2& position, float size, const Color& color = Color::White()) {
    UiImage* image =
        UiBuilder::AddImage(parent, name, anchor, position, {size, size}, IconAtlas::Get().Icon(icon), color);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

TextLabel* Label(SceneObject* parent, const char* name, const Vector2& anchor, const Vector2& position,
                 const Vector2& size, const std::string& text, float fontSize,
                 const Color& color = Color::White(), bool bold = false,
                 engine::eTextAnchor align = engine::eTextAnchor::MiddleCenter) {
    TextLabel* label =
        UiBuilder::AddLabel(parent, name, anchor, position, size, text, fontSize, color, align);
    label->bold = bold;
    label->raycastTarget = false;
    label->shadowColor = Color(0, 0, 0, 0.6f);
    label->wrap = false;
    return label;
}

// A round icon button the dashboard can press: fingers, mouse or keys.
template <class T>
T* RoundControl(SceneObject* parent, const char* name, const Vector2& anchor, const Vector2& position,
                float size, eIcon icon, const Color& tint, float iconScale = 0.62f) {
    const IconAtlas& atlas = IconAtlas::Get();
    UiImage* shadow =
        UiBuilder::AddImage(parent, std::string(name) + " shadow", anchor, position + Vector2(0, -5),
                            {size + 14, size + 14}, atlas.Panel(ePanel::Shadow), Color(0, 0, 0, 0.5f));
    shadow->type = UiImage::eType::Sliced;
    shadow->raycastTarget = false;
    UiImage* face = UiBuilder::AddImage(parent, name, anchor, position, {size, size},
                                        atlas.Panel(ePanel::RoundButton), tint);
    Icon(&face->Owner(), "Icon", icon, {0.5f, 0.5f}, {0, 0}, size * iconScale);
    return face->Owner().AddComponent<T>();
}

// A pedal: the pedal's own art on a dark plate, pressed while held.
template <class T>
T* Pedal(SceneObject* parent, const char* name, const Vector2& position, const Vector2& size, eIcon icon,
         const char* caption, const Color& captionColor) {
    const IconAtlas& atlas = IconAtlas::Get();
    UiImage* shadow =
        UiBuilder::AddImage(parent, std::string(name) + " shadow", {0, 0}, position + Vector2(0, -6),
                            size + Vector2(16, 16), atlas.Panel(ePanel::Shadow), Color(0, 0, 0, 0.5f));
    shadow->type = UiImage::eType::Sliced;
    shadow->raycastTarget = false;
    UiImage* plate =
        UiBuilder::AddImage(parent, name, {0, 0}, position, size, atlas.Panel(ePanel::Panel), PANEL);
    plate->type = UiImage::eType::Sliced;
    plate->GetRect()->pivot = {0.5f, 0.5f};
    shadow->GetRect()->pivot = {0.5f, 0.5f};
    UiImage* art = Icon(&plate->Owner(), "Pedal", icon, {0.5f, 0.5f}, {0, 8}, size.x * 0.95f);
    art->GetRect()->sizeDelta = {size.x * 0.9f, size.y * 0.78f};
    Label(&plate->Owner(), "Caption", {0.5f, 0.f}, {0, 18}, {size.x, 24}, caption, 17.f, captionColor, true);
    return plate->Owner().AddComponent<T>();
}

// A round dial with a needle; `T` reads the vehicle.
template <class T>
T* Dial(SceneObject* parent, const char* name, const Vector2& position, float size, const char* unit,
        engine::VehicleController* vehicle) {
    UiImage* face = UiBuilder::AddImage(parent, name, {0.5f, 0.5f}, position, {size, size},
                                        engine::UiSprites::Circle(), Color(0.04f, 0.05f, 0.07f, 0.92f));
    face->raycastTarget = false;
    UiImage* ring = UiBuilder::AddImage(&face->Owner(), "Ring", {0.5f, 0.5f}, {0, 0}, {size, size},
                                        IconAtlas::Get().Panel(ePanel::Outline), Color(1, 1, 1, 0.18f));
    ring->type = UiImage::eType::Sliced;
    ring->raycastTarget = false;
    // Tick marks round the dial's 240 degrees.
    for (int i = 0; i <= 8; ++i) {
        UiImage* tick = UiBuilder::AddImage(&face->Owner(), "Tick", {0.5f, 0.5f}, {0, 0}, {3, size * 0.09f},
                                            engine::UiSprites::White(),
                                            i >= 7 ? Color::FromBytes(230, 60, 50) : TEXT_DIM);
        tick->raycastTarget = false;
        tick->GetRect()->pivot = {0.5f, -(size * 0.5f - size * 0.13f) / (size * 0.09f)};
        tick->GetRect()->SetLocalRotation(120.f - 30.f * static_cast<float>(i));
    }
    UiImage* needle = UiBuilder::AddImage(&face->Owner(), "Needle", {0.5f, 0.5f}, {0, 0}, {5, size * 0.42f},
                                          engine::UiSprites::White(), ACCENT);
    needle->raycastTarget = false;
    needle->GetRect()->pivot = {0.5f, 0.08f};
    UiImage* hub = UiBuilder::AddImage(&face->Owner(), "Hub", {0.5f, 0.5f}, {0, 0}, {14, 14},
                                       engine::UiSprites::Circle(), Color::FromBytes(230, 230, 230));
    hub->raycastTarget = false;
    Label(&face->Owner(), "Unit", {0.5f, 0.f}, {0, size * 0.2f}, {size, 20}, unit, 14.f, TEXT_DIM);
    T* dial = needle->Owner().AddComponent<T>();
    dial->target = vehicle;
    return dial;
}

UiImage* FuelBar(SceneObject* parent, const char* name, const Vector2& anchor, const Vector2& position,
                 const Vector2& size) {
    UiImage* back = UiBuilder::AddImage(parent, name, anchor, position, size, engine::UiSprites::Rounded(),
                                        Color(0, 0, 0, 0.55f));
    back->type = UiImage::eType::Sliced;
    back->borderScale = 0.35f;
    back->raycastTarget = false;
    UiImage* fill = UiBuilder::AddImage(&back->Owner(), "Fill", {0.5f, 0.5f}, {0, 0}, size - Vector2(6, 6),
                                        engine::UiSprites::White(), Color::FromBytes(80, 210, 110));
    fill->type = UiImage::eType::Filled;
    fill->fillMethod = UiImage::eFillMethod::Horizontal;
    fill->raycastTarget = false;
    return fill;
}

} // namespace

SceneObject* DriveHudBuilder::Build(SceneObject& busObject, engine::VehicleCamera* rig) {
    auto* controller = busObject.GetComponent<engine::VehicleController>();
    auto* bus = busObject.GetComponent<BusElementAssistant>();
    engine::Canvas* canvas = UiBuilder::AddCanvas("Drive HUD", 10);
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
    Pedal<engine::BrakePedal>(root, "Brake", {123.f, 158.1f}, {150, 200}, eIcon::BrakePedal, "BRAKE",
                              Color::FromBytes(255, 120, 110));
    Pedal<engine::GasPedal>(root, "Gas", {343.f, 186.4f}, {130, 250}, eIcon::GasPedal, "GAS",
                            Color::FromBytes(120, 230, 140));
    // The gear lever above the brake, where the left thumb finds it.
    const Vector2 leverAt(75.f, 292.f);
    Panel(root, "Gear plate", {0, 0}, leverAt, {96, 230});
    engine::Scrollbar* bar =
        UiBuilder::AddScrollbar(root, "Gear lever", {0, 0}, leverAt + Vector2(40, 16), {40, 198}, true, 0.3f);
    bar->direction = engine::Scrollbar::eDirection::TopToBottom;
    bar->numberOfSteps = 3;
    auto* lever = bar->Owner().AddComponent<engine::GearLever>();
    lever->target = controller;
    const char* letters[] = {"D", "N", "R"};
    const Color letterColours[] = {Color::FromBytes(120, 230, 140), Color::White(),
                                   Color::FromBytes(255, 110, 100)};
    for (int i = 0; i < 3; ++i)
        Label(root, letters[i], {0, 0}, leverAt + Vector2(8.f, 180.f - 80.f * static_cast<float>(i)),
              {28, 28}, letters[i], 22.f, letterColours[i], true);

    // ---- steering buttons, bottom right ----
    engine::AnchoredRect* steerGroup =
        UiBuilder::AddRect(root, "Direction", {1, 0}, {-220.f, 227.f}, {360, 170});
    steerGroup->pivot = {0.5f, 0.5f};
    auto* steer = steerGroup->Owner().AddComponent<engine::SteerButtons>();
    const Color steerTint(0.22f, 0.24f, 0.3f, 0.95f);
    steer->left = RoundControl<engine::DashboardButton>(&steerGroup->Owner(), "Left", {0.5f, 0.5f}, {-88, 0},
                                                        156, eIcon::ArrowLeft, steerTint, 0.55f);
    steer->right = RoundControl<engine::DashboardButton>(&steerGroup->Owner(), "Right", {0.5f, 0.5f}, {88, 0},
                                                         156, eIcon::ArrowRight, steerTint, 0.55f);

    // ---- the dashboard panel: dials, speed, gear, fuel ----
    UiImage* dash = Panel(root, "Dashboard", {0.5f, 0.f}, {0, 14}, {470, 168});
    SceneObject* dashObject = &dash->Owner();
    Dial<engine::Speedometer>(dashObject, "Speedometer", {-150, 4}, 140, "km/h", controller);
    Dial<engine::Tachometer>(dashObject, "Tachometer", {150, 4}, 140, "x1000 rpm", controller);
    manager->speedLabel =
        Label(dashObject, "Speed", {0.5f, 0.5f}, {0, 20}, {150, 60}, "0", 56.f, Color::White(), true);
    Label(dashObject, "Speed unit", {0.5f, 0.5f}, {0, -16}, {150, 22}, "km/h", 17.f, TEXT_DIM);
    UiImage* gearPill = UiBuilder::AddImage(dashObject, "Gear pill", {0.5f, 0.5f}, {0, -46}, {76, 34},
                                            engine::UiSprites::Rounded(), ACCENT);
    gearPill->type = UiImage::eType::Sliced;
    gearPill->raycastTarget = false;
    manager->gearLabel = Label(&gearPill->Owner(), "Gear", {0.5f, 0.5f}, {0, 0}, {76, 34}, "D1", 22.f,
                               Color(0.12f, 0.09f, 0.02f), true);
    Icon(dashObject, "Fuel icon 2", eIcon::Fuel, {0.5f, 0.f}, {-56, 13}, 20.f, TEXT_DIM);
    UiImage* fuel2 = FuelBar(dashObject, "Fuel gauge 2", {0.5f, 0.f}, {12, 13}, {104, 12});
    manager->dashboardGO = dashObject->Parent();

    // ---- status bar, top left: fuel and seats ----
    UiImage* status = Panel(root, "Status", {0, 1}, {24, -20}, {380, 68}, ePanel::Panel);
    SceneObject* statusObject = &status->Owner();
    Icon(statusObject, "Fuel icon", eIcon::Fuel, {0, 0.5f}, {32, 0}, 36.f, ACCENT);
    UiImage* fuel = FuelBar(statusObject, "Fuel gauge", {0, 0.5f}, {120, 0}, {130, 20});
    Icon(statusObject, "Passenger icon", eIcon::Passenger, {0, 0.5f}, {222, 0}, 36.f, Color::White());
    TextLabel* passengers =
        Label(statusObject, "Passengers", {0, 0.5f}, {275, 0}, {48, 40}, "0", 30.f, Color::White(), true);
    Label(statusObject, "Of", {0, 0.5f}, {303, 0}, {16, 40}, "/", 26.f, TEXT_DIM);
    TextLabel* seats =
        Label(statusObject, "Seats", {0, 0.5f}, {333, 0}, {48, 40}, "00", 30.f, TEXT_DIM, true);
    // The second pair of seat counters sits under the speed on the dashboard.
    Icon(dashObject, "Passenger icon 2", eIcon::Passenger, {0.5f, 1.f}, {-30, -16}, 18.f, TEXT_DIM);
    TextLabel* passengers2 =
        Label(dashObject, "Passengers 2", {0.5f, 1.f}, {-2, -16}, {30, 20}, "0", 16.f, TEXT_DIM, true);
    Label(dashObject, "Of 2", {0.5f, 1.f}, {14, -16}, {12, 20}, "/", 15.f, TEXT_DIM);
    TextLabel* seats2 =
        Label(dashObject, "Seats 2", {0.5f, 1.f}, {34, -16}, {30, 20}, "00", 16.f, TEXT_DIM, true);

    // ---- buttons, top right ----
    const Color buttonTint(0.2f, 0.22f, 0.28f, 0.95f);
    auto* cameraButton = RoundControl<engine::DashboardButton>(root, "Camera", {1, 1}, {-64, -62}, 92,
                                                               eIcon::Camera, buttonTint);
    auto* doorButton = RoundControl<engine::DashboardButton>(
        root, "Door", {1, 1}, {-170, -62}, 92, eIcon::DoorOpen, Color::FromBytes(40, 140, 220, 240));
    if (rig) cameraButton->onClick.AddSceneListener(rig, &engine::VehicleCamera::NextView);
    doorButton->onClick.AddSceneListener(manager, &UIManager::ToggleBusDoor);

    // ---- the driver's-view badge, shown in the cabin ----
    UiImage* badge =
        UiBuilder::AddImage(root, "Supir indicator", {0.5f, 1.f}, {0, -40}, {220, 46},
                            IconAtlas::Get().Panel(ePanel::Pill), Color(0.05f, 0.06f, 0.08f, 0.8f));
    badge->type = UiImage::eType::Sliced;
    badge->raycastTarget = false;
    Icon(&badge->Owner(), "Wheel", eIcon::SteeringWheel, {0, 0.5f}, {30, 0}, 30.f, ACCENT);
    Label(&badge->Owner(), "Text", {0.5f, 0.5f}, {16, 0}, {160, 30}, "DRIVER VIEW", 18.f, Color::White(),
          true);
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
    manager->passengerLabel = passengers;
    manager->passengerLabel2 = passengers2;
    root->SetActive(false);
    return root;
}

} // namespace content
