// Vehicles on a road mesh, each casting the six sensing rays of an AI
// driver every fixed step: once on our wheel colliders, once on Bullet's
// own raycast vehicle, so that one run compares the two. Time is per
// fixed step of 20 ms; the argument is the number of vehicles.

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

// Compares two vehicle simulations under matching load: the same road mesh, start grid, ray fan,
// steering angle and cruise speed feed both. On the engine's side BuildCar assembles objects whose
// BenchDriver drives and senses from its fixed update, and the timed loop only runs frames. On
// Bullet's side BulletScene owns the whole world, and its Step applies the controls, simulates and
// casts the rays itself. Both warm up for 100 steps before timing. Masses, sizes and wheel
// positions are written out separately in BuildCar and AddCar, so a change to one must be mirrored
// in the other.
constexpr float STEP = 0.02f;
constexpr float CELL = 6.f;     // road triangles stay small, as the city builder makes them
constexpr int CELLS = 80;       // a 480 m square of road
constexpr float SPACING = 60.f; // vehicles start on a grid and drive in circles
constexpr float CRUISE = 8.f;   // m/s
// With a wheelbase of 1.4 + 1.3 = 2.7 m the radius is 2.7 / tan(10°), about 15.3 m. Circles some
// 31 m across fit the 60 m spacing, so neighbours keep apart.
constexpr float STEER = 10.f;   // degrees, circles of about 15 m radius
// Degrees of yaw from straight ahead, paired by index with RAY_LENGTHS: the 7 degree rays reach 20
// m, the 90 degree ones 4 m.
const float RAY_ANGLES[6] = {25.f, -25.f, 7.f, -7.f, 90.f, -90.f};
const float RAY_LENGTHS[6] = {12.f, 12.f, 20.f, 20.f, 4.f, 4.f};
// Both set-ups cast from the nose at the same height over the road, so
// that their rays cross the same shapes.
constexpr float RAY_HEIGHT = 0.8f;

struct RoadMesh {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;
};

// A gently rolling road surface, so that suspensions work.
const RoadMesh& Road() {
    // Built on the first call and shared afterwards; both benchmarks make that call during set-up,
    // outside the timed loop.
    static const RoadMesh mesh = [] {
        RoadMesh m;
        const float half = CELLS * CELL * 0.5f;
        // Inclusive bounds, since 80 cells need 81 vertices a side. The square is centred on the
        // origin and runs from -240 to 240 m.
        for (int z = 0; z <= CELLS; ++z)
            for (int x = 0; x <= CELLS; ++x) {
                const float px = x * CELL - half, pz = z * CELL - half;
                m.vertices.push_back({px, 0.08f * std::sin(px * 0.21f) * std::cos(pz * 0.17f), pz});
            }
        for (int z = 0; z < CELLS; ++z)
            for (int x = 0; x < CELLS; ++x) {
                // Rows are CELLS + 1 vertices wide. The first cell has a = 0, b = 1, c = 81, d =
                // 82, giving triangles (0, 81, 1) and (1, 81, 82), both wound so that their
                // normals point up.
                const std::uint32_t a = z * (CELLS + 1) + x, b = a + 1, c = a + CELLS + 1, d = c + 1;
                m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
            }
        return m;
    }();
    return mesh;
}

// Fills rows of seven around the origin: 0 starts at (-180, -180), 24 at (0, 0). From index 49 on,
// z reaches 240, the edge of the road, so the grid holds 49 vehicles at most.
Vector3 StartOf(int i) {
    const int perRow = 7;
    return {(i % perRow - 3) * SPACING, 0.3f, (i / perRow - 3) * SPACING};
}

Vector3 RayDirection(const Quaternion& rotation, float degrees) {
    // The yaw is applied in the vehicle's own frame before its rotation, so the rays tilt with the
    // body's pitch and roll.
    return rotation * (Math::AngleAxis(degrees, Math::UP) * Math::FORWARD);
}

// A car on four wheel colliders with the drive and sensing an AI car has.
class BenchDriver : public Component {
public:
    void OnFixedUpdate() override {
        RigidBody* body = GetComponent<RigidBody>();
        const float speed = glm::length(body->Velocity());
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            // A plain on/off governor: the rear wheels get full torque below CRUISE and none at or
            // above it, while the front pair only steers.
            wheels[i]->motorTorque = i >= 2 && speed < CRUISE ? 900.f : 0.f;
            if (i < 2) wheels[i]->steerAngle = STEER;
        }
        const Transform& t = GetTransform();
        // The shell ends 2.2 m ahead of the car's origin, so starting at 2.4 m keeps the rays from
        // beginning inside the car's own collider.
        Vector3 origin = t.Position() + t.Forward() * 2.4f;
        // A world height, not one relative to the car. The road stays within 0.08 m of zero, so
        // the rays start 0.72 to 0.88 m above it.
        origin.y = RAY_HEIGHT;
        for (int r = 0; r < 6; ++r) {
            RayHit hit;
            hits += Physics::Raycast(origin, RayDirection(t.Rotation(), RAY_ANGLES[r]), hit, RAY_LENGTHS[r]);
        }
    }
    // Front pair first, then rear; OnFixedUpdate picks steered and driven wheels by index.
    // BuildCar fills it in that order.
    std::vector<WheelCollider*> wheels;
    int hits = 0;
};

