// Whether the stored pose is a drive to resume: it must read, be a number,
// and stand on the ground of the city that is loaded. Anything else counts
// as no saved drive, so the start point is used, and the log says why.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/Essentials/MapBounds.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/game/Bus/DriveFixture.h"
#include "tests/game/Manager/StoredRow.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

using namespace gametest;

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct PoseCase {
    const char* what;
    std::string positionType, position; // a raw row; an empty type stores none
    std::string rotationType, rotation;
    bool resumable;
    const char* why; // part of the log line when it is not
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << c.what;
}

// A rotation of unit length: 0.70710677 squared, taken twice, sums to 1, so a refusal in a case
// that uses it has to come from the position.
const std::string ROTATION = PackedReals({0.f, 0.70710677f, 0.f, 0.70710677f});

// The plain TEST_F tests below share this fixture too. They must not call GetParam, which has a
// value in a TEST_P alone.
class StoredPoses : public DriveFixture, public ::testing::WithParamInterface<PoseCase> {
protected:
    // A city 2 km across around the origin, as the city's builder makes it.
    void LoadCity() {
        engine::SceneObject* city = engine::SceneObject::Create("City");
        city->AddComponent<MapBounds>()->SetGround({-1000.f, -1000.f}, {1000.f, 1000.f});
    }
    void Store(const PoseCase& c) {
        // An empty type leaves the key without a row. That differs from a row that is there but
        // unreadable, which is what the refused types and values make.
        if (!c.positionType.empty()) StoreRawRow(EasySaveManager::LAST_POS, c.positionType, c.position);
        if (!c.rotationType.empty()) StoreRawRow(EasySaveManager::LAST_ROT, c.rotationType, c.rotation);
    }
    // As a member the capture is in place before the test's body runs, and as every test builds
    // its own fixture, it holds no lines of an earlier case.
    engine::LogCapture log;
};

TEST_P(StoredPoses, AreResumableOnlyWhenTheyReadAndStandOnTheMap) {
    const PoseCase& c = GetParam();
    LoadCity();
    Store(c);
    EXPECT_EQ(EasySaveManager::HasLastPosition(), c.resumable);
    // Three outcomes: a pose that can be resumed must log no refusal, a stored one that cannot
    // must log the prefix and its reason, and with no position stored the log is left unchecked.
    if (c.resumable) {
        EXPECT_FALSE(log.Contains("cannot be resumed"));
    } else if (!c.positionType.empty()) {
        EXPECT_TRUE(log.Contains("the saved drive cannot be resumed: ")) << c.what;
        // The reason is matched as a part of the line, so a case may give just "is off the map"
        // where the way its numbers are printed does not matter.
        EXPECT_TRUE(log.Contains(c.why)) << c.what;
    }
}

// Accepted and refused cases come in near pairs. The ground's corner (1000, -1000) still counts as
// on it. The poses at heights -500 and 5000 stand over the middle of the ground, so it is the
// height alone that rules them out. 1e30 is finite and therefore reads, failing at the ground,
// while NaN and infinity fail at the reading. A missing rotation is accepted, but a stored one
// that does not read spoils a good position.
INSTANTIATE_TEST_SUITE_P(
    SaveFile, StoredPoses,
    ::testing::Values(PoseCase{"on the road", "vector3", PackedReals({310.f, 0.5f, -75.f}), "rotation",
                               ROTATION, true, ""},
                      PoseCase{"on the road, no rotation stored", "vector3",
                               PackedReals({310.f, 0.5f, -75.f}), "", "", true, ""},
                      PoseCase{"at the edge of the ground", "vector3", PackedReals({1000.f, 0.f, -1000.f}),
                               "", "", true, ""},
                      PoseCase{"nothing stored", "", "", "", "", false, ""},
                      PoseCase{"far beyond the city", "vector3", PackedReals({40000.f, 0.f, 40000.f}),
                               "rotation", ROTATION, false, "its position (40000, 0, 40000) is off the map"},
                      PoseCase{"beyond a real's reach", "vector3", PackedReals({1e30f, 1e30f, 1e30f}), "", "",
                               false, "is off the map"},
                      PoseCase{"under the ground", "vector3", PackedReals({0.f, -500.f, 0.f}), "", "", false,
                               "is off the map"},
                      PoseCase{"high in the sky", "vector3", PackedReals({0.f, 5000.f, 0.f}), "", "", false,
                               "is off the map"},
                      PoseCase{"a position of NaN", "vector3", PackedReals({NaN, 0.f, 0.f}), "rotation",
                               ROTATION, false, "its position is unreadable"},
                      PoseCase{"an infinite position", "vector3", PackedReals({0.f, INF, 0.f}), "", "", false,
                               "its position is unreadable"},
                      PoseCase{"a position of two reals", "vector3", PackedReals({1.f, 2.f}), "", "", false,
                               "its position is unreadable"},
                      PoseCase{"a position stored as a text", "text", "'(1, 2, 3)'", "", "", false,
                               "its position is stored as a text"},
                      PoseCase{"a rotation of NaN", "vector3", PackedReals({10.f, 0.f, 10.f}), "rotation",
                               PackedReals({NaN, 0.f, 0.f, 1.f}), false, "its rotation is unreadable"},
                      PoseCase{"a rotation stored as an int", "vector3", PackedReals({10.f, 0.f, 10.f}),
                               "int", "1", false, "its rotation is unreadable"}));

