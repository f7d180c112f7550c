// Taking up a stored drive: only a pose that reads and stands on the city's
// ground is resumed, anything else leaves the bus to its start point, and
// the tank starts from a level a tank can hold.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/UiImage.h"
#include "game/Bus/SpawnPoint.h"
#include "game/Essentials/MapBounds.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/MapManager.h"
#include "tests/game/Bus/DriveFixture.h"
#include "tests/game/Bus/PassengerKit.h"
#include "tests/game/Manager/StoredRow.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

using namespace gametest;

namespace {

const engine::Vector3 START(40.f, 0.5f, 12.f);

struct ResumeCase {
    const char* what;
    std::string position; // a raw vector3 row
    bool resumes;
};

void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.what;
}

class StoredDrives : public DriveFixture, public ::testing::WithParamInterface<ResumeCase> {
protected:
    // The city as its builder lays it out: its ground first, then a start
    // point, with the drive's bus and city loader already in.
    void LoadCity() {
        engine::SceneObject* city = engine::SceneObject::Create("City");
        city->SetActive(false);
        city->AddComponent<MapBounds>()->SetGround({-1000.f, -1000.f}, {1000.f, 1000.f});
        engine::SceneObject* start = engine::SceneObject::Create("Start BDG", city);
        start->GetTransform().SetPosition(START);
        start->AddComponent<SpawnPoint>()->location = "BDG";
        city->SetActive(true);
    }
    Bus MakeKinematicBus() {
        engine::SceneObject::Create("MapManager")->AddComponent<MapManager>()->startMap = "BDG";
        MakeRegistry(passenger);
        Bus b = MakeBus();
        body = b.root->AddComponent<engine::RigidBody>();
        body->SetKinematic(true);
        b.bus->rb = body;
        return b;
    }
    Prefab<PassengerBehaviour> passenger = PassengerPrefab();
    engine::RigidBody* body = nullptr;
    engine::LogCapture log;
};

TEST_P(StoredDrives, ResumeOnlyAPoseOnTheGroundAndElseStartAtTheStartPoint) {
    const ResumeCase& c = GetParam();
    StoreRawRow(EasySaveManager::LAST_POS, "vector3", c.position);
    engine::SaveStore::SaveFloat(EasySaveManager::LAST_DISTANCE, 2.5f);
    engine::SaveStore::SaveInt(EasySaveManager::LAST_PASSENGER, 3);
    engine::SaveStore::SaveInt(EasySaveManager::LAST_BIMBARO, 0);
    Bus b = MakeKinematicBus();
    LoadCity();
    Run(FRAME);
    // The city loader resumes when it finds a drive to resume, as it does.
    if (EasySaveManager::HasLastPosition()) BusElementAssistant::ContinueLastSession();

    const engine::Vector3 at = b.root->GetTransform().Position();
    EXPECT_FALSE(body->IsKinematic()) << "the bus is placed either way";
    EXPECT_TRUE(b.cam->Owner().ActiveSelf());
    if (c.resumes) {
        EXPECT_EQ(at, engine::Vector3(310.f, 0.5f, -75.f));
        EXPECT_EQ(BusElementAssistant::TotalPassenger(), 3);
        EXPECT_FALSE(log.Contains("cannot be resumed"));
    } else {
        EXPECT_EQ(at, START) << "at the start point, on a fresh drive";
        EXPECT_EQ(EasySaveManager::Start_Location(), "BDG");
        EXPECT_EQ(BusElementAssistant::TotalPassenger(), 0);
        EXPECT_EQ(BusElementAssistant::Distance(), 0.f);
        EXPECT_TRUE(log.Contains("the saved drive cannot be resumed"));
        // A resume asked for anyway leaves the bus where the start point put it.
        BusElementAssistant::ContinueLastSession();
        EXPECT_EQ(b.root->GetTransform().Position(), START);
        EXPECT_EQ(BusElementAssistant::TotalPassenger(), 0);
    }
}

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    SaveFile, StoredDrives,
    ::testing::Values(ResumeCase{"on the road", PackedReals({310.f, 0.5f, -75.f}), true},
                      ResumeCase{"off the map", PackedReals({40000.f, 0.f, 40000.f}), false},
                      ResumeCase{"beyond a real's reach", PackedReals({1e30f, 0.f, 1e30f}), false},
                      ResumeCase{"NaN", PackedReals({NaN, NaN, NaN}), false},
                      ResumeCase{"two reals", PackedReals({310.f, 0.5f}), false}));

struct FuelCase {
    const char* stored; // an SQL literal under "lastfuel"
    float litres;
};

void PrintTo(const FuelCase& c, std::ostream* os) {
    *os << c.stored << " stored";
}

class StoredFuel : public DriveFixture, public ::testing::WithParamInterface<FuelCase> {};

TEST_P(StoredFuel, StartsTheDriveWithALevelATankCanHold) {
    StoreRawRow(EasySaveManager::LAST_FUEL, "float", GetParam().stored);
    Bus b = MakeBus();
    b.bus->fuelImg = engine::SceneObject::Create("Gauge")->AddComponent<engine::UiImage>();
    Run(FRAME);
    EXPECT_EQ(BusElementAssistant::Fuel(), GetParam().litres);
    EXPECT_FLOAT_EQ(b.bus->fuelImg->fillAmount, std::min(GetParam().litres / b.bus->maxFuel, 1.f));
}

INSTANTIATE_TEST_SUITE_P(SaveFile, StoredFuel,
                         ::testing::Values(FuelCase{"100.0",
                                                    100.f}, // a fresh tank beyond 65 litres shows full
                                           FuelCase{"32.5", 32.5f}, FuelCase{"3e38", 100.f},
                                           FuelCase{"-3e38", 100.f}, FuelCase{"1e999", 100.f}));

TEST_F(StoredFuel, LeavingTheDriveStoresItsCountersAndPlayTimeAsOneWrite) {
    Bus b = MakeBus();
    Run(FRAME);
    b.vehicle->speed = 36.f;
    Run(1.f);
    const std::uint64_t commits = engine::SaveStore::CommitCount();
    b.root->SetActive(false);
    EXPECT_EQ(engine::SaveStore::CommitCount(), commits + 1);
    EXPECT_TRUE(engine::SaveStore::Exists("lastdistance"));
    EXPECT_TRUE(engine::SaveStore::Exists("playtimesecond"));
}

} // namespace
