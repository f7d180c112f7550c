#include "PhysicsFixture.h"

#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace physicstest;

namespace {

constexpr float KMH = 3.6f;

// Carries its kinematic body along at a steady velocity, as traffic movers do.
class Mover : public Component {
public:
    void OnFixedUpdate() override {
        GetComponent<RigidBody>()->MovePosition(GetTransform().Position() +
                                                velocity * Time::FixedDeltaTime());
    }
    Vector3 velocity{0.f};
};

// A 12 t bus on four wheels: 6 m wheelbase, 2.2 m track, 0.5 m wheels,
// driven at the rear and steered at the front.
class WheelTest : public PhysicsFixture {
protected:
    static constexpr float WHEELBASE = 6.f;
    static constexpr float RADIUS = 0.5f;

    WheelTest() { world.SetGravity({0, -9.81f, 0}); }

    SceneObject* Bus(const Vector3& position, const Quaternion& rotation = Quaternion(1, 0, 0, 0)) {
        bus = SceneObject::Create("bus");
        bus->GetTransform().SetPositionAndRotation(position, rotation);
        SceneObject* shell = SceneObject::Create("shell", bus);
        shell->GetTransform().SetLocalPosition({0, 1.9f, 0.5f});
        shell->AddComponent<BoxCollider>()->SetSize({2.5f, 2.6f, 12.f});
        body = bus->AddComponent<RigidBody>();
        body->SetMass(12000.f);
        body->SetCenterOfMass({0, 1.2f, 0.5f});
        wheels.clear();
        const float front = 3.5f, rear = front - WHEELBASE;
        for (Vector3 at : {Vector3(-1.1f, 0.65f, front), Vector3(1.1f, 0.65f, front),
                           Vector3(-1.1f, 0.65f, rear), Vector3(1.1f, 0.65f, rear)}) {
            SceneObject* w = SceneObject::Create("wheel", bus);
            w->GetTransform().SetLocalPosition(at);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = RADIUS;
            wheel->mass = 100.f;
            wheel->suspensionDistance = 0.3f;
            wheel->spring = 350000.f;
            wheel->damper = 35000.f;
            wheel->targetPosition = 0.5f;
            wheels.push_back(wheel);
        }
        return bus;
    }

    void Motor(float torque) { wheels[2]->motorTorque = wheels[3]->motorTorque = torque; }
    void Brake(float torque) {
        for (WheelCollider* w : wheels)
            w->brakeTorque = torque;
    }
    void Steer(float degrees) { wheels[0]->steerAngle = wheels[1]->steerAngle = degrees; }
    float Speed() const { return glm::length(body->Velocity()); }
    // Runs until the speed reaches `target` m/s (or a time limit).
    void AccelerateTo(float target, float torque = 6000.f) {
        Motor(torque);
        for (int i = 0; i < 2000 && Speed() < target; ++i)
            Step();
        Motor(0.f);
    }

    SceneObject* bus = nullptr;
    SceneObject* ground = nullptr;
    std::vector<SceneObject*> extras; // made by a case, destroyed after it
    RigidBody* body = nullptr;
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelTest, BusSettlesAtItsRestHeightWithWheelsOnTheGround) {
    Ground(200.f);
    Bus({0, 0.2f, 0});
    Step(150);
    for (WheelCollider* w : wheels) {
        EXPECT_TRUE(w->IsGrounded());
        EXPECT_NEAR(w->Compression(), 0.15f, 0.01f) << "sits at its target position";
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider->Owner().Name(), "ground");
        EXPECT_NEAR(hit.force, 12000.f * 9.81f / 4.f, 12000.f * 9.81f * 0.02f);
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, RADIUS, 0.02f) << "the wheel centre stands one radius above the road";
    }
    EXPECT_NEAR(bus->GetTransform().Position().y, 0.f, 0.02f);
    EXPECT_LT(Speed(), 0.01f);
}