TEST_F(StoredPoses, WhileNoCityIsLoadedOnlyTheReadingCounts) {
    // The lobby asks before any city is in: it cannot tell the ground.
    StoreRawRow(EasySaveManager::LAST_POS, "vector3", PackedReals({40000.f, 0.f, 40000.f}));
    // The same pose is refused as off the map once a city is in, as the parameterised case shows.
    EXPECT_TRUE(EasySaveManager::HasLastPosition());
    StoreRawRow(EasySaveManager::LAST_POS, "vector3", PackedReals({NaN, 0.f, 0.f}));
    // The row changes behind the store's back between two questions, so the answer must come from
    // the file as it is now and not from the last call.
    EXPECT_FALSE(EasySaveManager::HasLastPosition());

    // A city unloaded again says nothing any more.
    StoreRawRow(EasySaveManager::LAST_POS, "vector3", PackedReals({40000.f, 0.f, 40000.f}));
    engine::SceneObject* city = engine::SceneObject::Create("City");
    city->AddComponent<MapBounds>()->SetGround({-1000.f, -1000.f}, {1000.f, 1000.f});
    // No row is written between this answer and the next: loading and unloading the city is what
    // turns them.
    EXPECT_FALSE(EasySaveManager::HasLastPosition());
    // Switching the object off stands for the unloading. The bounds still exist then, so it is
    // being disabled that must take them out of the count.
    city->SetActive(false);
    EXPECT_TRUE(EasySaveManager::HasLastPosition());
}

TEST_F(StoredPoses, EveryLoadedCityCountsAndAGroundMovesWithItsObject) {
    engine::SceneObject* city = engine::SceneObject::Create("City");
    city->AddComponent<MapBounds>()->SetGround({-100.f, -100.f}, {100.f, 100.f});
    engine::SceneObject* section = engine::SceneObject::Create("Section");
    section->GetTransform().SetPosition({5000.f, 0.f, 0.f});
    // The corners are relative to the object: at x = 5000 they span 4900 to 5100, so 5050 below is
    // on this ground and 2500 lies between the two.
    section->AddComponent<MapBounds>()->SetGround({-100.f, -100.f}, {100.f, 100.f});
    EXPECT_TRUE(MapBounds::OnAnyMap({50.f, 0.f, 50.f}));
    EXPECT_TRUE(MapBounds::OnAnyMap({5050.f, 0.f, 50.f}));
    EXPECT_FALSE(MapBounds::OnAnyMap({2500.f, 0.f, 0.f}));
    // Comparisons with NaN are false, so a check asking whether x is below the minimum or above
    // the maximum would let it through; the bounds have to be asked the other way round.
    EXPECT_FALSE(MapBounds::OnAnyMap({NaN, 0.f, 0.f}));
}

} // namespace
