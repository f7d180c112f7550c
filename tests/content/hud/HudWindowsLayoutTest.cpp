// The HUD's windows and controls on the screens players have, from a 4:3
// tablet to a 20:9 phone: each window (the dialogs, the trip result, the
// options, the wallet's popup) lies wholly on the screen with everything
// it holds inside it and no two of its buttons or toggles overlapping;
// and in either layout of the controls no two controls overlap.

#include "HudFixture.h"

#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace hudtest;
using engine::Rect;

namespace {

// Checks window and control geometry by laying the HUD out at several screen sizes and comparing
// the screen rectangles that result. A test first brings the HUD into the wanted state through
// game events. It then calls Layout for a size, gathers name and rectangle pairs, and runs the
// containment and overlap checks on them. Rectangles belong to the last layout, so they are
// gathered anew after each size change. The names serve only the failure messages.
struct Placed {
    std::string name;
    Rect rect;
};

std::string Describe(const Placed& p) {
    char text[200];
    std::snprintf(text, sizeof text, "%s (%.0f,%.0f %.0fx%.0f)", p.name.c_str(), p.rect.min.x, p.rect.min.y,
                  p.rect.size.x, p.rect.size.y);
    return text;
}

// Builds the rectangle common to both, from the larger of the minimums to the smaller of the
// maximums; apart, the difference turns negative. More than one pixel is needed on both axes, so
// spans of 0 to 100 and 99.5 to 200 share 0.5 and count as merely touching.
bool Overlap(const Rect& a, const Rect& b) {
    const engine::Vector2 lo = glm::max(a.min, b.min), hi = glm::min(a.Max(), b.Max());
    return hi.x - lo.x > 1.f && hi.y - lo.y > 1.f;
}

// Allows one pixel of slack at each edge, so rounding in the layout does not fail a window that
// fills its frame exactly.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - 1.f && inner.min.y >= outer.min.y - 1.f &&
           inner.Max().x <= outer.Max().x + 1.f && inner.Max().y <= outer.Max().y + 1.f;
}

// An object without an AnchoredRect yields a default Rect instead of a null access.
Rect ScreenRectOf(const engine::SceneObject& o) {
    const auto* rect = o.GetComponent<engine::AnchoredRect>();
    return rect ? rect->ScreenRect() : Rect{};
}

struct Screen {
    int width, height;
};
const Screen SCREENS[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2400, 1080}};

class HudWindowsLayoutTest : public HudFixture {
protected:
    // The size must be set before Layout runs, since the rectangles read afterwards come from that
    // pass; no frame has to be run in between.
    void Layout(const Screen& s) {
        engine::UiSystem* ui = engine_->GetSystem<engine::UiSystem>();
        ui->SetScreenSize(s.width, s.height);
        ui->Layout();
    }
    // What takes the finger in a subtree that is shown.
    static std::vector<Placed> Widgets(engine::SceneObject& root) {
        // Two component types are gathered into one list, so an object carrying both would appear
        // twice and be reported as overlapping itself.
        std::vector<Placed> out;
        for (auto* w : root.GetComponentsInChildren<engine::Selectable>())
            out.push_back({w->Owner().Name(), ScreenRectOf(w->Owner())});
        for (auto* b : root.GetComponentsInChildren<engine::DashboardButton>())
            out.push_back({b->Owner().Name(), ScreenRectOf(b->Owner())});
        return out;
    }
    static void ExpectApart(const std::vector<Placed>& widgets) {
        // Starting j after i compares each pair once and no widget with itself. EXPECT lets the
        // loop go on, so one run names every collision.
        for (std::size_t i = 0; i < widgets.size(); ++i)
            for (std::size_t j = i + 1; j < widgets.size(); ++j)
                EXPECT_FALSE(Overlap(widgets[i].rect, widgets[j].rect))
                    << Describe(widgets[i]) << " overlaps " << Describe(widgets[j]);
    }
};

TEST_F(HudWindowsLayoutTest, EachWindowFitsTheScreenAndHoldsItsContentsApart) {
    AdvertReady(true); // advert buttons shown: the fullest rows
    GameManager::StartTollPayment();
    GameManager::OnTilangStart.Raise();
    GameManager::StartEmptyFuel();
    GameManager::EndTrip();
    hud->optionGO->SetActive(true);
    MoneyManager::UseMoney(MoneyManager::MAX_MONEY - 1); // no pack covers it: the close alone
    // All six windows are open at the same time, one over another, so widgets are compared only
    // within their own panel and not across windows.
    const std::vector<engine::SceneObject*> windows = {
        hud->tollPaymentGo.Get(), hud->tilangGO.Get(), hud->emptyFuelGo.Get(),
        hud->resultGO.Get(),      hud->optionGO.Get(), wallet->notEnoughMoneyGO.Get()};
    for (const Screen& s : SCREENS) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Layout(s);
        const Rect whole{{0, 0}, {static_cast<float>(s.width), static_cast<float>(s.height)}};
        for (engine::SceneObject* window : windows) {
            ASSERT_NE(window, nullptr);
            SCOPED_TRACE(window->Name());
            ASSERT_TRUE(window->ActiveInHierarchy());
            engine::SceneObject* panel = window->FindChild("Window/Panel");
            ASSERT_NE(panel, nullptr);
            // The rectangle is the panel's but the name is the window's, so that a failure tells
            // which dialog is meant.
            const Placed frame{window->Name(), ScreenRectOf(*panel)};
            EXPECT_TRUE(Inside(frame.rect, whole)) << Describe(frame) << " leaves the screen";
            const std::vector<Placed> widgets = Widgets(*panel);
            // With an empty list the loops below would pass without checking anything.
            EXPECT_FALSE(widgets.empty());
            for (const Placed& w : widgets)
                EXPECT_TRUE(Inside(w.rect, frame.rect)) << Describe(w) << " sticks out";
            ExpectApart(widgets);
            // Labels must stay inside the panel but are left out of the overlap check, which
            // covers only buttons and toggles.
            for (auto* label : panel->GetComponentsInChildren<engine::TextLabel>()) {
                const Placed l{label->Owner().Name() + " \"" + label->text + "\"",
                               ScreenRectOf(label->Owner())};
                EXPECT_TRUE(Inside(l.rect, frame.rect)) << Describe(l) << " sticks out";
            }
        }
    }
}

TEST_F(HudWindowsLayoutTest, NoTwoControlsOverlapInEitherLayout) {
    GameManager::StartTrafficStuck("offer"); // hidden without an advert
    AdvertReady(true);
    GameManager::StartTrafficStuck("offer");
    // The door button and the balance are switched on here so that they take part in the check.
    bus->doorButton->SetActive(true);
    wallet->ShowMoney();
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "pedals right" : "pedals left");
        // The side is switched before Layout, so that each size is measured with the controls
        // already in their new places.
        hud->ToggleLeftRight(mirrored);
        for (const Screen& s : SCREENS) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
            Layout(s);
            std::vector<Placed> controls = Widgets(*canvas);
            // The gear icon and the wallet's balance are drawn over the drive as well.
            for (engine::SceneObject* o : {&hud->gear->Owner(), wallet->moneyGO.Get()})
                controls.push_back({o->Name(), ScreenRectOf(*o)});
            const Rect whole{{0, 0}, {static_cast<float>(s.width), static_cast<float>(s.height)}};
            for (const Placed& c : controls)
                EXPECT_TRUE(Inside(c.rect, whole)) << Describe(c) << " leaves the screen";
            ExpectApart(controls);
        }
    }
}

} // namespace
