#pragma once
// The player's bus as the rest of the drive sees it: one live instance next
// to the vehicle controller, read through static accessors. This half holds
// the drive and the trip: placing the bus (at a start point or at the
// resume snapshot), distance and fuel every frame, the seats, the trip's
// bonuses, the drop-off at a terminal, and the snapshot stored when the bus
// goes away. The equipment (door, lights, signals, horns, strobe lights,
// garage look) joins it below.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <chrono>
#include <vector>

namespace engine {
class RigidBody;
class SceneObject;
class TextLabel;
class UiImage;
class VehicleCamera;
class VehicleController;
} // namespace engine

class IntereriorChair;
class Waypoint;

class BusElementAssistant : public engine::Component {
public:
    // Shown distance per raw kilometre of the counter.
    static constexpr float DISTANCE_SCALE = 16.f;
    // Litres burnt per second are speed (km/h) x 3.5 / 1800: 7 litres per raw kilometre.
    static constexpr float FUEL_BURN = 3.5f;
    static constexpr float FUEL_BURN_DIVISOR = 1800.f;
    static constexpr int BIMBARO_FEE = 100;
    static constexpr int PASSENGER_FEE_SDD = 350;
    static constexpr int PASSENGER_FEE = 225;
    static constexpr float DROP_OFF_INTERVAL = 0.5f;
    static constexpr int STAIR_BOARDING = 0;
    static constexpr int STAIR_ALIGHTING = 2;

    static inline engine::Ref<BusElementAssistant> _Instance;

    // ---- drive and trip ----
    engine::Ref<engine::RigidBody> rb;     // kinematic until the bus is placed
    engine::Ref<engine::VehicleCamera> cam; // its object is switched on when the bus is placed
    engine::Ref<engine::SceneObject> uiCanvas;
    engine::Ref<engine::VehicleController> vehicle;
    engine::Ref<IntereriorChair> chairs;
    // 0: first node of the boarding path; 2: first node of the alighting path.
    std::vector<engine::Ref<Waypoint>> stair;
    engine::Ref<Waypoint> driverSeat;       // beside the driver's window
    float totalDistance = 0.f;              // raw km of this trip
    float maxFuel = 65.f;                   // litres
    float fuel = 0.f;                       // litres
    engine::Ref<engine::UiImage> fuelImg;
    engine::Ref<engine::UiImage> fuelImg2;
    engine::Ref<engine::TextLabel> totalChairLabel;
    engine::Ref<engine::TextLabel> totalChairLabel2;
    int passengerFee = 1000;                // coins per passenger; set by the body when enabled
    int bonusDistance = 0;                  // coins per shown kilometre
    std::chrono::system_clock::time_point startPlayTime{};
    int bimbaroCount = 0;
    engine::Ref<engine::SceneObject> supirGO;       // the driver model
    engine::Ref<engine::SceneObject> sceneTilangGO; // the officer and props of a ticket

    // ---- equipment ----
    int camID = 0; // the view to go back to after the door or ticket view

    // ---- static accessors (all read the live bus; zero or null without one) ----
    static float TotalDistance();
    static float Distance();
    static int BimbaroCount();
    static int TotalPassenger();
    static int PassengerBonus();
    static int BimbaroBonus();
    static int DistanceBonus();
    static Waypoint* Driver();
    static engine::VehicleController* Vehicle();
    static float Fuel();
    static void SetFuel(float litres);
    static float MaxFuel();
    static bool ChairAvailable();
    static Waypoint* Stair(int index);
    // Takes a free seat for a passenger, or null.
    static engine::SceneObject* Chair();
    static float GetCapacityByPercentage(float p);
    static void IncreaseBimbaroScore(int i);
    // Puts the bus on the road: pose, physics, camera and HUD.
    static void SpawnBus(const engine::Vector3& position, const engine::Quaternion& rotation);
    // Restores the snapshot of the last checkpoint: distance, seated
    // passengers and Bimbaro score, then places the bus there.
    static void ContinueLastSession();

    // ---- trip handlers and scene operations ----
    void Reset();
    void TerminalStop();
    void DeleteLastSession();
    void SkipDropOff();
    void SetFuel(); // for scene wiring: leaves one litre in the tank
    engine::Routine DropOffPassenger();

    void CalculateDistance();
    void CalculateFuel();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Place(const engine::Vector3& position, const engine::Quaternion& rotation);
    void Resume();
    float CurrentSpeed() const;

    engine::RoutineHandle dropOff_{};
    bool driveStarted_ = false; // OnStart ran: the counters hold a real drive
};
