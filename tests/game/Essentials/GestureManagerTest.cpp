// A finger or the mouse as three events: began, moving (a unit direction
// whatever the speed), ended. The mouse only moves with the move key held,
// fingers only count while registered, and no gesture reads as ended.

#include "game/Essentials/GestureManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vector2;

// Each listener appends to seen, so a test reads names from Frame() and then the matching values
// from seen at the same index.
class GestureManagerTest : public ::testing::Test {
protected:
    GestureManagerTest() : input(engine.AddSystem<engine::InputSystem>()) {
        // An empty scene is enough: it only has to be loaded before the manager's object is
        // created.
        engine.Scenes().Register("Garage", [](engine::SceneBuild&) {});
        engine.Scenes().Load("Garage");
        gestures = engine::SceneObject::Create("Gestures")->AddComponent<GestureManager>();
        GestureManager::OnBegin.Subscribe(this, [this](Vector2 v) { Record("begin", v); });
        GestureManager::OnMoving.Subscribe(this, [this](Vector2 v) { Record("moving", v); });
        GestureManager::OnEnd.Subscribe(this, [this](Vector2 v) { Record("end", v); });
    }
    // The three events are static and the lambdas capture this, so a subscription left behind
    // would call into a destroyed fixture when a later test raises the event.
    ~GestureManagerTest() override {
        GestureManager::OnBegin.Unsubscribe(this);
        GestureManager::OnMoving.Unsubscribe(this);
        GestureManager::OnEnd.Unsubscribe(this);
    }

    struct Seen {
        std::string what;
        Vector2 value;
    };
    void Record(const char* what, Vector2 v) { seen.push_back({what, v}); }
    // Clearing first means the names cover this one frame. The records stay in seen until the next
    // call, which is what lets a test look at seen[0].value afterwards.
    std::vector<std::string> Frame() {
        seen.clear();
        engine.Frame(1.f / 60.f);
        std::vector<std::string> names;
        for (const Seen& s : seen)
            names.push_back(s.what);
        return names;
    }
    using Names = std::vector<std::string>;

    // Declared before input because members are built in declaration order and input is bound to a
    // system added to this engine.
    engine::Engine engine;
    engine::InputSystem& input;
    GestureManager* gestures = nullptr;
    std::vector<Seen> seen;
};

TEST_F(GestureManagerTest, AMouseDragWithoutTheMoveKeyBeginsAndEndsButNeverMoves) {
    input.InjectPointerButton(0, true, {100, 100});
    EXPECT_EQ(Frame(), (Names{"begin"}));
    EXPECT_EQ(seen[0].value, Vector2(100, 100));
    // The drag is real, 80 by 40, but M is up, so the frame stays silent: neither a moving nor an
    // end.
    input.InjectPointerMove({180, 140});
    EXPECT_EQ(Frame(), Names{});
    input.InjectPointerButton(0, false, {180, 140});
    EXPECT_EQ(Frame(), (Names{"end"}));
    EXPECT_EQ(Frame(), (Names{"end"})) << "no gesture in progress is a state, raised every frame";
}

TEST_F(GestureManagerTest, WithTheMoveKeyHeldTheMouseMovesInUnitSteps) {
    input.InjectKey(engine::eKey::M, true);
    input.InjectPointerButton(0, true, {100, 100});
    // The press raises both in one frame, begin first, so the direction is at index 1.
    EXPECT_EQ(Frame(), (Names{"begin", "moving"}));
    EXPECT_EQ(seen[1].value, Vector2(0, 0)) << "no movement yet: no direction";
    // Each direction is measured from the row before, starting at the press at (100, 100). The
    // last step goes from (400, 90) to (403, 94), which is (3, 4) with length 5, hence (0.6, 0.8).
    struct Move {
        Vector2 to;
        Vector2 direction;
    } moves[] = {{{400, 100}, {1, 0}}, {{400, 90}, {0, -1}}, {{403, 94}, {0.6f, 0.8f}}};
    for (const Move& m : moves) {
        input.InjectPointerMove(m.to);
        // An assertion rather than an expectation, since seen[0] is read next and must exist.
        ASSERT_EQ(Frame(), (Names{"moving"}));
        EXPECT_NEAR(seen[0].value.x, m.direction.x, 1e-5f);
        EXPECT_NEAR(seen[0].value.y, m.direction.y, 1e-5f);
    }
}

TEST_F(GestureManagerTest, FingersCountOnlyWhileRegisteredAndARestingFingerRaisesNothing) {
    input.InjectTouch(0, engine::eTouchPhase::Began, {300, 300});
    EXPECT_EQ(Frame(), (Names{"end"})) << "not registered: only the mouse, whose button is up";

    // Lifts the unregistered finger and spends a frame on it, so that the Began below is a fresh
    // touch and not the continuation of this one.
    input.InjectTouch(0, engine::eTouchPhase::Ended, {300, 300});
    Frame();

    gestures->SetRegister(true);
    input.InjectTouch(0, engine::eTouchPhase::Began, {500, 200});
    // The idle mouse is reported first and the finger second, so finger values are at index 1 from
    // here on.
    EXPECT_EQ(Frame(), (Names{"end", "begin"}));
    EXPECT_EQ(seen[1].value, Vector2(500, 200));
    EXPECT_EQ(Frame(), (Names{"end"})) << "a finger resting still adds nothing to the mouse's state";
    input.InjectTouch(0, engine::eTouchPhase::Moved, {500, 201});
    EXPECT_EQ(Frame(), (Names{"end", "moving"}));
    EXPECT_NEAR(seen[1].value.y, 1.f, 1e-5f) << "a slow finger still gives a unit direction";
    input.InjectTouch(0, engine::eTouchPhase::Ended, {500, 201});
    // One end belongs to the mouse, whose button is still up, the other to the finger that was
    // lifted.
    EXPECT_EQ(Frame(), (Names{"end", "end"}));
}

TEST_F(GestureManagerTest, SwitchingItOffDropsEveryListener) {
    // The fixture's own three listeners are dropped too, so its destructor then unsubscribes from
    // events that no longer hold it.
    gestures->SetEnabled(false);
    EXPECT_TRUE(GestureManager::OnBegin.Empty());
    EXPECT_TRUE(GestureManager::OnMoving.Empty());
    EXPECT_TRUE(GestureManager::OnEnd.Empty());
}

} // namespace
