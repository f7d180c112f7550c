#pragma once
// The registry of one drive scene's AI templates: the traffic's cars and
// buses, the passengers that stops place and the bus's resume seats, and
// the police officer. It hands out traffic from the object pool under a
// budget (`maxAI`, set from the graphics quality) and clears all traffic
// at once, which is the reward of the remove-AI advert.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/Essentials/Prefab.h"

#include <vector>

class AIWheelDrive;
class PassengerBehaviour;
class PoliceBehaviour;

class AIManager : public engine::Component {
public:
    // The budget by quality level: low, medium, high (and anything above).
    static constexpr int MAX_AI_LOW = 10;
    static constexpr int MAX_AI_MEDIUM = 15;
    static constexpr int MAX_AI_HIGH = 20;

    static inline engine::Ref<AIManager> _Instance;

    // Entries 0 and 1 are the two rare vehicles (the scene's buses), 2 and
    // up the ordinary cars.
    std::vector<Prefab<AIWheelDrive>> ais;
    Prefab<PoliceBehaviour> polisiTilang;
    std::vector<Prefab<PassengerBehaviour>> passengers;
    // Live vehicles handed out under the budget. Only a vehicle the budget
    // counted gives its place back, so cars placed outside the budget (crowd
    // fills, kinematic movers) and a vehicle recycled twice never push the
    // count below what is on the road.
    int spawnedAI = 0;
    int maxAI = MAX_AI_MEDIUM;

    // A budgeted vehicle from the pool at the origin, for the caller to
    // place; null when the budget is spent (or no template fits the draw).
    static AIWheelDrive* AI();
    // A bus (entries 1 and up) or a car (2 and up) outside the budget.
    static AIWheelDrive* GetAI(bool bus);
    // A passenger template drawn at random; an empty template when there is
    // no registry or it holds none. The caller spawns it.
    static Prefab<PassengerBehaviour> Passenger();
    static Prefab<PoliceBehaviour> Polisi();
    // A vehicle is recycling itself: its place in the budget comes free if
    // the budget counted it.
    static void OnRecycle(const engine::Component* vehicle);
    // Whether the budget counts this vehicle.
    static bool Counted(const engine::Component* vehicle);
    // The remove-AI advert's reward shows up while the HUD offers it.
    static void AssignAIRemoval();
    static void ResignAIRemoval();

    void SetMaxAI(int level);
    // Parks every active AI vehicle of the scene and zeroes the count.
    void Recycle();

    AIManager();
    void OnCreate() override { _Instance = this; }
    void OnEnable() override;
    void OnDisable() override;
    // Every scene object exists by now: give each template its pool.
    void OnStart() override;

private:
    AIWheelDrive* SpawnVehicle(int index) const;
    void ForgetParked();

    std::vector<engine::Ref<AIWheelDrive>> counted_;
};
