/*
 * Drives an officer toward the driver's window one frame at a time and checks how far each frame
 * takes him, when he stops and which animation state he shows. The fixture builds a bus with a
 * window waypoint and an inactive Props object holding the officer; a test sets him walking by
 * activating Props and then steps the shared engine. A second case runs an officer with no bus to
 * walk to and expects him to stay put.
 */
#include "game/HumanNPC/PoliceBehaviour.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "game/AI/Waypoint.h"
#include "game/HumanNPC/NPCAnimation.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

using namespace gametest;

namespace {

class PoliceBehaviourTest : public DriveFixture {
protected:
    PoliceBehaviourTest() : b(MakeBus()) {
        engine::SceneObject* window = engine::SceneObject::Create("Window", b.root);
        window->GetTransform().SetLocalPosition({2.f, 0.f, 4.f});
        b.bus->driverSeat = window->AddComponent<Waypoint>();
        props = engine::SceneObject::Create("Props", b.root);
        // Props goes inactive before the officer is added, so his components stay dormant until
        // they are fully wired and a test activates the parent.
        props->SetActive(false);
        engine::SceneObject* o = engine::SceneObject::Create("Officer", props);
        o->GetTransform().SetLocalPosition({2.f, 0.f, 14.f}); // 10 m ahead of the window
        auto controller = engine::AnimatorController::Create();
        for (const char* state : {"Stand", "Walk"}) {
            auto clip = engine::AnimationClip::Create(state, true);
            clip->SetLength(1.f);
            controller->AddState(state, clip);
        }
        o->AddComponent<engine::Animator>()->SetController(controller);
        auto* anim = o->AddComponent<NPCAnimation>();
        anim->clipName = {"Stand", "Walk"};
        police = o->AddComponent<PoliceBehaviour>();
        police->anim = anim;
    }

    float Left() const {
        return engine::Math::Distance(police->GetTransform().Position(),
                                      b.bus->driverSeat->GetTransform().Position());
    }
    std::string Pose() const { return police->anim->anim->GetCurrentStateInfo().name; }

    Bus b;
    engine::SceneObject* props = nullptr;
    PoliceBehaviour* police = nullptr;
};

// His step is a frame's, whatever the frame lasts: 10 m take five frames
// at 2 m, at 60 frames a second as at 10.
TEST_F(PoliceBehaviourTest, TheOfficerWalksTwoMetresAFrameAndStandsAtTheWindow) {
    for (float frame : {1.f / 60.f, 0.1f}) {
        // Both passes expect five frames, so activating has to bring back the 10 m start as well
        // as canMove.
        props->SetActive(true);
        EXPECT_TRUE(police->canMove);
        EXPECT_EQ(Pose(), "Walk");
        int frames = 0;
        // The cap of 20 ends the loop if he fails to arrive; the count of 5 then fails instead of
        // the test hanging.
        while (police->canMove && frames < 20) {
            const float before = Left();
            engine.RunFrames(1, frame);
            ++frames;
            // The frame that clears canMove is not measured, since arriving may change his
            // position by something other than a plain step.
            if (police->canMove) {
                EXPECT_NEAR(before - Left(), 2.f, 0.01f) << frame;
            }
        }
        EXPECT_EQ(frames, 5) << frame;
        EXPECT_LT(Left(), PoliceBehaviour::ARRIVED);
        EXPECT_EQ(Pose(), "Stand");
        props->SetActive(false); // the ticket is over; the next one walks again
    }
}

TEST_F(PoliceBehaviourTest, WithoutTheBusHeStaysWhereTheTicketPutHim) {
    engine::SceneObject::Destroy(b.root);
    engine.RunFrames(1, FRAME);
    // This parent is active from the start, so the officer goes through his normal start with no
    // bus in the scene.
    engine::SceneObject* lone = engine::SceneObject::Create("Props");
    engine::SceneObject* o = engine::SceneObject::Create("Officer", lone);
    auto* p = o->AddComponent<PoliceBehaviour>();
    engine.RunFrames(3, FRAME);
    EXPECT_FALSE(p->canMove);
    EXPECT_EQ(o->GetTransform().Position(), engine::Vector3(0.f));
}

} // namespace
