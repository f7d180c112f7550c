/*
 * Checks where rectangles end up on screen and how a canvas picks its scale. The fixture tests
 * build rectangles under the root, run ui.Layout() and then read sizes and screen positions; after
 * each change they lay out again before reading. Screen coordinates start at the lower left with y
 * going up, and at the fixture's 1280 by 720 one canvas unit is one pixel. The CanvasScale tests
 * need no scene, as they call Canvas::ScaleFor directly with numbers.
 */
#include "UiFixture.h"

#include "engine/ui/AnchoredRect.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/UiImage.h"

namespace {

using engine::AnchoredRect;
using engine::Vector2;
using engine::Vector3;

// anchor is a fraction of the screen, (0, 0) being the lower left corner; offset and size are in
// canvas units and so do not change with the screen.
struct Placement {
    const char* name;
    Vector2 anchor;
    Vector2 offset;
    Vector2 size;
};

struct Screen {
    int width, height;
};

// The driving controls' corners and offsets, plus a centred and a top control.
const Placement PLACEMENTS[] = {
    {"gas", {0, 0}, {343, 186.4f}, {150, 220}},    {"brake mirrored", {1, 0}, {-343, 158.1f}, {180, 160}},
    {"steering", {1, 0}, {-220, 227}, {300, 150}}, {"centre", {0.5f, 0.5f}, {40, -30}, {200, 80}},
    {"top right", {1, 1}, {-24, -24}, {96, 96}},
};

// The reference size, the same shape larger, and a wider shape: the last one shows whether
// controls stay with their own corner when width and height grow unequally.
const Screen SCREENS[] = {{1280, 720}, {1920, 1080}, {2400, 1080}};

class AnchorsAcrossScreens : public uitest::UiFixture {};

TEST_F(AnchorsAcrossScreens, AControlKeepsItsRelativeSpotOnEveryScreen) {
    // Pivot at the centre, as the HUD's controls have it.
    std::vector<AnchoredRect*> rects;
    for (const Placement& p : PLACEMENTS) {
        AnchoredRect* r = engine::UiBuilder::AddRect(root, p.name, p.anchor, p.offset, p.size);
        // The position is set again after the pivot, so that the offset is the one from the anchor
        // to the rectangle's centre, which is what the loop below measures.
        r->pivot = Vector2(0.5f, 0.5f);
        r->SetAnchoredPosition(p.offset);
        rects.push_back(r);
    }
    for (const Screen& s : SCREENS) {
        Resize(s.width, s.height);
        ui.Layout();
        // The HUD matches height: one canvas unit is height/720 pixels.
        const float unit = static_cast<float>(s.height) / 720.f;
        const Vector2 screen(static_cast<float>(s.width), static_cast<float>(s.height));
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // rects was filled in the order of PLACEMENTS, so the same index gives a rectangle and
            // its expected numbers.
            const Placement& p = PLACEMENTS[i];
            // Measured from the anchor's spot on screen, in units of the screen's height.
            const Vector2 anchorSpot = p.anchor * screen;
            const Vector2 centre = rects[i]->ScreenRect().Center();
            // Example: the mirrored brake at 2400x1080 has a unit of 1.5 and its anchor at x =
            // 2400. Its centre belongs at 2400 - 343 * 1.5 = 1885.5, and (1885.5 - 2400) / 1.5
            // gives back -343.
            EXPECT_NEAR((centre.x - anchorSpot.x) / unit, p.offset.x, 0.01f)
                << p.name << " at " << s.width << "x" << s.height;
            EXPECT_NEAR((centre.y - anchorSpot.y) / unit, p.offset.y, 0.01f)
                << p.name << " at " << s.width << "x" << s.height;
            EXPECT_NEAR(rects[i]->ScreenRect().size.x / unit, p.size.x, 0.01f) << p.name;
            EXPECT_NEAR(rects[i]->ScreenRect().size.y / unit, p.size.y, 0.01f) << p.name;
        }
    }
}

