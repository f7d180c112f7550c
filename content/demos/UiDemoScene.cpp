/*
 * Builds a sample HUD entirely in code: a camera, a canvas with a painted backdrop, and over it a
 * HUD layer holding a top bar, a button row, driving controls and an options panel. Build creates
 * the controller before the sections, which fill in its references and connect widgets to its
 * methods. Smaller widgets keep their state in what their listeners capture. Most figures on show
 * are fixed samples, and drawing order follows the order in which siblings are created.
 */
#include "content/demos/UiDemoScene.h"

#include "content/demos/UiDemoController.h"
#include "content/ui/HudKit.h"
#include "content/ui/IconAtlas.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VectorPainter.h"

#include <memory>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::UiBuilder;
using engine::Vector2;

const Color NAVY = Color::FromBytes(28, 38, 56);
// Marks what is lit or chosen: lamps that are on, the gear handle, the fuel ring, the selected
// quality and the framed livery.
const Color ACCENT = Color::FromBytes(255, 176, 32);
const Color TEXT_DIM = Color::FromBytes(190, 202, 222);

const IconAtlas& Art() {
    return IconAtlas::Get();
}

// A sky-to-road backdrop, so the HUD is seen over something like a drive.
engine::Sprite Backdrop() {
    // The static makes the painting happen once, on the first call; later calls return a sprite on
    // the same sheet. Eight pixels of width are enough because the picture does not vary from side
    // to side.
    static const engine::Sprite sprite = [] {
        auto sheet = std::make_shared<engine::SpriteSheet>(8, 256);
        engine::VectorPainter p(*sheet);
        p.FillRect({0, 0}, {8, 256}, Color::FromBytes(52, 58, 66)); // road
        // Painted over the road from y = 96 up. It reaches 4 pixels past the sheet at both sides
        // and the top, so those edges do not fall inside the picture.
        p.FillRoundedRectGradient({-4, 96}, {12, 260}, 0, Color::FromBytes(150, 188, 224),
                                  Color::FromBytes(58, 108, 178));    // sky
        // Painted last, from 92 to 100, so that it covers the seam between road and sky at 96.
        p.FillRect({0, 92}, {8, 100}, Color::FromBytes(88, 130, 82)); // verge
        sheet->MarkChanged();
        return engine::Sprite::Whole(sheet, "backdrop");
    }();
    return sprite;
}

// The demo's text: left-aligned and wrapping unless told otherwise, with a soft shadow.
engine::TextLabel* Label(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                         Vector2 size, const std::string& text, float fontSize, Color color = Color::White(),
                         engine::eTextAnchor align = engine::eTextAnchor::MiddleLeft, bool bold = false) {
    return HudKit::Label(parent, name, anchor, pos, size, text,
                         {.fontSize = fontSize,
                          .color = color,
                          .bold = bold,
                          .align = align,
                          .shadow = Color(0, 0, 0, 0.5f),
                          .shadowOffset = {1.5f, -1.5f},
                          .wrap = true});
}

// A counter pill: an icon and a number.
engine::TextLabel* Counter(SceneObject* parent, const std::string& name, Vector2 pos, float width, eIcon icon,
                           const std::string& text) {
    engine::UiImage* pill = HudKit::Decor(parent, name, {0, 1}, pos, {width, 54}, ePanel::Pill);
    pill->borderScale = 0.9f;
    HudKit::Icon(&pill->Owner(), "Icon", icon, {0, 0.5f}, {6, 0}, 46);
    // The icon ends at 6 + 46 = 52, so the text starts at 56. Taking 66 off the width leaves 10
    // free at the right: a pill of 230 gets a label of 164.
    engine::TextLabel* value = Label(&pill->Owner(), "Value", {0, 0.5f}, {56, 0}, {width - 66, 44}, text, 25,
                                     Color::White(), engine::eTextAnchor::MiddleLeft, true);
    // Label switches wrapping on, so it is switched off again here: a counter's number belongs on
    // one line.
    value->wrap = false;
    value->autoSize = true;
    return value;
}

// A round icon button: dark glossy face, white picture.
engine::Button* IconButton(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                           float size, eIcon icon, Color face = NAVY) {
    return HudKit::RoundControl<engine::Button>(parent, name, anchor, pos, size, icon, face, 0.78f);
}

