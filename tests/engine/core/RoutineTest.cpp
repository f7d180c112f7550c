/*
 * Drives coroutines frame by frame and checks when each kind of wait ends and what stops a routine
 * early. The fixture loads an empty scene with one object, whose Walker appends a line to a list
 * each time its routine gets past a wait. Tests start a routine, step the engine with fixed frame
 * times and read the list. Starting runs the routine up to its first wait; after that it moves on
 * only while the engine runs frames.
 */
#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Walker : Component {
    std::vector<std::string> steps;
    bool flag = false;
    std::shared_ptr<AsyncOperation> operation;

    // Flag and operation are read from the component when the routine gets to them, so a test can
    // change them between frames. The operation has to be set before that point, which the fixture
    // sees to.
    Routine WalkAndWait() {
        steps.push_back("begin");
        co_await WaitForSeconds(1.f);
        steps.push_back("after 1s");
        co_await NextFrame();
        steps.push_back("next frame");
        co_await WaitUntil([this] { return flag; });
        steps.push_back("flag");
        co_await WaitFor(operation);
        steps.push_back("operation");
    }
    Routine EndOfFrameMarker() {
        co_await EndOfFrame();
        steps.push_back("end of frame");
    }
    struct Marker : Component {
        // Has no default, so it must be set before a frame runs OnLateUpdate.
        std::vector<std::string>* steps;
        void OnLateUpdate() override { steps->push_back("late"); }
    };
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        engine.Scenes().Register("S", [](SceneBuild&) {});
        engine.Scenes().Load("S");
        object = SceneObject::Create("walker");
        walker = object->AddComponent<Walker>();
        walker->operation = std::make_shared<AsyncOperation>();
    }
    Engine engine;
    SceneObject* object;
    Walker* walker;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenResumesOnEachCondition) {
    RoutineHandle handle = walker->StartRoutine(walker->WalkAndWait());
    EXPECT_EQ(walker->steps, (std::vector<std::string>{"begin"}));
    int frames = 0;
    // The limit of 100 frames turns a wait that never ends into a failed check instead of a hang.
    while (walker->steps.size() < 2 && frames < 100) {
        engine.Frame(1.f / 60.f);
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 1) << "a whole second of frames";
    EXPECT_EQ(walker->steps.size(), 2u) << "the next-frame wait is not over in the same frame";
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(walker->steps.back(), "next frame");
    // Ten frames with the flag still false must add nothing to the list.
    engine.RunFrames(10, 1.f / 60.f);
    EXPECT_EQ(walker->steps.size(), 3u);
    walker->flag = true;
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(walker->steps.back(), "flag");
    EXPECT_TRUE(engine.Routines().IsRunning(handle));
    walker->operation->Complete();
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(walker->steps.back(), "operation");
    EXPECT_FALSE(engine.Routines().IsRunning(handle));
}

TEST_F(RoutineTest, TimedWaitsEndOnTheFrameTheirClockReachesTheWait) {
    struct Timed : Component {
        bool done = false;
        // Both parameters are taken by value, so they live on in the coroutine while it is
        // suspended.
        Routine Wait(bool realTime, float seconds) {
            if (realTime)
                co_await WaitForRealSeconds(seconds);
            else
                co_await WaitForSeconds(seconds);
            done = true;
        }
    };
    struct Case {
        const char* what;
        float timeScale;
        bool realTime;
        float seconds;
        int frames; // of 0.02 s
    };
    // Game waits take seconds / (0.02 x scale) frames: 0.5 / (0.02 x 0.5) = 50 in slow motion.
    // Real waits leave the scale out: 0.1 / 0.02 = 5.
    const Case cases[] = {
        {"game seconds", 1.f, false, 0.5f, 25},
        {"game seconds in slow motion", 0.5f, false, 0.5f, 50},
        {"game seconds fast forward", 2.f, false, 1.f, 25},
        {"game seconds at the pause scale", 0.01f, false, 0.01f, 50},
        {"real seconds in slow motion", 0.5f, true, 0.5f, 25},
        {"real seconds at the pause scale", 0.01f, true, 0.1f, 5},
    };
    auto* timed = object->AddComponent<Timed>();
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        timed->done = false;
        timed->StartRoutine(timed->Wait(c.realTime, c.seconds));
        int frames = 0;
        while (!timed->done && frames < 1000) {
            engine.Frame(0.02);
            ++frames;
        }
        EXPECT_EQ(frames, c.frames) << c.what;
    }
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheObjectStopsItsRoutines) {
    walker->StartRoutine(walker->WalkAndWait());
    object->SetActive(false);
    // Switching the object back on must not revive the routine. The 120 frames that follow are two
    // seconds, twice its first wait.
    object->SetActive(true);
    engine.RunFrames(120, 1.f / 60.f);
    EXPECT_EQ(walker->steps, (std::vector<std::string>{"begin"}));

    walker->StartRoutine(walker->WalkAndWait());
    // A count of one also shows that the routine stopped above is no longer held.
    EXPECT_EQ(engine.Routines().Count(), 1u);
    SceneObject::Destroy(object);
    // The count is read after a frame has run, not straight after Destroy.
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, DisablingOnlyTheComponentLetsItsRoutinesGoOn) {
    walker->StartRoutine(walker->WalkAndWait());
    walker->SetEnabled(false);
    // 70 frames are about 1.17 s, enough to pass the one-second wait.
    engine.RunFrames(70, 1.f / 60.f);
    EXPECT_GE(walker->steps.size(), 2u);
}

TEST_F(RoutineTest, StopOneLeavesTheOthers) {
    RoutineHandle first = walker->StartRoutine(walker->WalkAndWait());
    walker->StartRoutine(walker->WalkAndWait());
    walker->StopRoutine(first);
    engine.RunFrames(70, 1.f / 60.f);
    // Both routines write to the same list, so a single "after 1s" means exactly one of them
    // survived.
    EXPECT_EQ(std::count(walker->steps.begin(), walker->steps.end(), "after 1s"), 1);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
    auto* marker = object->AddComponent<Walker::Marker>();
    marker->steps = &walker->steps;
    // One frame to get the marker going; the lines it left are cleared so that the next frame is
    // seen alone.
    engine.Frame(1.f / 60.f);
    walker->steps.clear();
    walker->StartRoutine(walker->EndOfFrameMarker());
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(walker->steps, (std::vector<std::string>{"late", "end of frame"}));
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    object->SetActive(false);
    EXPECT_FALSE(walker->StartRoutine(walker->WalkAndWait()));
    // Not even "begin" was written: calling the coroutine merely creates it, and its body runs
    // once StartRoutine accepts it.
    EXPECT_TRUE(walker->steps.empty());
}

} // namespace
