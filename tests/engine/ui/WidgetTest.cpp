/*
 * Works a scrollbar, slider, text field and button through injected touches, text and keys, and
 * checks the shapes of images and labels through hit tests and the built mesh. Injected input
 * takes effect when a frame runs, so the tests call Frame before looking at the result. Positions
 * are read from laid-out rectangles, so ui.Layout has to run before ScreenRect is used. On the
 * fixture's default 1280x720 screen one canvas unit is one pixel, which the fixed numbers here
 * rely on.
 */
#include "UiFixture.h"

#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMesh.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::eTouchPhase;
using engine::Vector2;

class Widgets : public uitest::UiFixture {};

TEST_F(Widgets, GearLeverSnapsToItsStepsAndReportsOnlyChanges) {
    engine::Scrollbar* lever =
        engine::UiBuilder::AddScrollbar(root, "lever", {0.5f, 0.5f}, {0, 0}, {60, 300}, true, 0.3f);
    lever->direction = engine::Scrollbar::eDirection::TopToBottom;
    // Three steps give the values 0, 0.5 and 1. Of the five sets below, 0.6 lands on 0.5 again and
    // 2 is cut to the 1 already reached, so three of them report a change.
    lever->numberOfSteps = 3;
    std::vector<float> values;
    lever->onValueChanged.AddListener(this, [&](float v) { values.push_back(v); });
    struct Case {
        float set, expected;
    };
    for (const Case c :
         {Case{0.4f, 0.5f}, Case{0.6f, 0.5f}, Case{0.9f, 1.f}, Case{2.f, 1.f}, Case{-1.f, 0.f}}) {
        lever->SetValue(c.set);
        EXPECT_FLOAT_EQ(lever->Value(), c.expected) << c.set;
    }
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.f, 0.f}))
        << "a set that lands on the same step says nothing";

    // Dragging the handle from D to the bottom puts it in R.
    values.clear();
    // The sets above changed the value, so the handle's rectangle has to be laid out afresh before
    // the finger aims at it.
    ui.Layout();
    const engine::Rect track = lever->GetComponent<engine::AnchoredRect>()->ScreenRect();
    const Vector2 handle = lever->handleRect->ScreenRect().Center();
    EXPECT_GT(handle.y, track.Center().y) << "value 0 sits at the top";
    Touch(0, eTouchPhase::Began, handle);
    Frame();
    for (int i = 1; i <= 6; ++i) {
        // Screen y grows upwards, so dragging down subtracts. Six moves of 40 add up to 240 of the
        // track's 300, in steps small enough for the middle value to be passed on the way.
        Touch(0, eTouchPhase::Moved, handle - Vector2(0, 40.f * static_cast<float>(i)));
        Frame();
    }
    // Lifts at the place of the last move, so the release itself should add no further value.
    Touch(0, eTouchPhase::Ended, handle - Vector2(0, 240));
    Frame();
    EXPECT_FLOAT_EQ(lever->Value(), 1.f);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.f})) << "through N to R, each step once";
}

TEST_F(Widgets, SliderFollowsTheFingerAndKeepsToItsRange) {
    engine::Slider* slider =
        engine::UiBuilder::AddSlider(root, "volume", {0.5f, 0.5f}, {0, 0}, {400, 40}, 0, 100, 50);
    slider->wholeNumbers = true;
    int changes = 0;
    slider->onValueChanged.AddListener(this, [&](float) { ++changes; });
    slider->SetValue(50);
    EXPECT_EQ(changes, 0);
    ui.Layout();
    const engine::Rect r = slider->GetComponent<engine::AnchoredRect>()->ScreenRect();
    // The handle travels inside the area, half a handle in from each end.
    Touch(0, eTouchPhase::Began, {r.min.x + 20 + 0.25f * 360, r.Center().y});
    Frame();
    // The slider is 400 wide and the handle 40, so the handle's centre travels 360, starting 20
    // in. The press a quarter of the way along gives 25 out of 100.
    EXPECT_FLOAT_EQ(slider->Value(), 25);
    // The finger is now 300 beyond the slider's end, but the drag began on it and still belongs to
    // it.
    Touch(0, eTouchPhase::Moved, {r.Max().x + 300, r.Center().y});
    Frame();
    EXPECT_FLOAT_EQ(slider->Value(), 100) << "past the end is the end";
    Touch(0, eTouchPhase::Ended, {r.Max().x + 300, r.Center().y});
    Frame();
    // One change for the press, 50 to 25, and one for the drag, 25 to 100; the release adds none.
    EXPECT_EQ(changes, 2);
    ui.Layout();
    EXPECT_NEAR(slider->handleRect->ScreenRect().Center().x, r.Max().x - 20, 0.5f);
    // Comparisons with NaN are false, so a plain range clamp could let it through; the value has
    // to stay at 100.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->Value(), 100) << "nonsense is ignored";
}