engine::Button* TextButton(SceneObject* parent, const std::string& name, Vector2 anchor, Vector2 pos,
                           Vector2 size, const std::string& text, Color face) {
    engine::Button* b =
        UiBuilder::AddButton(parent, name, anchor, pos, size, text, face, Art().Panel(ePanel::Button));
    // This relies on AddButton having put the image on the button's own object, as the result is
    // used without a test.
    b->Owner().GetComponent<engine::UiImage>()->borderScale = 0.6f;
    // The caption is found by its child name, which the livery list also uses to restyle it.
    if (SceneObject* label = b->Owner().FindChild("Label")) {
        auto* text = label->GetComponent<engine::TextLabel>();
        text->shadowColor = Color(0, 0, 0, 0.35f);
        text->shadowOffset = Vector2(1, -1.5f);
    }
    return b;
}

// A pedal as the drive shows it, going darker while a finger is on it.
void Pedal(SceneObject* parent, const std::string& name, Vector2 pos, Vector2 size, eIcon icon) {
    auto* events =
        HudKit::Pedal<engine::PointerEvents>(parent, name, {0, 0}, pos, size, icon, "", Color::White());
    // HudKit has to name the coloured child "Plate" for this lookup to work. The listeners hold a
    // Ref and test it, because they run long after this function has returned.
    engine::Ref<engine::UiImage> ref(events->Owner().FindChild("Plate")->GetComponent<engine::UiImage>());
    events->onPointerDown.AddSceneListener([ref](const engine::PointerEventData&) {
        if (ref) ref->color = Color(0.7f, 0.75f, 0.8f, 1);
    });
    events->onPointerUp.AddSceneListener([ref, events](const engine::PointerEventData&) {
        // The plate lights up again only when the pedal is no longer pressed, so an up event that
        // leaves it held changes nothing. The raw pointer is to the component that holds this very
        // listener.
        if (ref && !events->Pressed()) ref->color = HudKit::PANEL;
    });
}

void BuildTopBar(SceneObject* hud, UiDemoController& controller) {
    // The pills stand 12 apart: 18 + 230 = 248 and the next starts at 260, then 260 + 150 = 410
    // and the next at 422. Changing a width means moving the ones after it.
    Counter(hud, "Money", {18, -16}, 230, eIcon::Coin, engine::NumberFormat::Format(1234567, "N0"));
    Counter(hud, "Passengers", {260, -16}, 150, eIcon::Passenger,
            engine::NumberFormat::Format(7, "D2") + "/32");
    Counter(hud, "Distance", {422, -16}, 190, eIcon::Dashboard,
            engine::NumberFormat::Format(12.5, "N2") + " km");
    // The text is a placeholder until the controller's first update with a positive frame time
    // replaces it.
    controller.fpsLabel = Label(hud, "FPS", {1, 1}, {-160, -24}, {130, 36}, "60.00 FPS", 20, TEXT_DIM,
                                engine::eTextAnchor::MiddleRight);
    IconButton(hud, "Pause", {1, 1}, {-20, -12}, 62, eIcon::Pause);
    // Pause reaches 20 + 62 = 82 from the right edge, so an offset of 92 leaves a gap of 10.
    IconButton(hud, "Settings", {1, 1}, {-92, -12}, 62, eIcon::Settings);
}

