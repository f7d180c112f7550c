// The body chosen in the garage is the body driven: the double-decker's
// seats on both decks, its own roof fittings, and the vehicle figures of
// its definition (heavier, its weight higher), so that it leans further
// than the high-deck in the same bend.

#include "content/bus/BusBody.h"
#include "content/prefabs/BusPrefab.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/SaveStore.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Bus/IntereriorChair.h"
#include "game/Essentials/GameLayers.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using content::BusBody;
using engine::SceneObject;
using engine::Vector3;

class BusBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Paths::SetDataDir(testkit::FreshDir("bus-body"));
        engine::SaveStore::Close();
        engine_.AddSystem<engine::AnimationSystem>();
        engine_.AddSystem<engine::PhysicsWorld>();
        engine_.Scenes().Register("Road", [](engine::SceneBuild&) {});
        engine_.Scenes().Load("Road");
        GameLayers::Define();
        content::RegisterSoundBank();
        SceneObject* ground = SceneObject::Create("Ground");
        ground->GetTransform().SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({600.f, 1.f, 600.f});
    }
    void TearDown() override { engine::SaveStore::Close(); }
    void Frames(int n) { engine_.RunFrames(n, 1.f / 60.f); }

    engine::Engine engine_;
};

TEST_F(BusBodyTest, TheBodyChosenInTheGarageIsTheOneDriven) {
    const struct {
        bool sdd;
        const BusBody& body;
        std::size_t seats;
        int usable, fee;
    } cases[] = {{false, BusBody::HighDeck(), 30, 22, BusElementAssistant::PASSENGER_FEE},
                 {true, BusBody::DoubleDecker(), 64, 53, BusElementAssistant::PASSENGER_FEE_SDD}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.code);
        EasySaveManager::SetIsSDD(c.sdd);
        SceneObject* root = content::BusPrefab::Build();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(&content::BusPrefab::Shape(), &c.body.shape);
        auto* bus = root->GetComponent<BusElementAssistant>();
        auto* seats = root->GetComponentInChildren<IntereriorChair>(true);
        ASSERT_NE(seats, nullptr);
        EXPECT_EQ(seats->chairs.size(), c.seats);
        EXPECT_EQ(seats->Total(), c.usable);
        EXPECT_EQ(bus->passengerFee, c.fee);
        // Only the body built has roof fittings, and they are shown.
        const auto& own = c.sdd ? bus->bodySDD : bus->bodySHD;
        const auto& other = c.sdd ? bus->bodySHD : bus->bodySDD;
        ASSERT_TRUE(own);
        EXPECT_TRUE(own->ActiveInHierarchy());
        EXPECT_FALSE(other);
        // The seats upstairs stand on the upper deck, inside the taller body.
        float highest = 0.f;
        for (const auto& seat : seats->chairs)
            highest = std::max(highest,
                               root->GetTransform().InverseTransformPoint(seat->GetTransform().Position()).y);
        const float upstairs = c.body.shape.deck + 1.f - content::BusPrefab::RideHeight();
        EXPECT_EQ(highest > upstairs, c.sdd) << "highest seat at " << highest << " m";
        SceneObject::Destroy(root);
        Frames(1);
    }
}

TEST_F(BusBodyTest, EachBodyDrivesWithTheFiguresOfItsDefinition) {
    for (const BusBody* body : {&BusBody::HighDeck(), &BusBody::DoubleDecker()}) {
        SCOPED_TRACE(body->code);
        SceneObject* root = content::BusPrefab::Build(*body);
        ASSERT_NE(root, nullptr);
        Frames(1);
        const engine::VehicleDefinition& v = body->vehicle;
        auto* rb = root->GetComponent<engine::RigidBody>();
        EXPECT_FLOAT_EQ(rb->Mass(), v.mass);
        const Vector3 com = rb->CenterOfMass(), expected = v.CenterOfMass();
        EXPECT_NEAR(com.y, expected.y, 1e-4f);
        EXPECT_NEAR(com.z, expected.z, 1e-4f);
        EXPECT_FLOAT_EQ(root->GetComponent<engine::VehicleController>()->engine.maxTorque, v.maxTorque);
        const Vector3 box = root->FindChild("Body")->GetComponent<engine::BoxCollider>()->Size();
        EXPECT_NEAR(box.y, body->shape.height - 0.75f, 1e-4f) << "the collider is as tall as the body";
        SceneObject::Destroy(root);
        Frames(1);
    }
    const auto& shd = BusBody::HighDeck().vehicle;
    const auto& sdd = BusBody::DoubleDecker().vehicle;
    EXPECT_GT(sdd.mass, shd.mass);
    EXPECT_GT(sdd.centerOfMassHeight, shd.centerOfMassHeight);
    EXPECT_EQ(sdd.RideHeight(), shd.RideHeight()) << "one chassis: both stand as high";
}

TEST_F(BusBodyTest, TheDoubleDeckerLeansFurtherInTheSameBend) {
    // Full lock at a steady 20 km/h on flat ground: the body rolls towards
    // the outside of the bend; read once the circle is steady.
    auto Roll = [&](const BusBody& body) {
        SceneObject* root = content::BusPrefab::Build(body);
        auto* controller = root->GetComponent<engine::VehicleController>();
        BusElementAssistant::SpawnBus({0.f, content::BusPrefab::RideHeight() + 0.05f, 0.f},
                                      engine::Math::Identity());
        controller->aiMode = true; // the test's hands on the inputs, not the player's
        Frames(30);
        float roll = 0.f;
        int samples = 0;
        for (int frame = 0; frame < 60 * 14; ++frame) {
            controller->steerInput = frame > 60 * 4 ? 1.f : 0.f;
            const float tooSlow = 20.f - controller->speed;
            controller->gasInput = std::clamp(tooSlow * 0.15f, 0.f, 1.f);
            controller->brakeInput = std::clamp(-tooSlow * 0.1f, 0.f, 1.f);
            Frames(1);
            if (frame < 60 * 11) continue;
            const engine::Transform& t = root->GetTransform();
            roll += std::asin(std::clamp(glm::dot(t.Right(), Vector3(0, 1, 0)), -1.f, 1.f)) *
                    engine::Math::RAD2DEG;
            ++samples;
        }
        EXPECT_NEAR(controller->speed, 20.f, 3.f) << body.code << " held its speed";
        SceneObject::Destroy(root);
        Frames(1);
        return std::abs(roll / static_cast<float>(samples));
    };
    const float shd = Roll(BusBody::HighDeck());
    const float sdd = Roll(BusBody::DoubleDecker());
    RecordProperty("roll_shd_degrees", std::to_string(shd));
    RecordProperty("roll_sdd_degrees", std::to_string(sdd));
    EXPECT_GT(shd, 0.3f) << "a bus leans in a bend";
    EXPECT_GT(sdd, shd * 1.15f) << "the double-decker leans further: " << shd << " against " << sdd
                                << " degrees";
    EXPECT_LT(sdd, shd * 2.5f) << "a little further, not over";
}

} // namespace
