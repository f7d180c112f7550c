#pragma once
// Everything that makes one kind of vehicle what it is: the body, the
// wheels and suspension, the engine, gearbox, brakes and steering, and what
// holds it back. A kind is a function that returns its definition (Bus(),
// Car()), or a record read from data into this struct; nothing else holds
// tuning. Start from a kind, change what differs, then Build it:
//
//     VehicleDefinition minibus = VehicleDefinition::Bus();
//     minibus.name = "minibus";
//     minibus.mass = 4500.f;
//     minibus.Build("Minibus", groundPosition, yaw);
//
// Build (and VehicleController::Configure) validate the definition first:
// a value outside the range a vehicle can be built with is clamped into it
// and logged with the kind's name; a definition that cannot make a vehicle
// at all (a number that is not finite, no forward gear) is refused with an
// error, never half built.
//
// The field defaults are the bus.

#include "engine/core/Math.h"
#include "engine/vehicle/TorqueCurve.h"

#include <string>
#include <vector>

namespace engine {

class SceneObject;

struct VehicleDefinition {
    std::string name = "bus"; // names the kind in log lines

    // ---- body ----
    float mass = 12000.f;               // kilograms, loaded
    Vector3 bodySize{2.5f, 3.0f, 12.f}; // metres, the collision box (width, height, length)
    float bodyBottom = 0.35f;           // metres from the body origin up to the box's bottom
    float centerOfMassHeight = 0.75f;   // metres above the body origin
    float frontAxleLoad = 0.45f;        // share of the weight on the front axle, 0..1
    float angularDrag = 0.4f;           // per second, damping the body's rotation

    // ---- wheels and suspension: front wheels steer, rear wheels drive ----
    float frontAxle = 3.3f;           // metres, z of the front axle from the body origin
    float wheelBase = 6.1f;           // metres between the axles
    float track = 2.05f;              // metres between the wheel centres across an axle
    float wheelRadius = 0.52f;        // metres
    float wheelMass = 120.f;          // kilograms per wheel
    float wheelHeight = 0.3f;         // metres, wheel centre above the body origin at full compression
    float suspensionDistance = 0.25f; // metres of travel
    float spring = 170000.f;          // newtons per metre, per wheel
    float damper = 24000.f;           // newton seconds per metre, per wheel
    float forwardGrip = 1.f;          // tyre friction multiplier along the wheel (1 dry asphalt)
    float sidewaysGrip = 1.f;         // and across it
    // Tyre sub-steps in each physics step: more while slow, where a heavy
    // vehicle on stiff tyres would otherwise jitter.
    float tyreSubstepSpeed = 5.f; // metres per second, the boundary
    int tyreSubstepsSlow = 6;     // below it
    int tyreSubstepsFast = 2;     // above it

    // ---- engine ----
    float maxTorque = 1050.f;            // newton metres at the peak of the curve
    float idleRpm = 650.f;               // revolutions per minute
    float maxRpm = 2300.f;               // revolutions per minute; the governor cuts the drive above
    float engineStartDuration = 1.2f;    // seconds of cranking before it runs
    float engineBrakeFraction = 0.3f;    // of maxTorque, at maxRpm with the throttle closed
    float couplingMultiplication = 0.2f; // fluid coupling's extra torque at a standstill (0.2: 1.2 times)
    float engineRpmResponse = 6.f;       // per second, how fast the engine speed follows its target
    TorqueCurve torqueCurve = TorqueCurve::Diesel(650.f, 2300.f); // fraction of maxTorque over rpm

    // ---- automatic gearbox ----
    // Engine turns per wheel turn, lowest gear first.
    std::vector<float> gearRatios{4.8f, 2.9f, 1.9f, 1.4f, 1.0f, 0.8f};
    float reverseRatio = 4.5f;    // engine turns per wheel turn
    float finalDrive = 4.9f;      // multiplies every ratio
    float shiftUpRpm = 1950.f;    // revolutions per minute at full throttle; earlier when lifting off
    float shiftDownRpm = 1000.f;  // revolutions per minute
    float shiftTime = 0.35f;      // seconds without drive during a shift
    float shiftSettleTime = 0.8f; // seconds after a shift before it chooses again

    // ---- steering ----
    float maxSteerAngle = 38.f;      // degrees at the wheels at a standstill
    float highSpeedSteerAngle = 7.f; // degrees at and above steerHighSpeed
    float steerHighSpeed = 90.f;     // kilometres per hour
    float steerSpeed = 45.f;         // degrees per second the wheels turn at most

    // ---- brakes ----
    float brakeTorque = 9500.f;      // newton metres per wheel at full brake, every wheel
    float handbrakeTorque = 20000.f; // newton metres per rear wheel at full handbrake
    // Kilometres per hour below which the brake held with no throttle holds
    // the vehicle still with the full brake instead of letting it creep.
    float holdSpeed = 1.5f;

    // ---- speed and resistance ----
    float maxSpeed = 100.f;           // kilometres per hour; the drive fades out towards it
    float maxReverseSpeed = 18.f;     // kilometres per hour
    float dragCoefficient = 3.6f;     // newtons per (metre per second) squared, air drag
    float rollingResistance = 0.009f; // fraction of the weight
    float downforce = 3.f;            // newtons per (metre per second) squared, pressing it down

    // The kinds. Traffic kinds join here (or come from data) as they are made.
    static VehicleDefinition Bus(); // a loaded 12 m intercity coach
    static VehicleDefinition Car(); // a small saloon for traffic

    // Clamps every value into the range a vehicle can be built with, adding
    // one line to `problems` for each value it changed. Returns false, with
    // the reason in `problems`, when no vehicle can be made of it.
    bool Validate(std::vector<std::string>& problems);

    // Centre of mass in the body's frame, from the axles and the load share.
    Vector3 CenterOfMass() const;
    // Height of the body origin above flat ground once it has settled.
    float RideHeight() const;
    // Creates it under `parent` (or as a root), standing on flat ground at
    // `groundPosition`, heading `yawDegrees` (0 along +z): a RigidBody, a box
    // collider on the child "Body", four WheelColliders on children
    // "WheelFL", "WheelFR", "WheelRL", "WheelRR" and a configured
    // VehicleController. Visuals are left to the caller. Null when refused.
    SceneObject* Build(const std::string& objectName, const Vector3& groundPosition, float yawDegrees = 0.f,
                       SceneObject* parent = nullptr) const;
};

} // namespace engine
