// The camera rig's views, its events, where each view puts the camera,
// and how the outside views keep the bus in sight.
#include "engine/vehicle/VehicleCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Checks a camera rig that follows a bus: switching views, the events a switch raises, where the
// camera ends up, looking round in the cab, the smoothing of the chase arm and, in a second
// fixture with physics, how obstacles pull the camera in. A test picks a view, runs frames of 1/60
// s and reads the rig's transform, often converted to the bus's own frame so that the bus's place
// and heading drop out. The view changes at once on a switch, but the camera itself moves only
// when a frame runs. The obstacle tests first measure the unobstructed eye with an empty mask and
// judge later positions against it.
class VehicleCameraTest : public ::testing::Test {
protected:
    // The bus stands away from the origin and turned, so a check that mixed up world and bus axes
    // would not pass by chance. The event tests count from zero after the one frame run here, so
    // starting the rig must raise neither event.
    VehicleCameraTest() {
        engine.Scenes().Register("Cam", [](SceneBuild&) {});
        engine.Scenes().Load("Cam");
        bus = SceneObject::Create("Bus");
        bus->GetTransform().SetPositionAndRotation({10.f, 0.f, -5.f}, Math::Euler(0.f, 30.f, 0.f));
        auto* controller = bus->AddComponent<VehicleController>();
        controller->aiMode = true;
        SceneObject* rigObject = SceneObject::Create("CameraRig");
        SceneObject::Create("Camera", rigObject);
        rig = rigObject->AddComponent<VehicleCamera>();
        rig->target = controller;
        // The events are static and outlive the fixture, so each subscription is keyed by this and
        // has to be taken back under the same key.
        VehicleCamera::OnCabinView.Subscribe(this, [this] { ++cabinEvents; });
        VehicleCamera::OnTopView.Subscribe(this, [this] { ++topEvents; });
        engine.Frame(1.f / 60.f);
    }
    // The handlers capture this. Left subscribed, they would write to the counters of a destroyed
    // fixture when a later test switches views.
    ~VehicleCameraTest() override {
        VehicleCamera::OnCabinView.Unsubscribe(this);
        VehicleCamera::OnTopView.Unsubscribe(this);
    }
    // The camera's place in the bus's own frame.
    Vector3 CameraInBus() const {
        // In the bus's frame x is to the right, y up and z ahead, so a z of -8 means 8 m behind
        // the bus wherever it stands.
        return bus->GetTransform().InverseTransformPoint(rig->GetTransform().Position());
    }
    Vector3 ViewInBus() const {
        // Turned as a direction, without the bus's position; a z near 1 means looking straight
        // ahead along the bus.
        return bus->GetTransform().InverseTransformDirection(rig->GetTransform().Forward());
    }

    Engine engine;
    SceneObject* bus = nullptr;
    VehicleCamera* rig = nullptr;
    int cabinEvents = 0;
    int topEvents = 0;
};

// The caller remembers the earlier view, not the rig: it reads CurrentView before going to the
// door and passes that number back afterwards.
TEST_F(VehicleCameraTest, DoorViewIsThreeAndSwitchingBackRestoresThePreviousView) {
    for (int previous : {VehicleCamera::VIEW_TOP, VehicleCamera::VIEW_CABIN, VehicleCamera::VIEW_SIDE}) {
        rig->SwitchView(previous);
        const int remembered = rig->CurrentView();
        // Asked for by the bare number, which pins VIEW_DOOR to 3; renumbering the views would
        // fail here.
        rig->SwitchView(3);
        EXPECT_EQ(rig->CurrentView(), VehicleCamera::VIEW_DOOR);
        engine.Frame(1.f / 60.f);
        rig->SwitchView(remembered);
        EXPECT_EQ(rig->CurrentView(), previous);
    }
}

