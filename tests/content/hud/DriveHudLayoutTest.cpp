// The driving HUD laid out on the screens players have, from a 4:3 tablet
// to a 20:9 phone: every control the thumbs reach lies wholly on the
// screen, no two overlap, and no panel (the dashboard, the status bar,
// the driver's-view badge, the gear hint) lies over one. Controls hidden
// until they are needed (the door button) are shown for the check: when
// they appear they must fit too.

#include "content/hud/DriveHudBuilder.h"
#include "content/prefabs/BusPrefab.h"
#include "content/scenes/GameSystems.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DashboardButton.h"
#include "engine/vehicle/SteeringWheelControl.h"
#include "game/Manager/UIManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using engine::Rect;
using engine::SceneObject;

struct Placed {
    std::string name;
    Rect rect;
};

std::string Describe(const Placed& p) {
    char text[160];
    std::snprintf(text, sizeof text, "%s (%.0f,%.0f %.0fx%.0f)", p.name.c_str(), p.rect.min.x, p.rect.min.y,
                  p.rect.size.x, p.rect.size.y);
    return text;
}

// Overlapping by more than a pixel; sharing an edge is fine.
bool Overlap(const Rect& a, const Rect& b) {
    const engine::Vector2 lo = glm::max(a.min, b.min), hi = glm::min(a.Max(), b.Max());
    return hi.x - lo.x > 1.f && hi.y - lo.y > 1.f;
}

class DriveHudLayoutTest : public ::testing::Test {
protected:
    DriveHudLayoutTest() {
        content::GameSystemsConfig systems;
        systems.audio.output = engine::eAudioOutput::None;
        content::GameSystems::Add(engine, systems);
        ui = engine.GetSystem<engine::UiSystem>();
        engine.Scenes().Register("Hud", [](engine::SceneBuild&) {});
        engine.Scenes().Load("Hud");
        SceneObject* bus = content::BusPrefab::Build();
        hud = content::DriveHudBuilder::Build(*bus, nullptr);
        // Everything the HUD may show over the drive, shown at once; the
        // windows, which lie over everything on a dimmed screen while they
        // are open, have a test of their own (HudWindowsLayoutTest).
        hud->SetActive(true);
        for (engine::AnchoredRect* rect : hud->GetComponentsInChildren<engine::AnchoredRect>(true))
            rect->Owner().SetActive(true);
        const UIManager* manager = hud->GetComponent<UIManager>();
        for (SceneObject* window :
             {manager->tollPaymentGo.Get(), manager->tilangGO.Get(), manager->emptyFuelGo.Get(),
              manager->resultGO.Get(), manager->optionGO.Get(), hud->FindChild("Not enough money")})
            if (window) window->SetActive(false);
        // Both the steering buttons and the wheel: one of them shows at a time.
        manager->steeringWheel->Owner().SetActive(false);
    }

    // The controls, by what takes the finger.
    std::vector<Placed> Controls() const {
        std::vector<Placed> out;
        for (auto* button : hud->GetComponentsInChildren<engine::DashboardButton>())
            out.push_back({button->Owner().Name(), ScreenRectOf(button->Owner())});
        for (auto* widget : hud->GetComponentsInChildren<engine::Selectable>())
            out.push_back({widget->Owner().Name(), ScreenRectOf(widget->Owner())});
        return out;
    }
    // What is drawn over the city and must leave the controls free.
    std::vector<Placed> Panels() const {
        const UIManager* manager = hud->GetComponent<UIManager>();
        std::vector<Placed> out;
        for (SceneObject* o : {manager->dashboardGO.Get(), manager->supirIndicatorGO.Get(),
                               manager->gearHintGO.Get(), hud->FindChild("Status")})
            if (o) out.push_back({o->Name(), ScreenRectOf(*o)});
        return out;
    }
    static Rect ScreenRectOf(const SceneObject& o) {
        const auto* rect = o.GetComponent<engine::AnchoredRect>();
        return rect ? rect->ScreenRect() : Rect{};
    }

    engine::Engine engine;
    engine::UiSystem* ui = nullptr;
    SceneObject* hud = nullptr;
};

TEST_F(DriveHudLayoutTest, NoControlOverlapsAnotherOrAPanelOrLeavesTheScreen) {
    struct Screen {
        int width, height;
    } screens[] = {{800, 600}, {1280, 720}, {1920, 1080}, {2400, 1080}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        ui->SetScreenSize(screen.width, screen.height);
        ui->Layout();
        const std::vector<Placed> controls = Controls();
        const std::vector<Placed> panels = Panels();
        ASSERT_GE(controls.size(), 8u) << "pedals, lever, steering, camera, door and tow";
        ASSERT_EQ(panels.size(), 4u);
        const Rect whole{{0, 0}, {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const Placed& c = controls[i];
            EXPECT_GT(c.rect.size.x, 0.f) << Describe(c);
            EXPECT_TRUE(whole.Contains(c.rect.min) && whole.Contains(c.rect.Max()))
                << Describe(c) << " leaves the screen";
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(c.rect, controls[j].rect))
                    << Describe(c) << " overlaps " << Describe(controls[j]);
            for (const Placed& p : panels)
                EXPECT_FALSE(Overlap(c.rect, p.rect)) << Describe(p) << " covers " << Describe(c);
        }
        for (const Placed& p : panels)
            EXPECT_TRUE(whole.Contains(p.rect.min) && whole.Contains(p.rect.Max()))
                << Describe(p) << " leaves the screen";
    }
}

} // namespace
