/*
 * Pins down the coordinate rules of object transforms: y up, +z forward, +x right, and angles in
 * degrees. The fixture registers and loads an empty scene first, and each test then creates its
 * objects by name and reads poses back through the transform. The expected numbers are worked out
 * by hand, so a flipped axis or a swapped parent and child space shows up as a wrong sign or a
 * wrong component.
 */
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Each component may be off by the tolerance on its own; exact equality would fail on the rounding
// that sines and cosines of 90 degrees bring.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    TransformTest() {
        engine.Scenes().Register("S", [](SceneBuild&) {});
        engine.Scenes().Load("S");
    }
    Engine engine;
};

TEST_F(TransformTest, PositiveYawTurnsForwardToTheRight) {
    Transform& t = SceneObject::Create("o")->GetTransform();
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    // Right turns along with forward: a quarter turn to the right takes +z to +x, and so +x to -z.
    ExpectNear(t.Right(), {0, 0, -1});
    t.SetEulerAngles({90, 0, 0});
    ExpectNear(t.Forward(), {0, -1, 0}); // positive pitch looks down
}

TEST_F(TransformTest, ChildWorldPoseFollowsParentAndPointsMapBothWays) {
    SceneObject* bus = SceneObject::Create("bus");
    SceneObject* door = SceneObject::Create("door", bus);
    bus->GetTransform().SetPositionAndRotation({10, 0, 5}, Math::Euler(0, 90, 0));
    // The door's 3 ahead adds to x, 10 + 3 = 13, and its 1.25 to the right takes from z, 5 - 1.25
    // = 3.75.
    door->GetTransform().SetLocalPosition({1.25f, 0, 3});
    // Right of a bus heading +x is -z.
    ExpectNear(door->GetTransform().Position(), {13, 0, 3.75f});
    ExpectNear(bus->GetTransform().InverseTransformPoint({13, 0, 3.75f}), {1.25f, 0, 3});
    // A direction is only turned: the bus's position of (10, 0, 5) must not be added.
    ExpectNear(bus->GetTransform().TransformDirection({0, 0, 1}), {1, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPose) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    a->GetTransform().SetPosition({5, 0, 0});
    b->GetTransform().SetPosition({0, 0, 2});
    // With true the world position stays and the local one is recomputed: (0, 0, 2) - (5, 0, 0) =
    // (-5, 0, 2).
    b->SetParent(a, true);
    ExpectNear(b->GetTransform().Position(), {0, 0, 2});
    ExpectNear(b->GetTransform().LocalPosition(), {-5, 0, 2});
    // With false the local numbers stay as they are and are read as world ones, so the object
    // jumps to (-5, 0, 2).
    b->SetParent(nullptr, false);
    ExpectNear(b->GetTransform().Position(), {-5, 0, 2});
    EXPECT_EQ(b->Parent(), nullptr);
}

TEST_F(TransformTest, RotateAroundAndLookAt) {
    Transform& t = SceneObject::Create("o")->GetTransform();
    t.SetPosition({0, 0, 10});
    // A positive turn about +y takes +z towards +x, the same sense as positive yaw.
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.Position(), {10, 0, 0});
    t.LookAt({10, 0, 20});
    ExpectNear(t.Forward(), {0, 0, 1});
}

TEST_F(TransformTest, MovingAParentChangesTheChildVersion) {
    SceneObject* parent = SceneObject::Create("p");
    SceneObject* child = SceneObject::Create("c", parent);
    // The child itself is not touched after this, so a higher version can come only from the
    // parent's move.
    const auto before = child->GetTransform().Version();
    parent->GetTransform().SetPosition({1, 2, 3});
    EXPECT_GT(child->GetTransform().Version(), before);
    ExpectNear(child->GetTransform().Position(), {1, 2, 3});
}

TEST_F(TransformTest, CannotParentUnderOwnDescendant) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b", a);
    b->GetTransform().SetLocalPosition({1, 0, 0});
    // This would close a loop of parents; the call has to leave both links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
}

} // namespace
