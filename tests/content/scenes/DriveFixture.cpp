/*
 * Builds a whole drive for a test and takes it down again, leaving the process-wide state ready
 * for the next one. The constructor first settles the global state (data folder, stores, dashboard
 * input, quality), then creates the optional offscreen device, then the engine with its systems
 * and scenes, and loads the essential scene last. After that a test advances time through Frames
 * and waits until Placed holds. Rendering joins only when StartRendering is called, and the
 * destructor undoes everything in an order that the renderer's reference to the device dictates.
 */
#include "DriveFixture.h"

#include "content/scenes/GameSystems.h"
#include "content/sounds/SoundBank.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/DashboardInput.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

namespace drivetest {

DriveFixture::DriveFixture(const Setup& setup) {
    dataDir_ = setup.dataDir.empty() ? testkit::FreshDir("drive") : setup.dataDir;
    engine::Paths::SetDataDir(dataDir_);
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
    engine::DashboardInput::Clear();
    // The drive's quality manager applies the stored level: a fresh store
    // plays at the level the renderer stands at (high, unless a test chose).
    if (setup.dataDir.empty()) EasySaveManager::SetQuality(engine::QualitySettings::Level());
    if (setup.render) {
        // A device that cannot be created is reported here but does not stop the constructor.
        // Tests that draw therefore check Device() themselves before going on.
        device_ = engine::GraphicsDevice::CreateOffscreen(setup.width, setup.height, 4);
        EXPECT_NE(device_, nullptr) << engine::GraphicsDevice::LastError();
    }
    engine_ = std::make_unique<engine::Engine>();
    content::GameSystemsConfig systems;
    systems.audio.output = engine::eAudioOutput::None;
    content::GameSystems::Add(*engine_, systems);
    content::DriveScenes::Register(engine_->Scenes(), setup.options);
    engine_->Scenes().Load(content::DriveScenes::ESSENTIAL);
}

DriveFixture::~DriveFixture() {
    engine_->Scenes().UnloadAll();
    // The engine owns the renderer, which was given a reference to the device, so the engine has
    // to go before the device does.
    engine_.reset();
    device_.reset();
    engine::RenderSettings::Reset();
    engine::QualitySettings::Reset();
    engine::DashboardInput::Clear();
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
}

engine::Renderer* DriveFixture::StartRendering() {
    // The renderer is added once and later calls return the same one. Without a device the result
    // stays null.
    if (!renderer_ && device_) renderer_ = &engine_->AddSystem<engine::Renderer>(*device_);
    return renderer_;
}

void DriveFixture::Frames(int count) {
    engine_->RunFrames(count, 1.f / 60.f);
}

engine::SceneObject* DriveFixture::Bus() const {
    BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    return bus ? &bus->Owner() : nullptr;
}

bool DriveFixture::Placed() const {
    engine::SceneObject* bus = Bus();
    if (!bus) return false;
    // The body is kinematic until the bus is put on the road, so a missing bus, a missing body and
    // a kinematic body all count as not placed yet.
    auto* body = bus->GetComponent<engine::RigidBody>();
    return body && !body->IsKinematic();
}

} // namespace drivetest