void BuildButtonRow(SceneObject* hud, UiDemoController& controller) {
    // The bus's own buttons, across the top like a dashboard's switch row.
    static std::vector<engine::Sprite> doorSprites, powerSprites;
    // The click listeners use these lists after this function has returned, which works because
    // they are static. Assigning them on every call, rather than once, refreshes the sprites each
    // time the scene is built.
    doorSprites = {Art().Icon(eIcon::DoorOpen), Art().Icon(eIcon::DoorClosed)};
    powerSprites = {Art().Icon(eIcon::EngineOn), Art().Icon(eIcon::EngineOff)};
    // The order here is the order on screen. Behaviour is chosen by icon further down, so entries
    // can change places freely, but the count of 10 is repeated in the width and the loop.
    const eIcon row[] = {eIcon::DoorOpen, eIcon::EngineOff, eIcon::Horn,   eIcon::MultiToneHorn,
                         eIcon::Lights,   eIcon::Wiper,     eIcon::Strobe, eIcon::Camera,
                         eIcon::Mirror,   eIcon::Eye};
    const float size = 64, gap = 14;
    // 640 for the buttons and 126 for the gaps make 766.
    const float width = 10 * size + 9 * gap;
    for (int i = 0; i < 10; ++i) {
        // Centres run from -351 to 351 in steps of 78, which puts the row evenly about the middle
        // of the screen.
        const float x = -width / 2 + size / 2 + static_cast<float>(i) * (size + gap);
        engine::Button* b = IconButton(hud, IconAtlas::Name(row[i]), {0.5f, 1}, {x, -92}, size, row[i]);
        // With the pivot at the top centre, x means the button's middle and -92 its upper edge.
        // The position is set again after the pivot so that it holds for the new one.
        b->Owner().GetComponent<engine::AnchoredRect>()->pivot = Vector2(0.5f, 1);
        b->Owner().GetComponent<engine::AnchoredRect>()->SetAnchoredPosition({x, -92});
        engine::UiImage* icon = b->Owner().FindChild("Icon")->GetComponent<engine::UiImage>();
        engine::Ref<engine::UiImage> iconRef(icon);
        if (row[i] == eIcon::DoorOpen) {
            // The counter is shared, so copies of the listener advance the same one. It starts at
            // 0 because the open door is both the first sprite and the picture shown.
            auto index = std::make_shared<int>(0);
            b->onClick.AddSceneListener([iconRef, index] {
                if (iconRef) UiDemoController::CycleSprite(*iconRef, doorSprites, *index);
            });
        } else if (row[i] == eIcon::EngineOff) {
            // Starts at 1 to match the engine-off picture on show; the first click gives (1 + 1) %
            // 2 = 0, the engine-on one.
            auto index = std::make_shared<int>(1);
            b->onClick.AddSceneListener([iconRef, index] {
                if (iconRef) UiDemoController::CycleSprite(*iconRef, powerSprites, *index);
            });
        } else if (row[i] == eIcon::Eye) {
            b->onClick.AddSceneListener(&controller, &UiDemoController::ToggleHUDVisibility);
        } else if (row[i] == eIcon::Lights || row[i] == eIcon::Strobe) {
            // Lamps show their state by colour.
            auto on = std::make_shared<bool>(row[i] == eIcon::Lights);
            // The listener paints only on a click, so the lamps that start lit need their colour
            // here. Only Lights does; Strobe starts off.
            if (*on) icon->color = ACCENT;
            b->onClick.AddSceneListener([iconRef, on] {
                *on = !*on;
                if (iconRef) iconRef->color = *on ? ACCENT : Color::White();
            });
        }
    }
}