TEST_F(Widgets, TextInputTakesTypingUntilEnterOrATapElsewhere) {
    engine::TextInput* name =
        engine::UiBuilder::AddTextInput(root, "name", {0.5f, 0.5f}, {0, 100}, {400, 60}, "Your name");
    // "Bud" followed by "i Santoso" would make "Budi Santoso"; the first six characters, space
    // included, are "Budi S".
    name->characterLimit = 6;
    std::vector<std::string> ended;
    name->onEndEdit.AddListener(this, [&](const std::string& s) { ended.push_back(s); });
    Tap(0, Centre(&name->Owner()));
    ASSERT_TRUE(name->IsFocused());
    EXPECT_TRUE(input.TextInputActive());
    input.InjectText("Bud");
    Frame();
    input.InjectText("i Santoso");
    Frame();
    EXPECT_EQ(name->Text(), "Budi S") << "cut at the limit";
    input.InjectKey(engine::eKey::Backspace, true);
    Frame();
    // The key is let go again and one more frame runs, and still a single character is gone: one
    // press deletes once.
    input.InjectKey(engine::eKey::Backspace, false);
    Frame();
    EXPECT_EQ(name->Text(), "Budi ");
    input.InjectKey(engine::eKey::Enter, true);
    Frame();
    EXPECT_FALSE(name->IsFocused());
    EXPECT_FALSE(input.TextInputActive());
    EXPECT_EQ(ended, std::vector<std::string>{"Budi "});
    // Released so that Enter is not still held down when the field is focused again.
    input.InjectKey(engine::eKey::Enter, false);

    // Focused again, then a tap on the empty screen ends the edit.
    Tap(0, Centre(&name->Owner()));
    ASSERT_TRUE(name->IsFocused());
    // The field is centred at (640, 460) and 400 by 60 in size, so (100, 100) is well outside it.
    Tap(1, {100, 100});
    EXPECT_FALSE(name->IsFocused());
    EXPECT_EQ(ended.size(), 2u);
    // Text set by code passes the same kind of filter: the newline and the byte 1 are dropped and
    // the letters kept.
    name->SetText("a\nb\x01");
    EXPECT_EQ(name->Text(), "ab") << "no control characters in a name";
}

TEST_F(Widgets, ACancelledTouchNeverClicks) {
    engine::Button* b = engine::UiBuilder::AddButton(root, "b", {0.5f, 0.5f}, {0, 0}, {200, 100}, "OK");
    int clicks = 0;
    b->onClick.AddListener(this, [&] { ++clicks; });
    const Vector2 at = Centre(&b->Owner());
    Touch(0, eTouchPhase::Began, at);
    Frame();
    // The touch is cancelled right where it was pressed, so the phase alone decides that this is
    // no click.
    Touch(0, eTouchPhase::Cancelled, at);
    Frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->IsPressed());
}

