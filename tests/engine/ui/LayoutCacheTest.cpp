// A canvas is laid out again only when something that places its
// rectangles changed, and every such change is still seen.

#include "UiFixture.h"

#include "engine/ui/AnchoredRect.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMesh.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

using engine::AnchoredRect;
using engine::Vector2;

// Compares by distance, within a thousandth of a pixel, because positions pass through float
// scaling.
bool Near(const Vector2& a, const Vector2& b) {
    return glm::length(a - b) < 1e-3f;
}

// A panel with a button-sized image on it, and a list of two rows.
class LayoutCache : public uitest::UiFixture {
public:
    // The panel is centred on a 1280 by 720 screen, so it spans x from 440 to 840. The list hangs
    // from the top left corner with height 0 and gets its height from its rows: with no spacing, 2
    // * 30 = 60. Settling here means each test starts from a layout count that has stopped rising.
    LayoutCache() {
        panel = engine::UiBuilder::AddRect(root, "panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
        image = engine::UiBuilder::AddImage(&panel->Owner(), "image", {0, 0}, {20, 20}, {100, 50});
        list = engine::UiBuilder::AddRect(root, "list", {0, 1}, {0, 0}, {200, 0});
        list->Owner().AddComponent<engine::ListLayout>()->spacing = 0;
        for (int i = 0; i < 2; ++i)
            rows.push_back(engine::UiBuilder::AddImage(&list->Owner(), "row", {0, 1}, {0, 0}, {200, 30}));
        Settle();
    }
    // Frames until the layout holds still (a list grows after its rows).
    void Settle() {
        for (int i = 0; i < 4; ++i)
            Frame();
    }
    // Looks the graphic up by pointer in the canvas's draw list, so a hidden or disabled one
    // counts as not drawn once it has dropped out of the list.
    bool Drawn(const engine::Graphic* g) const {
        for (const engine::UiDrawItem& item : canvas->Items())
            if (item.graphic.Get() == g) return true;
        return false;
    }
    using UiFixture::canvas;
    using UiFixture::Resize;
    AnchoredRect* panel = nullptr;
    engine::UiImage* image = nullptr;
    AnchoredRect* list = nullptr;
    std::vector<engine::UiImage*> rows;
};

TEST_F(LayoutCache, AStillCanvasIsNotLaidOutAgain) {
    // The count is taken after the constructor has settled the canvas; ten more frames with
    // nothing changed must add no layout.
    const int before = canvas->LayoutCount();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(canvas->LayoutCount(), before);
    EXPECT_TRUE(Drawn(image)) << "what it drew is still listed";
}

// One kind of change: apply makes it, seen tells whether the result shows. Both work from outside
// the fixture, which is why LayoutCache keeps its members public and re-exports canvas and Resize.
// seen must be false before apply, or the test stops.
struct Change {
    const char* name;
    std::function<void(LayoutCache&)> apply;
    std::function<bool(LayoutCache&)> seen;
};

// Three graphics are listed at the start, the image and two rows; the panel and the list draw
// nothing. Entries that count Items rely on this: adding one gives 4, destroying the image leaves
// 2. The destroyed image is checked by that count and not through its pointer. A new entry needs a
// unique name of letters, digits and underscores, since it becomes part of the test's name.
const Change CHANGES[] = {
    {"size", [](LayoutCache& t) { t.panel->sizeDelta = Vector2(600, 300); },
     [](LayoutCache& t) {
         return Near(t.panel->ScreenRect().size, {600, 300});
     }},
    {"anchor",
     [](LayoutCache& t) {
         // From the panel's lower left corner to its upper right: the image's left edge must end
         // up beyond the panel's right edge at 840.
         t.image->GetRect()->SetAnchor({1, 1});
     },
     [](LayoutCache& t) { return t.image->GetRect()->ScreenRect().min.x > t.panel->ScreenRect().Max().x; }},
    {"pivot", [](LayoutCache& t) { t.panel->pivot = Vector2(0, 0); },
     [](LayoutCache& t) {
         // With its pivot at the lower left, the panel's corner comes to lie on its anchor, the
         // middle of the screen.
         return Near(t.panel->ScreenRect().min, {640, 360});
     }},
    {"move_by_the_transform",
     [](LayoutCache& t) {
         // This goes through the transform and not the rectangle's own fields, and must be noticed
         // all the same.
         t.panel->GetTransform().SetPosition({100, 100, 0});
     },
     [](LayoutCache& t) {
         return Near(t.panel->ScreenPosition(), {100, 100});
     }},
    {"object_hidden", [](LayoutCache& t) { t.image->Owner().SetActive(false); },
     [](LayoutCache& t) { return !t.Drawn(t.image); }},
    {"graphic_disabled", [](LayoutCache& t) { t.image->SetEnabled(false); },
     [](LayoutCache& t) { return !t.Drawn(t.image); }},
    {"row_hidden_in_a_list", [](LayoutCache& t) { t.rows[0]->Owner().SetActive(false); },
     [](LayoutCache& t) {
         // The list shrinks from 60 to 30, and the remaining row moves up to the top edge of the
         // screen at 720.
         return t.list->Size().y == 30.f &&
                std::abs(t.rows[1]->GetRect()->ScreenRect().Max().y - 720.f) < 1e-3f;
     }},
    {"child_added",
     [](LayoutCache& t) {
         // A third row makes the list 3 * 30 = 90 high. Further down, moving the 50 high image in
         // with the two rows gives 60 + 50 = 110.
         engine::UiBuilder::AddImage(&t.list->Owner(), "row", {0, 1}, {0, 0}, {200, 30});
     },
     [](LayoutCache& t) { return t.list->Size().y == 90.f && t.canvas->Items().size() == 4; }},
    {"component_added", [](LayoutCache& t) { t.panel->Owner().AddComponent<engine::UiImage>(); },
     [](LayoutCache& t) { return t.canvas->Items().size() == 4; }},
    {"object_destroyed", [](LayoutCache& t) { engine::SceneObject::Destroy(&t.image->Owner()); },
     [](LayoutCache& t) { return t.canvas->Items().size() == 2; }},
    {"child_moved_to_another_parent",
     [](LayoutCache& t) { t.image->Owner().SetParent(&t.list->Owner(), false); },
     [](LayoutCache& t) { return t.list->Size().y == 110.f; }},
    {"opacity_group_alpha",
     [](LayoutCache& t) { t.panel->Owner().AddComponent<engine::OpacityGroup>()->alpha = 0.25f; },
     [](LayoutCache& t) {
         // The group sits on the panel while the alpha is read from the image, so it must have
         // passed down to the child. 0.25 is exact in binary, which allows the plain comparison.
         for (const engine::UiDrawItem& item : t.canvas->Items())
             if (item.graphic.Get() == t.image) return item.context.alpha == 0.25f;
         // An image that is not listed counts as a failure, not as a match.
         return false;
     }},
    {"screen_size", [](LayoutCache& t) { t.Resize(1920, 1080); },
     [](LayoutCache& t) {
         return Near(t.panel->ScreenRect().Center(), {960, 540});
     }},
};

// LayoutCache already derives from the test base class, so only the parameter interface is added.
class LayoutChange : public LayoutCache, public ::testing::WithParamInterface<Change> {};

TEST_P(LayoutChange, IsLaidOutAndThenHoldsStill) {
    const Change& c = GetParam();
    // If the result already showed, the checks below would pass without the change having done
    // anything.
    ASSERT_FALSE(c.seen(*this)) << "already so before the change";
    const int before = canvas->LayoutCount();
    c.apply(*this);
    Settle();
    // Only a rise is asked for, not an exact number, because a list may need more than one layout
    // to settle.
    EXPECT_GT(canvas->LayoutCount(), before);
    EXPECT_TRUE(c.seen(*this));
    // Catches a layout that keeps marking itself changed: the result would look right, yet the
    // canvas would be laid out again each frame.
    const int settled = canvas->LayoutCount();
    Settle();
    EXPECT_EQ(canvas->LayoutCount(), settled) << "the layout holds still afterwards";
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LayoutChange, ::testing::ValuesIn(CHANGES),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LayoutCache, TurningANeedleDrawsItTurnedWithoutALayout) {
    engine::UiMesh mesh;
    ui.BuildMesh(mesh);
    const Vector2 corner = mesh.vertices.front().position;
    const int before = canvas->LayoutCount();
    // The image is the panel's only child and the rows lie elsewhere, so a vertex that moves
    // belongs to the image. A quarter turn moves a point by about 1.41 times its distance from the
    // pivot, far more than the 10 pixels asked for below.
    panel->SetLocalRotation(90.f);
    Frame();
    // The same mesh is filled again and its first vertex compared, so BuildMesh has to replace the
    // old vertices, not append to them.
    ui.BuildMesh(mesh);
    EXPECT_EQ(canvas->LayoutCount(), before) << "turning places nothing";
    EXPECT_GT(glm::length(mesh.vertices.front().position - corner), 10.f) << "but the image is drawn turned";
    EXPECT_EQ(ui.Raycast(image->GetRect()->ScreenRect().Center()), image) << "and takes fingers where it is";
}

} // namespace
