// The conductor's walk out of the door and back, told only by the bus's
// door events, and the animation player he shares with the passengers.

#include "game/HumanNPC/KernekBehaviour.h"
#include "engine/core/Log.h"
#include "tests/game/HumanNPC/BoardingKit.h"

#include <gtest/gtest.h>

using namespace gametest;
using engine::Vector3;

namespace {

// The order matters: the animation player picks a state by its place in this list, so 1 is "Walk",
// 3 is "Down" and 4 is "Inside". With five names, 5 is the first number out of range.
const std::vector<std::string>& ConductorStates() {
    static const std::vector<std::string> states = {"Stand", "Walk", "Climb", "Down", "Inside"};
    return states;
}

// Built once, on the first call, and shared by all conductors of this test program, so a test must
// not change it.
std::shared_ptr<engine::AnimatorController> ConductorController() {
    static const auto controller = [] {
        auto c = engine::AnimatorController::Create();
        for (const std::string& state : ConductorStates()) {
            auto clip = engine::AnimationClip::Create(state, true);
            clip->SetLength(1.f);
            c->AddState(state, clip);
        }
        return c;
    }();
    return controller;
}

// His path: kerb <- step <- inside, linked both ways; he starts inside.
class KernekTest : public DriveFixture {
protected:
    // nextTargets lead up into the bus and previousTarget back down, so the kerb has no
    // predecessor and the inside node no successor; those two ends are where his walks stop. The
    // object stays inactive until its components are wired, because the animation player takes up
    // defaultClip when it is enabled.
    KernekTest() : b(MakeBus()) {
        kerb = Node("Kerb", {-2.f, 0.f, 5.f});
        step = Node("Step", {-1.f, 0.4f, 5.f});
        inside = Node("Inside", {-0.5f, 1.f, 5.f});
        kerb->nextTargets = {step};
        step->nextTargets = {inside};
        inside->previousTarget = {step};
        step->previousTarget = {kerb};
        engine::SceneObject* o = engine::SceneObject::Create("Kernek", b.root);
        o->SetActive(false);
        // Both objects are children of the bus's root, so the local position can be copied as it
        // is.
        o->GetTransform().SetLocalPosition(inside->GetTransform().LocalPosition());
        o->AddComponent<engine::Animator>()->SetController(ConductorController());
        anim = o->AddComponent<NPCAnimation>();
        anim->clipName = ConductorStates();
        anim->defaultClip = KernekBehaviour::INSIDE_ANIMATION;
        kernek = o->AddComponent<KernekBehaviour>();
        kernek->anim = anim;
        // The stair node and the door node are the same here, so each walk, up or down, is first
        // sent to the step.
        kernek->stairWaypoint = step;
        kernek->doorWaypoint = step;
        kernek->speed = 2.f;
        o->SetActive(true);
        Run(FRAME);
    }
    PassengerWaypoint* Node(const char* name, const Vector3& at) {
        engine::SceneObject* o = engine::SceneObject::Create(name, b.root);
        o->GetTransform().SetLocalPosition(at);
        return o->AddComponent<PassengerWaypoint>();
    }
    std::string State() const { return anim->anim->GetCurrentStateInfo().name; }
    Vector3 Where() const { return kernek->GetTransform().Position(); }
    Vector3 At(const PassengerWaypoint* node) const { return node->GetTransform().Position(); }

