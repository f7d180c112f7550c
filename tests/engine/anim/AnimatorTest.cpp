// Animators driven through the engine's animation phase: playback direction
// and speed, parameter-driven transitions, and clip events.

#include "engine/anim/Animator.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <vector>

namespace animtest {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimatorController;
using engine::eConditionMode;
using engine::eParameterType;

// Records every animation event it is sent, with the clip time it carries.
class EventProbe : public engine::Component {
public:
    std::vector<std::string> calls;
    // Clip events name their target by string, so a method can be reached from a clip once it is
    // registered here under that name.
    void OnCreate() override {
        RegisterOperation("Hit", &EventProbe::Hit);
        RegisterOperation("Tag", &EventProbe::Tag);
    }
    void Hit() { calls.push_back("Hit"); }
    // Stores the argument instead of the operation's name, so a test can tell two events of the
    // same operation apart and check their order.
    void Tag(const std::string& tag) { calls.push_back(tag); }
};

class AnimatorFixture : public ::testing::Test {
protected:
    // The scene is loaded before the object is created, and the AnimationSystem is what moves the
    // animator when Run steps the engine.
    void SetUp() override {
        core.Scenes().Register("Test", [](engine::SceneBuild&) {});
        core.Scenes().Load("Test");
        core.AddSystem<engine::AnimationSystem>();
        object = engine::SceneObject::Create("Animated");
        animator = object->AddComponent<Animator>();
    }
    // Seconds of frames of `dt`.
    void Run(float seconds, float dt = 1.f / 60.f) {
        // Rounds because the float quotient can land just under a whole number: 0.5 s at 1/60 s
        // must give 30 frames, where truncation could give 29.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        core.RunFrames(frames, dt);
    }
    // Folds angles above 180 into negative ones, so 359 reads as -1. A pose a hair below zero then
    // compares as close to 0 instead of close to 360.
    float Yaw() const {
        float y = object->GetTransform().LocalEulerAngles().y;
        return y > 180.f ? y - 360.f : y;
    }

