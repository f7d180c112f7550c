#pragma once
// A real engine with a physics world and a test scene, stepped one fixed
// step per frame, plus builders for the few shapes the tests need and a
// component that journals the physics callbacks it receives.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace physicstest {

using namespace engine;

struct Journal {
    std::vector<std::string> lines;
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Writes "<label> enter <other object>", "... exit ...", "... hit <other> <tag>".
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void OnTriggerEnter(Collider& other) override {
        journal_.lines.push_back(label_ + " enter " + other.Owner().Name());
    }
    void OnTriggerExit(Collider& other) override {
        journal_.lines.push_back(label_ + " exit " + other.Owner().Name());
    }
    void OnCollisionEnter(const Collision& c) override {
        journal_.lines.push_back(label_ + " hit " + c.object->Name() + " " + c.Tag());
        last = c;
    }
    Collision last;

private:
    Journal& journal_;
    std::string label_;
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() : world(engine.AddSystem<PhysicsWorld>()) {
        engine.Scenes().Register("Test", [](SceneBuild&) {});
        engine.Scenes().Load("Test");
    }

    // One frame holding exactly one fixed step.
    void Step(int steps = 1) { engine.RunFrames(steps, engine.TimeData().fixedDeltaTime); }

    static SceneObject* Box(const std::string& name, const Vector3& position, const Vector3& size,
                            SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->GetTransform().SetPosition(position);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    static SceneObject* Body(const std::string& name, const Vector3& position, const Vector3& size,
                             float mass) {
        SceneObject* o = Box(name, position, size);
        o->AddComponent<RigidBody>()->SetMass(mass);
        return o;
    }

    // A flat square of triangles at height y, `half` metres each way.
    static SceneObject* Ground(float half = 50.f, float y = 0.f) {
        SceneObject* o = SceneObject::Create("ground");
        std::vector<Vector3> v{{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
        o->AddComponent<MeshCollider>()->SetTriangles(std::move(v), {0, 2, 1, 0, 3, 2});
        return o;
    }

    Engine engine;
    PhysicsWorld& world;
};

} // namespace physicstest