void BuildDriving(SceneObject* hud, UiDemoController& controller) {
    // Pedals at the left, the wheel at the right: the normal layout.
    Pedal(hud, "Brake", {123, 158.1f}, {150, 200}, eIcon::BrakePedal);
    Pedal(hud, "Gas", {343, 186.4f}, {130, 250}, eIcon::GasPedal);

    // Made before the wheel so that it lies beneath it, 4 to the right, 6 lower and 12 larger. The
    // controller never gets a reference to it, so it stays still while the wheel turns.
    engine::UiImage* wheelShadow =
        HudKit::Decor(hud, "Steering Wheel Shadow", {1, 0}, {-216, 221}, {262, 262},
                      Art().Icon(eIcon::SteeringWheel), Color(0, 0, 0, 0.35f));
    wheelShadow->GetRect()->pivot = Vector2(0.5f, 0.5f);
    wheelShadow->GetRect()->SetAnchoredPosition({-216, 221});
    engine::UiImage* wheel = UiBuilder::AddImage(hud, "Steering Wheel", {1, 0}, {-220, 227}, {250, 250},
                                                 Art().Icon(eIcon::SteeringWheel));
    // The wheel has to turn about its middle, hence the centred pivot; the position is then set
    // again to place that middle.
    wheel->GetRect()->pivot = Vector2(0.5f, 0.5f);
    wheel->GetRect()->SetAnchoredPosition({-220, 227});
    wheel->color = Color::FromBytes(236, 240, 246, 235);
    auto* events = wheel->Owner().AddComponent<engine::PointerEvents>();
    // All three are needed together: the press records the grip, a drag counts only while held,
    // and the release is what lets the wheel spring back.
    events->onPointerDown.AddSceneListener(&controller, &UiDemoController::WheelDown);
    events->onDrag.AddSceneListener(&controller, &UiDemoController::WheelDrag);
    events->onPointerUp.AddSceneListener(&controller, &UiDemoController::WheelUp);
    // Until this is set, the press and drag handlers return at once and the controller's update
    // leaves the rotation alone.
    controller.wheel = wheel->GetRect();

    // Signals in the middle below the panel.
    IconButton(hud, "Signal Left", {0.5f, 0}, {-96, 12}, 72, eIcon::SignalLeft);
    // Centres 96 apart with buttons 72 wide leave 24 between neighbours.
    IconButton(hud, "Hazard", {0.5f, 0}, {0, 12}, 72, eIcon::Hazard);
    IconButton(hud, "Signal Right", {0.5f, 0}, {96, 12}, 72, eIcon::SignalRight);

    // The gear lever: a scroll bar with three steps, D at the top.
    engine::UiImage* plate =
        UiBuilder::AddImage(hud, "Gear Plate", {1, 0.5f}, {-24, 60}, {118, 250}, Art().Panel(ePanel::Panel));
    plate->borderScale = 0.6f;
    engine::Scrollbar* lever =
        UiBuilder::AddScrollbar(&plate->Owner(), "Gear Lever", {1, 0.5f}, {-14, -4}, {44, 206}, true, 0.3f);
    // Running downwards puts the start of the range at the top, so the three steps follow the
    // letters D, N, R in the order they are drawn.
    lever->direction = engine::Scrollbar::eDirection::TopToBottom;
    lever->numberOfSteps = 3;
    lever->handleRect->Owner().GetComponent<engine::UiImage>()->color = ACCENT;
    const char* letters[] = {"D", "N", "R"};
    // The letters stand at heights 68, 0 and -68, one for each step, with only R in red.
    for (int i = 0; i < 3; ++i)
        Label(&plate->Owner(), letters[i], {0, 0.5f}, {16, 68.f - 68.f * static_cast<float>(i)}, {40, 40},
              letters[i], 26, i == 2 ? Color::FromBytes(255, 110, 110) : Color::White(),
              engine::eTextAnchor::MiddleCenter, true);

    // Fuel: a ring gauge and a bar.
    engine::UiImage* ringBack = UiBuilder::AddImage(hud, "Fuel Ring", {0, 0.5f}, {36, 110}, {132, 132},
                                                    Art().Icon(eIcon::SteeringWheel));
    // The picture given at creation is dropped and the colour cleared: this image remains as an
    // invisible parent that keeps the ring's layers centred on one another.
    ringBack->sprite = {};
    ringBack->color = Color::Clear();
    // From here the order matters: track, fill, hole, icon and text each cover part of what came
    // before.
    HudKit::Decor(&ringBack->Owner(), "Track", {0.5f, 0.5f}, {0, 0}, {132, 132}, ePanel::RoundButton,
                  Color(0, 0, 0, 0.45f));
    engine::UiImage* ring = UiBuilder::AddImage(&ringBack->Owner(), "Fill", {0.5f, 0.5f}, {0, 0}, {132, 132},
                                                Art().Panel(ePanel::RoundButton), ACCENT);
    ring->type = engine::UiImage::eType::Filled;
    ring->fillMethod = engine::UiImage::eFillMethod::Radial360;
    ring->fillOrigin = 2;
    // This is about 245 of 360 degrees. The percentage text, the bar's fill and its caption repeat
    // the figure as separate literals, so they have to be changed together.
    ring->fillAmount = 0.68f;
    // A disc of 104 over one of 132 leaves a visible ring 14 wide.
    HudKit::Decor(&ringBack->Owner(), "Hole", {0.5f, 0.5f}, {0, 0}, {104, 104}, ePanel::RoundButton, NAVY);
    HudKit::Decor(&ringBack->Owner(), "Icon", {0.5f, 0.5f}, {0, 10}, {50, 50}, Art().Icon(eIcon::Fuel));
    Label(&ringBack->Owner(), "Percent", {0.5f, 0.5f}, {0, -26}, {100, 30}, "68%", 22, Color::White(),
          engine::eTextAnchor::MiddleCenter, true);

    engine::UiImage* barBack = UiBuilder::AddImage(hud, "Fuel Bar", {0, 0.5f}, {200, 110}, {190, 26},
                                                   Art().Panel(ePanel::Pill), Color(1, 1, 1, 1));
    barBack->borderScale = 0.4f;
    // Three less than the back on every side: 184 + 6 = 190 and 20 + 6 = 26. At 0.68 about 125 of
    // the 184 show.
    engine::UiImage* bar = UiBuilder::AddImage(&barBack->Owner(), "Fill", {0, 0.5f}, {3, 0}, {184, 20},
                                               engine::Sprite(), Color::FromBytes(61, 220, 110));
    bar->type = engine::UiImage::eType::Filled;
    bar->fillMethod = engine::UiImage::eFillMethod::Horizontal;
    bar->fillAmount = 0.68f;
    Label(hud, "Fuel Caption", {0, 0.5f}, {200, 146}, {190, 30}, "SOLAR 68 L", 20, TEXT_DIM);
    // A vertical fill: the engine's warmth.
    engine::UiImage* tempBack =
        UiBuilder::AddImage(hud, "Temperature", {0, 0.5f}, {200, 40}, {190, 40}, Art().Panel(ePanel::Pill));
    tempBack->borderScale = 0.5f;
    // Eight cells of 15 with gaps of 6 start at 14; the last one ends at 161 + 15 = 176, which
    // leaves the same 14 at the right.
    for (int i = 0; i < 8; ++i) {
        engine::UiImage* cell = UiBuilder::AddImage(&tempBack->Owner(), "Cell", {0, 0.5f},
                                                    {14.f + 21.f * static_cast<float>(i), 0}, {15, 24},
                                                    engine::Sprite(), Color(1, 1, 1, 0.15f));
        // Each level lies over a faint cell of the same size, so the unfilled part still shows as
        // an empty slot.
        engine::UiImage* level =
            UiBuilder::AddImage(&cell->Owner(), "Level", {0.5f, 0.5f}, {0, 0}, {15, 24}, engine::Sprite(),
                                i < 5 ? Color::FromBytes(80, 170, 255) : Color::FromBytes(255, 120, 80));
        level->type = engine::UiImage::eType::Filled;
        level->fillMethod = engine::UiImage::eFillMethod::Vertical;
        // Cells 0 to 4 are full, cell 5 is half full and the last two are empty, a reading of 5.5
        // out of 8. The colour changes at cell 5 as well.
        level->fillAmount = i < 5 ? 1.f : (i == 5 ? 0.5f : 0.f);
    }
}