// Match 0 takes the width ratio, match 1 the height ratio: 2400 / 1280 = 1.875 and 1080 / 720 =
// 1.5. In between, the logarithms are mixed. For 2560x720 the ratios are 2 and 1, and halfway lies
// the square root of 2, about 1.414, where a plain average would give 1.5.
TEST(CanvasScale, MatchMixesWidthAndHeightInLogSpace) {
    const Vector2 ref(1280, 720);
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor({2560, 1440}, ref, 0.5f), 2.f);
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor({2400, 1080}, ref, 1.f), 1.5f);
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor({2400, 1080}, ref, 0.f), 1.875f);
    EXPECT_NEAR(engine::Canvas::ScaleFor({2560, 720}, ref, 0.5f), std::sqrt(2.f), 1e-5f);
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor({0, 0}, ref, 0.5f), 1.f)
        << "a zero-sized screen must not divide by zero";
}

// The expected scale is the smaller of the two ratios, so neither side of the canvas falls below
// the reference. For 800x600 they are 0.625 and 0.833; 0.625 gives a canvas of 1280 by 960. The
// larger ratio would leave a width of only 960.
TEST(CanvasScale, ExpandFitsTheWholeReferenceAndGivesTheRestToTheLongerSide) {
    const Vector2 ref(1280, 720);
    struct Case {
        Vector2 screen;
        float scale;
        Vector2 canvas; // the canvas's own size in reference units
    } cases[] = {
        {{800, 600}, 0.625f, {1280, 960}},          // 4:3: room above and below
        {{1280, 720}, 1.f, {1280, 720}},            // the reference itself
        {{1920, 1080}, 1.5f, {1280, 720}},          // the same shape, larger
        {{2400, 1080}, 1.5f, {1600, 720}},          // 20:9: room in the middle
        {{1080, 2400}, 0.84375f, {1280, 2844.44f}}, // upright
    };
    for (const Case& c : cases) {
        const float scale =
            engine::Canvas::ScaleFor(c.screen, ref, engine::eScreenMatchMode::Expand, 1.f /* not used */);
        EXPECT_FLOAT_EQ(scale, c.scale) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(c.screen.x / scale, c.canvas.x, 0.01f) << c.screen.x << "x" << c.screen.y;
        // The looser tolerance is needed because the table rounds: 2400 / 0.84375 is 2844.444...,
        // written as 2844.44.
        EXPECT_NEAR(c.screen.y / scale, c.canvas.y, 0.01f) << c.screen.x << "x" << c.screen.y;
    }
    // The same screen and reference give 1.5 under Expand, so this also shows that the mode picks
    // the rule.
    EXPECT_FLOAT_EQ(
        engine::Canvas::ScaleFor({2400, 1080}, ref, engine::eScreenMatchMode::MatchWidthOrHeight, 0.f),
        1.875f)
        << "the other mode still mixes by its match";
}

class Anchoring : public uitest::UiFixture {};

