/*
 * Casts rays and spheres at three boxes lined up along +z and compares the hits with distances
 * worked out by hand. The fixture's constructor builds the same scene for each test, so a test may
 * change it freely. Two tests walk a table of cases and print the case with a failure. The last
 * one steps the world and queries again, to show that queries see the new pose.
 */
#include "PhysicsFixture.h"

#include <algorithm>

using namespace physicstest;

namespace {

class QueryTest : public PhysicsFixture {
protected:
    static constexpr int WALLS = 8;

    // Along +z from the origin: a trigger at 5 m (layer 0), a wall at 10 m
    // (layer WALLS), a body's box at 15 m (layer 0).
    QueryTest() {
        Physics::SetGravity({0, 0, 0});
        trigger = Box("trigger", {0, 0, 5}, {2, 2, 1});
        trigger->GetComponent<BoxCollider>()->SetTrigger(true);
        wall = Box("wall", {0, 0, 10}, {2, 2, 1});
        wall->SetLayer(WALLS);
        body = Body("car", {0, 0, 15}, {2, 2, 1}, 1000.f);
    }

    SceneObject* trigger;
    SceneObject* wall;
    SceneObject* body;
};

TEST_F(QueryTest, RayFindsTheNearestColliderTheMaskAndTriggerRuleLetThrough) {
    struct Case {
        const char* name;
        LayerMask mask;
        eTriggerQuery triggers;
        // Matters only with UseGlobal; the two override rows set it to the opposite of their rule,
        // so the rule has to win.
        bool global;
        const char* expected; // nullptr: no hit
        // Measured to the near face: the boxes are 1 m deep, so the wall centred at 10 m is hit at
        // 9.5 m.
        float distance;
    } cases[] = {
        {"all, global on", Layers::ALL, eTriggerQuery::UseGlobal, true, "trigger", 4.5f},
        {"all, global off", Layers::ALL, eTriggerQuery::UseGlobal, false, "wall", 9.5f},
        {"override ignores", Layers::ALL, eTriggerQuery::Ignore, true, "wall", 9.5f},
        {"override collides", Layers::ALL, eTriggerQuery::Collide, false, "trigger", 4.5f},
        {"walls only", Layers::Bit(WALLS), eTriggerQuery::Collide, true, "wall", 9.5f},
        {"no walls, no triggers", Layers::ALL & ~Layers::Bit(WALLS), eTriggerQuery::Ignore, true, "car",
         14.5f},
        {"empty mask", 0u, eTriggerQuery::Collide, true, nullptr, 0.f},
    };
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.global);
        RayHit hit;
        // The direction has length 2, yet distances are expected in metres: 4.5 to the trigger,
        // not 2.25.
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100.f, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(found) << c.name;
            continue;
        }
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(hit.object->Name(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.name;
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-3f) << c.name;
        EXPECT_EQ(hit.collider, hit.object->GetComponent<Collider>()) << c.name;
        EXPECT_EQ(hit.rigidBody, hit.object->GetComponent<RigidBody>()) << c.name;
    }
}

TEST_F(QueryTest, RayStopsAtItsLengthAndIgnoresDegenerateInput) {
    // The trigger's face is at 4.5 m, so 4.4 falls short and 4.6 reaches it. The hit counts on
    // triggers being included when no rule is passed, as the wall only starts at 9.5 m.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.f));
}

TEST_F(QueryTest, RaycastAllListsEveryColliderNearestFirst) {
    std::vector<std::string> names;
    for (const RayHit& h :
         Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.f, Layers::ALL, eTriggerQuery::Collide))
        names.push_back(h.object->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"trigger", "wall", "car"}));
}

TEST_F(QueryTest, SphereOverlapFindsWhatIsWithinItsRadius) {
    struct Case {
        // The last row comes from the side: the car reaches x = 1, which is 2 m from a centre at x
        // = 3.
        Vector3 center;
        float radius;
        LayerMask mask;
        eTriggerQuery triggers;
        // In alphabetical order, because the names found are sorted before comparing; empty also
        // means CheckSphere must say false.
        std::vector<std::string> expected;
    } cases[] = {
        // From z = 12 the wall's far face is 1.5 m away, the car's near face 2.5 m.
        {{0, 0, 12}, 1.4f, Layers::ALL, eTriggerQuery::Collide, {}},
        {{0, 0, 12}, 1.6f, Layers::ALL, eTriggerQuery::Collide, {"wall"}},
        {{0, 0, 12}, 1.6f, Layers::ALL & ~Layers::Bit(WALLS), eTriggerQuery::Collide, {}},
        {{0, 0, 12}, 2.4f, Layers::ALL, eTriggerQuery::Collide, {"wall"}},
        {{0, 0, 12}, 2.6f, Layers::ALL, eTriggerQuery::Collide, {"car", "wall"}},
        {{0, 0, 5}, 0.1f, Layers::ALL, eTriggerQuery::Collide, {"trigger"}},
        {{0, 0, 5}, 0.1f, Layers::ALL, eTriggerQuery::Ignore, {}},
        {{3, 0, 15}, 2.1f, Layers::ALL, eTriggerQuery::Collide, {"car"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (Collider* col : Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers))
            names.push_back(col->Owner().Name());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.expected) << c.center.z << " r " << c.radius;
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, c.mask, c.triggers), !c.expected.empty())
            << c.center.z << " r " << c.radius;
    }
}

TEST_F(QueryTest, QueriesFollowABodyAfterItsStep) {
    body->GetComponent<RigidBody>()->SetVelocity({0, 0, 50});
    Step();
    // One step at 50 m/s moves it 1 m.
    RayHit hit;
    // Starts behind the wall, which ends at 10.5 m, so the car is hit first: its centre is now at
    // 16, its face at 15.5.
    ASSERT_TRUE(Physics::Raycast({0, 0, 12}, {0, 0, 1}, hit, 100.f));
    EXPECT_NEAR(hit.point.z, 15.5f, 1e-2f);
    // Reaches back to 16.4, inside the car's new far face at 16.5 but clear of the old one at
    // 15.5.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 17}, 0.6f));
}

} // namespace
