// People's clips on their real bodies: every clip drives the same joints
// (so any two blend), the feet stay on the ground while standing and
// walking and a sitter's hips rest on the bench, and the passengers'
// controller walks and stops on "boolWalk" without ever breaking a climb.

#include "content/prefabs/PersonAnimations.h"
#include "content/meshes/PersonMesh.h"
#include "content/meshes/StationMeshes.h"
#include "content/prefabs/KernekPrefab.h"
#include "content/prefabs/PassengerPrefab.h"
#include "content/prefabs/PersonRig.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/HumanNPC/NPCAnimation.h"
#include "game/HumanNPC/PassengerBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using content::PersonAnimations;
using content::PersonMesh;
using engine::Vector3;

// Poses one passenger's real skeleton with the people's clips and measures where the joints end
// up. No frames are run: the tests put the animator in a state with Play, step it by hand with
// Advance, and then read the soles, the hips or the state's name, so a pose depends only on the
// clip and the time given. Heights are taken from the person's own origin, whatever that origin
// stands for in a clip, be it the ground or a seat's cushion. The closing tests check the names
// and the wardrobe that the game's components rely on.
class PersonAnimationsTest : public ::testing::Test {
protected:
    PersonAnimationsTest() {
        engine_.Scenes().Register("Street", [](engine::SceneBuild&) {});
        engine_.Scenes().Load("Street");
        person = content::PassengerPrefab::Build(content::eBodyCut::Man);
        animator = person->GetComponent<engine::Animator>();
    }
    // A destructor's body runs before the members are destroyed, so the engine is still alive
    // while its scenes are unloaded.
    ~PersonAnimationsTest() override { engine_.Scenes().UnloadAll(); }

    // The lowest point of either sole, in the person's frame.
    float LowestSole() const {
        // Starts above any real height so that the first point replaces it. Heel and toe of both
        // feet are tried because a tilted foot touches with one end: a heel at 0.02 and a toe at
        // -0.01 give -0.01.
        float lowest = 1e9f;
        for (const char* shin : {content::PersonRig::PATH_SHIN_L, content::PersonRig::PATH_SHIN_R}) {
            const engine::Transform* t = person->GetTransform().Find(shin);
            for (float z : {-0.075f, 0.165f}) // heel and toe
                lowest = std::min(lowest, t->TransformPoint(Vector3(0.f, -PersonMesh::SHIN, z)).y);
        }
        // Only the origin's height is taken off. With the person at y = 1.2 and the lowest point
        // at 1.18, the result is -0.02, a sole just below the origin.
        return lowest - person->GetTransform().Position().y;
    }
    float Hips() const {
        return person->GetTransform().Find(content::PersonRig::PATH_HIPS)->Position().y -
               person->GetTransform().Position().y;
    }
    // Starts the state on layer 0 from its beginning. The step of zero seconds poses the joints
    // without moving time on, so a reading straight afterwards does not see the previous pose.
    void Play(const char* state) {
        animator->Play(state, 0, 0.f);
        animator->Advance(0.f);
    }
    std::string State() const { return animator->GetCurrentStateInfo().name; }

    engine::Engine engine_;
    PassengerBehaviour* person = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(PersonAnimationsTest, EveryClipDrivesTheSameJoints) {
    // The channels of the first clip become the measure for the rest. They are kept in a set, so
    // the order in which a clip lists its bindings makes no difference.
    std::set<std::string> first;
    for (const char* state :
         {PersonAnimations::IDLE, PersonAnimations::BENCH, PersonAnimations::WALK, PersonAnimations::STRIDE,
          PersonAnimations::CLIMB, PersonAnimations::SIT, PersonAnimations::GUIDE, PersonAnimations::RIDE}) {
        const auto clip = PersonAnimations::Clip(state);
        ASSERT_NE(clip, nullptr) << state;
        std::set<std::string> channels;
        for (const auto& b : clip->Bindings()) {
            // Path and property are joined into one key, since two clips that move the same joint
            // through different properties do not match.
            channels.insert(b.path + "|" + b.property);
            EXPECT_NE(person->GetTransform().Find(b.path), nullptr) << state << ": no joint " << b.path;
        }
        if (first.empty()) first = channels;
        EXPECT_EQ(channels, first) << state;
    }
    // An unknown name must give null, not some default clip.
    EXPECT_EQ(PersonAnimations::Clip("Cartwheel"), nullptr);
}

TEST_F(PersonAnimationsTest, TheFeetKeepToTheGroundStandingAndWalking) {
    for (const char* state : {PersonAnimations::IDLE, PersonAnimations::WALK}) {
        Play(state);
        // LowestSole gives the lower foot of each frame. Its minimum shows whether a foot sinks;
        // its maximum shows whether both are ever in the air, because with one foot raised 0.2 and
        // the other on the ground the frame still reads 0.
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 120; ++i) { // two seconds
            animator->Advance(1.f / 60.f);
            const float sole = LowestSole();
            lowest = std::min(lowest, sole);
            highest = std::max(highest, sole);
        }
        EXPECT_GT(lowest, -0.04f) << state << ": a foot sinks into the ground";
        EXPECT_LT(highest, 0.04f) << state << ": both feet leave the ground";
    }
}