TEST_F(Anchoring, StretchedRectanglesFollowTheirParent) {
    AnchoredRect* panel = engine::UiBuilder::AddRect(root, "panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
    // The margin of 10 is taken from both sides, so 400 by 200 leaves 380 by 180, and 600 by 300
    // leaves 580 by 280.
    AnchoredRect* inner = engine::UiBuilder::AddStretched(&panel->Owner(), "inner", 10);
    ui.Layout();
    EXPECT_EQ(inner->Size(), Vector2(380, 180));
    panel->sizeDelta = Vector2(600, 300);
    ui.Layout();
    EXPECT_EQ(inner->Size(), Vector2(580, 280));
    EXPECT_NEAR(inner->ScreenRect().Center().x, 640.f, 1e-3f);
}

TEST_F(Anchoring, ReparentingKeepsTheScreenSpotOnlyWhenAsked) {
    AnchoredRect* a = engine::UiBuilder::AddRect(root, "a", {0, 0}, {100, 100}, {200, 200});
    AnchoredRect* b = engine::UiBuilder::AddRect(root, "b", {1, 1}, {-50, -50}, {300, 300});
    AnchoredRect* marker = engine::UiBuilder::AddRect(&a->Owner(), "marker", {0.5f, 0.5f}, {10, 0}, {20, 20});
    ui.Layout();
    const Vector2 before = marker->ScreenPosition();

    // The two parents sit in opposite corners, so a marker that kept its anchored position instead
    // would land far from where it was.
    marker->Owner().SetParent(&b->Owner(), true);
    ui.Layout();
    EXPECT_NEAR(glm::length(marker->ScreenPosition() - before), 0.f, 1e-3f) << "kept its world position";

    // Then code places it by anchored position: that is what counts now.
    marker->SetAnchoredPosition(Vector2(0, 0));
    ui.Layout();
    // The marker is anchored to the middle of its parent, so an anchored position of zero puts it
    // on b's centre.
    EXPECT_NEAR(glm::length(marker->ScreenPosition() - b->ScreenRect().Center()), 0.f, 1e-3f);

    // Without keeping the world position it keeps its anchored position in the new parent.
    marker->SetAnchoredPosition(Vector2(10, 0));
    // With false the screen spot is given up and the offset of 10 is kept, now counted from a's
    // centre.
    marker->Owner().SetParent(&a->Owner(), false);
    ui.Layout();
    EXPECT_NEAR(glm::length(marker->ScreenPosition() - (a->ScreenRect().Center() + Vector2(10, 0))), 0.f,
                1e-3f);
}

TEST_F(Anchoring, FlippedScaleMirrorsAboutThePivotAndHitsStillWork) {
    AnchoredRect* gear = engine::UiBuilder::AddRect(root, "gear", {0.5f, 0.5f}, {0, 0}, {100, 50});
    // With the pivot in the middle of the lower edge at (640, 360), the gear covers y from 360 to
    // 410. Flipping it about that point makes it cover 310 to 360, so 380 falls outside and 340
    // inside.
    gear->pivot = Vector2(0.5f, 0.f);
    gear->SetAnchoredPosition(Vector2(0, 0));
    ui.Layout();
    EXPECT_TRUE(gear->ContainsScreenPoint({640, 380}));
    gear->SetLocalScale(Vector3(1, -1, 1));
    ui.Layout();
    EXPECT_FALSE(gear->ContainsScreenPoint({640, 380}));
    EXPECT_TRUE(gear->ContainsScreenPoint({640, 340})) << "now it hangs below its pivot";
}

TEST_F(Anchoring, ListLayoutStacksItemsAddedWhileRunning) {
    AnchoredRect* content = engine::UiBuilder::AddRect(root, "content", {0, 1}, {0, 0}, {300, 0});
    auto* layout = content->Owner().AddComponent<engine::ListLayout>();
    layout->spacing = 10;
    layout->padding = engine::Vector4(5, 5, 5, 5);
    // Items made elsewhere and moved in, as the garage does with pooled buttons.
    AnchoredRect* pool = engine::UiBuilder::AddRect(root, "pool", {0.5f, 0.5f}, {0, 0}, {10, 10});
    std::vector<AnchoredRect*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(engine::UiBuilder::AddRect(&pool->Owner(), "item", {0.5f, 0.5f}, {0, 0}, {100, 40}));
        // The items arrive with centre anchors and anchored positions from the pool, but the
        // checks below expect the list alone to decide where they go.
        items.back()->Owner().SetParent(&content->Owner(), false);
    }
    ui.Layout();
    EXPECT_FLOAT_EQ(content->Size().y, 5 + 40 * 3 + 10 * 2 + 5);
    for (int i = 0; i < 3; ++i) {
        const engine::Rect r = items[static_cast<std::size_t>(i)]->ScreenRect();
        // Each item starts 40 + 10 = 50 below the one before it, so the top edges lie at 715, 665
        // and 615.
        EXPECT_NEAR(r.Max().y, 720.f - 5.f - static_cast<float>(i) * 50.f, 1e-3f) << "item " << i;
        EXPECT_NEAR(r.min.x, 5.f, 1e-3f);
    }
    // A hidden item leaves no gap.
    items[1]->Owner().SetActive(false);
    ui.Layout();
    // The last item moves up from 615 to 665, the place the hidden one had.
    EXPECT_NEAR(items[2]->ScreenRect().Max().y, 720.f - 5.f - 50.f, 1e-3f);
}

} // namespace
