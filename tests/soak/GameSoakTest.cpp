// The whole game played for a long time by the autopilot at the high
// quality: trip after trip through Jakarta with the traffic budget full,
// the day turning to night and back, clouds, rain and thunder. After every
// trip the result is closed (the coins paid) and the drive loaded again,
// as a player going back to the lobby and out once more. Nothing may go
// wrong however long it runs: every trip ends (none knots for a quarter of
// an hour); no transform ever holds a NaN or an infinity;
// after the first trip there and back the memory, the live objects and
// the pool's counts stay flat; once the game is gone no scene object or component is left
// (LeakSanitizer checks the heap at the end of the run).
//
// It prints its figures once a game minute: RSS, live objects, the pool.
// CI runs three trips, the third measured against the first two; the hour is the test labelled
// "soak-hour" (ctest --preset long -L soak-hour), or by hand
//   LINTAS_GAME_SOAK_MINUTES=60 ./build/debug/tests/soak/test_soak --gtest_filter='GameSoak.*'

#include "content/demos/Autopilot.h"
#include "content/demos/DemoDrive.h"
#include "content/scenes/DriveScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/ObjectPool.h"
#include "game/Manager/AIManager.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/UIManager.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr float FRAME = 1.f / 60.f;
// Three trips. The trips go there and back, and the way back starts from
// another part of the city with other streets in memory, so the first two
// together are what later trips are measured against.
constexpr float SHORT_MINUTES = 20.f;
constexpr int BASELINE_TRIPS = 2;
// Once the autopilot has arrived, how long the result may take to show
// (the passengers get off first), and how long a leg that ends at no
// terminal waits before driving again.
constexpr float RESULT_WAIT = 90.f;
// After the first trip: how far the figures may rise above their first
// trip's at the same moment of a trip, before it counts as growing.
constexpr double LIVE_GROWTH = 1.10;
constexpr double RSS_GROWTH_MB = 96.0; // the sanitizer's quarantine keeps freed memory for a while
// A trip takes about six minutes of game time; one that has not ended in
// this long has knotted somewhere.
constexpr float TRIP_LIMIT_MINUTES = 15.f;

float SoakMinutes() {
    const char* asked = std::getenv("LINTAS_GAME_SOAK_MINUTES");
    const float minutes = asked ? std::strtof(asked, nullptr) : 0.f;
    return minutes > 0.f ? minutes : SHORT_MINUTES;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The first object below `object` (itself included) whose pose is not finite.
const engine::SceneObject* NotFinite(const engine::SceneObject& object) {
    const engine::Transform& t = object.GetTransform();
    const engine::Quaternion& q = t.LocalRotation();
    if (!Finite(t.LocalPosition()) || !Finite(t.LocalScale()) ||
        !(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)))
        return &object;
    for (int i = 0; i < object.ChildCount(); ++i)
        if (const engine::SceneObject* bad = NotFinite(*object.Child(i))) return bad;
    return nullptr;
}

const engine::SceneObject* NotFiniteAnywhere(engine::SceneManager& scenes) {
    std::vector<engine::Scene*> all = scenes.LoadedScenes();
    all.push_back(&scenes.Persistent());
    for (const engine::Scene* scene : all)
        for (const auto& root : scene->Roots())
            if (const engine::SceneObject* bad = NotFinite(*root)) return bad;
    return nullptr;
}

struct Figures {
    double rssMb = 0.0;
    std::int64_t liveObjects = 0;
    ObjectPool::Counts pool;
};

Figures Measure() {
    return {ResidentMegabytes(), engine::Object::LiveCount(), ObjectPool::Totals()};
}

void Print(const char* when, float minutes, int trips, const Figures& f) {
    std::printf("game soak: %-9s %6.1f min, %2d trips: RSS %7.1f MB, %7lld live objects, pool %d parked + %d "
                "out of %d templates, %d forgotten\n",
                when, minutes, trips, f.rssMb, static_cast<long long>(f.liveObjects), f.pool.parked,
                f.pool.handedOut, f.pool.templates, f.pool.forgotten);
    std::fflush(stdout);
}