// The counts are running totals, so each step also shows that the other event stayed silent. The
// last two steps go from one outside view to another and still add one each, giving 3 and 4.
TEST_F(VehicleCameraTest, EveryViewRaisesTheCabinOrTheOutsideEvent) {
    // Whatever view came before, entering a view raises the event of where
    // the player now sits: in the cab, or outside the bus.
    struct Step {
        int view;
        int cabin, outside; // events raised so far
    } steps[] = {
        {VehicleCamera::VIEW_CABIN, 1, 0}, {VehicleCamera::VIEW_SIDE, 1, 1},
        {VehicleCamera::VIEW_CABIN, 2, 1}, {VehicleCamera::VIEW_DOOR, 2, 2},
        {VehicleCamera::VIEW_TOP, 2, 3},   {VehicleCamera::VIEW_SIDE, 2, 4},
    };
    for (const Step& s : steps) {
        rig->SwitchView(s.view);
        EXPECT_EQ(cabinEvents, s.cabin) << "view " << s.view;
        EXPECT_EQ(topEvents, s.outside) << "view " << s.view;
    }
    EXPECT_FALSE(rig->IsCabinView());
    rig->SwitchView(7); // no such view: ignored
    rig->SwitchView(-1);
    // Neither bad number may change the view or raise an event, so the totals stay at 4 and 2.
    EXPECT_EQ(rig->CurrentView(), VehicleCamera::VIEW_SIDE);
    EXPECT_EQ(topEvents, 4);
    EXPECT_EQ(cabinEvents, 2);
}

TEST_F(VehicleCameraTest, TheCameraButtonCyclesTheChoosableViewsButNotTheDoor) {
    std::vector<int> seen;
    // Six presses go twice round the ring of three. The first result, 1, shows that the rig
    // started in view 0.
    for (int i = 0; i < 6; ++i) {
        rig->NextView();
        seen.push_back(rig->CurrentView());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1, 2, 0}));
    rig->SwitchView(VehicleCamera::VIEW_DOOR);
    // The door is outside the ring, so the button needs a fixed way out of it: to the top view.
    rig->NextView();
    EXPECT_EQ(rig->CurrentView(), VehicleCamera::VIEW_TOP);
    // Without the side view the ring has two members, and two presses from the top come back to
    // it. With all three, two presses would end in another view.
    rig->cycleIncludesSide = false;
    rig->NextView();
    rig->NextView();
    EXPECT_EQ(rig->CurrentView(), VehicleCamera::VIEW_TOP);
}

TEST_F(VehicleCameraTest, EachViewPutsTheCameraWhereItBelongs) {
    struct Case {
        int view;
        const char* what;
        std::function<void(const Vector3& at, const Vector3& looking)> check;
    } cases[] = {
        {VehicleCamera::VIEW_TOP, "chase: behind, above, looking forward",
         [](const Vector3& at, const Vector3& looking) {
             EXPECT_LT(at.z, -8.f);
             EXPECT_GT(at.y, 3.f);
             EXPECT_GT(looking.z, 0.8f);
         }},
        {VehicleCamera::VIEW_CABIN, "cabin: at the front inside, looking ahead",
         [](const Vector3& at, const Vector3& looking) {
             EXPECT_GT(at.z, 3.f);
             // 1.25 m to either side of the centre line is half the width of a 2.5 m wide bus, so
             // the camera stays between its side walls.
             EXPECT_LT(std::fabs(at.x), 1.25f);
             // A cosine of 0.99 allows about 8 degrees off straight ahead.
             EXPECT_GT(looking.z, 0.99f);
         }},
        {VehicleCamera::VIEW_DOOR, "door: outside on the left, looking at the left side",
         [](const Vector3& at, const Vector3& looking) {
             // Left of -2 m is clear of a side wall at -1.25 m; the positive x of the view then
             // points back at the bus.
             EXPECT_LT(at.x, -2.f);
             EXPECT_GT(looking.x, 0.2f);
         }},
    };
    for (const Case& c : cases) {
        rig->SwitchView(c.view);
        // One frame must be enough after a switch. Going from chase to cabin, the camera moves
        // from over 8 m behind the bus's origin to over 3 m ahead of it without easing.
        engine.Frame(1.f / 60.f);
        SCOPED_TRACE(c.what);
        c.check(CameraInBus(), ViewInBus());
    }
}

TEST_F(VehicleCameraTest, CabinLookTurnsWithTheDragWithinLimitsAndResets) {
    rig->SwitchView(VehicleCamera::VIEW_CABIN);
    rig->Look({-100.f, 0.f}); // picture dragged left: head turns right
    EXPECT_GT(rig->LookYaw(), 0.f);
    engine.Frame(1.f / 60.f);
    EXPECT_GT(ViewInBus().x, 0.f);
    // A drag far past both limits has to stop exactly on them. The signs are opposite to the drag:
    // x to the left gives positive yaw, and positive y gives negative pitch.
    rig->Look({-100000.f, 100000.f});
    EXPECT_FLOAT_EQ(rig->LookYaw(), rig->maxLookYaw);
    EXPECT_FLOAT_EQ(rig->LookPitch(), -rig->maxLookPitch);
    rig->ResetCamera();
    EXPECT_FLOAT_EQ(rig->LookYaw(), 0.f);
    rig->SwitchView(VehicleCamera::VIEW_TOP);
    // The drag must be dropped here, not stored, or the head would already be turned on the next
    // entry to the cab.
    rig->Look({-100.f, 0.f}); // only the cabin looks round
    EXPECT_FLOAT_EQ(rig->LookYaw(), 0.f);
}

