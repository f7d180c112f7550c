/*
 * Lays out the pause window row by row, stores the toggles it creates in the UIManager's fields
 * and connects them to that manager's setters. ChoiceRow makes the exclusive rows and returns
 * their toggles in label order, so an index stands for the same choice in the field and in the
 * listener. The fields have to be filled before the binding, because the listeners are attached
 * through them. The finished window is stored in optionGO and hidden as the last step.
 */
#include "content/hud/OptionsPanelBuilder.h"

#include "content/ui/HudKit.h"
#include "content/ui/IconAtlas.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "game/Essentials/SceneNavigation.h"
#include "game/Manager/UIManager.h"

#include <array>
#include <string>

namespace content {

using engine::SceneObject;
using engine::Toggle;
using engine::Vector2;

namespace {

const Vector2 WINDOW{820, 580};
const Vector2 SEGMENT{170, 48};
const float CAPTION_X = 44.f;
const float FIRST_SEGMENT_X = 230.f;
constexpr const char* HOME_SCENE = "Home";

// A row of exclusive choices under a caption; its own group.
template <std::size_t N>
std::array<engine::Ref<Toggle>, N> ChoiceRow(SceneObject* panel, const std::string& caption, float y,
                                             const std::array<const char*, N>& labels) {
    // The caption also serves as the object name and as the prefix for the rest of its row:
    // "Graphics" gives "Graphics choices" and "Graphics LOW".
    HudKit::Label(panel, caption, {0.f, 1.f}, {CAPTION_X, y}, {180, SEGMENT.y}, caption,
                  {.fontSize = 21.f, .color = HudKit::TEXT_DIM, .align = engine::eTextAnchor::MiddleLeft});
    // This object only carries the group; the toggles are created under the panel, so hiding the
    // row object would not hide them.
    SceneObject* row = SceneObject::Create(caption + " choices", panel);
    auto* group = row->AddComponent<engine::ToggleGroup>();
    std::array<engine::Ref<Toggle>, N> toggles;
    // Segments step by 170 + 12, so they start at 230, 412 and 594; the third ends at 764, inside
    // the 820 wide window.
    for (std::size_t i = 0; i < N; ++i)
        toggles[i] = HudKit::Choice(panel, caption + " " + labels[i], {0.f, 1.f},
                                    {FIRST_SEGMENT_X + static_cast<float>(i) * (SEGMENT.x + 12.f), y},
                                    SEGMENT, labels[i], group);
    return toggles;
}

} // namespace

void OptionsPanelBuilder::Build(SceneObject& root, UIManager& hud) {
    engine::UiImage* panel = HudKit::Dialog(&root, "Options", WINDOW, eIcon::Pause, "PAUSED");
    SceneObject* p = &panel->Owner();

    hud.highGraphicToggle = ChoiceRow<3>(p, "Graphics", -140, {"LOW", "MEDIUM", "HIGH"});
    hud.steerToggle = ChoiceRow<3>(p, "Steering", -200, {"BUTTONS", "WHEEL", "TILT"});
    // Entry 0 is the mirrored layout: the pedals at the right.
    const auto sides = ChoiceRow<2>(p, "Pedals", -260, {"RIGHT", "LEFT"});
    hud.positionToggle = sides;
    hud.languageToggle = ChoiceRow<2>(p, "Language", -320, {"ENGLISH", "INDONESIA"});

    hud.muteSoundToggle = HudKit::Switch(p, "Mute", {0.f, 1.f}, {CAPTION_X, -386}, {220, 44}, "Mute sound");
    hud.spionToggle =
        HudKit::Switch(p, "Mirror", {0.f, 1.f}, {CAPTION_X + 250.f, -386}, {220, 44}, "Side mirror");
    hud.notifToggle =
        HudKit::Switch(p, "Notifications", {0.f, 1.f}, {CAPTION_X + 500.f, -386}, {240, 44}, "Reminders");

    // For the lambdas that need an extra argument or a second object; they test it before each
    // use.
    engine::Ref<UIManager> manager(&hud);
    hud.highGraphicToggle[0]->onValueChanged.AddSceneListener(&hud, &UIManager::SetLowQuality);
    hud.highGraphicToggle[1]->onValueChanged.AddSceneListener(&hud, &UIManager::SetMediumQuality);
    hud.highGraphicToggle[2]->onValueChanged.AddSceneListener(&hud, &UIManager::SetHighQuality);
    // Each lambda keeps its own copy of i. The toggle being switched off is ignored, so going from
    // BUTTONS to TILT selects method 2 once.
    for (int i = 0; i < 3; ++i)
        hud.steerToggle[static_cast<std::size_t>(i)]->onValueChanged.AddSceneListener([manager, i](bool on) {
            if (on && manager) manager->SelectSteerMethod(i);
        });
    // Entry 0 alone is bound: the row is exclusive, so picking LEFT switches it off and its value
    // covers both sides.
    hud.positionToggle[0]->onValueChanged.AddSceneListener(&hud, &UIManager::ToggleLeftRight);
    hud.languageToggle[0]->onValueChanged.AddSceneListener(&hud, &UIManager::SetEnglish);
    hud.languageToggle[1]->onValueChanged.AddSceneListener(&hud, &UIManager::SetIndonesian);
    hud.muteSoundToggle->onValueChanged.AddSceneListener(&hud, &UIManager::SetMute);
    hud.spionToggle->onValueChanged.AddSceneListener(&hud, &UIManager::SetSpion);
    hud.notifToggle->onValueChanged.AddSceneListener(&hud, &UIManager::SetNotif);

    // Dialog returns the inner panel; the object to show and hide is two levels above it, so this
    // depends on how HudKit nests a dialog.
    SceneObject* options = p->Parent()->Parent();
    engine::Ref<SceneObject> optionsRef(options);
    // Back to the lobby: leaving the drive's scenes stores the drive.
    engine::Button* home = HudKit::TextButton(p, "Home", {0.5f, 0.f}, {-270, 30}, {240, 76}, eIcon::Home,
                                              "LOBBY", HudKit::PLAIN);
    home->onClick.AddSceneListener([] { SceneNavigation::LoadScene(HOME_SCENE); });
    engine::Button* trees =
        HudKit::TextButton(p, "Trees", {0.5f, 0.f}, {0, 30}, {240, 76}, eIcon::Tree, "TREES", HudKit::PLAIN);
    trees->onClick.AddSceneListener(&hud, &UIManager::ToggleTree);
    engine::Button* resume =
        HudKit::TextButton(p, "Resume", {0.5f, 0.f}, {270, 30}, {240, 76}, eIcon::Play, "RESUME", HudKit::GO);
    resume->onClick.AddSceneListener([manager, optionsRef] {
        if (manager) manager->TogglePause(false);
        if (optionsRef) optionsRef->SetActive(false);
    });
    hud.optionGO = options;
    options->SetActive(false);
}

} // namespace content
