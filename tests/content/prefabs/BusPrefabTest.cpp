// The coach as its prefab builds it: it stands on its wheels on the road,
// carries the tags, layers, seats and walking paths the game looks for,
// its cab's gauges follow the bus and its rear lamps its brakes, and its
// door swings open on the kerb side and closes again.

#include "content/prefabs/BusPrefab.h"
#include "content/meshes/BusTextures.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSound.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/vehicle/BrakeLights.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/DigitalSpeedometer.h"
#include "engine/vehicle/Speedometer.h"
#include "engine/vehicle/Tachometer.h"
#include "engine/vehicle/VehicleController.h"
#include "game/AI/Waypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Bus/IntereriorChair.h"
#include "game/Essentials/GameLayers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::SceneObject;
using engine::Vector3;

// Builds the coach over a flat slab in an otherwise empty scene and judges it by running frames at
// 60 a second, then reading back what its parts did. SetUp gives every test a fresh engine and
// coach. The tests act through the static calls of BusElementAssistant and the static pedals of
// DashboardInput, with no need to hand over the bus, and wait enough frames for the motion to
// settle before they measure. Because the pedals are static they outlive the fixture, so a test
// that presses one lets it go before it ends.
class BusPrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.AddSystem<engine::AnimationSystem>();
        engine_.AddSystem<engine::PhysicsWorld>();
        engine_.Scenes().Register("Road", [](engine::SceneBuild&) {});
        engine_.Scenes().Load("Road");
        GameLayers::Define();
        content::RegisterSoundBank();
        // The slab is 1 m thick and centred at y = -0.5, so its top lies at y = 0 and the coach's
        // height can be read directly as its height above the road.
        SceneObject* ground = SceneObject::Create("Ground");
        ground->GetTransform().SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({400.f, 1.f, 400.f});
        bus_ = content::BusPrefab::Build();
    }
    // Waits are given in frames of simulated time: 60 make one second, so Frames(90) is a second
    // and a half however long the machine takes.
    void Frames(int n) { engine_.RunFrames(n, 1.f / 60.f); }

    engine::Engine engine_;
    // A plain pointer into the scene, which the fixture never deletes.
    SceneObject* bus_ = nullptr;
};

TEST_F(BusPrefabTest, StandsOnItsWheelsOnceItIsPlaced) {
    auto* body = bus_->GetComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic()) << "waits, kinematic, until placed";
    // The call is static and takes no bus, yet it must reach the coach built in SetUp: the body
    // fetched above is the one that has to turn dynamic.
    BusElementAssistant::SpawnBus({5.f, 0.4f, 7.f}, engine::Math::Euler(0.f, 90.f, 0.f));
    EXPECT_FALSE(body->IsKinematic());
    // Three seconds to drop from 0.4 m and for the suspension to stop bouncing; an earlier reading
    // could catch it in mid-swing.
    Frames(180);
    const Vector3 p = bus_->GetTransform().Position();
    EXPECT_NEAR(p.y, content::BusPrefab::RideHeight(), 0.1f) << "settled on its suspension";
    // Height is left out of this distance, since the drop onto the wheels is expected and is
    // checked on its own above.
    EXPECT_LT(glm::length(Vector3(p.x - 5.f, 0.f, p.z - 7.f)), 0.3f) << "and stays where it was put";
    EXPECT_LT(bus_->GetComponent<engine::VehicleController>()->speed, 0.5f);
    // The dot product is the cosine of the tilt, so 0.999 allows a lean of about 2.5 degrees.
    EXPECT_GT(glm::dot(bus_->GetTransform().Up(), Vector3(0, 1, 0)), 0.999f) << "upright";
}

