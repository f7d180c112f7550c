#pragma once
// A drive scene for the game's unit tests: a fresh save store in a
// directory of its own, and a bus built the way its prefab is (controller,
// seats, camera rig, HUD canvas, driver and ticket props), held still so
// that each test sets the speed and gear it needs.

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/VehicleCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Bus/IntereriorChair.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace gametest {

inline constexpr float FRAME = 0.02f; // one fixed step per frame

class DriveFixture : public ::testing::Test {
protected:
    DriveFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("game-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        engine::Paths::SetDataDir(testkit::FreshDir(name));
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine.Scenes().Register("Drive", [](engine::SceneBuild&) {});
        engine.Scenes().Load("Drive");
    }
    ~DriveFixture() override {
        engine.Scenes().UnloadAll();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }

    struct Bus {
        BusElementAssistant* bus = nullptr;
        engine::VehicleController* vehicle = nullptr;
        IntereriorChair* chairs = nullptr;
        engine::VehicleCamera* cam = nullptr;
        engine::SceneObject* root = nullptr;
        engine::SceneObject* canvas = nullptr;
        engine::SceneObject* driver = nullptr;
        engine::SceneObject* tilangScene = nullptr;
    };

    // The controller is switched off: tests write its speed and gear and
    // they stay as written.
    Bus MakeBus(int seats = 30) {
        Bus b;
        b.root = engine::SceneObject::Create("Bus");
        b.root->SetTag("Player");
        b.root->SetActive(false);
        b.vehicle = b.root->AddComponent<engine::VehicleController>();
        b.vehicle->SetEnabled(false);
        engine::SceneObject* interior = engine::SceneObject::Create("Interior", b.root);
        b.chairs = interior->AddComponent<IntereriorChair>();
        for (int i = 0; i < seats; ++i) {
            engine::SceneObject* seat = engine::SceneObject::Create("Seat" + std::to_string(i), interior);
            seat->GetTransform().SetLocalPosition({(i % 2) ? 0.6f : -0.6f, 1.2f, 4.f - 0.8f * (i / 2)});
            b.chairs->chairs.emplace_back(seat);
        }
        b.driver = engine::SceneObject::Create("Supir", b.root);
        b.tilangScene = engine::SceneObject::Create("SceneTilang", b.root);
        b.tilangScene->SetActive(false);
        engine::SceneObject* rig = engine::SceneObject::Create("CameraRig");
        rig->SetActive(false);
        b.cam = rig->AddComponent<engine::VehicleCamera>();
        b.cam->target = b.vehicle;
        b.canvas = engine::SceneObject::Create("Canvas");
        b.canvas->SetActive(false);
        b.bus = b.root->AddComponent<BusElementAssistant>();
        b.bus->cam = b.cam;
        b.bus->uiCanvas = b.canvas;
        b.bus->supirGO = b.driver;
        b.bus->sceneTilangGO = b.tilangScene;
        b.root->SetActive(true);
        return b;
    }

    // A collider on an object of its own, to hand to trigger handlers.
    engine::Collider& Touching(const std::string& tag) {
        engine::SceneObject* object = engine::SceneObject::Create("Touch-" + tag);
        object->SetTag(tag);
        return *object->AddComponent<engine::BoxCollider>();
    }

    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / FRAME + 0.5f);
        engine.RunFrames(frames, FRAME);
    }

    engine::Engine engine;
};

} // namespace gametest
