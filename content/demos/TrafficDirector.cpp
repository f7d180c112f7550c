/*
 * At start this component puts the bus down where it stands, sets the AI budget and places cars on
 * shuffled waypoints round the centre, each heading for the next waypoint. A list of taken
 * positions, the bus first, keeps the starts apart. The horn then repeats on a timer, while
 * OnUpdate picks the camera shot from game time alone and so keeps no state between frames.
 */
#include "content/demos/TrafficDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "game/AI/AIWheelDrive.h"
#include "game/AI/Waypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Manager/AIManager.h"

#include <utility>
#include <vector>

namespace content {

void TrafficDirector::OnStart() {
    // The coach stands where the scene put it, on its wheels.
    if (const BusElementAssistant* bus = BusElementAssistant::_Instance.Get())
        BusElementAssistant::SpawnBus(bus->GetTransform().Position(), bus->GetTransform().Rotation());
    AIManager* registry = AIManager::_Instance.Get();
    // Without a registry neither the cars nor the repeating horn are started.
    if (!registry) return;
    registry->maxAI = cars;
    std::vector<Waypoint*> places;
    for (Waypoint* w : engine::Engine::Current().Scenes().FindObjectsOfType<Waypoint>()) {
        const float d = engine::Math::Distance(w->GetTransform().Position(), centre);
        // The inner 12 metres stay empty, and a waypoint with no next one gives a car nowhere to
        // head.
        if (d > 12.f && d < reach && w->Next()) places.push_back(w);
    }
    // A Fisher-Yates shuffle; it relies on Range leaving out its upper bound, as index i may lie
    // past the end.
    for (std::size_t i = places.size(); i > 1; --i)
        std::swap(places[i - 1],
                  places[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(i)))]);
    std::vector<engine::Vector3> taken;
    if (const engine::VehicleController* bus = BusElementAssistant::Vehicle())
        taken.push_back(bus->GetTransform().Position());
    for (Waypoint* w : places) {
        const engine::Vector3 p = w->GetTransform().Position();
        bool clear = true;
        for (const engine::Vector3& q : taken)
            clear = clear && engine::Math::Distance(p, q) > 14.f;
        if (!clear) continue;
        AIWheelDrive* car = AIManager::AI();
        if (!car) break;
        Waypoint* next = w->Next();
        car->Spawn(p + engine::Vector3(0.f, 1.f, 0.f), next->GetTransform().Position());
        car->SetWaypoint(next);
        taken.push_back(p);
    }
    engine::Log::Info("traffic demo: ", registry->spawnedAI, " cars round the junction");
    // The first horn comes after 3 seconds, then one every 6.
    InvokeRepeating(&TrafficDirector::Honk, HONK_EVERY * 0.5f, HONK_EVERY);
}

void TrafficDirector::OnUpdate() {
    engine::SceneObject* camera = eye.Get();
    if (!camera || shots.empty()) return;
    // With two shots of 5 seconds, time 12 gives 2 and 2 % 2 = 0, the first shot again.
    const auto n = static_cast<std::size_t>(engine::Time::GameTime() / SHOT_SECONDS) % shots.size();
    camera->GetTransform().SetPosition(shots[n].from);
    camera->GetTransform().LookAt(shots[n].at);
}

void TrafficDirector::Honk() {
    BusElementAssistant::OnBimbaro.Raise();
}

} // namespace content