RigidBody* BuildCar(int index) {
    SceneObject* car = SceneObject::Create("car");
    car->GetTransform().SetPosition(StartOf(index));
    SceneObject* shell = SceneObject::Create("shell", car);
    shell->GetTransform().SetLocalPosition({0, 0.9f, 0});
    shell->AddComponent<BoxCollider>()->SetSize({1.8f, 1.2f, 4.4f});
    auto* body = car->AddComponent<RigidBody>();
    body->SetMass(1500.f);
    // The shell's centre, at 0.9 m, lies 0.4 m above this point, the offset BulletScene gives its
    // compound shape.
    body->SetCenterOfMass({0, 0.5f, 0});
    auto* driver = car->AddComponent<BenchDriver>();
    for (Vector3 at : {Vector3(-0.8f, 0.5f, 1.4f), Vector3(0.8f, 0.5f, 1.4f), Vector3(-0.8f, 0.5f, -1.3f),
                       Vector3(0.8f, 0.5f, -1.3f)}) {
        SceneObject* w = SceneObject::Create("wheel", car);
        w->GetTransform().SetLocalPosition(at);
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = 0.35f;
        wheel->suspensionDistance = 0.25f;
        wheel->spring = 40000.f;
        wheel->damper = 4000.f;
        driver->wheels.push_back(wheel);
    }
    return body;
}

void BM_VehiclesStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    engine.AddSystem<PhysicsWorld>();
    engine.Scenes().Register("Bench", [](SceneBuild&) {});
    engine.Scenes().Load("Bench");
    SceneObject* road = SceneObject::Create("road");
    road->AddComponent<MeshCollider>()->SetTriangles(Road().vertices, Road().indices);
    std::vector<RigidBody*> cars;
    for (int i = 0; i < count; ++i)
        cars.push_back(BuildCar(i));
    // 100 steps of 0.02 s are two simulated seconds, which keeps the drop onto the road out of the
    // timing.
    engine.RunFrames(100, STEP); // settle and get going
    // The label's "per fixed step" holds only while a frame of STEP seconds runs exactly one fixed
    // step of the engine.
    for (auto _ : state)
        engine.Frame(STEP);
    float speed = 0.f;
    for (RigidBody* car : cars)
        speed += glm::length(car->Velocity()) / float(count);
    state.counters["vehicles"] = count;
    state.counters["mean_speed"] = speed; // m/s, to see that they really drive
    state.SetLabel("per 20 ms fixed step");
}
BENCHMARK(BM_VehiclesStep)->Arg(1)->Arg(11)->Arg(21)->Arg(41)->Unit(benchmark::kMicrosecond);

// The same scenario on btRaycastVehicle, with Bullet used directly.
class BulletScene {
public:
    explicit BulletScene(int count) {
        const RoadMesh& road = Road();
        for (const Vector3& v : road.vertices)
            vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
        for (std::uint32_t i : road.indices)
            indices_.push_back(static_cast<int>(i));
        // Bullet keeps pointers into both vectors instead of copying them, so they must be filled
        // before this and not resized afterwards.
        mesh_ = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices_.size() / 3), indices_.data(), 3 * sizeof(int),
            static_cast<int>(vertices_.size() / 3), vertices_.data(), 3 * sizeof(float));
        roadShape_ = std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
        // Bullet's vehicle raycaster only stands on rigid bodies.
        roadObject_ = std::make_unique<btRigidBody>(0.f, nullptr, roadShape_.get());
        world_.addRigidBody(roadObject_.get());
        world_.setGravity(btVector3(0, -9.81f, 0));
        box_ = std::make_unique<btBoxShape>(btVector3(0.9f, 0.6f, 2.2f));
        // The box sits 0.4 m above the centre of mass, as on our cars.
        chassis_ = std::make_unique<btCompoundShape>();
        chassis_->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.4f, 0)), box_.get());
        raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
        // AddCar uses the chassis shape, the raycaster and the world, so the cars come last.
        for (int i = 0; i < count; ++i)
            AddCar(StartOf(i));
    }

    // The world holds plain pointers, and cars_, declared after it, is destroyed first. Taking
    // everything out here keeps the world's own destructor from reaching freed bodies.
    ~BulletScene() {
        for (auto& car : cars_) {
            world_.removeAction(car.vehicle.get());
            world_.removeRigidBody(car.body.get());
        }
        world_.removeRigidBody(roadObject_.get());
    }

    void Step() {
        for (auto& car : cars_) {
            const float speed = car.body->getLinearVelocity().length();
            for (int w = 2; w < 4; ++w)
                car.vehicle->applyEngineForce(speed < CRUISE ? 900.f / 0.35f : 0.f, w);
            for (int w = 0; w < 2; ++w)
                car.vehicle->setSteeringValue(STEER * Math::DEG2RAD, w);
        }
        // Zero substeps makes Bullet advance once by exactly STEP, with no accumulated remainder
        // or interpolation. The vehicles are updated within this call as world actions, so the
        // controls must be set before it.
        world_.stepSimulation(STEP, 0, STEP);
        for (auto& car : cars_) {
            const btTransform& t = car.body->getWorldTransform();
            // The quaternion's constructor takes w first.
            const Quaternion rotation = Quaternion(t.getRotation().w(), t.getRotation().x(),
                                                   t.getRotation().y(), t.getRotation().z());
            btVector3 origin = t.getOrigin() + t.getBasis() * btVector3(0, 0.f, 2.4f);
            origin.setY(RAY_HEIGHT);
            for (int r = 0; r < 6; ++r) {
                // rayTest takes end points, so the direction is scaled by the reach: the 7 degree
                // ray of a level car ends about 19.9 m ahead and 2.4 m to the side.
                const Vector3 d = RayDirection(rotation, RAY_ANGLES[r]) * RAY_LENGTHS[r];
                const btVector3 to = origin + btVector3(d.x, d.y, d.z);
                btCollisionWorld::ClosestRayResultCallback ray(origin, to);
                world_.rayTest(origin, to, ray);
                hits += ray.hasHit();
            }
        }
    }

    float MeanSpeed() const {
        float sum = 0.f;
        for (const Car& car : cars_)
            sum += car.body->getLinearVelocity().length();
        // An empty scene reports 0 instead of dividing by zero.
        return cars_.empty() ? 0.f : sum / float(cars_.size());
    }

    int hits = 0;