TEST_F(BusPrefabTest, CarriesWhatTheGameLooksFor) {
    SceneObject* collider = bus_->FindChild("Body");
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->CompareTag("Player")) << "zones know the bus by its collider's tag";
    EXPECT_EQ(collider->Layer(), GameLayers::PLAYER);
    EXPECT_EQ(bus_->FindChild("Supir")->Layer(), GameLayers::DRIVER);

    auto* assistant = bus_->GetComponent<BusElementAssistant>();
    ASSERT_NE(assistant, nullptr);
    auto* seats = bus_->GetComponentInChildren<IntereriorChair>(true);
    ASSERT_NE(seats, nullptr);
    EXPECT_EQ(seats->chairs.size(), 30u);
    EXPECT_EQ(seats->Total(), 22) << "eight seats stay empty with the standard body";
    EXPECT_EQ(assistant->bonusDistance, content::BusPrefab::BONUS_DISTANCE);
    ASSERT_TRUE(assistant->supirGO);
    ASSERT_TRUE(assistant->sceneTilangGO);
    EXPECT_FALSE(assistant->sceneTilangGO->ActiveSelf());

    // Boarding begins outside on the kerb side; alighting begins inside.
    const engine::Transform& t = bus_->GetTransform();
    // Both stairs are brought into the bus's own frame, where the kerb side is negative x. If the
    // half width were 1.25, a boarding point at -1.6 would pass as outside and an alighting point
    // at -0.8 as inside.
    const Vector3 boarding =
        t.InverseTransformPoint(BusElementAssistant::Stair(0)->GetTransform().Position());
    const Vector3 alighting =
        t.InverseTransformPoint(BusElementAssistant::Stair(2)->GetTransform().Position());
    EXPECT_LT(boarding.x, -content::BusPrefab::Shape().HalfWidth());
    EXPECT_GT(alighting.x, -content::BusPrefab::Shape().HalfWidth());
    Waypoint* step = BusElementAssistant::Stair(0);
    // The count starts at one for stair 0 itself. Following Next() ends at the first waypoint
    // without a successor, so the boarding path has to be an open chain; three nodes mean at least
    // one point between its two ends.
    int nodes = 1;
    while (step->Next()) {
        step = step->Next();
        ++nodes;
    }
    EXPECT_EQ(step, BusElementAssistant::Stair(1)) << "stair 1 is where boarding ends";
    EXPECT_GE(nodes, 3);
    const Vector3 window = t.InverseTransformPoint(BusElementAssistant::Driver()->GetTransform().Position());
    EXPECT_GT(window.x, content::BusPrefab::Shape().HalfWidth()) << "the driver's window is on the right";
}

TEST_F(BusPrefabTest, TheCabsGaugesFollowTheBusAndTheRearLampsItsBrakes) {
    BusElementAssistant::SpawnBus({0.f, 0.4f, 0.f}, engine::Math::Identity());
    // One second for the coach to settle, so that the rest angles taken below belong to a standing
    // bus.
    Frames(60);
    auto* controller = bus_->GetComponent<engine::VehicleController>();
    auto* speedo = bus_->GetComponentInChildren<engine::Speedometer>(true);
    auto* tacho = bus_->GetComponentInChildren<engine::Tachometer>(true);
    auto* screen = bus_->GetComponentInChildren<engine::DigitalSpeedometer>(true);
    auto* lamps = bus_->GetComponentInChildren<engine::BrakeLights>(true);
    // A fatal check, because the pointers are dereferenced from here on.
    ASSERT_TRUE(speedo && tacho && screen && lamps);
    // The four gauges and lamps share the Component base, which lets one loop check the layer of
    // the object each sits on.
    for (engine::Component* c : std::initializer_list<engine::Component*>{speedo, tacho, screen, lamps})
        EXPECT_EQ(c->Owner().Layer(), GameLayers::PLAYER)
            << c->Owner().Name() << ": seen from the driver's seat";
    const float restSpeed = speedo->Angle(), restRpm = tacho->Angle();

    // The bus is the player's: its pedals are the dashboard's.
    engine::DashboardInput::gasHeld = true;
    Frames(300);
    // Let go before the fatal checks that follow: a failed ASSERT leaves the test at once, and the
    // static pedal would still be down afterwards.
    engine::DashboardInput::gasHeld = false;
    const float speed = controller->speed;
    ASSERT_GT(speed, 15.f);
    // The coach coasts during this half second, so the needle is compared with the controller's
    // present speed and not with the value stored above.
    Frames(30); // the needles have caught up
    EXPECT_GT(speedo->Angle(), restSpeed + 20.f) << "the speed needle has turned";
    EXPECT_NEAR(speedo->Angle(), speedo->AngleFor(controller->speed), 3.f);
    EXPECT_NE(tacho->Angle(), restRpm);
    auto* figures = screen->Owner().GetComponent<engine::TextMesh>();
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->Text(), std::to_string(screen->Shown()));
    // The screen shows a whole number, so it may differ from the true speed by up to one.
    EXPECT_NEAR(screen->Shown(), controller->speed, 1.f);
    // Lifting off the gas is not braking, so the lamps must still be dark here.
    EXPECT_FALSE(lamps->Lit());

    engine::DashboardInput::brakeHeld = true;
    Frames(10);
    EXPECT_TRUE(lamps->Lit()) << "bright while braking";
    EXPECT_TRUE(lamps->halo->ActiveInHierarchy());
    engine::DashboardInput::brakeHeld = false;
    Frames(10);
    EXPECT_FALSE(lamps->Lit());
    EXPECT_FALSE(lamps->halo->ActiveSelf());
}

