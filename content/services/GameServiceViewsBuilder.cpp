/*
 * Builds three windows from code: a form that asks for an e-mail address, and two read-only lists.
 * Each window gets its own canvas, kept across scene loads, so closing one means destroying that
 * canvas and not only the panel. The form reports through a callback that is used up by the first
 * accepted answer. The lists are drawn once from the vector they are given and do not follow later
 * changes.
 */
#include "content/services/GameServiceViewsBuilder.h"

#include "content/ui/HudKit.h"
#include "engine/core/SceneObject.h"
#include "engine/services/DesktopGameService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <memory>

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

namespace {

constexpr int SORT_ORDER = 950; // over the HUD and the lobby, under an advert
const Vector2 BUTTON{230, 70};
// Both the step from one line to the next and, times the number of lines, the part of the window's
// height that grows with the list.
constexpr float ROW = 38.f;

// A canvas of its own with a window on it; returns the window's panel.
engine::UiImage* Window(const std::string& name, const Vector2& size, eIcon icon, const std::string& title) {
    // The canvas is marked to outlive scene loads, so no scene change clears the window away;
    // whoever closes it has to destroy the canvas.
    engine::Canvas* canvas = engine::UiBuilder::AddCanvas(name, SORT_ORDER);
    canvas->screenMatchMode = engine::eScreenMatchMode::Expand;
    SceneObject::DontDestroyOnLoad(&canvas->Owner());
    return HudKit::Dialog(&canvas->Owner(), "Window", size, icon, title);
}

void CloseButton(engine::UiImage* panel, const Vector2& position) {
    engine::Button* close = HudKit::TextButton(&panel->Owner(), "Close", {0.5f, 0.f}, position, BUTTON,
                                               eIcon::Close, "CLOSE", HudKit::PLAIN);
    // The canvas is found from the panel, so this works for whatever window the panel sits in. The
    // listener keeps a Ref because the canvas may be gone by the time of the press.
    engine::Ref<engine::Canvas> canvas(panel->Owner().GetComponentInParent<engine::Canvas>());
    close->onClick.AddSceneListener([canvas] {
        if (engine::Canvas* c = canvas.Get()) SceneObject::Destroy(&c->Owner());
    });
}

// One line of a list: the name on the left, the value on the right.
void Line(SceneObject* list, int index, float width, const std::string& name, const std::string& value,
          const Color& valueColor) {
    // Lines hang from the top of the list, so y goes down as the index grows: index 0 is at 0,
    // index 3 at -114.
    const float y = -static_cast<float>(index) * ROW;
    // The name takes 62% of the width and the value 36%, so the two cannot overlap: of 620 units
    // they get about 384 and 223, with some 12 between them.
    HudKit::Label(list, name, {0.f, 1.f}, {0, y}, {width * 0.62f, ROW}, name,
                  {.fontSize = 19.f, .align = engine::eTextAnchor::MiddleLeft});
    HudKit::Label(
        list, name + " value", {1.f, 1.f}, {0, y}, {width * 0.36f, ROW}, value,
        {.fontSize = 19.f, .color = valueColor, .bold = true, .align = engine::eTextAnchor::MiddleRight});
}

// The list starts 110 units below the panel's top. The callers make it 230 shorter than the
// window, which leaves 120 below it for the close button.
SceneObject* List(engine::UiImage* panel, const Vector2& size) {
    return &engine::UiBuilder::AddRect(&panel->Owner(), "List", {0.5f, 1.f}, {0, -110}, size)->Owner();
}

} // namespace

