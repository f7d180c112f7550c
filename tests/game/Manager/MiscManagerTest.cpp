// The frame-rate counter and the debug rays.
#include "game/Manager/MiscManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/TextLabel.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace gametest;

namespace {

class MiscTest : public DriveFixture {
protected:
    // The label sits on an object of its own and starts empty, so a test can tell "no read-out
    // yet" from a wrong one.
    MiscManager* MakeMisc(bool fps) {
        engine::SceneObject* object = engine::SceneObject::Create("Misc");
        misc = object->AddComponent<MiscManager>();
        misc->isFPS = fps;
        label = engine::SceneObject::Create("FPS")->AddComponent<engine::TextLabel>();
        misc->fpsLabel = label;
        return misc;
    }
    MiscManager* misc = nullptr;
    engine::TextLabel* label = nullptr;
};

TEST_F(MiscTest, AtASteadySixtyTheCounterShowsSixtyAndFollowsAChange) {
    MakeMisc(true);
    // 14 frames last about 0.233 s, short of the quarter second; two more reach about 0.267 s and
    // bring the first read-out.
    engine.RunFrames(14, 1.0 / 60.0);
    EXPECT_TRUE(label->text.empty()) << "the first read-out after a quarter of a second";
    engine.RunFrames(2, 1.0 / 60.0);
    EXPECT_EQ(label->text, "FPS: 60.00");
    // Every later read-out of a steady rate reads the same.
    for (int quarter = 0; quarter < 8; ++quarter) {
        engine.RunFrames(16, 1.0 / 60.0);
        EXPECT_EQ(label->text, "FPS: 60.00") << quarter;
    }
    // A read-out that spans the change, then one of the new rate alone.
    engine.RunFrames(20, 1.0 / 30.0);
    EXPECT_EQ(label->text, "FPS: 30.00");
}

// At this scale the 60 frames are one real second but 0.01 s of game time. A counter fed with
// scaled time would either show nothing yet or read about 6000, so the rate has to come from
// unscaled time.
TEST_F(MiscTest, ThePauseDoesNotInflateTheRate) {
    MakeMisc(true);
    engine::Time::SetTimeScale(0.01f);
    engine.RunFrames(60, 1.0 / 60.0);
    engine::Time::SetTimeScale(1.f);
    EXPECT_EQ(label->text, "FPS: 60.00");
}

TEST_F(MiscTest, OffItShowsNothing) {
    MakeMisc(false);
    engine.RunFrames(60, 1.0 / 60.0);
    EXPECT_TRUE(label->text.empty());
}

// DrawRay is static and finds the manager itself, so callers need no check for one. Rays gather
// within a frame and are dropped with the next.
TEST_F(MiscTest, RaysAreKeptOnlyWithDebuggingOnAndForTheirFrame) {
    MiscManager::DrawRay({0, 0, 0}, {0, 0, 1}, engine::Color::Red()); // no manager: nothing, no failure
    MakeMisc(false);
    MiscManager::DrawRay({0, 0, 0}, {0, 0, 1}, engine::Color::Red());
    EXPECT_TRUE(misc->rays.empty());
    misc->isDebug = true;
    MiscManager::DrawRay({0, 0, 0}, {0, 0, 1}, engine::Color::Red());
    MiscManager::DrawRay({1, 0, 0}, {0, 0, 1}, engine::Color::Green());
    EXPECT_EQ(misc->rays.size(), 2u);
    engine.RunFrames(1, FRAME);
    MiscManager::DrawRay({2, 0, 0}, {0, 0, 1}, engine::Color::Green());
    ASSERT_EQ(misc->rays.size(), 1u) << "last frame's rays are gone";
    // The start at x = 2 identifies the survivor as the ray drawn after the frame, not one of the
    // earlier two.
    EXPECT_EQ(misc->rays[0].start.x, 2.f);
}

} // namespace