TEST_F(WheelTest, MotorTorqueAcceleratesTheBusStraightAhead) {
    Ground(400.f);
    Bus({0, 0, -150});
    Step(50);
    Motor(4000.f);
    float last = 0.f;
    for (int second = 0; second < 5; ++second) {
        Step(50);
        EXPECT_GT(Speed(), last) << "keeps gaining speed, second " << second;
        last = Speed();
    }
    // Two driven wheels: 8000 N m over 0.5 m on 12 t, less the wheels' own inertia.
    const float expected = 2.f * 4000.f / RADIUS / (12000.f + 4 * 0.5f * 100.f) * 5.f;
    EXPECT_NEAR(last, expected, expected * 0.1f);
    EXPECT_GT(body->Velocity().z, 0.99f * last);
    EXPECT_NEAR(bus->GetTransform().Position().x, 0.f, 0.1f);
    Motor(-4000.f);
    Step(50);
    EXPECT_LT(Speed(), last) << "negative torque slows it";
}

// Held on its brakes, the bus comes to rest and stays exactly where it
// stopped: a speedometer, a trip counter or a fuel gauge reading it sees 0.
// A box for ground matters: Bullet's default ray test against convex
// shapes wanders by fractions of a millimetre, which the springs turned
// into a tremble.
TEST_F(WheelTest, BrakedBusStopsAndStandsStillWithoutCreepOrJitter) {
    struct Case {
        const char* name;
        float slope; // rise per metre, the road climbing ahead
        float speed; // m/s before braking
        bool box;    // ground of one box instead of a triangle mesh
    } cases[] = {
        {"flat, from 40 km/h", 0.f, 40.f / KMH, false},
        {"flat, standing", 0.f, 0.f, false},
        {"8% climb, from 20 km/h", 0.08f, 20.f / KMH, false},
        {"box ground, from 40 km/h", 0.f, 40.f / KMH, true},
        {"box ground, standing", 0.f, 0.f, true},
    };
    for (const Case& c : cases) {
        SceneObject* ground = c.box ? Box("ground", {0, -0.5f, 0}, {800.f, 1.f, 800.f}) : Ground(400.f);
        const float pitch = std::atan(c.slope) * Math::RAD2DEG;
        ground->GetTransform().SetRotation(Math::Euler(-pitch, 0, 0));
        Bus({0, 0.1f, -100}, Math::Euler(-pitch, 0, 0));
        bus->GetTransform().SetPosition(bus->GetTransform().Position() + Vector3(0, -100 * c.slope, 0));
        Step(100);
        if (c.speed > 0.f) AccelerateTo(c.speed, 12000.f);
        Brake(15000.f);
        Step(250); // stop and settle
        const Vector3 held = bus->GetTransform().Position();
        float fastest = 0.f, lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 500; ++i) {
            Step();
            fastest = std::max(fastest, Speed());
            lowest = std::min(lowest, bus->GetTransform().Position().y);
            highest = std::max(highest, bus->GetTransform().Position().y);
        }
        EXPECT_EQ(fastest, 0.f) << c.name;
        EXPECT_EQ(bus->GetTransform().Position(), held) << c.name << ": no creep over 10 s";
        EXPECT_EQ(highest, lowest) << c.name << ": no jitter";
        EXPECT_TRUE(body->IsSleeping()) << c.name;
        for (WheelCollider* w : wheels)
            EXPECT_EQ(w->Rpm(), 0.f) << c.name;
        SceneObject::Destroy(ground);
        SceneObject::Destroy(bus);
        Step();
    }
}