    Bus b;
    PassengerWaypoint *kerb = nullptr, *step = nullptr, *inside = nullptr;
    NPCAnimation* anim = nullptr;
    KernekBehaviour* kernek = nullptr;
};

// The way is about 0.78 m from inside to the step and 1.08 m on to the kerb. At speed 2 that takes
// just under a second, so two seconds leave room for the walk and the change to the final pose.
TEST_F(KernekTest, StepsDownWhenTheDoorOpensAndClimbsInWhenItCloses) {
    EXPECT_EQ(State(), "Inside") << "his default pose";
    BusElementAssistant::OnBusDoorOpen.Raise();
    EXPECT_TRUE(kernek->canMove);
    EXPECT_TRUE(kernek->isDown);
    EXPECT_EQ(State(), "Walk");
    Run(2.f);
    EXPECT_FALSE(kernek->canMove);
    EXPECT_LT(engine::Math::Distance(Where(), At(kerb)), 0.1f) << "down to the node without predecessors";
    EXPECT_EQ(State(), "Down");

    BusElementAssistant::OnBusDoorClose.Raise();
    EXPECT_FALSE(kernek->isDown);
    EXPECT_EQ(State(), "Walk");
    Run(2.f);
    EXPECT_LT(engine::Math::Distance(Where(), At(inside)), 0.1f) << "up to the node without successors";
    EXPECT_EQ(State(), "Inside");
}

// After 0.2 s he has gone about 0.4 of the 0.78 m to the step, so the door closes between two
// nodes.
TEST_F(KernekTest, ClosingTheDoorOnTheWayDownSendsHimStraightBack) {
    BusElementAssistant::OnBusDoorOpen.Raise();
    Run(0.2f); // on his way to the step
    const float fromInside = engine::Math::Distance(Where(), At(inside));
    ASSERT_GT(fromInside, 0.2f);
    BusElementAssistant::OnBusDoorClose.Raise();
    // Even the way back is sent to the stair node first; from there he turns up to the inside
    // node.
    EXPECT_EQ(kernek->targetWaypoint.Get(), step);
    Run(3.f);
    EXPECT_LT(engine::Math::Distance(Where(), At(inside)), 0.1f);
    EXPECT_EQ(State(), "Inside");
}

TEST_F(KernekTest, EachOpeningStartsAgainFromTheStairNode) {
    BusElementAssistant::OnBusDoorOpen.Raise();
    Run(2.f);
    ASSERT_LT(engine::Math::Distance(Where(), At(kerb)), 0.1f);
    BusElementAssistant::OnBusDoorOpen.Raise(); // a second opening finds him at the kerb
    EXPECT_EQ(kernek->targetWaypoint.Get(), step);
    // At speed 2 this covers about 0.6 of the 1.08 m from the kerb to the step: enough to be
    // measurably nearer, too little to arrive and turn round.
    Run(0.3f);
    EXPECT_LT(engine::Math::Distance(Where(), At(step)), engine::Math::Distance(At(kerb), At(step)))
        << "back up to the stair node first";
    Run(2.f);
    EXPECT_LT(engine::Math::Distance(Where(), At(kerb)), 0.1f) << "then down again";
}

// An opening raised while he is disabled must not set him walking; one raised after he is enabled
// again must, so his listening has to come back with him.
TEST_F(KernekTest, DisabledHeHearsNoDoor) {
    kernek->Owner().SetActive(false);
    BusElementAssistant::OnBusDoorOpen.Raise();
    EXPECT_FALSE(kernek->canMove);
    kernek->Owner().SetActive(true);
    BusElementAssistant::OnBusDoorOpen.Raise();
    EXPECT_TRUE(kernek->canMove);
}

TEST_F(KernekTest, StopMovingHoldsHimWhereHeIs) {
    BusElementAssistant::OnBusDoorOpen.Raise();
    Run(0.2f);
    kernek->StopMoving();
    // World positions are compared exactly, which works because the bus stands still too.
    const Vector3 here = Where();
    Run(1.f);
    EXPECT_EQ(Where(), here);
}

// ---- the animation player ----

TEST_F(KernekTest, TheAnimationPlayerPlaysByNumberAndIgnoresNumbersItDoesNotHave) {
    anim->Play(1);
    EXPECT_EQ(State(), "Walk");
    engine::LogCapture log;
    // One number below the range, the first one past the five states, and one far beyond. Each
    // must leave the current pose alone, through Play as well as through CrossFade.
    for (int bad : {-1, 5, 99}) {
        anim->Play(bad);
        EXPECT_EQ(State(), "Walk") << bad;
        anim->CrossFade(bad, 0.2f);
        EXPECT_EQ(State(), "Walk") << bad;
    }
    EXPECT_TRUE(log.Contains("no animation 99"));
    // The state's name changes to the new pose as soon as the blend begins, while the transition
    // is still running.
    anim->CrossFade(3, 0.2f);
    EXPECT_TRUE(anim->anim->IsInTransition());
    EXPECT_EQ(State(), "Down");
}

// The new default has to replace the "Walk" that was playing, so being enabled again starts from
// defaultClip and does not resume the old state.
TEST_F(KernekTest, TheAnimationPlayerTakesUpItsDefaultEachTimeItIsEnabled) {
    anim->Play(1);
    anim->defaultClip = 3;
    kernek->Owner().SetActive(false);
    kernek->Owner().SetActive(true);
    EXPECT_EQ(State(), "Down");
}

} // namespace
