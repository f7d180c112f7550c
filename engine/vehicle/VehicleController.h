#pragma once
// Drives a bus or a car on wheel colliders: engine, automatic gearbox,
// brakes and steering limited by speed. Sits on the vehicle's body object,
// next to its RigidBody; the wheels are WheelColliders on child objects.
// Its tuning comes from a VehicleDefinition (Configure; the bus's until
// then), and VehicleDefinition::Build makes the whole vehicle.
//
// Without a wheel list, the WheelColliders below it are taken at start:
// front wheels steer, rear wheels drive and carry the handbrake.
//
// The controller only reads its inputs. Whoever drives writes them: a
// PlayerVehicleInput for the player's vehicle (through `inputSource`, at
// the start of each step), an AI driver (which also sets `aiMode`), the
// autopilot through the dashboard, or game code. `canControl` cleared
// means nothing the player does reaches the inputs, so game code may hold
// the vehicle (brakeInput 1 with throttleCut stops it and keeps it
// standing, without creeping).
//
// Direction: 1 forward, -1 reverse, as the lever (or the gear key) asks.
// In reverse the gas input drives backwards; the brake input always
// brakes. The gearbox takes a new direction only once the vehicle has all
// but stopped (below `directionChangeSpeed`): until then the change is
// pending, no drive reaches the wheels and the brakes bring the vehicle to
// that stop (at least `directionChangeBrake`, harder with the gas), so a
// bus asked for reverse at 14 km/h halts first instead of being thrown
// into reverse gear.
//
// Without a RigidBody or without wheels (game tests that move a bus by its
// transform) the speed is measured from the object's motion over the last
// physics step and the gearbox still picks gears from it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/vehicle/AutomaticGearbox.h"
#include "engine/vehicle/SteeringLimiter.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/VehicleWheel.h"

#include <string>
#include <vector>

namespace engine {

class RigidBody;
class VehicleInputSource;
class WheelCollider;
struct VehicleDefinition;

class VehicleController : public Component {
public:
    VehicleController(); // tuned as the bus
    // ---- inputs ----
    float gasInput = 0.f;       // 0..1
    float brakeInput = 0.f;     // 0..1
    float steerInput = 0.f;     // -1..1, positive right
    float handbrakeInput = 0.f; // 0..1
    bool throttleCut = false;   // no throttle while set
    bool canControl = true;     // the player's devices may reach the inputs
    bool aiMode = false;        // an AI driver writes the inputs; the player's devices do not
    int direction = 1;          // 1 forward, -1 reverse: what the lever asks for
    bool neutral = false;       // gear lever at N: no drive reaches the wheels

    // ---- read-outs, refreshed every physics step ----
    // km/h, never negative: how fast the vehicle moves whichever way.
    float speed = 0.f;
    // km/h along the body's forward axis: negative while rolling backwards.
    float forwardSpeed = 0.f;
    int currentGear = 0;       // 0 the lowest forward gear; reverse is direction -1
    bool changingGear = false; // a shift is in progress (no drive)
    float engineRPM = 0.f;
    bool engineRunning = false;
    bool engineStarting = false; // cranking: from StartEngine until it runs
    float steerAngle = 0.f;      // degrees at the steered wheels now
    int engagedDirection = 1;    // the direction the gearbox drives; differs from `direction` while pending
    // 0..1: how hard the service brakes act in this step, whatever asked
    // for it (the pedal, the gas against the roll, a direction change
    // waiting for the stop): what the brake lamps show.
    float brakeApplied = 0.f;

    // Writes the inputs at the start of each physics step; may be null.
    Ref<VehicleInputSource> inputSource;

    // ---- tuning, set by Configure; units as in VehicleDefinition ----
    std::vector<VehicleWheel> wheels;
    VehicleEngine engine;
    AutomaticGearbox gearbox;
    SteeringLimiter steering;
    float maxSpeed = 0.f;               // km/h; the drive fades out towards it
    float maxReverseSpeed = 0.f;        // km/h
    float brakeTorque = 0.f;            // newton metres per braked wheel at full brake
    float handbrakeTorque = 0.f;        // per handbrake wheel
    float holdSpeed = 0.f;              // km/h: below it the held brake holds the vehicle still
    float steerSpeed = 0.f;             // degrees per second the wheels turn at most
    float directionChangeSpeed = 2.f;   // km/h: below it a new direction engages
    float directionChangeBrake = 0.35f; // brake (0..1) while a new direction waits for the stop
    float downforce = 0.f;              // newtons per (m/s)^2, pressing it to the road
    float dragCoefficient = 0.f;        // air drag, newtons per (m/s)^2
    float rollingResistance = 0.f;      // fraction of the weight
    Vector3 centerOfMass{0.f};          // local to the body, applied at start
    bool applyCenterOfMass = true;
    bool runEngineAtStart = true; // the engine runs from the first step, without cranking

    // Takes the kind's tuning (not its body and wheels, which Build makes).
    // The definition is validated first: clamped values are logged; a
    // definition that cannot make a vehicle is refused with an error and
    // the tuning stays as it was (returns false).
    bool Configure(const VehicleDefinition& definition);

    // ---- operations ----
    // What the dashboard shows for the gear: "D3" driving in third, "R" reversing, "N" in neutral.
    std::string GearLabel() const;
    void StartEngine();
    void KillEngine();
    void ToggleEngine();
    void ToggleDirection(); // the gear key: drive and reverse
    // The lever asks for a direction the gearbox has not engaged yet,
    // because the vehicle still rolls the other way.
    bool DirectionPending() const { return engagedDirection != direction; }
    // Zeroes inputs and the gearbox (after placing the vehicle).
    void ResetInputs();

    WheelCollider* FrontLeftWheel() const;
    RigidBody* Body() const;
    // Average spin of the powered wheels, revolutions per minute.
    float DrivenWheelRpm() const;

    void OnCreate() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    void MeasureSpeed(float dt);
    void ApplyToWheels(float dt, float driveTorque, float brake, float throttle);
    void ApplyBodyForces();
    void UpdateVisuals();
    void CollectWheels();
    float DrivenWheelRadius() const;
    int FindFrontLeft() const;

    Ref<RigidBody> body_;
    Vector3 lastPosition_{0.f};
    Vector3 velocity_{0.f};
    bool havePosition_ = false;
    int frontLeft_ = -1;
};

} // namespace engine