TEST_F(VehicleCameraTest, ChaseArmFollowsSmoothlyWithoutOvershoot) {
    rig->SwitchView(VehicleCamera::VIEW_TOP);
    engine.Frame(1.f / 60.f);
    // The bus jumps ahead 5 m; the arm closes the gap over several frames.
    const Vector3 before = rig->GetTransform().Position();
    bus->GetTransform().Translate({0.f, 0.f, 5.f});
    engine.Frame(1.f / 60.f);
    const float firstStep = Math::Distance(rig->GetTransform().Position(), before);
    // Of the 5 m gap the first frame may close between 5 cm and 1 m: less would be an arm that
    // does not follow, 5 m one fixed rigidly to the bus.
    EXPECT_GT(firstStep, 0.05f);
    EXPECT_LT(firstStep, 1.f);
    float previousGap = 1e9f;
    for (int i = 0; i < 180; ++i) {
        engine.Frame(1.f / 60.f);
        // Behind the bus z is negative, so minus gap is the distance to the camera. It starts too
        // long after the jump and may only shrink, but for 1 mm of tolerance; an arm that swung
        // past and came back would lengthen it again.
        const float gap = CameraInBus().z;
        EXPECT_LE(-gap, previousGap + 1e-3f) << "never swings past its rest point";
        previousGap = -gap;
    }
    EXPECT_NEAR(CameraInBus().z, -rig->chaseDistance, 0.2f);
}

// The outside views stay in front of what stands between the camera and
// the bus: walls and crowns on the layers the rig is told of.
class VehicleCameraSightTest : public ::testing::Test {
public:
    // The one layer in the rig's mask.
    static constexpr int BLOCK = 14;

    VehicleCameraSightTest() {
        engine.AddSystem<PhysicsWorld>();
        engine.Scenes().Register("Sight", [](SceneBuild&) {});
        engine.Scenes().Load("Sight");
        bus = SceneObject::Create("Bus");
        auto* controller = bus->AddComponent<VehicleController>();
        controller->aiMode = true;
        SceneObject* rigObject = SceneObject::Create("CameraRig");
        SceneObject::Create("Camera", rigObject);
        rig = rigObject->AddComponent<VehicleCamera>();
        rig->target = controller;
        rig->collisionMask = Layers::Bit(BLOCK);
        rig->sideOrbitSpeed = 0.f; // the side view holds still, so that only the obstacles move it
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.f / 60.f);
    }
    SceneObject* Block(const char* name, const Vector3& at, const Vector3& size, int layer = BLOCK) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(at);
        o->AddComponent<BoxCollider>()->SetSize(size);
        // Brings the new collider's place to the physics at once, so that the very next frame can
        // already find it there.
        Physics::SyncTransforms();
        return o;
    }
    SceneObject* Crown(const Vector3& at, float radius) {
        SceneObject* o = SceneObject::Create("Crown");
        o->SetLayer(BLOCK);
        o->GetTransform().SetPosition(at);
        o->AddComponent<SphereCollider>()->SetRadius(radius);
        Physics::SyncTransforms();
        return o;
    }
    Vector3 Eye() const { return rig->GetTransform().Position(); }
    Vector3 Pivot() const { return bus->GetTransform().Position() + Vector3(0.f, rig->collisionPivot, 0.f); }
    // Nothing of the blocking layer lies between the eye and the bus, nor round the eye.
    bool InSight() const {
        // The ray covers just the stretch from eye to pivot, so a block behind the camera or
        // beyond the bus does not count. The sphere adds what the ray misses: a block beside or
        // behind the eye within 0.2 m.
        const Vector3 eye = Eye(), pivot = Pivot();
        const float length = glm::length(pivot - eye);
        return !Physics::Raycast(eye, (pivot - eye) / length, length, rig->collisionMask) &&
               !Physics::CheckSphere(eye, 0.2f, rig->collisionMask);
    }
    // The eye's place with nothing in the way.
    Vector3 ClearEye(int view) {
        const LayerMask mask = rig->collisionMask;
        // An empty mask leaves nothing that could pull the camera in. The eye is read before the
        // mask is restored, and the view is then entered again so that the caller gets the rig in
        // its usual state.
        rig->collisionMask = 0;
        rig->SwitchView(view);
        Frames(2);
        const Vector3 eye = Eye();
        rig->collisionMask = mask;
        rig->SwitchView(view);
        Frames(2);
        return eye;
    }

    Engine engine;
    SceneObject* bus = nullptr;
    VehicleCamera* rig = nullptr;
};

