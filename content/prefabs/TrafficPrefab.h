#pragma once
// The traffic: the AI registry's vehicle templates (a city bus and an
// angkot as its two rare entries, then saloons, hatchbacks, pickups and
// more angkots), each a body on wheel colliders with its paints, wheels,
// nose sensor and the waypoint driver; a motorcycle that moves itself; cars
// and the city bus on the vehicle controller with the sensing drivers; and
// the spawner that travels with the bus, its add and remove volumes and
// its probe.

#include "content/meshes/TrafficMeshes.h"
#include "game/Essentials/Prefab.h"

#include <vector>

class AIWheelDrive;
class BusElementAssistant;
class SimpleAI;
class VorlaAI;
class VorlaBusAI;
class SpawnSphere;

namespace content {

class TrafficPrefab {
public:
    // Metres: waypoints within ADD_RADIUS of the bus offer themselves for
    // new cars, those within REMOVE_RADIUS (where a car would appear in
    // plain sight) drop out again.
    static constexpr float ADD_RADIUS = 110.f;
    static constexpr float REMOVE_RADIUS = 55.f;

    static const std::vector<Prefab<AIWheelDrive>>& Templates();
    static AIWheelDrive* Build(eTrafficKind kind);
    // Asleep when not `awake`, for a scene that wakes it later.
    static SimpleAI* BuildMotorcycle(bool awake = true);
    // A car, or the city bus, on the vehicle controller with its sensing
    // driver, awake: the caller places it and gives it its way (the car a
    // waypoint, the bus a route container).
    static VorlaAI* BuildSensingCar(eTrafficKind kind);
    static VorlaBusAI* BuildSensingBus();
    // Gives the bus's spawner objects their volumes and puts the spawner
    // with its probe in the scene.
    static SpawnSphere* AttachSpawner(BusElementAssistant& bus);
};

} // namespace content
