// Out of Bandung onto the Semarang road: the section streams in as the bus
// nears the city's edge, and the bus drives on across the seam where both
// maps' ground meets, no wall in its way, onto the section's asphalt.

#include "content/demos/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

namespace {

constexpr float FRAME = 1.f / 60.f;
// Where Bandung's road north ends and the Semarang road begins.
constexpr float SEAM_Z = -1100.f;
// The kerb lane northbound (Indonesia keeps left).
constexpr float LANE_X = -1.75f;

TEST(SectionCrossing, TheBusDrivesFromBandungOntoTheSemarangRoad) {
    scenario::FreshPlayer(testkit::FreshDir("section-crossing"));
    EasySaveManager::SetStartCity("Bandung");
    auto engine = scenario::StartDrive();
    engine::SceneManager& scenes = engine->Scenes();
    engine::RigidBody* body = nullptr;
    for (int frame = 0; frame < 60 * 20 && !(body && !body->IsKinematic()); ++frame) {
        engine->Frame(FRAME);
        if (engine::VehicleController* bus = BusElementAssistant::Vehicle())
            body = bus->Owner().GetComponent<engine::RigidBody>();
    }
    ASSERT_TRUE(body && !body->IsKinematic()) << "the bus was not placed in Bandung";

    // Up Setiabudi, 250 m short of the edge, facing north; the autopilot takes it on.
    body->SetPose({LANE_X, 1.f, SEAM_Z - 250.f}, engine::Math::Identity());
    engine::Physics::SyncTransforms();
    auto* pilot = body->Owner().AddComponent<content::Autopilot>();
    for (float z = SEAM_Z - 250.f; z <= SEAM_Z + 200.f; z += 25.f)
        pilot->route.emplace_back(LANE_X, 0.f, z);

    bool sectionBeforeSeam = false;
    for (int frame = 0; frame < 60 * 90 && !pilot->Arrived(); ++frame) {
        engine->Frame(FRAME);
        if (body->Owner().GetTransform().Position().z < SEAM_Z && scenes.IsLoaded("SMG-JGJ"))
            sectionBeforeSeam = true;
    }
    const engine::Vector3 at = body->Owner().GetTransform().Position();
    EXPECT_TRUE(sectionBeforeSeam) << "the section was not there before the bus reached it";
    EXPECT_GT(at.z, SEAM_Z + 150.f) << "stopped at " << at.z << ": something walls the seam";
    EXPECT_NEAR(at.y, 0.6f, 0.8f) << "on the road, not fallen through it";
    EXPECT_TRUE(scenes.IsLoaded("SMG-JGJ"));
}

} // namespace