void BuildOptions(SceneObject* hud) {
    // Created before the panel to lie behind it: 40 wider, 30 taller and 6 lower.
    HudKit::Decor(hud, "Options Shadow", {0.5f, 0.5f}, {0, -61}, {540, 420}, ePanel::Shadow);
    engine::UiImage* panel =
        UiBuilder::AddImage(hud, "Options", {0.5f, 0.5f}, {0, -55}, {500, 390}, Art().Panel(ePanel::Panel));
    panel->borderScale = 0.75f;
    SceneObject* p = &panel->Owner();
    Label(p, "Title", {0.5f, 1}, {0, -12}, {460, 40}, "PENGATURAN", 28, Color::White(),
          engine::eTextAnchor::MiddleCenter, true);

    // Quality: three toggles in a group, drawn as a segmented switch.
    Label(p, "Quality Caption", {0, 1}, {24, -62}, {120, 36}, "Grafik", 22, TEXT_DIM);
    // One group on the panel joins the three toggles, so that choosing a quality clears the one
    // chosen before.
    auto* group = p->AddComponent<engine::ToggleGroup>();
    const char* qualities[] = {"Rendah", "Sedang", "Tinggi"};
    for (int i = 0; i < 3; ++i) {
        // Steps of 112 with faces 106 wide leave narrow gaps of 6; the last face ends at 374 + 106
        // = 480, inside the panel's 500.
        engine::UiImage* face = UiBuilder::AddImage(
            p, std::string("Quality ") + qualities[i], {0, 1}, {150.f + 112.f * static_cast<float>(i), -60},
            {106, 42}, Art().Panel(ePanel::Button), Color::FromBytes(70, 84, 108));
        face->borderScale = 0.6f;
        SceneObject* o = &face->Owner();
        auto* toggle = o->AddComponent<engine::Toggle>();
        toggle->targetGraphic = face;
        // A scale of 1 keeps a segment at its full size while pressed, so the row does not break
        // up.
        toggle->pressedScale = 1.f;
        toggle->SetGroup(group);
        engine::UiImage* lit =
            HudKit::Decor(o, "On", {0.5f, 0.5f}, {0, 0}, {106, 42}, ePanel::Button, ACCENT);
        // Stretching ties the highlight to the face's own size in place of the fixed one given
        // above.
        lit->GetRect()->Stretch();
        lit->borderScale = 0.6f;
        // Added after the highlight, so the caption stays readable on top of it.
        Label(o, "Label", {0.5f, 0.5f}, {0, 2}, {100, 36}, qualities[i], 20, Color::White(),
              engine::eTextAnchor::MiddleCenter, true);
        toggle->graphic = lit;
        // Done once the group and the graphic are in place, so the starting state has both to act
        // on. Only the middle quality starts on, and no change listener is told.
        toggle->SetIsOnWithoutNotify(i == 1);
    }

    // On/off settings.
    const char* switches[] = {"Suara", "Spion", "Notifikasi"};
    // The captions double as object names. The first two start on and the third off; columns of
    // 156 hold toggles 150 wide.
    for (int i = 0; i < 3; ++i)
        UiBuilder::AddToggle(p, switches[i], {0, 1}, {24.f + 156.f * static_cast<float>(i), -116}, {150, 36},
                             switches[i], i != 2);

    // Volume.
    Label(p, "Volume Caption", {0, 1}, {24, -166}, {120, 36}, "Volume", 22, TEXT_DIM);
    engine::Slider* volume = UiBuilder::AddSlider(p, "Volume", {0, 1}, {150, -166}, {250, 36}, 0, 100, 75);
    volume->wholeNumbers = true;
    // The literal 75 repeats the slider's starting value, because the listener below writes the
    // text only when the value changes.
    engine::TextLabel* volumeValue = Label(p, "Volume Value", {1, 1}, {-24, -166}, {70, 36}, "75", 22,
                                           Color::White(), engine::eTextAnchor::MiddleRight, true);
    engine::Ref<engine::TextLabel> valueRef(volumeValue);
    // The Ref is captured by value, since the local is gone by the time the slider moves, and it
    // is tested in case the label is gone too.
    volume->onValueChanged.AddSceneListener([valueRef](float v) {
        if (valueRef) valueRef->text = engine::NumberFormat::Format(static_cast<double>(v), "N0");
    });

    // The player's name.
    Label(p, "Name Caption", {0, 1}, {24, -214}, {120, 40}, "Nama", 22, TEXT_DIM);
    engine::TextInput* name =
        UiBuilder::AddTextInput(p, "Player Name", {0, 1}, {150, -212}, {326, 46}, "Ketik nama...");
    // The sample name set next has 12 characters and so fits the limit.
    name->characterLimit = 16;
    name->SetTextWithoutNotify("Budi Santoso");
    // The field's default picture is swapped for the button panel, so that it matches the quality
    // switch.
    name->Owner().GetComponent<engine::UiImage>()->sprite = Art().Panel(ePanel::Button);
    name->Owner().GetComponent<engine::UiImage>()->borderScale = 0.5f;

    // Liveries: a scrolling list of item buttons, the chosen one framed, locked ones marked.
    engine::ScrollList* list = UiBuilder::AddScrollList(p, "Liveries", {0.5f, 0}, {0, 28}, {452, 96},
                                                        engine::ListLayout::eAxis::Horizontal);
    // The layout places the items, which is why each is created at 0, 0. Eight of 92 with seven
    // gaps of 10 need 806, more than the 452 in view, so the list has something to scroll.
    list->content->Owner().GetComponent<engine::ListLayout>()->spacing = 10;
    // The loop below takes one colour per item, so this list and its bound of 8 have to stay the
    // same length.
    const Color liveries[] = {Color::FromBytes(230, 60, 60),  Color::FromBytes(40, 140, 230),
                              Color::FromBytes(250, 190, 40), Color::FromBytes(60, 190, 110),
                              Color::FromBytes(160, 90, 220), Color::FromBytes(240, 120, 40),
                              Color::FromBytes(30, 200, 200), Color::FromBytes(230, 230, 230)};
    for (int i = 0; i < 8; ++i) {
        // The caption counts from 1 and the object's name from 0, so the object "Livery 0" shows
        // number 1.
        const std::string label = "Livery\n" + engine::NumberFormat::Format(i + 1, "D2");
        engine::Button* item = TextButton(&list->content->Owner(), "Livery " + std::to_string(i), {0, 1},
                                          {0, 0}, {92, 92}, label, liveries[i]);
        engine::TextLabel* text = item->Owner().FindChild("Label")->GetComponent<engine::TextLabel>();
        text->fontSize = 18;
        // With automatic sizing off, the two-line caption keeps the font size of 18 just set.
        text->autoSize = false;
        // Items 3 to 7 get the lock. It is only a picture laid on top; the button beneath is made
        // like the others.
        if (i >= 3) {
            HudKit::Decor(&item->Owner(), "Lock", {1, 1}, {-3, -3}, {28, 28}, Art().Icon(eIcon::Lock),
                          Color(1, 1, 1, 0.95f));
        }
        if (i == 1) {
            // At 104 against the item's 92, the frame stands out by 6 on each side.
            engine::UiImage* outline = HudKit::Decor(&item->Owner(), "Outline", {0.5f, 0.5f}, {0, 0},
                                                     {104, 104}, ePanel::Outline, ACCENT);
            outline->borderScale = 0.5f;
            // Moved to the front of the children so that it is drawn before the caption and does
            // not cover it.
            outline->Owner().GetTransform().SetAsFirstSibling();
        }
    }
    // The bar takes up heights 10 to 20 and the list starts at 28, which leaves 8 between them.
    // Assigning it here links the two.
    list->horizontalScrollbar =
        UiBuilder::AddScrollbar(p, "Liveries Bar", {0.5f, 0}, {0, 10}, {452, 10}, false, 0.5f);

    // The wallet's refusal, with the shortage in red.
    engine::UiImage* toast =
        HudKit::Decor(hud, "Not Enough Money", {0.5f, 1}, {0, -170}, {520, 48}, ePanel::Pill);
    toast->borderScale = 0.8f;
    HudKit::Decor(&toast->Owner(), "Coin", {0, 0.5f}, {8, 0}, {40, 40}, Art().Icon(eIcon::Coin));
    // The colour tag inside the string applies to the number alone; the other words keep the white
    // passed in.
    Label(&toast->Owner(), "Message", {0.5f, 0.5f}, {20, 0}, {460, 40},
          "UANG ANDA KURANG <color=red>700</color>", 24, Color::White(), engine::eTextAnchor::MiddleCenter,
          true);
}