// A bus asleep on its brakes must answer everything that would move it
// awake: the driver, a blow, a push, a tow and losing its ground.
TEST_F(WheelTest, BusAtRestWakesForWhateverWouldMoveIt) {
    struct Case {
        const char* name;
        float slope;
        std::function<void()> act;
        std::function<bool(const Vector3& held)> moved; // checked after 2 s
    } cases[] = {
        {"brake let go on a climb", 0.08f, [this] { Brake(0.f); },
         [this](const Vector3& held) { return bus->GetTransform().Position().z < held.z - 0.5f; }},
        {"brake eased on a climb below what holds it", 0.08f, [this] { Brake(1000.f); },
         [this](const Vector3& held) { return bus->GetTransform().Position().z < held.z - 0.1f; }},
        {"gas against a lighter brake", 0.f,
         [this] {
             Brake(500.f);
             Motor(6000.f);
         },
         [this](const Vector3& held) { return bus->GetTransform().Position().z > held.z + 1.f; }},
        {"a crate dropped on its roof", 0.f,
         [this] {
             extras.push_back(
                 Body("crate", bus->GetTransform().Position() + Vector3(0, 5, 0), {1, 1, 1}, 3000.f));
         },
         [this](const Vector3& held) {
             // The springs take the load: it sits lower, and stays upright on its wheels.
             return bus->GetTransform().Position().y < held.y - 0.01f &&
                    bus->GetTransform().Position().y > held.y - 0.2f;
         }},
        {"pushed by a kinematic mover", 0.f,
         [this] {
             SceneObject* mover =
                 Box("mover", bus->GetTransform().Position() + Vector3(-3.f, 1.9f, 0.5f), {1, 2, 2});
             mover->AddComponent<Mover>()->velocity = {2.f, 0.f, 0.f};
             mover->AddComponent<RigidBody>()->SetKinematic(true);
             extras.push_back(mover);
         },
         [this](const Vector3& held) { return bus->GetTransform().Position().x > held.x + 0.5f; }},
        {"towed ahead and dropped", 0.f,
         [this] {
             body->SetPose(bus->GetTransform().Position() + Vector3(0, 0.3f, 20.f), Quaternion(1, 0, 0, 0));
         },
         [this](const Vector3& held) {
             const Vector3 at = bus->GetTransform().Position();
             return std::fabs(at.z - held.z - 20.f) < 0.05f && std::fabs(at.y - held.y) < 0.01f;
         }},
        {"shoved ahead", 0.f,
         [this] {
             body->AddForce({0.f, 0.f, 12000.f}, eForceMode::Impulse);
         },
         [this](const Vector3& held) {
             // The braked tyres take the shove within a few steps: a few centimetres, no slide.
             const float z = bus->GetTransform().Position().z;
             return z > held.z + 0.01f && z < held.z + 0.3f;
         }},
        {"its ground taken away", 0.f,
         [this] {
             SceneObject::Destroy(ground);
             ground = nullptr;
         },
         [this](const Vector3& held) { return bus->GetTransform().Position().y < held.y - 1.f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ground = Ground(400.f);
        const float pitch = std::atan(c.slope) * Math::RAD2DEG;
        ground->GetTransform().SetRotation(Math::Euler(-pitch, 0, 0));
        Bus({0, 0.1f - 100.f * c.slope, -100},
            Math::Euler(-pitch, 0, 0)); // on the road, which is lower behind
        Brake(15000.f);
        Step(200);
        ASSERT_TRUE(body->IsSleeping()) << "held still, it sleeps";
        const Vector3 held = bus->GetTransform().Position();
        c.act();
        Step(100);
        EXPECT_TRUE(c.moved(held)) << "now at " << bus->GetTransform().Position().x << " "
                                   << bus->GetTransform().Position().y << " "
                                   << bus->GetTransform().Position().z;
        for (SceneObject* o : extras)
            SceneObject::Destroy(o);
        extras.clear();
        if (ground) SceneObject::Destroy(ground);
        SceneObject::Destroy(bus);
        Step();
    }
}

TEST_F(WheelTest, BrakingFromSpeedTakesAPlausibleDistance) {
    Ground(400.f);
    Bus({0, 0, -150});
    Step(50);
    AccelerateTo(50.f / KMH, 12000.f);
    const float start = bus->GetTransform().Position().z;
    const float v = Speed();
    // Moderate braking: 4 x 6000 N m over 0.5 m on 12 t is 4 m/s^2.
    Brake(6000.f);
    int steps = 0;
    while (Speed() > 0.05f && steps < 1000) {
        Step();
        ++steps;
    }
    const float distance = bus->GetTransform().Position().z - start;
    const float expected = v * v / (2.f * 4.f);
    EXPECT_NEAR(distance, expected, expected * 0.15f);
}

TEST_F(WheelTest, SteeredFrontWheelsTurnTheBusOnAnArcOfTheBicycleRadius) {
    Ground(400.f);
    Bus({0, 0, 0});
    Step(50);
    AccelerateTo(4.f);
    Steer(15.f);
    // Hold about 4 m/s with light throttle and record the path.
    std::vector<Vector3> path;
    for (int i = 0; i < 600; ++i) {
        Motor(Speed() < 4.f ? 1500.f : 0.f);
        Step();
        if (i >= 100 && i % 50 == 0) path.push_back(body->WorldCenterOfMass());
    }
    ASSERT_GE(path.size(), 3u);
    // Circle through three points of the path, in the ground plane.
    const Vector2 a(path.front().x, path.front().z), b(path[path.size() / 2].x, path[path.size() / 2].z),
        c(path.back().x, path.back().z);
    const float d = 2.f * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    ASSERT_GT(std::fabs(d), 1e-3f);
    const Vector2 centre(
        (glm::dot(a, a) * (b.y - c.y) + glm::dot(b, b) * (c.y - a.y) + glm::dot(c, c) * (a.y - b.y)) / d,
        (glm::dot(a, a) * (c.x - b.x) + glm::dot(b, b) * (a.x - c.x) + glm::dot(c, c) * (b.x - a.x)) / d);
    const float radius = glm::length(a - centre);
    // The rear axle follows L / tan(steer); the centre of mass, 2.5 m ahead of it, a little wider.
    const float rearAxle = WHEELBASE / std::tan(15.f * Math::DEG2RAD);
    const float expected = std::sqrt(rearAxle * rearAxle + 2.5f * 2.5f);
    EXPECT_NEAR(radius, expected, expected * 0.15f);
    EXPECT_GT(centre.x, 0.f) << "a positive steer angle turns right";
    EXPECT_NEAR(glm::length(b - centre), radius, 0.05f * radius) << "a steady circle";
}

TEST_F(WheelTest, RotationRateMatchesGroundSpeedWhileRollingFreely) {
    Ground(400.f);
    Bus({0, 0, -150});
    Step(50);
    AccelerateTo(30.f / KMH, 12000.f);
    Step(50); // roll without torque
    const float v = glm::dot(body->Velocity(), bus->GetTransform().Forward());
    ASSERT_GT(v, 7.f);
    for (WheelCollider* w : wheels) {
        const float surface = w->Rpm() * 2.f * Math::PI / 60.f * RADIUS;
        EXPECT_NEAR(surface, v, 0.03f * v);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_LT(std::fabs(hit.forwardSlip), 0.03f);
    }
}

TEST_F(WheelTest, WorldPoseCarriesSteeringAndSpin) {
    Ground(400.f);
    Bus({0, 0, -150});
    Step(50);
    Steer(30.f);
    Step();
    Vector3 position;
    Quaternion rotation;
    wheels[0]->GetWorldPose(position, rotation);
    const Vector3 forward = rotation * Math::FORWARD;
    EXPECT_NEAR(forward.x, std::sin(30.f * Math::DEG2RAD), 1e-3f) << "turned right";
    EXPECT_NEAR(forward.y, 0.f, 1e-2f) << "barely any spin yet";
    Steer(0.f);
    AccelerateTo(2.f);
    // Between two steps the wheel turns by its speed; the top of the tyre moves forward.
    wheels[0]->GetWorldPose(position, rotation);
    const Vector3 before = rotation * Vector3(0, RADIUS, 0);
    Step();
    wheels[0]->GetWorldPose(position, rotation);
    const Vector3 after = rotation * Vector3(0, RADIUS, 0);
    const float turned = Math::Angle(before, after) * Math::DEG2RAD;
    EXPECT_NEAR(turned, wheels[0]->Rpm() * 2.f * Math::PI / 60.f * 0.02f, 2e-3f);
    EXPECT_GT(glm::dot(glm::cross(before, after), bus->GetTransform().Right()), 0.f) << "rolling forward";
}

TEST_F(WheelTest, WheelsLiftedOffTheGroundAreNotGroundedAndSpinFreely) {
    Bus({0, 10, 0});
    body->SetUseGravity(false);
    Motor(500.f);
    Step(10);
    EXPECT_FALSE(wheels[2]->IsGrounded());
    WheelHit hit;
    EXPECT_FALSE(wheels[2]->GetGroundHit(hit));
    EXPECT_GT(wheels[2]->Rpm(), 0.f);
    EXPECT_LT(Speed(), 1e-3f) << "a wheel in the air pushes nothing";
    Vector3 position;
    Quaternion rotation;
    wheels[2]->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 10.f + 0.65f - 0.3f, 1e-3f) << "hanging at full extension";
}

TEST_F(WheelTest, KinematicBusIgnoresItsWheelsUntilReleased) {
    Ground(400.f);
    Bus({0, 0.5f, 0});
    body->SetKinematic(true);
    Motor(8000.f);
    Step(50);
    EXPECT_NEAR(bus->GetTransform().Position().z, 0.f, 1e-4f);
    body->SetKinematic(false);
    Step(100);
    EXPECT_GT(bus->GetTransform().Position().z, 0.5f);
}

TEST_F(WheelTest, SubstepsFollowTheConfiguredSpeedThreshold) {
    Ground(400.f);
    Bus({0, 0, -150});
    wheels[0]->ConfigureVehicleSubsteps(5.f, 12, 3);
    Step(50);
    EXPECT_EQ(body->VehicleSubsteps(), 12);
    AccelerateTo(6.f, 12000.f);
    EXPECT_EQ(body->VehicleSubsteps(), 3);
    wheels[1]->ConfigureVehicleSubsteps(5.f, 0, 100);
    EXPECT_EQ(body->VehicleSubsteps(), 32) << "counts are kept within 1..32";
}

// Bad data from a caller (a torque or radius worked out from a division by
// zero) for a few steps must not outlive it: once the input is a number
// again and the bus is put back, as the game's tow-back does, it stands and
// drives as before. The crate beside it must never notice.
TEST_F(WheelTest, NonFiniteWheelInputLeavesNoTraceOnceTheBusIsPutBack) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float WheelCollider::*input;
    } cases[] = {
        {"motor torque", &WheelCollider::motorTorque},
        {"brake torque", &WheelCollider::brakeTorque},
        {"radius", &WheelCollider::radius},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* ground = Ground(400.f);
        SceneObject* crate = Body("crate", {8.f, 0.5f, -100.f}, {1.f, 1.f, 1.f}, 50.f);
        const Vector3 start(0.f, 0.f, -100.f);
        Bus(start);
        Step(50);
        AccelerateTo(3.f);
        const Vector3 crateAt = crate->GetTransform().Position();

        WheelCollider& wheel = *wheels[2];
        const float good = wheel.*c.input;
        wheel.*c.input = NaN;
        Step(3);
        wheel.*c.input = good;
        body->SetPose(start, Quaternion(1, 0, 0, 0));
        body->SetVelocity(Vector3(0.f));
        body->SetAngularVelocity(Vector3(0.f));
        Step(50);

        for (WheelCollider* w : wheels) {
            EXPECT_TRUE(std::isfinite(w->Rpm())) << w->Owner().Name();
            EXPECT_TRUE(w->IsGrounded());
        }
        // The wheels keep the spin they had before the reset, and roll it
        // off over a few centimetres.
        const Vector3 at = bus->GetTransform().Position();
        EXPECT_LT(glm::length(at - start), 0.2f)
            << "stands where it was put: " << at.x << " " << at.y << " " << at.z;
        EXPECT_EQ(crate->GetTransform().Position(), crateAt) << "the crate beside it";
        Motor(4000.f);
        Step(50);
        EXPECT_GT(Speed(), 1.f) << "drives again";
        EXPECT_NEAR(body->Velocity().x, 0.f, 0.05f) << "straight ahead";

        SceneObject::Destroy(ground);
        SceneObject::Destroy(crate);
        SceneObject::Destroy(bus);
        Step();
    }
}

} // namespace
