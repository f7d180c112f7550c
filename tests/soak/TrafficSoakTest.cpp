// A long drive through Jakarta with the traffic budget full: the autopilot
// drives the bus while the spawners fill the roads around it, through the
// road rules (the Semanggi lights, the Grogol toll plaza) with the
// traffic. Nothing may go wrong however long it runs: no vehicle falls
// through the road or stands stuck for more than a minute (the map's
// motorcycles and sensing drivers too, which no stuck rule takes away),
// the pool never holds more cars than were ever on the road at once, and
// the registry's count is the number of budgeted cars driving.
//
// CI runs the trip through Jakarta (6 minutes of game time); the full half hour of game time (about a quarter
// of an hour on a release build) is
//   LINTAS_SOAK_MINUTES=30 ./build/debug/tests/soak/test_soak

#include "content/demos/DemoDrive.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/AI/AIWheelDrive.h"
#include "game/AI/SimpleAI.h"
#include "game/AI/VorlaAI.h"
#include "game/AI/VorlaBusAI.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/AIManager.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float FRAME = 1.f / 60.f;
constexpr float SHORT_MINUTES = 6.f; // the whole trip, through the lights and the toll plaza
constexpr float RULE_REACH =
    30.f; // metres before a barrier or a red-phase volume that count as waiting there

float SoakMinutes() {
    const char* asked = std::getenv("LINTAS_SOAK_MINUTES");
    const float minutes = asked ? std::strtof(asked, nullptr) : 0.f;
    return minutes > 0.f ? minutes : SHORT_MINUTES;
}

// What holds a car: its brakes, a brake zone, what its rays see, the bus.
std::string Why(const AIWheelDrive& car, int depth = 0) {
    std::ostringstream out;
    out << ": speed " << car.currentSpeed << (car.braking ? ", braking" : "")
        << (car.CurrentBrakeZone() ? ", in a brake zone" : "");
    const engine::Transform& t = car.GetTransform();
    const engine::Vector3 from = car.sensor ? car.sensor->GetTransform().Position() : t.Position();
    for (float degrees : {0.f, -25.f, 25.f}) {
        engine::RayHit hit;
        const engine::Vector3 way = engine::Math::AngleAxis(degrees, t.Up()) * t.Forward();
        if (!engine::Physics::Raycast(from, way, hit,
                                      degrees == 0.f ? car.longRayLength : car.mediumRayLength,
                                      car.obstacleLayer, engine::eTriggerQuery::UseGlobal, car.rb.Get()))
            continue;
        const engine::SceneObject* root = hit.object;
        while (root->Parent())
            root = root->Parent();
        const engine::Vector3 p = root->GetTransform().Position();
        out << "; " << degrees << " deg sees " << root->Name() << " at " << hit.distance << " m (" << p.x
            << ", " << p.z << ")";
        if (const auto* other = root->GetComponent<AIWheelDrive>(); other && depth == 0)
            out << " {" << Why(*other, 1) << "}";
    }
    if (const engine::VehicleController* bus = BusElementAssistant::Vehicle(); bus && depth == 0) {
        const engine::Vector3 b = bus->GetTransform().Position();
        out << "; the bus at " << b.x << ", " << b.z << (bus->canControl ? "" : " held");
    }
    return out.str();
}

TEST(TrafficSoak, TheFullBudgetDrivesOnWithoutLosingAnything) {
    scenario::FreshPlayer(testkit::FreshDir("traffic-soak"));
    engine::Random::Seed(21);
    auto engine = scenario::StartAutopilotDrive();

    const int frames = static_cast<int>(SoakMinutes() * 60.f / FRAME);
    int peak = 0, checks = 0;
    std::map<std::string, int> peakOfKind; // by the kind's name, one pool each
    // Where each vehicle last made headway, and when.
    struct Headway {
        engine::Vector3 at{0.f};
        float since = 0.f;
    };
    std::map<const engine::Component*, Headway> headway;
    for (int frame = 0; frame < frames; ++frame) {
        engine->Frame(FRAME);
        AIManager* registry = AIManager::_Instance.Get();
        if (!registry) continue;
        registry->SetMaxAI(2);
        // The pool's size is held against the most of a kind ever driving
        // at once, so that is counted every frame: a car lives on for a few
        // seconds after its recycling starts, between two checks.
        const auto all = engine->Scenes().FindObjectsOfType<AIWheelDrive>(true);
        std::map<std::string, int> liveOfKind;
        for (const AIWheelDrive* car : all)
            if (car->Owner().ActiveInHierarchy()) ++liveOfKind[car->Owner().Name()];
        for (const auto& [kind, n] : liveOfKind)
            peakOfKind[kind] = std::max(peakOfKind[kind], n);
        if (frame % 60 != 0) continue;
        ++checks;
        const float now = frame * FRAME;
        auto StandsFor = [&](const engine::Component* vehicle) {
            const engine::Vector3 p = vehicle->GetTransform().Position();
            auto [it, fresh] = headway.try_emplace(vehicle, Headway{p, now});
            if (fresh || engine::Math::Distance(p, it->second.at) > 2.f) it->second = {p, now};
            return now - it->second.since;
        };
        for (const engine::Component* v : engine->Scenes().FindObjectsOfType<SimpleAI>())
            ASSERT_LT(StandsFor(v), 60.f) << "a motorcycle stuck at " << v->GetTransform().Position().x
                                          << ", " << v->GetTransform().Position().z;
        for (const engine::Component* v : engine->Scenes().FindObjectsOfType<VorlaAI>())
            ASSERT_LT(StandsFor(v), 60.f) << "a sensing car stuck at " << v->GetTransform().Position().x
                                          << ", " << v->GetTransform().Position().z;
        for (const engine::Component* v : engine->Scenes().FindObjectsOfType<VorlaBusAI>())
            ASSERT_LT(StandsFor(v), 60.f) << "the AI bus stuck at " << v->GetTransform().Position().x << ", "
                                          << v->GetTransform().Position().z;
        int live = 0, counted = 0;
        std::map<std::string, int> builtOfKind;
        for (const AIWheelDrive* car : all) {
            ++builtOfKind[car->Owner().Name()];
            if (!car->Owner().ActiveInHierarchy()) continue;
            ++live;
            if (AIManager::Counted(car)) ++counted;
            const engine::Vector3 at = car->GetTransform().Position();
            ASSERT_GT(at.y, -2.f) << car->Owner().Name() << " fell through the road at " << at.x << ", "
                                  << at.z << " after " << frame * FRAME << " s";
            ASSERT_LT(car->StuckSeconds(), 60.f)
                << car->Owner().Name() << " stuck at " << at.x << ", " << at.z << Why(*car);
        }
        peak = std::max(peak, live);
        ASSERT_EQ(counted, registry->spawnedAI) << "after " << frame * FRAME << " s";
        ASSERT_LE(registry->spawnedAI, registry->maxAI);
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