    engine::Engine core;
    engine::SceneObject* object = nullptr;
    Animator* animator = nullptr;
};

// The bus door: one clip swinging the door open, played forwards to open
// and backwards from its end to close.
std::shared_ptr<AnimatorController> DoorController() {
    auto clip = AnimationClip::Create("DoorOpen");
    // The last key sits at 1 s, which makes the clip 1 s long, so normalized time and seconds are
    // the same number in the door tests.
    clip->SetCurve("", "localEulerAngles.y", AnimationCurve::Linear(0.f, 0.f, 1.f, 80.f));
    auto controller = AnimatorController::Create();
    controller->AddParameter("speed", eParameterType::Float, 1.f);
    // The state added first is the one a controller starts in. It has no clip, so the door stays
    // put until Play is called.
    controller->AddState("Idle", nullptr);
    // Names the float parameter that multiplies this state's playback speed; a negative value
    // plays the clip backwards.
    controller->AddState("Door", clip).speedParameter = "speed";
    return controller;
}

TEST_F(AnimatorFixture, DoorOpensForwardsAndClosesBackwardsFromItsEnd) {
    animator->SetController(DoorController());
    animator->SetFloat("speed", 1.f);
    animator->Play("Door", 0, 0.f);
    Run(0.5f);
    // Half of the 80 degree swing. One frame moves the door 80 / 60 = 1.33 degrees, so a tolerance
    // of 2 forgives being one frame early or late.
    EXPECT_NEAR(Yaw(), 40.f, 2.f);
    Run(1.f);
    EXPECT_NEAR(Yaw(), 80.f, 0.01f) << "a finished clip holds its last pose";
    EXPECT_GE(animator->GetCurrentStateInfo(0).normalizedTime, 1.f);

    animator->SetFloat("speed", -1.f);
    // The third argument is a normalized start time, so 1 begins at the clip's end. Started at 0
    // with a negative speed, the door would already be at its closed pose.
    animator->Play("Door", 0, 1.f);
    Run(1.f / 60.f);
    // After one frame backwards the yaw is about 80 - 1.33 = 78.67.
    EXPECT_NEAR(Yaw(), 80.f, 2.f) << "closing starts from the open pose, not with a jump";
    Run(1.5f);
    EXPECT_NEAR(Yaw(), 0.f, 0.01f);
    const auto info = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Door"));
    // Played backwards, a clip that does not loop finishes at its start, so done means 0 or below
    // here, where forwards it meant 1 or above.
    EXPECT_LE(info.normalizedTime, 0.f);
    // The reported speed includes the state's speed parameter, sign and all.
    EXPECT_FLOAT_EQ(info.speed, -1.f);
    EXPECT_FLOAT_EQ(info.length, 1.f);
}

TEST_F(AnimatorFixture, SpeedsMultiply) {
    struct Case {
        float animatorSpeed, multiplier, seconds, expectedYaw;
    };
    // Clip time is animator speed x parameter x seconds: 2 x 1 x 0.25 and 1 x 0.5 x 1 both come to
    // 0.5 s, hence 40 degrees. A zero speed freezes the door at its start.
    for (const Case c : {Case{1.f, 1.f, 0.5f, 40.f}, Case{2.f, 1.f, 0.25f, 40.f}, Case{1.f, 0.5f, 1.f, 40.f},
                         Case{0.f, 1.f, 1.f, 0.f}}) {
        // A new controller for each case keeps the state and parameters of the previous case from
        // leaking into the next.
        animator->SetController(DoorController());
        animator->speed = c.animatorSpeed;
        animator->SetFloat("speed", c.multiplier);
        animator->Play("Door", 0, 0.f);
        Run(c.seconds);
        EXPECT_NEAR(Yaw(), c.expectedYaw, 2.f) << "speed " << c.animatorSpeed << " x " << c.multiplier;
    }
}

TEST_F(AnimatorFixture, UnknownStatesAndParametersAreReportedNotFatal) {
    // Has to exist before the calls below, since it can hold only messages logged during its
    // lifetime.
    engine::LogCapture log;
    animator->SetController(DoorController());
    animator->Play("Nope");
    animator->SetBool("NoSuchFlag", true);
    // Setting an undeclared parameter does not create it, so reading it back still gives false.
    EXPECT_FALSE(animator->GetBool("NoSuchFlag"));
    EXPECT_TRUE(log.Contains("no state \"Nope\""));
    EXPECT_TRUE(log.Contains("NoSuchFlag"));
    // A failed Play leaves the current state alone.
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Idle"));
}

// The wiper: a bool switches between resting and sweeping.
class WiperTest : public AnimatorFixture {
protected:
    void SetUp() override {
        // The base SetUp must run first, because it creates the animator that receives the
        // controller at the end of this method.
        AnimatorFixture::SetUp();
        // The second argument makes the clip loop. Its curve rises to 60 degrees at 0.5 s and is
        // back at 0 at 1 s, so the wrap shows no jump.
        auto sweep = AnimationClip::Create("Sweep", true);
        AnimationCurve angle;
        angle.AddKey(0.f, 0.f);
        angle.AddKey(0.5f, 60.f);
        angle.AddKey(1.f, 0.f);
        sweep->SetCurve("", "localEulerAngles.y", angle);
        auto rest = AnimationClip::Create("Rest");
        rest->SetCurve("", "localEulerAngles.y", AnimationCurve::Constant(0.f, 0.1f, 0.f));
        controller = AnimatorController::Create();
        controller->AddParameter("BoolOn", eParameterType::Bool);
        controller->AddState("Off", rest);
        controller->AddState("On", sweep);
        // Neither transition sets an exit time, so a change of the bool takes effect on the next
        // frame instead of at the end of the clip.
        controller->AddTransition("Off", "On").When(eConditionMode::If, "BoolOn");
        controller->AddTransition("On", "Off").When(eConditionMode::IfNot, "BoolOn");
        animator->SetController(controller);
    }
    // Kept as a member so that a test can alter the transitions after SetUp and then hand the
    // controller over again.
    std::shared_ptr<AnimatorController> controller;
};

TEST_F(WiperTest, BoolParameterSwitchesStates) {
    Run(0.2f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Off"));
    animator->SetBool("BoolOn", true);
    Run(0.25f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("On"));
    // The sweep climbs 120 degrees per second at first, so 0.25 s gives about 30; the bound of 20
    // leaves room for the frame spent on the transition.
    EXPECT_GT(Yaw(), 20.f) << "the sweep is playing";
    Run(2.f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("On")) << "a looping state stays while the bool holds";
    animator->SetBool("BoolOn", false);
    Run(1.f / 60.f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Off"));
    Run(0.1f);
    EXPECT_NEAR(Yaw(), 0.f, 0.01f);
}

TEST_F(WiperTest, CrossFadeBlendsThePoses) {
    // Index 0 is the transition from Off to On, the first one added in SetUp. The controller is
    // set again after the edit.
    controller->Layer(0).transitions[0].duration = 0.5f;
    animator->SetController(controller);
    Run(0.1f);
    animator->SetBool("BoolOn", true);
    Run(0.25f);
    EXPECT_TRUE(animator->IsInTransition(0));
    // Halfway through the fade: half of the sweep's pose.
    EXPECT_GT(Yaw(), 5.f);
    // At 0.25 s the sweep alone would stand near 30 degrees. Blended at about half weight with the
    // rest pose of 0 it gives about 15, so a value near 30 would mean that no blending took place.
    EXPECT_LT(Yaw(), 30.f);
    // Brings the time since the switch to 0.75 s, past the 0.5 s fade.
    Run(0.5f);
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorFixture, TriggerFiresItsTransitionOnce) {
    auto flash = AnimationClip::Create("Flash");
    flash->SetCurve("", "localScale.x", AnimationCurve::Linear(0.f, 2.f, 0.3f, 1.f));
    auto controller = AnimatorController::Create();
    controller->AddParameter("Go", eParameterType::Trigger);
    controller->AddState("Idle", nullptr);
    controller->AddState("Flash", flash);
    // Can be taken from whichever state is current. If the trigger stayed set after use, Flash
    // would be entered again and the Idle check at the end would fail.
    controller->AddAnyStateTransition("Flash").When(eConditionMode::If, "Go");
    // Exit time is normalized, so 1 means the end of the 0.3 s clip. With no condition attached,
    // reaching that point is enough to leave.
    controller->AddTransition("Flash", "Idle").ExitTime(1.f);
    animator->SetController(controller);
    animator->SetTrigger("Go");
    Run(1.f / 60.f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Flash"));
    EXPECT_FALSE(animator->GetBool("Go")) << "the transition used the trigger up";
    Run(0.5f);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Idle")) << "no second flash without a new trigger";
}

// Events: each fires once each time the playhead passes it, whatever the
// frame length, forwards or backwards, looping or not.
struct EventCase {
    const char* name;
    bool loop;
    float eventTime;
    // A fraction of the clip, not seconds. Cases that play backwards start at 1.
    float startNormalized;
    float speed;
    float dt;
    float seconds;
    int expected;
};

class EventPasses : public AnimatorFixture, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventPasses, EventCallsItsOperationOncePerPass) {
    const EventCase& c = GetParam();
    // Sits on the animator's own object, where the clip's events look for the operation they name.
    auto* probe = object->AddComponent<EventProbe>();
    auto clip = AnimationClip::Create("Clip", c.loop);
    // The clip has no curve to take a length from, so it is set by hand; 1 s also makes the event
    // times in the table equal to normalized times.
    clip->SetLength(1.f);
    clip->AddEvent(c.eventTime, "Hit");
    auto controller = AnimatorController::Create();
    controller->AddState("Idle", nullptr);
    controller->AddState("Play", clip);
    animator->SetController(controller);
    animator->speed = c.speed;
    animator->Play("Play", 0, c.startNormalized);
    // Stepped by hand: the engine caps a frame at a quarter second, and the
    // long steps here are the point.
    for (int i = 0; i < static_cast<int>(std::lround(c.seconds / c.dt)); ++i)
        animator->Advance(c.dt);
    EXPECT_EQ(static_cast<int>(probe->calls.size()), c.expected);
}

// The expected counts follow from the distance covered. Four frames of 0.7 s reach 2.8 s and pass
// 0.5, 1.5 and 2.5, so 3. Two frames of 2.5 s reach 5 s and pass five events; the one at 2.5 falls
// exactly where the frames meet and must count once, not twice or never. Backwards from 1 for 3 s
// the playhead ends at -2 and passes 0.5, -0.5 and -1.5. An event at the start counts as passed
// when playback begins there, hence 0, 1 and 2 for the loop at zero.
INSTANTIATE_TEST_SUITE_P(
    Clips, EventPasses,
    ::testing::Values(EventCase{"once_forward", false, 0.5f, 0.f, 1.f, 1.f / 60.f, 3.f, 1},
                      EventCase{"at_the_end_held", false, 1.f, 0.f, 1.f, 1.f / 60.f, 3.f, 1},
                      EventCase{"at_the_start", false, 0.f, 0.f, 1.f, 1.f / 60.f, 2.f, 1},
                      EventCase{"backwards_from_the_end", false, 0.25f, 1.f, -1.f, 1.f / 60.f, 2.f, 1},
                      EventCase{"loop_each_pass", true, 0.5f, 0.f, 1.f, 1.f / 60.f, 3.1f, 3},
                      EventCase{"loop_long_frames", true, 0.5f, 0.f, 1.f, 0.7f, 2.8f, 3},
                      EventCase{"loop_frame_longer_than_clip", true, 0.5f, 0.f, 1.f, 2.5f, 5.f, 5},
                      EventCase{"loop_at_zero", true, 0.f, 0.f, 1.f, 1.f / 30.f, 2.5f, 3},
                      EventCase{"loop_backwards", true, 0.5f, 1.f, -1.f, 0.1f, 3.f, 3},
                      EventCase{"not_reached", false, 0.9f, 0.f, 1.f, 0.1f, 0.5f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorFixture, EventArgumentsReachTheOperationAndOrderHolds) {
    auto* probe = object->AddComponent<EventProbe>();
    auto clip = AnimationClip::Create("Strobe", false);
    // Added in reverse, so the expected order shows that events fire by time and not in the order
    // they were added.
    clip->AddEvent(0.3f, "Tag", std::string("right"));
    clip->AddEvent(0.1f, "Tag", std::string("left"));
    // No operation has this name. It falls between the two tags, so "right" arriving shows that a
    // failed lookup does not cut off later events.
    clip->AddEvent(0.2f, "Missing");
    auto controller = AnimatorController::Create();
    controller->AddState("Strobe", clip);
    animator->SetController(controller);
    Run(1.f, 0.5f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"left", "right"}));
}

TEST_F(AnimatorFixture, ClipsDriveChildrenMaterialsAndCustomSetters) {
    auto* arm = engine::SceneObject::Create("Arm", object);
    auto* renderer = arm->AddComponent<engine::MeshRenderer>();
    auto material = engine::Material::Create("Lit");
    renderer->SetMaterial(material);
    // Starts at a value outside the curve's range of 0 to 1, so an untouched variable cannot pass
    // for an animated one.
    float fill = -1.f;
    auto clip = AnimationClip::Create("Gate");
    // The first argument is a path from the animator's object to a child, while an empty path
    // means the object itself.
    clip->SetCurve("Arm", "localEulerAngles.z", AnimationCurve::Linear(0.f, 0.f, 1.f, 90.f));
    clip->SetCurve("Arm", "material._Blend", AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
    // Drives one channel of the colour. The result is read back from the same material that was
    // given to the renderer.
    clip->SetCurve("Arm", "material._Color.a", AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f));
    // The setter holds a reference to a local variable, so the clip must not be advanced once this
    // test body has ended.
    clip->SetCustomCurve("", "fill", AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f),
                         [&](engine::SceneObject&, float v) { fill = v; });
    auto controller = AnimatorController::Create();
    controller->AddState("Gate", clip);
    animator->SetController(controller);
    Run(2.f);
    EXPECT_NEAR(arm->GetTransform().LocalEulerAngles().z, 90.f, 0.01f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Blend"), 1.f);
    EXPECT_FLOAT_EQ(material->GetColor().a, 0.f);
    EXPECT_FLOAT_EQ(fill, 1.f);
}

TEST_F(AnimatorFixture, PausedGameStillMovesUnscaledAnimators) {
    animator->SetController(DoorController());
    animator->updateMode = engine::eAnimatorUpdateMode::UnscaledTime;
    // On scaled time, half a second would advance the clip by 0.005 s and turn the door 0.4
    // degrees, far from the expected 40.
    engine::Time::SetTimeScale(0.01f);
    animator->Play("Door", 0, 0.f);
    Run(0.5f);
    // The time scale is static and outlives this test's engine, so it is put back before later
    // tests run.
    engine::Time::SetTimeScale(1.f);
    EXPECT_NEAR(Yaw(), 40.f, 2.f);
}

} // namespace
} // namespace animtest

namespace animtest {
namespace {

// An operation called by an event may play another state at once; the old
// state's later events must not fire, and the new state starts cleanly.
class Switcher : public engine::Component {
public:
    // Set by the test before the first step, because Switch dereferences it without a check.
    engine::Animator* animator = nullptr;
    int seen = 0;
    void OnCreate() override {
        RegisterOperation("Switch", &Switcher::Switch);
        RegisterOperation("Late", &Switcher::Late);
    }
    // Calls back into the animator while it is still handing out the events of the current step.
    void Switch() { animator->Play("Other", 0, 0.f); }
    void Late() { ++seen; }
};

TEST_F(AnimatorFixture, EventThatSwitchesStatesStopsTheOldStatesEvents) {
    auto* switcher = object->AddComponent<Switcher>();
    switcher->animator = animator;
    auto first = AnimationClip::Create("First");
    first->AddEvent(0.1f, "Switch");
    first->AddEvent(0.2f, "Late");
    auto other = AnimationClip::Create("Other");
    other->SetCurve("", "localPosition.x", AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
    auto controller = AnimatorController::Create();
    controller->AddState("First", first);
    controller->AddState("Other", other);
    animator->SetController(controller);
    animator->Advance(0.5f); // one long step passes both events
    EXPECT_EQ(switcher->seen, 0);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Other"));
    animator->Advance(0.25f);
    // Other starts at 0 when the switch happens and gets nothing of the long step's remainder. Had
    // the 0.4 s left after the event been carried over, x would be 0.65 here.
    EXPECT_NEAR(object->GetTransform().LocalPosition().x, 0.25f, 1e-4f);
}

} // namespace
} // namespace animtest