TEST(GameSoak, TripAfterTripNothingGrowsAndNothingIsLeft) {
    const std::int64_t objectsBefore = engine::Object::LiveCount();
    scenario::FreshPlayer(testkit::FreshDir("game-soak"));
    engine::Random::Seed(26);
    // The high quality: the full traffic budget, clouds, rain and thunder.
    engine::SaveStore::SaveInt(EasySaveManager::QUALITY, 2);
    int tripEnds = 0;
    GameManager::OnTripEnd.Subscribe(&tripEnds, [&] { ++tripEnds; });
    auto engine = scenario::StartAutopilotDrive();

    const int frames = static_cast<int>(SoakMinutes() * 60.f / FRAME);
    int trips = 0;        // results closed
    int drivesLoaded = 1; // the drive loaded again after each trip or leg
    float arrivedFor = -1.f;
    float driveSince = 0.f; // game minutes, when the drive last loaded
    Figures baseline{};     // the most of each figure at the end of the first trips
    double peakRss = 0.0;
    std::int64_t peakLive = 0;
    for (int frame = 0; frame < frames; ++frame) {
        engine->Frame(FRAME);
        const float minutes = static_cast<float>(frame) * FRAME / 60.f;
        if (frame % 60 == 0) {
            const engine::SceneObject* bad = NotFiniteAnywhere(engine->Scenes());
            ASSERT_EQ(bad, nullptr) << bad->Name() << " has a pose that is not finite after " << minutes
                                    << " min";
        }
        if (frame % 3600 == 0) Print("minute", minutes, trips, Measure());

        const auto* demo = engine->Scenes().FindObjectOfType<content::DemoDrive>();
        if (minutes - driveSince > TRIP_LIMIT_MINUTES) {
            const engine::VehicleController* bus = BusElementAssistant::Vehicle();
            const engine::Vector3 at = bus ? bus->GetTransform().Position() : engine::Vector3(0.f);
            const content::Autopilot* pilot = demo ? demo->GetAutopilot() : nullptr;
            ADD_FAILURE() << "trip " << trips + 1 << " has not ended in " << TRIP_LIMIT_MINUTES
                          << " min: the bus stands at " << at.x << ", " << at.z << ", "
                          << (pilot ? pilot->Progress() : -1.f) << " of "
                          << (pilot ? pilot->RouteLength() : -1.f) << " m along its route, at "
                          << (bus ? bus->speed : -1.f) << " km/h"
                          << (demo ? "; " + demo->Summary() : std::string());
            break;
        }
        if (!demo || !demo->Arrived()) continue;
        if (arrivedFor < 0.f) arrivedFor = 0.f;
        arrivedFor += FRAME;
        UIManager* hud = UIManager::Instance.Get();
        const bool resultShown = hud && hud->resultGO && hud->resultGO->ActiveInHierarchy();
        if (!resultShown && arrivedFor < RESULT_WAIT) continue;
        if (resultShown) {
            hud->CloseResult();
            ++trips;
            const Figures f = Measure();
            Print("trip end", minutes, trips, f);
            if (trips <= BASELINE_TRIPS) {
                baseline.rssMb = std::max(baseline.rssMb, f.rssMb);
                baseline.liveObjects = std::max(baseline.liveObjects, f.liveObjects);
                baseline.pool.parked = std::max(baseline.pool.parked, f.pool.parked);
                baseline.pool.handedOut = std::max(baseline.pool.handedOut, f.pool.handedOut);
                baseline.pool.forgotten = std::max(baseline.pool.forgotten, f.pool.forgotten);
            } else {
                EXPECT_LE(static_cast<double>(f.liveObjects),
                          static_cast<double>(baseline.liveObjects) * LIVE_GROWTH)
                    << "live objects at the end of trip " << trips;
                EXPECT_LE(f.rssMb, baseline.rssMb + RSS_GROWTH_MB) << "memory at the end of trip " << trips;
                EXPECT_LE(f.pool.parked + f.pool.handedOut,
                          static_cast<int>((baseline.pool.parked + baseline.pool.handedOut) * LIVE_GROWTH) +
                              5)
                    << "pooled instances at the end of trip " << trips;
                EXPECT_LE(f.pool.forgotten, baseline.pool.forgotten + 5)
                    << "the pool's stale entries pile up";
                peakRss = std::max(peakRss, f.rssMb);
                peakLive = std::max(peakLive, f.liveObjects);
            }
        }
        // Out to the lobby and back into a drive, from where the trip ended.
        engine->Scenes().Load(content::DriveScenes::ESSENTIAL);
        ++drivesLoaded;
        driveSince = minutes;
        arrivedFor = -1.f;
        if (HasFailure()) break;
    }
    GameManager::OnTripEnd.Unsubscribe(&tripEnds);
    const Figures end = Measure();
    Print("end", SoakMinutes(), trips, end);
    EXPECT_GT(trips, BASELINE_TRIPS) << "the soak drove " << drivesLoaded << " drives, " << tripEnds
                                     << " trip ends";
    EXPECT_EQ(tripEnds, trips) << "every trip end showed its result";
    if (trips > BASELINE_TRIPS)
        std::printf(
            "game soak: after the first trips RSS rose at most %.1f MB and live objects at most %lld\n",
            peakRss - baseline.rssMb, static_cast<long long>(peakLive - baseline.liveObjects));

    engine->Scenes().UnloadAll();
    engine.reset();
    engine::DashboardInput::Clear();
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
    EXPECT_EQ(engine::Object::LiveCount(), objectsBefore) << "scene objects or components outlived the game";
}

} // namespace
