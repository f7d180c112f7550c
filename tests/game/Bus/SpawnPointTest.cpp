/*
 * Checks when an enabled spawn point takes over the start of a drive. A case sets up the city the
 * map starts in, an optional saved position and a kinematic bus, and then enables a point for some
 * city. If the cities match and no position is saved, the bus is moved to the point, its body
 * freed, its camera and canvas shown and the city stored as the start location. Otherwise all of
 * these stay as they were.
 */
#include "game/Bus/SpawnPoint.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/SaveStore.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/MapManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace gametest;

namespace {

struct StartCase {
    const char* startMap;
    const char* location;
    bool snapshot;
    bool places;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << "start " << c.startMap << ", point " << c.location << (c.snapshot ? ", snapshot" : "");
}

class StartPoints : public DriveFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartPoints, PlaceTheBusOnAFreshDriveInTheirOwnCity) {
    const StartCase c = GetParam();
    engine::SceneObject::Create("MapManager")->AddComponent<MapManager>()->startMap = c.startMap;
    if (c.snapshot) engine::SaveStore::SaveVector3("lastposition", {1.f, 2.f, 3.f});
    Bus b = MakeBus();
    engine::RigidBody* body = b.root->AddComponent<engine::RigidBody>();
    body->SetKinematic(true);
    b.bus->rb = body;

    engine::SceneObject* point = engine::SceneObject::Create("SpawnPoint");
    // The map, the saved position and the bus have to exist before the point is enabled, since the
    // checks follow at once without a frame being run. The point is kept inactive until its place
    // and city are set.
    point->SetActive(false);
    point->GetTransform().SetPositionAndRotation({40.f, 0.f, 12.f}, engine::Math::Euler(0.f, 180.f, 0.f));
    point->AddComponent<SpawnPoint>()->location = c.location;
    point->SetActive(true);

    const engine::Transform& t = b.root->GetTransform();
    EXPECT_EQ(t.Position() == engine::Vector3(40.f, 0.f, 12.f), c.places);
    EXPECT_EQ(!body->IsKinematic(), c.places);
    EXPECT_EQ(b.cam->Owner().ActiveSelf(), c.places);
    EXPECT_EQ(b.canvas->ActiveSelf(), c.places);
    EXPECT_EQ(EasySaveManager::Start_Location(), c.places ? c.location : "");
    if (c.places) {
        EXPECT_LT(engine::Math::Angle(t.Rotation(), engine::Math::Euler(0.f, 180.f, 0.f)), 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cities, StartPoints,
                         ::testing::Values(StartCase{"BDG", "BDG", false, true},
                                           StartCase{"Jakarta", "BDG", false, false}, // another city's point
                                           StartCase{"BDG", "BDG", true, false}));    // the resume places it

} // namespace
