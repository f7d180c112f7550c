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
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/Bus/DoorEvent.h"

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
class StroboController;
class UIToggleSprite;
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
    // The camera rig's view by the passenger door.
    static constexpr int DOOR_VIEW = 3;
    // Head-light reach (the projectors' far clip, metres): low and high
    // beam, and what CheckLight reaches out to.
    static constexpr float LOW_BEAM = 50.f;
    static constexpr float HIGH_BEAM = 75.f;
    static constexpr float CHECK_BEAM = 100.f;
    static constexpr int LIGHT_STEPS = 3; // off, low, high
    // The lamp glass's "_MainTex" offset that shows its lit half.
    static constexpr float LAMP_LIT_OFFSET = 0.56f;
    // The state a signal's flashing animator plays, restarted each time the
    // signal is shown so that every lamp flashes in step.
    static constexpr const char* SIGNAL_BLINK_STATE = "Blink";
    static constexpr const char* WIPER_ON = "BoolOn";
    // Horn and tune sound items are these prefixes followed by the stored
    // number plus 1; each kind is stopped by its category.
    static constexpr const char* KLAKSON_ITEM = "Klakson-";
    static constexpr const char* KLAKSON_CATEGORY = "Klakson";
    static constexpr const char* BIMBARO_ITEM = "Bimbaro-";
    static constexpr const char* BIMBARO_CATEGORY = "Bimbaro";
    static constexpr const char* AIR_BRAKE_SOUND = "Bus_Brake";
    static constexpr const char* SPOK_SOUND = "Spok2";
    static constexpr float SPOK_CABIN_VOLUME = 0.5f;

    using OnFuelEmptyEventHandler = engine::Event<>::Handler;
    // The boarding event of the stop or terminal that offered the door
    // last; raised as the door opens, its code-added listeners dropped as
    // it closes.
    static inline DoorEvent OnDoorOpen;
    static inline engine::Event<> OnBusDoorOpen;  // the conductor steps down
    static inline engine::Event<> OnBusDoorClose; // the conductor climbs in
    static inline engine::Event<> OnBimbaro;      // either Bimbaro horn sounded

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
    int lightIndex = 0; // 0 off, 1 low, 2 high
    std::shared_ptr<engine::Material> lampMaterial;

    // Turn signals, each with the flashing parts switched with it, and
    // whether the hazard lights are on.
    engine::Ref<engine::SceneObject> seinKiri, seinKanan, binarSeinKiri, binarSeinKanan;
    bool emergency = false;
    engine::Ref<engine::Animator> wiperAnim; // bool "BoolOn"
    // The strobe lights, their patterns and the HUD button's picture; a bus
    // may carry none of the three.
    engine::Ref<engine::SceneObject> strobo;
    engine::Ref<StroboController> stroboController;
    engine::Ref<UIToggleSprite> stroboToggle;
    engine::Ref<engine::SceneObject> sideMirror; // shown in the cabin view when the player wants it
    // The traffic spawner's add and remove volumes, and the HUD's AI label.
    engine::Ref<engine::SceneObject> spawnerAdd, spawnerRemove;
    engine::Ref<engine::TextLabel> spawnerLabel;

    // The garage's look: body, livery, rims and bumpers by number.
    engine::Ref<engine::SceneObject> bodySHD; // hidden under the double-decker body
    engine::Ref<engine::SceneObject> bodySDD; // shown exactly when bodySHD is hidden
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
    // Shown while a stop or terminal offers the door.
    static void ToggleDoorButton(bool b);
    // The HUD's door button. Opening raises the offering zone's event,
    // goes to the door view, holds the bus and takes the player's control;
    // closing goes back to the view before, hides the button, forgets the
    // zone's listeners and hands control back.
    static void ToggleDoor();
    static void ToggleWiper();

    // ---- trip handlers and scene operations ----
    void Reset();
    void TerminalStop();
    void DeleteLastSession();
    void SkipDropOff();
    void SetFuel(); // for scene wiring: leaves one litre in the tank
    engine::Routine DropOffPassenger();

    void CalculateDistance();
    void CalculateFuel();

    // ---- equipment operations (the HUD's buttons and the scene's wiring) ----
    // Off, low beam, high beam, off again.
    void ToggleLight();
    // Wired in the scene: with the head lights off, b shows the beams;
    // b reaches out to CHECK_BEAM, otherwise back to the chosen beam.
    void CheckLight(bool b);
    void SetLampOn(bool b);
    // A signal pressed during the hazard lights ends them and sets that signal.
    void ToggleSeinKanan();
    void ToggleSeinKiri();
    void ToggleEmergency();
    // Each restarts its kind's sound rather than layering another on it.
    void KlaksonOn();
    void Bimbaro1On();
    void Bimbaro2On();
    // Nothing happens without a strobe light fitted.
    void ToggleStrobo();
    void SetAirBrake();
    void SetSpok2(); // softer in the cabin
    void Spok2();
    void ToggleSpawner();

    // Dresses the bus from garage numbers. Numbers out of range pick the
    // first livery and rim; a bumper below 0 or past its list leaves that
    // slot empty.
    void ApplyLook(int liveryNumber, int velgNumber, int frontBumper, int rearBumper);
    // The stored garage choices: the body, then ApplyLook. Runs whenever
    // the bus is enabled.
    void ApplyGarageLook();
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
    void ShowDoorImage(bool open) const;
    void SetBeams(float farClip) const;
    void ToggleSein(engine::SceneObject* sein, engine::SceneObject* binar, engine::SceneObject* otherSein,
                    engine::SceneObject* otherBinar);
    void SoundHorn(const char* item, const char* category, int stored) const;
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
