/*
 * Checks which widget gets a finger or mouse press, and what happens to it when something changes
 * before the release. The tests inject touches at screen positions and run frames so that the
 * event system handles them; the widgets' listeners record what arrived, and that record is
 * compared in order. The first fixture stacks a pedal and a button over a full-screen area, the
 * second fills a scrolling list with buttons, and the last replaces the whole scene from inside a
 * click.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <vector>

namespace {

using engine::eTouchPhase;
using engine::Vector2;

// Building order is stacking order: the area comes first and lies under the rest, so "area"
// entries in the log mean that nothing above took the finger.
class PointerRouting : public uitest::UiFixture {
protected:
    PointerRouting() {
        // The empty screen area under everything, then a pedal and a button.
        area = engine::UiBuilder::AddImage(root, "area", {0.5f, 0.5f}, {0, 0}, {1280, 720})
                   ->Owner()
                   .AddComponent<engine::PointerEvents>();
        // Fully transparent, yet it must still take touches: the test that drags the view expects
        // its events.
        area->Owner().GetComponent<engine::UiImage>()->color = engine::Color::Clear();
        pedal = engine::UiBuilder::AddImage(root, "gas", {0, 0}, {300, 100}, {120, 200})
                    ->Owner()
                    .AddComponent<engine::PointerEvents>();
        button = engine::UiBuilder::AddButton(root, "horn", {1, 0}, {-200, 100}, {120, 120}, "Horn");
        pedal->onPointerDown.AddListener(this, [this](const engine::PointerEventData& e) {
            log.push_back("gas down " + std::to_string(e.pointerId));
        });
        pedal->onPointerUp.AddListener(this, [this](const engine::PointerEventData& e) {
            log.push_back("gas up " + std::to_string(e.pointerId));
        });
        // The button logs only finished clicks, while the pedal logs press and release with the
        // pointer's number, so the log tells fingers apart.
        button->onClick.AddListener(this, [this] { log.push_back("horn"); });
        area->onPointerDown.AddListener(
            this, [this](const engine::PointerEventData&) { log.push_back("area down"); });
        area->onDrag.AddListener(this,
                                 [this](const engine::PointerEventData&) { log.push_back("area drag"); });
        area->onPointerUp.AddListener(this,
                                      [this](const engine::PointerEventData&) { log.push_back("area up"); });
        // Lays the widgets out, so that the tests can read their centres.
        Frame();
    }
    // Widgets still held at the end let go while the scene unloads, and the log must still be there.
    ~PointerRouting() override { engine.Scenes().UnloadAll(); }

    engine::PointerEvents* area;
    engine::PointerEvents* pedal;
    engine::Button* button;
    // Members are destroyed before the base class's destructor runs, which is why the scenes are
    // unloaded in this class's own destructor body and not left to the base.
    std::vector<std::string> log;
};

TEST_F(PointerRouting, HeldPedalStaysPressedWhileAnotherFingerTapsAButton) {
    const Vector2 gas = Centre(&pedal->Owner());
    const Vector2 horn = Centre(&button->Owner());
    Touch(0, eTouchPhase::Began, gas);
    Frame();
    Touch(1, eTouchPhase::Began, horn);
    Frame();
    EXPECT_TRUE(pedal->Pressed());
    EXPECT_TRUE(button->IsPressed());
    Touch(1, eTouchPhase::Ended, horn);
    Frame();
    // Each finger must be followed by its own id; a single shared pressed widget would let go of
    // the pedal here.
    EXPECT_TRUE(pedal->Pressed()) << "the other finger's release leaves the pedal held";
    Touch(0, eTouchPhase::Ended, gas);
    Frame();
    EXPECT_FALSE(pedal->Pressed());
    // The area beneath logs nothing, as a press taken by a widget on top does not go on to those
    // below.
    EXPECT_EQ(log, (std::vector<std::string>{"gas down 0", "horn", "gas up 0"}));
}

TEST_F(PointerRouting, HeldPedalStaysPressedWhileAnotherFingerDragsTheView) {
    Touch(0, eTouchPhase::Began, Centre(&pedal->Owner()));
    Frame();
    // This point lies clear of both the pedal and the horn, so the area takes the second finger.
    Touch(1, eTouchPhase::Began, {640, 500});
    Frame();
    for (int i = 1; i <= 3; ++i) {
        // Steps to 670, 700 and 730, one per frame, must give exactly three drags; so the first 30
        // pixels already count as one.
        Touch(1, eTouchPhase::Moved, {640.f + 30.f * static_cast<float>(i), 500});
        Frame();
    }
    Touch(1, eTouchPhase::Ended, {730, 500});
    Frame();
    // Finger 0 is never lifted in this test, so the pedal is still held when the fixture is torn
    // down.
    EXPECT_TRUE(pedal->Pressed());
    EXPECT_EQ(log, (std::vector<std::string>{"gas down 0", "area down", "area drag", "area drag", "area drag",
                                             "area up"}));
}

TEST_F(PointerRouting, ReleasingAwayFromAButtonDoesNotClickIt) {
    const Vector2 horn = Centre(&button->Owner());
    Touch(0, eTouchPhase::Began, horn);
    Frame();
    Touch(0, eTouchPhase::Moved, {640, 360});
    Frame();
    Touch(0, eTouchPhase::Ended, {640, 360});
    Frame();
    // The finger came up over the area, but the area logs nothing either: the release belongs to
    // the widget that was pressed.
    EXPECT_TRUE(log.empty()) << log.size();
    EXPECT_FALSE(button->IsPressed());
    // The mouse is a pointer like a finger.
    input.InjectPointerButton(0, true, horn);
    Frame();
    input.InjectPointerButton(0, false, horn);
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"horn"});
}

TEST_F(PointerRouting, WhatIsNotInteractableCoversButDoesNothing) {
    const Vector2 horn = Centre(&button->Owner());
    button->interactable = false;
    Tap(0, horn);
    EXPECT_TRUE(log.empty()) << "neither the button nor the area below it";
    button->interactable = true;
    // The group is on the root, so it governs the area and the pedal as well as the button, whose
    // own flag is on again.
    auto* group = root->AddComponent<engine::OpacityGroup>();
    group->interactable = false;
    Tap(0, horn);
    EXPECT_TRUE(log.empty());
    // Not blocking raycasts lets the finger through to what lies beneath: nothing here.
    group->interactable = true;
    // The area is under the same group and lets the finger through too, which is why no "area
    // down" appears.
    group->blocksRaycasts = false;
    Tap(0, horn);
    EXPECT_TRUE(log.empty());
    // With both flags back on the same tap clicks, which shows that the silence before came from
    // the flags and not from a missed position.
    group->blocksRaycasts = true;
    Tap(0, horn);
    EXPECT_EQ(log, std::vector<std::string>{"horn"});
}

TEST_F(PointerRouting, LaterSiblingsAreOnTop) {
    // Same anchor, offset and size as the horn, so it covers the button exactly. It has no
    // listener, and the tap must still stop at it.
    auto* cover = engine::UiBuilder::AddImage(root, "cover", {1, 0}, {-200, 100}, {120, 120});
    Tap(0, Centre(&button->Owner()));
    EXPECT_TRUE(log.empty()) << "the cover takes the tap";
    // As first sibling it lies beneath even the area, so the button is on top again.
    cover->Owner().GetTransform().SetAsFirstSibling();
    Tap(0, Centre(&button->Owner()));
    EXPECT_EQ(log, std::vector<std::string>{"horn"});
}

TEST_F(PointerRouting, ACanvasSortedLaterIsOnTop) {
    engine::Canvas* popup = engine::UiBuilder::AddCanvas("Popup", 1);
    engine::UiBuilder::AddImage(&popup->Owner(), "dimmer", {0.5f, 0.5f}, {0, 0}, {1280, 720}, {},
                                engine::Color(0, 0, 0, 0.5f));
    Tap(0, Centre(&button->Owner()));
    EXPECT_TRUE(log.empty()) << "the popup's dimmer covers the HUD";
    // Only the sort order changes: below the other canvas, the dimmer no longer takes the tap
    // although it still fills the screen.
    popup->sortOrder = -1;
    Tap(0, Centre(&button->Owner()));
    EXPECT_EQ(log, std::vector<std::string>{"horn"});
}

TEST_F(PointerRouting, AButtonHiddenWhileHeldNeverClicks) {
    const Vector2 horn = Centre(&button->Owner());
    Touch(0, eTouchPhase::Began, horn);
    Frame();
    button->Owner().SetActive(false);
    // A frame passes between hiding and release, so the finger comes up while the button is away.
    // Showing it again afterwards must bring back neither the click nor the pressed state.
    Frame();
    Touch(0, eTouchPhase::Ended, horn);
    Frame();
    button->Owner().SetActive(true);
    Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(button->IsPressed());
}

class ScrollListRouting : public uitest::UiFixture {
protected:
    ScrollListRouting() {
        list = engine::UiBuilder::AddScrollList(root, "list", {0.5f, 0.5f}, {0, 0}, {600, 150},
                                                engine::ListLayout::eAxis::Horizontal);
        for (int i = 0; i < 10; ++i) {
            auto* b = engine::UiBuilder::AddButton(&list->content->Owner(), "item", {0, 1}, {0, 0},
                                                   {140, 140}, "Livery");
            // i is captured by value, so each button reports its own index; a reference would
            // refer to a loop variable that is gone by the time of the click.
            b->onClick.AddListener(this, [this, i] { clicks.push_back(i); });
            items.push_back(b);
        }
        Frame();
    }
    engine::ScrollList* list;
    std::vector<engine::Button*> items;
    std::vector<int> clicks;
};

TEST_F(ScrollListRouting, ATapOnAnItemClicksIt) {
    Tap(0, Centre(&items[1]->Owner()));
    EXPECT_EQ(clicks, std::vector<int>{1});
}

TEST_F(ScrollListRouting, ADragThatStartsOnAnItemScrollsAndDoesNotClick) {
    const Vector2 start = Centre(&items[2]->Owner());
    const float before = list->content->AnchoredPosition().x;
    Touch(0, eTouchPhase::Began, start);
    Frame();
    // The press reaches the item first, since the list cannot yet know whether a tap or a drag
    // follows.
    EXPECT_TRUE(items[2]->IsPressed());
    for (int i = 1; i <= 5; ++i) {
        Touch(0, eTouchPhase::Moved, start - Vector2(40.f * static_cast<float>(i), 0));
        Frame();
    }
    EXPECT_FALSE(items[2]->IsPressed()) << "the list took the finger";
    // Five steps of 40 move the content by the full 200, so the distance covered before the list
    // took over is not lost.
    EXPECT_NEAR(list->content->AnchoredPosition().x, before - 200.f, 1.f);
    Touch(0, eTouchPhase::Ended, start - Vector2(200, 0));
    Frame();
    EXPECT_TRUE(clicks.empty());
    // After the flick it glides on, then stops inside its limits.
    const float released = list->content->AnchoredPosition().x;
    Frame();
    EXPECT_LT(list->content->AnchoredPosition().x, released);
    // 300 frames of a sixtieth make five seconds, time enough for the glide to end.
    engine.RunFrames(300, 1.f / 60.f);
    const float rest = list->content->AnchoredPosition().x;
    EXPECT_LE(rest, 0.f);
    // Ten items of 140 with nine gaps of 8 are 1472 wide. The view shows 600, so the content can
    // go 872 to the left at most; half a pixel is allowed for rounding.
    EXPECT_GE(rest, -(10 * 140 + 9 * 8 - 600.f) - 0.5f);
    // Exact zero is asked for, so the speed has to be cut off at the end and not merely fade ever
    // smaller.
    EXPECT_EQ(list->Velocity(), Vector2(0, 0));
}

// The list starts at its limit, x = 0. Dragging the finger 200 to the right may pull the content
// past it, but by less than 200, and two seconds after the release it must be back within half a
// pixel.
TEST_F(ScrollListRouting, PulledPastTheStartItSpringsBack) {
    const Vector2 start = Centre(&items[0]->Owner());
    Touch(0, eTouchPhase::Began, start);
    Frame();
    for (int i = 1; i <= 4; ++i) {
        Touch(0, eTouchPhase::Moved, start + Vector2(50.f * static_cast<float>(i), 0));
        Frame();
    }
    const float pulled = list->content->AnchoredPosition().x;
    EXPECT_GT(pulled, 0.f);
    EXPECT_LT(pulled, 200.f) << "pulling past the end gives less than the finger moved";
    Touch(0, eTouchPhase::Ended, start + Vector2(200, 0));
    engine.RunFrames(120, 1.f / 60.f);
    EXPECT_NEAR(list->content->AnchoredPosition().x, 0.f, 0.5f);
}

} // namespace

namespace {

class SceneChange : public uitest::UiFixture {};

TEST_F(SceneChange, AClickThatReplacesTheSceneIsSafe) {
    // The lobby's "drive" button loads another scene in place of this one
    // while the event system is still handling the finger.
    engine.Scenes().Register("Next", [](engine::SceneBuild& build) {
        build.Step([](engine::Scene&) {
            engine::Canvas* c = engine::UiBuilder::AddCanvas("Next Canvas");
            engine::UiBuilder::AddButton(&c->Owner(), "again", {0.5f, 0.5f}, {0, 0}, {300, 300}, "Again");
        });
    });
    engine::Button* go = engine::UiBuilder::AddButton(root, "go", {0.5f, 0.5f}, {0, 0}, {300, 300}, "Go");
    // A member cannot be captured by its own name, so the listener takes a copy of this pointer
    // instead of the fixture's this.
    engine::Engine* e = &engine;
    go->onClick.AddSceneListener([e] { e->Scenes().Load("Next"); });
    // A second finger holds the same button, so it is still pressed when the scene goes.
    Touch(1, engine::eTouchPhase::Began, {640, 360});
    Tap(0, {640, 360});
    // This release arrives for a button whose scene is being replaced, so the event system must
    // cope with a pressed widget that goes away.
    Touch(1, engine::eTouchPhase::Ended, {640, 360});
    Frame();
    Frame();
    // Stops the test here if the new scene is missing, since the checks after it would then say
    // nothing about the swap.
    ASSERT_NE(engine.Scenes().GetSceneByName("Next"), nullptr);
    EXPECT_EQ(engine.Scenes().GetSceneByName("Test"), nullptr);
    // Both buttons are 300 by 300 in the middle of the screen, so the same point that hit the old
    // one must now find the new one.
    EXPECT_NE(ui.Raycast({640, 360}), nullptr) << "the new scene's button is under the finger";
}

} // namespace
