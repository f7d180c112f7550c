/*
 * Fill gathers the waypoints in a ring round the bus, shuffles them with a fixed seed and walks
 * the result, placing a car wherever no earlier one is too near. It stops when the budget is
 * reached, the places run out or no car can be had. Live is independent of it and counts the
 * active cars in the scene.
 */
#include "content/demos/TrafficFill.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/AI/AIWheelDrive.h"
#include "game/AI/Waypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/AIManager.h"

#include <utility>
#include <vector>

namespace content {

namespace {

// Two cars' centres at least this far apart: none starts inside another.
constexpr float SPACING = 11.f;

} // namespace

int TrafficFill::Fill(const Options& options) {
    AIManager* registry = AIManager::_Instance.Get();
    const BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    engine::Engine* engine = engine::Engine::TryCurrent();
    // This test comes before any change, so a failed call leaves the budget and the random
    // sequence as they were.
    if (!registry || !bus || !engine) return 0;
    registry->maxAI = options.cars;
    const engine::Vector3 at = bus->Owner().GetTransform().Position();
    std::vector<Waypoint*> places;
    for (Waypoint* w : engine->Scenes().FindObjectsOfType<Waypoint>()) {
        const float d = engine::Math::Distance(w->GetTransform().Position(), at);
        if (d > options.nearest && d < options.farthest && w->Next()) places.push_back(w);
    }
    // Seeding right before the shuffle makes its order repeatable for the same list of waypoints.
    // Random is shared, so later draws elsewhere also continue from this seed.
    engine::Random::Seed(options.seed);
    for (std::size_t i = places.size(); i > 1; --i)
        std::swap(places[i - 1],
                  places[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
    std::vector<engine::Vector3> taken;
    int placed = 0;
    for (Waypoint* w : places) {
        // Cars already counted by the registry use up the budget: if it stands at 20 of 20,
        // nothing is placed and the result is 0.
        if (registry->spawnedAI >= options.cars) break;
        const engine::Vector3 p = w->GetTransform().Position();
        bool clear = true;
        for (const engine::Vector3& q : taken)
            clear = clear && engine::Math::Distance(p, q) > SPACING;
        if (!clear) continue;
        AIWheelDrive* car = AIManager::AI();
        if (!car) break;
        Waypoint* next = w->Next();
        car->Spawn(p + engine::Vector3(0.f, 1.f, 0.f), next->GetTransform().Position());
        car->SetWaypoint(next);
        if (options.keep) {
            car->recycleDistance = 0.f;
            car->stuckTime = 0.f;
        }
        taken.push_back(p);
        ++placed;
    }
    return placed;
}

int TrafficFill::Live() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return 0;
    int n = 0;
    // Inactive cars found by the search add 0.
    for (const AIWheelDrive* car : engine->Scenes().FindObjectsOfType<AIWheelDrive>())
        n += car->Owner().ActiveInHierarchy() ? 1 : 0;
    return n;
}

} // namespace content
