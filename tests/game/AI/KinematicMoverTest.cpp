// The light movers that set their own pose: the kinematic mover's speed
// curve, its braking for what is ahead, the knock from the player's bus
// that stops it for good, the end of its road and its recycle timer, the
// wheels it spins; and the mover that heads for one fixed waypoint.

#include "engine/core/Time.h"
#include "game/AI/AIWheel.h"
#include "game/AI/SimpleAI.h"
#include "game/AI/VorlaAI2.h"
#include "tests/game/AI/TrafficWorld.h"

#include <gtest/gtest.h>

using namespace gametest;

namespace {

// Movers that place themselves, without wheel physics, are stepped at 60 frames a second and
// checked against their speed formulas. The fixture pools one motorcycle, spawns it at the first
// waypoint and aims it at the second, so each test starts with it already under way. Tests then
// set its speed, waypoint or surroundings directly to single out one behaviour. Frames counts
// exact steps where the arithmetic matters, and Run takes seconds for the long waits. The last
// test leaves the pooled mover alone and builds a cart of another type.
constexpr float FPS60 = 1.f / 60.f;

class KinematicMoverTest : public TrafficWorld {
protected:
    // The lane and the prefab are member initialisers, so they exist before this body runs. The
    // pool has to be created before anything is spawned from it.
    KinematicMoverTest() {
        ObjectPool::CreatePool(motor);
        mover = ObjectPool::Spawn(motor, lane[0]->GetTransform().Position());
        mover->waypoint = lane[1];
        spinner = mover->GetComponentInChildren<AIWheel>();
    }
    // A motorcycle as the pool hands it out: a kinematic body, its shell
    // and one visual wheel.
    static SimpleAI* BuildMotor() {
        engine::SceneObject* o = engine::SceneObject::Create("Motor");
        // Kept inactive while it is put together, so its components start only when the body, the
        // shell and the wheel are all there.
        o->SetActive(false);
        o->SetLayer(GameLayers::TRAFFIC);
        o->AddComponent<engine::RigidBody>()->SetKinematic(true);
        engine::SceneObject* shell = engine::SceneObject::Create("Shell", o);
        shell->SetLayer(GameLayers::TRAFFIC);
        shell->AddComponent<engine::BoxCollider>()->SetSize({0.8f, 1.2f, 2.f});
        // Half of the shell's height of 1.2 m, which puts its underside level with the
        // motorcycle's origin.
        shell->GetTransform().SetLocalPosition({0.f, 0.6f, 0.f});
        engine::SceneObject* wheel = engine::SceneObject::Create("Wheel", o);
        wheel->AddComponent<AIWheel>()->rotation = {1.f, 0.f, 0.f};
        auto* mover = o->AddComponent<SimpleAI>();
        o->SetActive(true);
        return mover;
    }
    void Frames(int n) { engine.RunFrames(n, FPS60); }

