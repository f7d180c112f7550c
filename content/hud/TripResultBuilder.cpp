/*
 * Lays out the trip result as a table of lines, sums and buttons, and gives the UIManager pointers
 * to the texts that change. AddLine and AddSum create each caption with its number and return only
 * the numbers, which read "0" until someone writes to them. Build copies those pointers into the
 * manager's fields, binds both buttons to it and hides the window last.
 */
#include "content/hud/TripResultBuilder.h"

#include "content/ui/HudKit.h"
#include "content/ui/IconAtlas.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"
#include "game/Manager/UIManager.h"

#include <string>

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::TextLabel;
using engine::Vector2;

namespace {

const Vector2 WINDOW{660, 600};
const float LEFT = 40.f;  // the captions' left edge
const float RIGHT = 40.f; // the bonuses' right edge from the panel's right

// The two changing texts of one line, passed from AddLine to Build; the struct itself is not kept.
struct Line {
    TextLabel* value;
    TextLabel* bonus;
};

// One line: an icon, a caption, what was done and the coins it earned.
Line AddLine(SceneObject* panel, const std::string& name, float y, eIcon icon, const std::string& caption,
             const std::string& unit) {
    // With LEFT at 40 the columns run 86 to 286 for the caption, 290 to 410 for the value and 416
    // to 466 for the unit. The bonus is set from the right edge and covers 470 to 620, so widening
    // a column or narrowing WINDOW makes them collide.
    HudKit::Icon(panel, name + " icon", icon, {0.f, 1.f}, {LEFT, y}, 34.f, HudKit::TEXT_DIM);
    HudKit::Label(panel, name, {0.f, 1.f}, {LEFT + 46.f, y}, {200, 36}, caption,
                  {.fontSize = 22.f, .align = engine::eTextAnchor::MiddleLeft});
    TextLabel* value =
        HudKit::Label(panel, name + " value", {0.f, 1.f}, {LEFT + 250.f, y}, {120, 36}, "0",
                      {.fontSize = 22.f, .bold = true, .align = engine::eTextAnchor::MiddleRight});
    // An empty unit adds no label; Distance is the one line that passes a unit.
    if (!unit.empty())
        HudKit::Label(
            panel, name + " unit", {0.f, 1.f}, {LEFT + 376.f, y}, {50, 36}, unit,
            {.fontSize = 18.f, .color = HudKit::TEXT_DIM, .align = engine::eTextAnchor::MiddleLeft});
    TextLabel* bonus = HudKit::Label(
        panel, name + " bonus", {1.f, 1.f}, {-RIGHT, y}, {150, 36}, "0",
        {.fontSize = 22.f, .color = HudKit::ACCENT, .bold = true, .align = engine::eTextAnchor::MiddleRight});
    return {value, bonus};
}

// A bold caption at the left and its amount at the right, sharing one font size; the colour
// applies to the amount alone.
TextLabel* AddSum(SceneObject* panel, const std::string& name, float y, const std::string& caption,
                  const Color& color, float fontSize) {
    HudKit::Label(panel, name, {0.f, 1.f}, {LEFT, y}, {300, 40}, caption,
                  {.fontSize = fontSize, .bold = true, .align = engine::eTextAnchor::MiddleLeft});
    return HudKit::Label(
        panel, name + " value", {1.f, 1.f}, {-RIGHT, y}, {260, 44}, "0",
        {.fontSize = fontSize, .color = color, .bold = true, .align = engine::eTextAnchor::MiddleRight});
}

// A thin line centred in the window, 660 - 2 * 40 = 580 wide, so it starts at the captions' edge
// and ends at the bonuses' edge as long as LEFT and RIGHT are equal.
void Rule(SceneObject* panel, const std::string& name, float y) {
    HudKit::Decor(panel, name, {0.5f, 1.f}, {0, y}, {WINDOW.x - 2.f * LEFT, 2}, engine::UiSprites::White(),
                  Color(1.f, 1.f, 1.f, 0.18f));
}

} // namespace

void TripResultBuilder::Build(SceneObject& root, UIManager& hud) {
    engine::UiImage* panel =
        HudKit::Dialog(&root, "Result", WINDOW, eIcon::Check, "TRIP COMPLETE", HudKit::GO);
    SceneObject* p = &panel->Owner();
    HudKit::Label(p, "Earned", {1.f, 1.f}, {-RIGHT, -140}, {150, 26}, "COINS",
                  {.fontSize = 16.f,
                   .color = HudKit::TEXT_DIM,
                   .bold = true,
                   .align = engine::eTextAnchor::MiddleRight});
    // Lines are 46 apart and 36 high, which leaves a gap of 10.
    const Line distance = AddLine(p, "Distance", -170, eIcon::Dashboard, "Distance", "km");
    const Line passengers = AddLine(p, "Passengers", -216, eIcon::Passenger, "Passengers", "");
    const Line bimbaro = AddLine(p, "Bimbaro", -262, eIcon::MultiToneHorn, "Bimbaro horn", "");
    Rule(p, "Rule", -306);
    hud.distanceResult = distance.value;
    hud.distanceBonusResult = distance.bonus;
    hud.passengerResult = passengers.value;
    hud.passengerBonusResult = passengers.bonus;
    hud.bimbaroResult = bimbaro.value;
    hud.bimbaroBonusResult = bimbaro.bonus;
    hud.subTotalLabel = AddSum(p, "Subtotal", -320, "Subtotal", Color::White(), 22.f);
    hud.dendaResult = AddSum(p, "Fine", -362, "Fine", Color::FromBytes(255, 110, 100), 22.f);
    Rule(p, "Rule 2", -410);
    hud.totalLabel = AddSum(p, "Total", -424, "TOTAL", HudKit::ACCENT, 34.f);
    // The total's box reaches 40 + 260 = 300 in from the right edge; the coin sits 10 further
    // left, at 310.
    HudKit::Icon(p, "Coin", eIcon::Coin, {1.f, 1.f}, {-RIGHT - 270.f, -426}, 40.f);

    // Both buttons pass position {0, 0}: placing them side by side is left to the row.
    SceneObject* row = HudKit::ButtonRow(p, "Buttons", {0, 68}, 80);
    engine::Button* twice = HudKit::TextButton(row, "Double", {0.5f, 0.5f}, {0, 0}, {280, 80}, eIcon::Play,
                                               "x2 WATCH AD", HudKit::ADVERT);
    twice->onClick.AddSceneListener(&hud, &UIManager::ShowRewardedAd);
    hud.resultIklan = twice;
    engine::Button* next = HudKit::TextButton(row, "Continue", {0.5f, 0.5f}, {0, 0}, {280, 80},
                                              eIcon::ArrowRight, "CONTINUE", HudKit::GO);
    next->onClick.AddSceneListener(&hud, &UIManager::CloseResult);
    hud.resultGO = p->Parent()->Parent();
    hud.resultGO->SetActive(false);
}

} // namespace content