TEST_F(VehicleCameraSightTest, TheCameraStaysInFrontOfWhatStandsBetweenItAndTheBus) {
    struct Case {
        const char* what;
        int view;
        std::function<SceneObject*(VehicleCameraSightTest&, const Vector3& clearEye)> place;
    } cases[] = {
        {"a wall across the road behind the bus", VehicleCamera::VIEW_TOP,
         [](VehicleCameraSightTest& t, const Vector3& eye) {
             // Half way to the eye: with the eye at z -10 the wall fills z -5.5 to -4.5. It
             // reaches 15 m to each side and 15 m up, so no line of sight passes round it.
             return t.Block("Wall", {0.f, 5.f, eye.z * 0.5f}, {30.f, 20.f, 1.f});
         }},
        {"a tree crown where the camera would be", VehicleCamera::VIEW_TOP,
         [](VehicleCameraSightTest& t, const Vector3& eye) { return t.Crown(eye, 3.f); }},
        {"a building beside the bus, in the side view", VehicleCamera::VIEW_SIDE,
         [](VehicleCameraSightTest& t, const Vector3& eye) {
             const Vector3 half = (eye + t.bus->GetTransform().Position()) * 0.5f;
             return t.Block("Building", {half.x, 10.f, half.z}, {4.f, 20.f, 4.f});
         }},
        {"a shelter by the door", VehicleCamera::VIEW_DOOR,
         [](VehicleCameraSightTest& t, const Vector3& eye) {
             return t.Block("Shelter", eye, {2.f, 2.f, 2.f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 clear = ClearEye(c.view);
        // Also shows that the obstacle of the previous case is gone.
        ASSERT_TRUE(InSight());
        SceneObject* block = c.place(*this, clear);
        Frames(1);
        EXPECT_TRUE(InSight()) << "in front of it from the first frame: " << Eye().x << ", " << Eye().y
                               << ", " << Eye().z;
        // Guards against an obstacle that missed the line of sight, where InSight would hold
        // without the rig doing anything.
        EXPECT_GT(rig->PulledIn(), 0.5f);
        // Standing still, it stays put: no pumping against the obstacle.
        const Vector3 settled = Eye();
        // One second, measured against the first settled place and not the previous frame, so a
        // slow drift fails as well as a jump.
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            ASSERT_LT(Math::Distance(Eye(), settled), 0.05f) << "frame " << i;
        }
        SceneObject::Destroy(block);
        Frames(1);
        Physics::SyncTransforms();
        const float inAtRemoval = rig->PulledIn();
        Frames(6);
        // After 0.1 s more than half must be left: pulled in by 4, the rig may not yet be under 2.
        EXPECT_GT(rig->PulledIn(), 0.5f * inAtRemoval) << "back out gently, not at once";
        float previous = rig->PulledIn();
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            ASSERT_LE(rig->PulledIn(), previous + 1e-4f) << "and without coming in again";
            previous = rig->PulledIn();
        }
        EXPECT_LT(rig->PulledIn(), 0.1f);
        EXPECT_LT(Math::Distance(Eye(), clear), 0.2f) << "back where the view wants it";
    }
}

TEST_F(VehicleCameraSightTest, OnlyTheLayersOfItsMaskStandInTheWay) {
    const Vector3 clear = ClearEye(VehicleCamera::VIEW_TOP);
    // The same wall that pulls the camera in above, but on layer 3, which the mask does not hold.
    Block("Glass", {0.f, 5.f, clear.z * 0.5f}, {30.f, 20.f, 1.f}, 3);
    Frames(3);
    EXPECT_LT(Math::Distance(Eye(), clear), 0.01f);
    EXPECT_FLOAT_EQ(rig->PulledIn(), 0.f);
    rig->collisionMask = 0;
    Block("Wall", {0.f, 5.f, clear.z * 0.5f}, {30.f, 20.f, 1.f});
    Frames(3);
    EXPECT_LT(Math::Distance(Eye(), clear), 0.01f) << "without a mask the rig goes where the view says";
}

} // namespace
