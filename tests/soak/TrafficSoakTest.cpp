// A long drive through Jakarta with the traffic budget full: the autopilot
// drives the bus while the spawners fill the roads around it. Nothing may
// go wrong however long it runs: no vehicle falls through the road or
// stands stuck for more than a minute, the pool never holds more cars than
// were ever on the road at once, and the registry's count is the number of
// budgeted cars driving.
//
// CI runs a short drive; the full half hour of game time (about a quarter
// of an hour on a release build) is
//   LINTAS_SOAK_MINUTES=30 ./build/debug/tests/soak/test_soak

#include "content/demos/DemoDrive.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/DashboardInput.h"
#include "game/AI/AIWheelDrive.h"
#include "game/Manager/AIManager.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr float FRAME = 1.f / 60.f;
constexpr float SHORT_MINUTES = 1.5f;

float SoakMinutes() {
    const char* asked = std::getenv("LINTAS_SOAK_MINUTES");
    const float minutes = asked ? std::strtof(asked, nullptr) : 0.f;
    return minutes > 0.f ? minutes : SHORT_MINUTES;
}

TEST(TrafficSoak, TheFullBudgetDrivesOnWithoutLosingAnything) {
    scenario::FreshPlayer(testkit::FreshDir("traffic-soak"));
    engine::Random::Seed(21);
    auto engine = scenario::StartAutopilotDrive();

    const int frames = static_cast<int>(SoakMinutes() * 60.f / FRAME);
    int peak = 0, checks = 0;
    std::map<std::string, int> peakOfKind; // by the kind's name, one pool each
    for (int frame = 0; frame < frames; ++frame) {
        engine->Frame(FRAME);
        AIManager* registry = AIManager::_Instance.Get();
        if (!registry) continue;
        registry->SetMaxAI(2);
        if (frame % 60 != 0) continue;
        ++checks;
        const auto all = engine->Scenes().FindObjectsOfType<AIWheelDrive>(true);
        int live = 0, counted = 0;
        std::map<std::string, int> liveOfKind, builtOfKind;
        for (const AIWheelDrive* car : all) {
            ++builtOfKind[car->Owner().Name()];
            if (!car->Owner().ActiveInHierarchy()) continue;
            ++live;
            ++liveOfKind[car->Owner().Name()];
            if (AIManager::Counted(car)) ++counted;
            const engine::Vector3 at = car->GetTransform().Position();
            ASSERT_GT(at.y, -2.f) << car->Owner().Name() << " fell through the road at " << at.x << ", "
                                  << at.z << " after " << frame * FRAME << " s";
            ASSERT_LT(car->StuckSeconds(), 60.f)
                << car->Owner().Name() << " stuck at " << at.x << ", " << at.z;
        }
        peak = std::max(peak, live);
        ASSERT_EQ(counted, registry->spawnedAI) << "after " << frame * FRAME << " s";
        ASSERT_LE(registry->spawnedAI, registry->maxAI);
        for (const auto& [kind, n] : liveOfKind)
            peakOfKind[kind] = std::max(peakOfKind[kind], n);
        for (const auto& [kind, n] : builtOfKind)
            ASSERT_LE(n, peakOfKind[kind]) << "the pool built more of " << kind << " than ever drove at once";
    }
    ASSERT_GT(checks, 0);
    EXPECT_GE(peak, 10) << "the roads filled";

    engine->Scenes().UnloadAll();
    engine.reset();
    engine::DashboardInput::Clear();
    engine::SaveStore::Close();
    engine::StoredSettings::Close();
}

} // namespace