// Returns the canvas's object, not the panel. The answer comes later through the callback, and it
// is nullopt when the player cancels.
SceneObject* GameServiceViewsBuilder::SignIn(std::function<void(std::optional<std::string>)> answer) {
    engine::UiImage* panel = Window("Game service sign-in", {640, 400}, eIcon::Passenger, "SIGN IN");
    SceneObject* p = &panel->Owner();
    HudKit::Label(p, "Message", {0.5f, 1.f}, {0, -112}, {560, 60},
                  "Your e-mail address keeps your achievements, scores and cloud save.",
                  {.fontSize = 20.f, .color = HudKit::TEXT_DIM, .wrap = true});
    engine::TextInput* email =
        engine::UiBuilder::AddTextInput(p, "Email", {0.5f, 1.f}, {0, -190}, {520, 60}, "name@example.org");
    // Starts out empty and is filled in only when an address is refused.
    engine::TextLabel* hint = HudKit::Label(p, "Hint", {0.5f, 1.f}, {0, -246}, {560, 30}, "",
                                            {.fontSize = 18.f, .color = Color(1.f, 0.5f, 0.4f)});
    SceneObject* row = HudKit::ButtonRow(p, "Buttons", {0, 26 + BUTTON.y / 2}, BUTTON.y);
    engine::Button* signIn =
        HudKit::TextButton(row, "Sign in", {0.5f, 0.5f}, {0, 0}, BUTTON, eIcon::Check, "SIGN IN", HudKit::GO);
    engine::Button* cancel = HudKit::TextButton(row, "Cancel", {0.5f, 0.5f}, {0, 0}, BUTTON, eIcon::Close,
                                                "CANCEL", HudKit::PLAIN);
    // The answer goes once: the window is gone after it.
    auto shared = std::make_shared<std::function<void(std::optional<std::string>)>>(std::move(answer));
    engine::Ref<engine::Canvas> canvas(p->GetComponentInParent<engine::Canvas>());
    // Both buttons hold a copy of this closure, and the shared pointer makes them use the same
    // answer. It is moved out and cleared first, so a second press finds nothing to call. The
    // window is destroyed before the call, so the answer may open another window without this one
    // being asked to close afterwards.
    auto finish = [shared, canvas](std::optional<std::string> typed) {
        auto call = std::move(*shared);
        *shared = nullptr;
        if (engine::Canvas* c = canvas.Get()) SceneObject::Destroy(&c->Owner());
        if (call) call(std::move(typed));
    };
    engine::Ref<engine::TextInput> input(email);
    engine::Ref<engine::TextLabel> hintRef(hint);
    signIn->onClick.AddSceneListener([finish, input, hintRef] {
        const std::string typed = input ? input->Text() : std::string();
        // A refused address returns before finish, so the window stays open, the answer is not
        // used up and the player can try again.
        if (!engine::DesktopGameService::ValidEmail(typed)) {
            if (hintRef) hintRef->text = "That is not an e-mail address.";
            return;
        }
        finish(typed);
    });
    cancel->onClick.AddSceneListener([finish] { finish(std::nullopt); });
    return &canvas->Owner();
}

SceneObject*
GameServiceViewsBuilder::Achievements(const std::vector<engine::AchievementState>& achievements) {
    // Counts at least one line, to leave room for the "no achievements" text: an empty list gives
    // 230 + 38 = 268, twelve entries give 230 + 456 = 686.
    const float height = 230.f + ROW * static_cast<float>(std::max<std::size_t>(achievements.size(), 1));
    engine::UiImage* panel = Window("Game service achievements", {700, height}, eIcon::Gift, "ACHIEVEMENTS");
    SceneObject* list = List(panel, {620, height - 230.f});
    int index = 0;
    for (const engine::AchievementState& a : achievements) {
        std::string value = a.unlocked ? "UNLOCKED" : "locked";
        // Progress is shown only while the achievement is still locked and has steps to count. The
        // steps are capped at the total, so 7 steps of 5 read as 5 / 5.
        if (!a.unlocked && a.incremental && a.totalSteps > 0)
            value = engine::NumberFormat::Format(std::min(a.steps, a.totalSteps), "N0") + " / " +
                    engine::NumberFormat::Format(a.totalSteps, "N0");
        // Falls back to the id when the service gave no name, so the line is never left without a
        // label unless both are empty.
        Line(list, index++, 620.f, a.name.empty() ? a.id : a.name, value,
             a.unlocked ? HudKit::ACCENT : HudKit::TEXT_DIM);
    }
    if (achievements.empty()) Line(list, 0, 620.f, "No achievements yet", "", HudKit::TEXT_DIM);
    CloseButton(panel, {0, 26 + BUTTON.y / 2});
    return &panel->Owner().GetComponentInParent<engine::Canvas>()->Owner();
}

SceneObject*
GameServiceViewsBuilder::Leaderboards(const std::vector<engine::LeaderboardState>& leaderboards) {
    // The same sum as for the achievements, though an empty vector here leaves one blank line's
    // height with no text in it.
    const float height = 230.f + ROW * static_cast<float>(std::max<std::size_t>(leaderboards.size(), 1));
    engine::UiImage* panel =
        Window("Game service leaderboards", {700, height}, eIcon::Passenger, "LEADERBOARDS");
    SceneObject* list = List(panel, {620, height - 230.f});
    int index = 0;
    // A board without a best score shows a dash, which keeps "no score yet" apart from a score of
    // 0.
    for (const engine::LeaderboardState& board : leaderboards)
        Line(list, index++, 620.f, board.name.empty() ? board.id : board.name,
             board.best ? engine::NumberFormat::Format(*board.best, "N0") : "-", HudKit::ACCENT);
    CloseButton(panel, {0, 26 + BUTTON.y / 2});
    return &panel->Owner().GetComponentInParent<engine::Canvas>()->Owner();
}

} // namespace content
