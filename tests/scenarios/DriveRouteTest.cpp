// The first drive, as the game plays it: the Essential scene brings in
// Jakarta, the start point places the bus, and the autopilot drives it
// through both checkpoints with the player's own controls; the player
// leaves a little after the second. The snapshot then holds the second
// checkpoint's pose, the distance driven and the fuel left, and a drive
// started afresh resumes right there.

#include "content/city/CityRoot.h"
#include "content/demos/DemoDrive.h"
#include "content/scenes/DriveScenes.h"
#include "content/scenes/GameSystems.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DashboardInput.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Vector3;

// One run of the game's drive, headless.
class Drive {
public:
    explicit Drive(bool autopilot) {
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        engine::DashboardInput::Clear();
        engine_ = std::make_unique<engine::Engine>();
        content::GameSystemsConfig systems;
        systems.audio.output = engine::eAudioOutput::None;
        content::GameSystems::Add(*engine_, systems);
        content::DriveOptions options;
        options.autopilot = autopilot;
        content::DriveScenes::Register(engine_->Scenes(), options);
        engine_->Scenes().Load(content::DriveScenes::ESSENTIAL);
    }
    ~Drive() {
        // Leaving the drive: the bus stores its counters as it goes.
        engine_->Scenes().UnloadAll();
        engine_.reset();
        engine::DashboardInput::Clear();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
    }
    template <class F> bool Until(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            engine_->Frame(1.f / 60.f);
        return done();
    }
    engine::SceneObject* Bus() const {
        BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
        return bus ? &bus->Owner() : nullptr;
    }
    bool Placed() const {
        engine::SceneObject* bus = Bus();
        auto* body = bus ? bus->GetComponent<engine::RigidBody>() : nullptr;
        return body && !body->IsKinematic();
    }
    content::DemoDrive* Demo() const { return engine_->Scenes().FindObjectOfType<content::DemoDrive>(true); }
    engine::Engine& Engine() { return *engine_; }

private:
    std::unique_ptr<engine::Engine> engine_;
};

float Heading(const engine::Quaternion& q) {
    const Vector3 f = q * Vector3(0, 0, 1);
    float h = std::atan2(f.x, f.z) * engine::Math::RAD2DEG;
    return h < 0.f ? h + 360.f : h;
}

TEST(DriveRoute, AutopilotThroughBothCheckpointsThenTheDriveResumesAtTheSecond) {
    engine::Paths::SetDataDir(testkit::FreshDir("drive-route"));
    content::Pose2 second;
    float storedDistance = 0.f, storedFuel = 0.f;
    {
        Drive drive(true);
        ASSERT_TRUE(drive.Until([&] { return drive.Placed(); }, 900)) << "the start point placed the bus";
        EXPECT_FALSE(EasySaveManager::HasLastPosition()) << "a fresh drive has no snapshot";
        content::CityRoot* city = content::CityRoot::First();
        ASSERT_NE(city, nullptr);
        ASSERT_TRUE(city->model->CheckpointPose(1));
        second = *city->model->CheckpointPose(1);

        // On its way to the first stop, a little past the second checkpoint,
        // the player leaves the drive.
        const auto pastSecond = [&] {
            const Vector3 at = drive.Bus()->GetTransform().Position();
            const Vector3 saved = EasySaveManager::LastPosition();
            return EasySaveManager::HasLastPosition() &&
                   glm::length(engine::Vector2(saved.x, saved.z) - second.position) < 12.f &&
                   glm::length(engine::Vector2(at.x, at.z) - second.position) > 30.f;
        };
        ASSERT_TRUE(drive.Until(pastSecond, 60 * 120)) << drive.Demo()->Summary();
        // The checkpoints saved the drive as the bus crossed them: the last
        // one it crossed was the second.
        ASSERT_TRUE(EasySaveManager::HasLastPosition());
        const Vector3 p = EasySaveManager::LastPosition();
        EXPECT_LT(glm::length(engine::Vector2(p.x, p.z) - second.position), 12.f)
            << "the pose of the second checkpoint (the bus's middle as its nose reached it)";
        EXPECT_LT(
            std::abs(engine::Math::DeltaAngle(Heading(EasySaveManager::LastRotation()), second.heading)),
            10.f);
        storedDistance = engine::SaveStore::LoadFloat(EasySaveManager::LAST_DISTANCE);
        storedFuel = EasySaveManager::Fuel();
        const float driven = BusElementAssistant::Distance();
        EXPECT_GT(storedDistance, 0.3f) << "km from the start point to the second checkpoint";
        EXPECT_LT(storedDistance, driven) << "saved on the way, before the end of the route";
        EXPECT_NEAR(storedFuel, 100.f - 7.f * storedDistance, 0.3f)
            << "seven litres a kilometre from a full first tank";
        EXPECT_EQ(EasySaveManager::LastMap(), "Jakarta");
    }
    // Leaving stored the counters of the moment the drive ended; the pose
    // is still the checkpoint's.
    const float leftDistance = [] {
        engine::SaveStore::Close();
        return engine::SaveStore::LoadFloat(EasySaveManager::LAST_DISTANCE);
    }();
    EXPECT_GE(leftDistance, storedDistance);
    {
        Drive drive(false);
        ASSERT_TRUE(drive.Until([&] { return drive.Placed(); }, 900)) << "the resume placed the bus";
        const Vector3 at = drive.Bus()->GetTransform().Position();
        EXPECT_LT(
            glm::length(engine::Vector2(at.x, at.z) - engine::Vector2(EasySaveManager::LastPosition().x,
                                                                      EasySaveManager::LastPosition().z)),
            0.5f)
            << "placed at the snapshot, not at the start point";
        EXPECT_NEAR(BusElementAssistant::Distance(), leftDistance, 1e-3f);
    }
}

} // namespace