TEST_F(BusPrefabTest, TheDoorSwingsOpenAndClosesAgain) {
    SceneObject* hinge = bus_->FindChild("Door");
    ASSERT_NE(hinge, nullptr);
    EXPECT_LT(hinge->GetTransform().LocalPosition().x, 0.f) << "the door is on the left, the kerb side";
    // The yaw is taken as a signed turn from zero, so a door a little past shut reads as -1 and
    // not as 359.
    auto Yaw = [&] { return engine::Math::DeltaAngle(0.f, hinge->GetTransform().LocalEulerAngles().y); };
    Frames(5);
    EXPECT_NEAR(Yaw(), 0.f, 0.5f);
    BusElementAssistant::ToggleDoor();
    // The state flips with the call itself, before a frame has run; the leaf needs the frames
    // below to follow it.
    EXPECT_TRUE(BusElementAssistant::DoorOpen());
    Frames(90);
    EXPECT_NEAR(Yaw(), content::BusPrefab::DOOR_OPEN_ANGLE, 1.f) << "swung out";
    // The leaf's position is relative to the hinge, so a negative x is movement outward from the
    // side of the bus. The hinge itself must not have moved, which the next check asks for
    // exactly.
    EXPECT_LT(hinge->FindChild("Leaf")->GetTransform().LocalPosition().x, -0.05f)
        << "stepping out of the opening";
    EXPECT_FLOAT_EQ(hinge->GetTransform().LocalPosition().x, -content::BusPrefab::Shape().HalfWidth())
        << "on its hinge";
    BusElementAssistant::ToggleDoor();
    Frames(90);
    EXPECT_FALSE(BusElementAssistant::DoorOpen());
    EXPECT_NEAR(Yaw(), 0.f, 1.f) << "and back shut";
}

TEST_F(BusPrefabTest, TheOpenDoorHoldsTheBusAgainstTheGasAndClosingItHandsTheBusBack) {
    BusElementAssistant::SpawnBus({0.f, 0.4f, 0.f}, engine::Math::Identity());
    Frames(120);
    auto* controller = bus_->GetComponent<engine::VehicleController>();
    ASSERT_TRUE(controller->engineRunning);
    // Taken after two seconds of settling, otherwise the drop onto the suspension would count as
    // movement in the 0.05 m check.
    const Vector3 standing = bus_->GetTransform().Position();

    BusElementAssistant::ToggleDoor();
    engine::DashboardInput::gasHeld = true; // the player floors it with the door open
    Frames(180);
    EXPECT_LT(glm::length(bus_->GetTransform().Position() - standing), 0.05f) << "held at the kerb";
    EXPECT_LT(controller->speed, 0.5f);

    // The gas is still held while the door closes, so the bus has to pull away without a fresh
    // press of the pedal.
    BusElementAssistant::ToggleDoor();
    Frames(180);
    EXPECT_GT(controller->speed, 5.f) << "the gas reaches the wheels again";
    EXPECT_EQ(controller->brakeInput, 0.f) << "the door's brake is gone once the player drives";
    // Releases the gas held since the door was opened, so that it does not carry over into another
    // test.
    engine::DashboardInput::Clear();
}