TEST_F(PersonAnimationsTest, ABenchSitterRestsOnTheBenchWithTheFeetDown) {
    Play(PersonAnimations::BENCH);
    animator->Advance(0.5f);
    // The hip joint lies inside the body, so 0.1 is taken off to reach the surface that rests on
    // the bench.
    EXPECT_NEAR(Hips() - 0.1f, content::StationMeshes::BENCH_HEIGHT, 0.03f) << "the seat of the trousers";
    EXPECT_NEAR(LowestSole(), 0.f, 0.03f);
}

TEST_F(PersonAnimationsTest, ASeatedPassengersFeetReachTheCoachsFloor) {
    // The seat's origin is its cushion top, the deck 0.45 m below it.
    Play(PersonAnimations::SIT);
    animator->Advance(0.5f);
    // Negative because the origin is up on the cushion: soles on the deck are 0.45 below it.
    EXPECT_NEAR(LowestSole(), -0.45f, 0.04f);
}

TEST_F(PersonAnimationsTest, PassengersWalkAndStopOnTheFlagAndAClimbIsNeverCut) {
    // Sets the flag once and then steps at 60 a second, giving the controller time to finish its
    // change of state before the name is read.
    auto walkFor = [&](bool walk, float seconds) {
        animator->SetBool(PassengerBehaviour::WALK_PARAMETER, walk);
        for (float t = 0.f; t < seconds; t += 1.f / 60.f)
            animator->Advance(1.f / 60.f);
    };
    // Each round ends with the flag off, so the next state is entered standing still and leaves it
    // only when walking is switched on again.
    for (const char* from : {PersonAnimations::IDLE, PersonAnimations::BENCH, PersonAnimations::SIT}) {
        Play(from);
        walkFor(true, 0.5f);
        EXPECT_EQ(State(), PersonAnimations::WALK) << "from " << from;
        walkFor(false, 0.5f);
        EXPECT_EQ(State(), PersonAnimations::IDLE) << "stopped, from " << from;
    }
    // At the foot of the steps a walking passenger starts climbing.
    animator->SetBool(PassengerBehaviour::WALK_PARAMETER, true);
    // The flag is already on as the climb begins. A rule that went from climbing to walking on
    // that flag would fire during the two seconds below and cut the climb short.
    Play(PersonAnimations::CLIMB);
    walkFor(true, 2.f);
    EXPECT_EQ(State(), PersonAnimations::CLIMB) << "walking up the steps is climbing";
    walkFor(false, 0.5f);
    EXPECT_EQ(State(), PersonAnimations::IDLE) << "held up on the steps, it stands";
}

TEST_F(PersonAnimationsTest, TheNumbersTheGameAsksForNameRealStates) {
    const auto* animation = person->GetComponent<NPCAnimation>();
    ASSERT_NE(animation, nullptr);
    // The game asks for an animation by number, and the number is an index into clipName;
    // reordering that list without changing the constants would play the wrong clip.
    EXPECT_EQ(animation->clipName[PassengerBehaviour::CLIMB_ANIMATION], PersonAnimations::CLIMB);
    EXPECT_EQ(animation->clipName[PassengerBehaviour::SEATED_ANIMATION], PersonAnimations::SIT);
    // Each name in the list must also be a state on the controller's layer 0, where Find gives
    // null for one it lacks.
    for (std::size_t i = 0; i < animation->clipName.size(); ++i)
        EXPECT_NE(PersonAnimations::PassengerController()->Layer(0).Find(animation->clipName[i]), nullptr)
            << i;
    for (const std::string& state : PersonAnimations::ConductorClips())
        EXPECT_NE(PersonAnimations::ConductorController()->Layer(0).Find(state), nullptr) << state;
}

TEST_F(PersonAnimationsTest, PassengersOfEveryCutWearTheirWardrobe) {
    for (const auto& prefab : content::PassengerPrefab::Templates()) {
        PassengerBehaviour* p = prefab.Instantiate();
        ASSERT_NE(p, nullptr) << prefab.Name();
        EXPECT_GE(p->mat.size(), 4u) << prefab.Name();
        EXPECT_EQ(p->skinRenderer->Name(), content::PersonRig::BODY);
        EXPECT_NE(p->rayPos.Get(), nullptr);
        // An empty mask would match no layer at all.
        EXPECT_NE(p->npcMask, 0u);
        // Nothing has been advanced since Instantiate, so the collider and the animator must have
        // been found during creation itself.
        EXPECT_NE(p->col.Get(), nullptr) << "found at creation";
        EXPECT_NE(p->anim.Get(), nullptr);
    }
}

} // namespace