void Build(engine::Scene&) {
    auto* cameraObject = SceneObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::eCameraClear::SolidColor;
    camera->backgroundColor = Color::FromBytes(40, 48, 60);

    engine::Canvas* canvas = UiBuilder::AddCanvas("HUD Canvas");
    SceneObject* root = &canvas->Owner();
    // Created before the HUD layer, so it lies behind it and is left with the touches that no
    // widget above takes.
    engine::AnchoredRect* backdrop = UiBuilder::AddStretched(root, "Backdrop");
    auto* backdropImage = backdrop->Owner().AddComponent<engine::UiImage>();
    backdropImage->sprite = Backdrop();
    // The image has to accept raycasts, or the pointer component added below would have nothing to
    // be hit on.
    backdropImage->raycastTarget = true;
    // The empty screen area: a finger here looks around in the cabin.
    backdrop->Owner().AddComponent<engine::PointerEvents>();

    engine::AnchoredRect* hud = UiBuilder::AddStretched(root, "HUD");
    // The opacity group sits on the HUD's root, so fading it leaves the backdrop, a sibling, fully
    // visible.
    auto* group = hud->Owner().AddComponent<engine::OpacityGroup>();
    auto* controller = hud->Owner().AddComponent<UiDemoController>();
    // Without this reference the eye button's handler returns without changing anything.
    controller->hudGroup = group;

    // The options panel is built last and therefore drawn over the other sections where they
    // overlap.
    BuildTopBar(&hud->Owner(), *controller);
    BuildButtonRow(&hud->Owner(), *controller);
    BuildDriving(&hud->Owner(), *controller);
    BuildOptions(&hud->Owner());
}

} // namespace

void RegisterUiDemoScene() {
    // The whole HUD is built in a single step, and the lambda captures nothing, so it can be run
    // again for each load.
    engine::Engine::Current().Scenes().Register(UI_DEMO_SCENE,
                                                [](engine::SceneBuild& build) { build.Step(Build); });
}

} // namespace content