TEST_F(Widgets, RadialFillTakesFingersOnlyOnItsFilledPart) {
    engine::UiImage* ring = engine::UiBuilder::AddImage(root, "ring", {0.5f, 0.5f}, {0, 0}, {200, 200});
    ring->type = engine::UiImage::eType::Filled;
    ring->fillMethod = engine::UiImage::eFillMethod::Radial360;
    ring->fillOrigin = 2; // from the top
    ring->fillAmount = 0.25f;
    ring->fillClockwise = true;
    ui.Layout();
    const Vector2 c(640, 360);
    // Clockwise from the top, a quarter is the top-right quadrant.
    EXPECT_TRUE(ring->HitTest(c + Vector2(50, 50)));
    EXPECT_FALSE(ring->HitTest(c + Vector2(-50, 50)));
    EXPECT_FALSE(ring->HitTest(c + Vector2(50, -50)));
    ring->fillClockwise = false;
    EXPECT_TRUE(ring->HitTest(c + Vector2(-50, 50)));
    // 0.625 of 360 is 225 degrees. Anticlockwise from the top, 90 is the left, 180 the bottom and
    // 225 the bottom-right corner. The point (60, -20) lies at about 252 degrees, just beyond the
    // filled part.
    ring->fillAmount = 0.625f; // to the bottom-right corner
    EXPECT_TRUE(ring->HitTest(c + Vector2(-50, -50)));
    EXPECT_FALSE(ring->HitTest(c + Vector2(60, -20)));
    // The drawn triangles cover what the angle does: half the square, then to its corner.
    engine::UiMesh mesh;
    ui.BuildMesh(mesh);
    float area = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector2 a = mesh.vertices[mesh.indices[i]].position,
                      b = mesh.vertices[mesh.indices[i + 1]].position,
                      d = mesh.vertices[mesh.indices[i + 2]].position;
        // Half the cross product of two edges is a triangle's area; the absolute value makes the
        // winding order irrelevant.
        area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    // Half of the 200 x 200 square is 20000 and the triangle from the bottom to the corner adds
    // 5000, together 25000. In a square the filled area matches the angle's share at multiples of
    // 45 degrees, not at every angle.
    EXPECT_NEAR(area, 0.625f * 200 * 200, 1.f);
}

TEST_F(Widgets, LabelsWrapAndShrinkToFit) {
    ASSERT_NE(engine::Font::Default(), nullptr);
    engine::TextLabel* label = engine::UiBuilder::AddLabel(root, "l", {0.5f, 0.5f}, {0, 0}, {200, 100},
                                                           "SELAMAT DATANG DI TERMINAL BUS", 30);
    engine::UiMesh mesh;
    ui.BuildMesh(mesh);
    // A single line at size 30 stays below 60, so a greater height means the text was broken.
    EXPECT_GT(label->PreferredSize().y, 60.f) << "wrapped onto more than one line";
    EXPECT_LE(label->PreferredSize().x, 200.f);
    label->wrap = false;
    label->autoSize = true;
    // Built again so that the size read below belongs to the new settings.
    ui.BuildMesh(mesh);
    EXPECT_LT(label->UsedFontSize(), 30.f);
    EXPECT_LE(label->PreferredSize().x, 200.5f) << "shrunk until one line fits";
}

TEST_F(Widgets, TryingSizesDoesNotFillTheGlyphPages) {
    // Every printable character, shrunk from a big size into a small box:
    // rasterising each size tried would take several pages.
    std::shared_ptr<engine::Font> font = engine::Font::Load(engine::Assets::Path(engine::Font::REGULAR_FILE));
    ASSERT_NE(font, nullptr);
    std::string all;
    // Runs over the 94 characters from 33 to 126. Stopping at 127 keeps the counter within a
    // signed char.
    for (char c = 33; c < 127; ++c)
        all += c;
    engine::TextLabel* label =
        engine::UiBuilder::AddLabel(root, "l", {0.5f, 0.5f}, {0, 0}, {300, 40}, all, 120);
    label->font = font;
    // The characters include < and >, which have to be drawn as they are and not read as markup.
    label->richText = false;
    label->autoSize = true;
    label->minFontSize = 8;
    label->wrap = false;
    engine::UiMesh mesh;
    ui.BuildMesh(mesh);
    EXPECT_LT(label->UsedFontSize(), 12.f);
    EXPECT_EQ(font->Pages().size(), 1u) << "only the size drawn is rasterised";
}

} // namespace