TEST_F(BusPrefabTest, TheWiperSweepsWhileSwitchedOnAndComesToRestWhenSwitchedOff) {
    SceneObject* wiper = bus_->FindChild("Wiper");
    ASSERT_NE(wiper, nullptr);
    // The absolute value makes the test hold whichever way the wiper turns from its rest.
    auto Angle = [&] {
        return std::fabs(engine::Math::DeltaAngle(0.f, wiper->GetTransform().LocalEulerAngles().z));
    };
    Frames(30);
    EXPECT_LT(Angle(), 0.5f) << "at rest before it is switched on";
    BusElementAssistant::ToggleWiper();
    // The widest angle is gathered frame by frame over two and a half seconds, as a single reading
    // might fall anywhere in the sweep, even near rest.
    float widest = 0.f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        widest = std::max(widest, Angle());
    }
    EXPECT_GT(widest, 60.f) << "sweeping across the screen";
    BusElementAssistant::ToggleWiper();
    Frames(150); // the sweep under way finishes first
    // Half a second of readings in a row: a wiper still sweeping could pass one check while
    // crossing its rest angle, but not thirty.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_LT(Angle(), 0.5f) << "parked at the screen's foot";
    }
}

TEST_F(BusPrefabTest, WearsItsFirstLookAndPaintsEachLiveryWhenFirstWorn) {
    auto* bus = bus_->GetComponent<BusElementAssistant>();
    // Fatal, because entries 0 and 2 are indexed below.
    ASSERT_EQ(bus->livery.size(), static_cast<std::size_t>(content::BusTextures::LIVERY_COUNT));
    EXPECT_GE(bus->livery.size(), 8u) << "the garage offers eight at least";
    EXPECT_EQ(bus->liveryMaterial->GetTexture("_MainTex"), bus->livery[0]);
    EXPECT_EQ(bus->kacaMaterial->GetTexture("_MainTex"), bus->livery[0]) << "the glass shows the livery too";
    EXPECT_FALSE(bus->frontBumperMeshFilter->Owner().ActiveSelf()) << "a fresh install fits no bumpers";
    EXPECT_FALSE(bus->rearBumperMeshFilter->Owner().ActiveSelf());
    EXPECT_EQ(bus->velgOffset.size(), 8u) << "one offset per rim of the atlas";
    // Until it is worn a livery has a texture at most one pixel wide; the same entry is measured
    // again after ApplyLook.
    EXPECT_LE(bus->livery[2]->Width(), 1) << "not painted before it is worn";
    bus->ApplyLook(2, 3, 0, 0);
    EXPECT_GT(bus->livery[2]->Width(), 1) << "painted when first worn";
    EXPECT_EQ(bus->liveryMaterial->GetTexture("_MainTex"), bus->livery[2]);
    EXPECT_TRUE(bus->frontBumperMeshFilter->Owner().ActiveSelf());
    EXPECT_EQ(bus->frontBumperMeshFilter->sharedMesh, bus->bumperFront[0]);
}

TEST_F(BusPrefabTest, SwitchedOffTheEngineFallsSilentAndStartingItIsHeard) {
    engine::AudioConfig memory;
    memory.output = engine::eAudioOutput::Memory;
    // Sound is added for this test alone, with its output set to memory, and after the coach has
    // already been built.
    engine_.AddSystem<engine::AudioSystem>(memory);
    BusElementAssistant::SpawnBus({5.f, 0.4f, 7.f}, engine::Math::Euler(0.f, 90.f, 0.f));
    auto* controller = bus_->GetComponent<engine::VehicleController>();
    auto* sound = bus_->GetComponent<engine::EngineSound>();
    ASSERT_TRUE(controller && sound && sound->source && sound->starter);
    Frames(60);
    EXPECT_TRUE(sound->source->IsPlaying()) << "idling";
    controller->KillEngine();
    // A second and a half for the revs to run down; they must reach exactly zero, not merely a low
    // figure.
    Frames(90);
    EXPECT_EQ(controller->engineRPM, 0.f);
    EXPECT_FALSE(sound->source->IsPlaying()) << "a stopped engine makes no sound";
    EXPECT_FALSE(sound->starter->IsPlaying());
    controller->StartEngine();
    // A third of a second after the start the engine is still being cranked, so starter and engine
    // sound must not overlap yet. The 90 frames further down bring it to about 1.8 seconds, by
    // which time they have changed places.
    Frames(20);
    EXPECT_TRUE(sound->starter->IsPlaying()) << "the starter cranks it";
    EXPECT_FALSE(sound->source->IsPlaying());
    Frames(90);
    EXPECT_TRUE(controller->engineRunning);
    EXPECT_TRUE(sound->source->IsPlaying()) << "it caught and idles";
    EXPECT_FALSE(sound->starter->IsPlaying()) << "the starter let go";
}

} // namespace
