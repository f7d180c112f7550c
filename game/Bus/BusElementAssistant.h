#pragma once
// The player's bus as the rest of the drive sees it: one live instance next
// to the vehicle controller, read through static accessors. Two sources:
//   BusElementAssistant.cpp            the drive and the trip: placing the
//       bus (at a start point or at the resume snapshot), distance and fuel
//       every frame, the seats, the trip's bonuses, the drop-off at a
//       terminal, and the snapshot stored when the bus goes away;
//   BusElementAssistant.Equipment.cpp  what the bus carries: the door,
//       lamps, signals, wiper, strobe lights, mirrors, the garage look and
//       its reactions to the camera's views.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Animator;
class Material;
class Mesh;
class MeshFilter;
class Projector;
class RigidBody;
class SceneObject;
class TextLabel;
class Texture;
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
    // The door's animator state (layer 0), played forwards to open and
    // backwards to close through its float parameter, and its sound item.
    static constexpr const char* DOOR_STATE = "Door";
    static constexpr const char* DOOR_SPEED = "speed";
    static constexpr const char* DOOR_SOUND = "Bus_Door";

    static inline engine::Ref<BusElementAssistant> _Instance;

    // ---- drive and trip ----
    engine::Ref<engine::RigidBody> rb;      // kinematic until the bus is placed
    engine::Ref<engine::VehicleCamera> cam; // its object is switched on when the bus is placed
    engine::Ref<engine::SceneObject> uiCanvas;
    engine::Ref<engine::VehicleController> vehicle;
    engine::Ref<IntereriorChair> chairs;
    // 0: first node of the boarding path; 2: first node of the alighting path.
    std::vector<engine::Ref<Waypoint>> stair;
    engine::Ref<Waypoint> driverSeat; // beside the driver's window
    float totalDistance = 0.f;        // raw km of this trip
    float maxFuel = 65.f;             // litres
    float fuel = 0.f;                 // litres
    engine::Ref<engine::UiImage> fuelImg;
    engine::Ref<engine::UiImage> fuelImg2;
    engine::Ref<engine::TextLabel> totalChairLabel;
    engine::Ref<engine::TextLabel> totalChairLabel2;
    int passengerFee = 1000; // coins per passenger; set by the body when enabled
    int bonusDistance = 0;   // coins per shown kilometre
    std::chrono::system_clock::time_point startPlayTime{};
    int bimbaroCount = 0;
    engine::Ref<engine::SceneObject> supirGO;       // the driver model
    engine::Ref<engine::SceneObject> sceneTilangGO; // the officer and props of a ticket

    // ---- equipment ----
    // The door: the HUD's button, the swing, whether it stands open.
    engine::Ref<engine::SceneObject> doorButton;
    engine::Ref<engine::Animator> doorAnim;
    bool doorState = false;
    int camID = 0; // the view to go back to after the door or ticket view

    // Head lights: the beams, the flares seen from outside, the projectors
    // whose far clip is the beams' reach, and the lamp glass, which looks
    // lit with its "_MainTex" offset at (0, 0.56).
    engine::Ref<engine::SceneObject> lights;
    engine::Ref<engine::SceneObject> lightFlare1, lightFlare2;
    engine::Ref<engine::Projector> lightLeft, lightRight;
    std::shared_ptr<engine::Material> lampMaterial;

    // Signals and the rest of the bus's switches.
    engine::Ref<engine::SceneObject> seinKiri, seinKanan, binarSeinKiri, binarSeinKanan;
    engine::Ref<engine::Animator> wiperAnim; // bool "BoolOn"
    engine::Ref<engine::SceneObject> strobo;
    engine::Ref<engine::SceneObject> sideMirror;
    engine::Ref<engine::SceneObject> spawnerAdd, spawnerRemove;

    // The garage's look: body, livery, rims and bumpers by number.
    engine::Ref<engine::SceneObject> bodySHD;
    std::shared_ptr<engine::Material> liveryMaterial, kacaMaterial;
    std::vector<std::shared_ptr<engine::Texture>> livery;
    // Paints a livery's picture as it is put on: liveries are made when
    // first worn rather than all at start-up.
    std::function<void(engine::Texture& texture, int number)> paintLivery;
    std::shared_ptr<engine::Material> velgMaterial;
    std::vector<engine::Vector2> velgOffset; // into the rim atlas
    engine::Ref<engine::MeshFilter> frontBumperMeshFilter, rearBumperMeshFilter;
    std::vector<std::shared_ptr<engine::Mesh>> bumperFront, bumperRear;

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
    static bool DoorOpen();
    // The HUD's door button: swings the door open or shut.
    static void ToggleDoor();

    // ---- trip handlers and scene operations ----
    void Reset();
    void TerminalStop();
    void DeleteLastSession();
    void SkipDropOff();
    void SetFuel(); // for scene wiring: leaves one litre in the tank
    engine::Routine DropOffPassenger();

    void CalculateDistance();
    void CalculateFuel();

    // ---- equipment operations ----
    // Dresses the bus from garage numbers. Numbers out of range pick the
    // first livery and rim; a bumper below 0 or past its list leaves that
    // slot empty.
    void ApplyLook(int liveryNumber, int velgNumber, int frontBumper, int rearBumper);
    // Reactions to the camera rig's views.
    void ShowCabinView();
    void ShowTopView();

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void EnableEquipment();
    void DisableEquipment();
    void SwingDoor();
    void Place(const engine::Vector3& position, const engine::Quaternion& rotation);
    void Resume();
    float CurrentSpeed() const;
    // A wheel touches something. A bus in the air is not driving: it counts
    // no distance and burns no fuel.
    bool OnGround() const;
    // Tows the bus back when it has left every loaded city or fallen below it.
    void TowIfOffTheMap();

    engine::RoutineHandle dropOff_{};
    bool driveStarted_ = false; // OnStart ran: the counters hold a real drive
    double lastTow_ = -1e9;     // game time of the last tow off the map
    bool wasGrounded_ = true;   // on the ground in the frame before
};