private:
    struct Car {
        // The vehicle keeps a plain pointer to the body, so it is declared second and destroyed
        // first. Both live on the heap, so their addresses survive the move into cars_ and its
        // growth.
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };

    void AddCar(const Vector3& at) {
        const float mass = 1500.f;
        btVector3 inertia;
        chassis_->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, chassis_.get(), inertia);
        // A Bullet body's origin is its centre of mass, hence the extra 0.5 m: it starts at 0.3 +
        // 0.5 = 0.8 m, level with the engine car's. For the same reason the wheels below sit at
        // height 0 instead of 0.5.
        info.m_startWorldTransform =
            btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y + 0.5f, at.z));
        Car car;
        car.body = std::make_unique<btRigidBody>(info);
        // Keeps Bullet from putting a slow or resting car to sleep, which would drop its cost from
        // the measurement.
        car.body->setActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(car.body.get());
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 40000.f / mass * 4.f;
        // Far above the roughly 3700 N a wheel carries at rest (1500 * 9.81 / 4), so the cap does
        // not limit ordinary driving.
        tuning.m_maxSuspensionForce = 1e5f;
        car.vehicle = std::make_unique<btRaycastVehicle>(tuning, car.body.get(), raycaster_.get());
        // Right is X, up is Y and forward is Z, matching the road and the ray directions.
        car.vehicle->setCoordinateSystem(0, 1, 2);
        const btVector3 down(0, -1, 0), axle(-1, 0, 0);
        for (Vector3 w : {Vector3(-0.8f, 0.f, 1.4f), Vector3(0.8f, 0.f, 1.4f), Vector3(-0.8f, 0.f, -1.3f),
                          Vector3(0.8f, 0.f, -1.3f)}) {
            // Wheels are numbered in the order they are added, and Step relies on 0 and 1 being
            // the front pair.
            car.vehicle->addWheel(btVector3(w.x, w.y, w.z), down, axle, 0.25f, 0.35f, tuning, w.z > 0);
        }
        world_.addAction(car.vehicle.get());
        cars_.push_back(std::move(car));
    }

    // Declaration order matters from here on: the world refers to the four members before it, and
    // the mesh to the two vectors, so those must be built earlier and destroyed later.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
    std::unique_ptr<btBvhTriangleMeshShape> roadShape_;
    std::unique_ptr<btRigidBody> roadObject_;
    std::unique_ptr<btBoxShape> box_;
    std::unique_ptr<btCompoundShape> chassis_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::vector<Car> cars_;
};

void BM_BulletRaycastVehicleStep(benchmark::State& state) {
    BulletScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 100; ++i)
        scene.Step();
    for (auto _ : state)
        scene.Step();
    // Makes the ray results count as used, so the compiler cannot discard the work behind them.
    benchmark::DoNotOptimize(scene.hits);
    state.counters["vehicles"] = static_cast<double>(state.range(0));
    state.counters["mean_speed"] = scene.MeanSpeed();
    state.SetLabel("per 20 ms fixed step");
}
BENCHMARK(BM_BulletRaycastVehicleStep)->Arg(1)->Arg(11)->Arg(21)->Arg(41)->Unit(benchmark::kMicrosecond);

} // namespace