    std::vector<Waypoint*> lane = Lane({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 20);
    Prefab<SimpleAI> motor{"Motor", [] { return BuildMotor(); }};
    SimpleAI* mover = nullptr;
    AIWheel* spinner = nullptr;
};

TEST_F(KinematicMoverTest, PicksUpSlowlyAndMovesAtHalfItsSpeedValue) {
    Frames(60);
    // 4.53 is 25 × (1 − e^−0.2): the gap to the top speed closes by about a fifth of itself per
    // second.
    EXPECT_NEAR(mover->speed, 4.53f, 0.05f) << "18 % of 25 after a second";
    // Setting both to 10 leaves no gap to close, so the speed stays constant while the distance is
    // measured.
    mover->maxSpeed = mover->speed = 10.f;
    const float z = Z(mover);
    Frames(60);
    EXPECT_NEAR(Z(mover) - z, 5.f, 0.05f) << "metres in a second at 10";
}

TEST_F(KinematicMoverTest, SlowsQuicklyForWhatIsAhead) {
    mover->waypoint = nullptr; // standing, so the post stays on its ray
    mover->speed = 20.f;
    PostOnRay(mover->GetTransform().Position() + engine::Vector3(0.f, 0.5f, 0.f), 7.f, 7.5f);
    Frames(1);
    // One frame takes off 2.5/60 of the speed: 20 becomes about 19.17. After 120 such frames about
    // 0.12 is left, under the 0.2 allowed below.
    EXPECT_NEAR(mover->speed, 20.f * (1.f - FPS60 * 2.5f), 1e-3f);
    Frames(119);
    EXPECT_LT(mover->speed, 20.f * 0.01f);
}

TEST_F(KinematicMoverTest, KnockedByTheBusItStaysWhereItIsButItsWheelsSpin) {
    Frames(120);
    // The bus's front starts 2 m behind the motorcycle's centre and 1 m behind its shell, so at 14
    // m/s it hits almost at once.
    engine::SceneObject* bus = Block(mover->GetTransform().Position() + engine::Vector3(0.f, 0.f, -3.f),
                                     {2.f, 2.f, 2.f}, GameLayers::PLAYER);
    bus->SetTag("Player");
    auto* body = bus->AddComponent<engine::RigidBody>();
    body->SetMass(2000.f);
    body->SetVelocity({0.f, 0.f, 14.f});
    Frames(60);
    ASSERT_TRUE(mover->isDamage);
    const engine::Vector3 at = mover->GetTransform().Position();
    const engine::Quaternion facing = spinner->GetTransform().Rotation();
    // The bus is taken away first, so that any later movement would be the mover's own and not a
    // push.
    bus->SetActive(false);
    Frames(60);
    EXPECT_LT(engine::Math::Distance(mover->GetTransform().Position(), at), 1e-4f);
    EXPECT_GT(mover->speed, 0.f) << "its speed still follows the rays";
    EXPECT_GT(engine::Math::Angle(facing, spinner->GetTransform().Rotation()), 1.f);
    mover->Owner().SetActive(false);
    mover->Owner().SetActive(true);
    EXPECT_FALSE(mover->isDamage) << "enabled again, it drives again";
}

TEST_F(KinematicMoverTest, AtTheEndOfItsRoadItGoesBackToThePoolWithoutTouchingTheBudget) {
    mover->waypoint = lane.back();
    // 6 m short of the last waypoint. At a speed value of 25 it covers 12.5 m a second, so it
    // arrives in about half a second of the two that are run.
    mover->Owner().GetTransform().SetPosition(lane.back()->GetTransform().Position() -
                                              engine::Vector3(0, 0, 6));
    // An arbitrary count that must come through unchanged: unlike the wheeled cars, this mover
    // gives no place back when it is parked.
    registry->spawnedAI = 3;
    mover->speed = 25.f;
    Frames(120);
    EXPECT_FALSE(mover->Owner().ActiveSelf());
    EXPECT_EQ(mover->Owner().Parent(), &ObjectPool::Instance().Owner()) << "parked";
    EXPECT_EQ(registry->spawnedAI, 3);
}

TEST_F(KinematicMoverTest, ItsTimerRecyclesItUnlessCancelled) {
    // Standing still, it can't reach the end of its road, which would recycle it as well.
    mover->maxSpeed = 0.f;
    Run(SimpleAI::RECYCLE_AFTER - 1.f);
    EXPECT_TRUE(mover->Owner().ActiveSelf());
    Run(1.1f);
    EXPECT_FALSE(mover->Owner().ActiveSelf());
    // Enabling it starts a fresh timer. It is cancelled after 5 s, and the wait that follows is
    // long enough for that timer to have run out.
    mover->Owner().SetActive(true);
    Run(5.f);
    mover->CancelRecycle();
    Run(SimpleAI::RECYCLE_AFTER);
    EXPECT_TRUE(mover->Owner().ActiveSelf());
}

TEST_F(KinematicMoverTest, AFixedWaypointMoverTurnsTowardItAndDrivesOn) {
    engine::SceneObject* o = engine::SceneObject::Create("Cart");
    auto* cart = o->AddComponent<VorlaAI2>();
    engine::SceneObject* target = engine::SceneObject::Create("Target");
    target->GetTransform().SetPosition({20.f, 0.f, 20.f});
    cart->wp = target->AddComponent<Waypoint>();
    Run(FRAME);
    // The target lies at 45 degrees, so the sideways part of the unit direction is √0.5, about
    // 0.707, and 45 times that is about 31.8.
    EXPECT_NEAR(cart->newsteer, 45.f * std::sqrt(0.5f), 0.5f);
    EXPECT_GT(o->GetTransform().EulerAngles().y, 0.f) << "turned right, toward it";
    Run(10.f);
    // Straight-line distance from the origin. The curve at the start makes it a little shorter
    // than the 20 m driven, hence the tolerance of 1 m.
    EXPECT_NEAR(glm::length(o->GetTransform().Position()), 20.f, 1.f) << "2 m a second";
    EXPECT_GT(o->GetTransform().Position().x, 3.f);
}

} // namespace
