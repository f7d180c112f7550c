#include "engine/vehicle/VehicleController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleDefinition.h"
#include "engine/vehicle/VehicleInputSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float KMH = 3.6f;
// Nominal wheel for vehicles without wheel colliders.
constexpr float NOMINAL_WHEEL_RADIUS = 0.5f;
constexpr float DRIVETRAIN_EFFICIENCY = 0.85f;

float WheelRpmFromSpeed(float metresPerSecond, float radius) {
    return metresPerSecond / (2.f * Math::PI * radius) * 60.f;
}

} // namespace

VehicleController::VehicleController() {
    Configure(VehicleDefinition::Bus());
}

bool VehicleController::Configure(const VehicleDefinition& definition) {
    VehicleDefinition def = definition;
    std::vector<std::string> problems;
    const bool usable = def.Validate(problems);
    for (const std::string& line : problems)
        Log::Write(usable ? eLogLevel::Warning : eLogLevel::Error, line);
    if (!usable) {
        Log::Error("vehicle \"", definition.name, "\" refused: the controller keeps its tuning");
        return false;
    }
    engine.maxTorque = def.maxTorque;
    engine.idleRpm = def.idleRpm;
    engine.maxRpm = def.maxRpm;
    engine.startDuration = def.engineStartDuration;
    engine.engineBrakeFraction = def.engineBrakeFraction;
    engine.couplingMultiplication = def.couplingMultiplication;
    engine.rpmResponse = def.engineRpmResponse;
    engine.curve = def.torqueCurve;
    gearbox.ratios = def.gearRatios;
    gearbox.reverseRatio = def.reverseRatio;
    gearbox.finalDrive = def.finalDrive;
    gearbox.shiftUpRpm = def.shiftUpRpm;
    gearbox.shiftDownRpm = def.shiftDownRpm;
    gearbox.shiftTime = def.shiftTime;
    gearbox.settleTime = def.shiftSettleTime;
    steering.maxSteerAngle = def.maxSteerAngle;
    steering.highSpeedSteerAngle = def.highSpeedSteerAngle;
    steering.highSpeed = def.steerHighSpeed;
    steerSpeed = def.steerSpeed;
    brakeTorque = def.brakeTorque;
    handbrakeTorque = def.handbrakeTorque;
    holdSpeed = def.holdSpeed;
    maxSpeed = def.maxSpeed;
    maxReverseSpeed = def.maxReverseSpeed;
    dragCoefficient = def.dragCoefficient;
    rollingResistance = def.rollingResistance;
    downforce = def.downforce;
    centerOfMass = def.CenterOfMass();
    return true;
}

std::string VehicleController::GearLabel() const {
    if (neutral) return "N";
    if (direction < 0) return "R";
    std::string label = "D";
    label += std::to_string(currentGear + 1);
    return label;
}

void VehicleController::StartEngine() {
    engine.Start();
    engineRunning = engine.Running();
    engineStarting = engine.Starting();
}

void VehicleController::KillEngine() {
    engine.Kill();
    engineRunning = false;
    engineStarting = false;
}

void VehicleController::ToggleEngine() {
    if (engine.Running() || engine.Starting())
        KillEngine();
    else
        StartEngine();
}

void VehicleController::ToggleDirection() {
    direction = direction < 0 ? 1 : -1;
}

void VehicleController::ResetInputs() {
    gasInput = brakeInput = steerInput = handbrakeInput = 0.f;
    brakeApplied = 0.f;
    engagedDirection = direction;
    gearbox.Reset();
    steerAngle = 0.f;
    havePosition_ = false;
}

RigidBody* VehicleController::Body() const {
    return body_.Get();
}

WheelCollider* VehicleController::FrontLeftWheel() const {
    const int index = frontLeft_ >= 0 ? frontLeft_ : FindFrontLeft();
    if (index < 0) return nullptr;
    return wheels[static_cast<std::size_t>(index)].collider.Get();
}

int VehicleController::FindFrontLeft() const {
    // The leftmost of the foremost wheels, in the body's own frame.
    int best = -1;
    Vector3 bestLocal{0.f};
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const WheelCollider* wheel = wheels[i].collider.Get();
        if (!wheel) continue;
        const Vector3 local = GetTransform().InverseTransformPoint(wheel->GetTransform().Position());
        const bool better = best < 0 || local.z > bestLocal.z + 0.5f ||
                            (std::fabs(local.z - bestLocal.z) <= 0.5f && local.x < bestLocal.x);
        if (better) {
            best = static_cast<int>(i);
            bestLocal = local;
        }
    }
    return best;
}

float VehicleController::DrivenWheelRpm() const {
    float sum = 0.f;
    int count = 0;
    for (const VehicleWheel& w : wheels) {
        if (!w.power || !w.collider) continue;
        sum += w.collider->Rpm();
        ++count;
    }
    return count ? sum / static_cast<float>(count) : 0.f;
}

float VehicleController::DrivenWheelRadius() const {
    for (const VehicleWheel& w : wheels)
        if (w.power && w.collider) return std::max(0.05f, w.collider->radius);
    return NOMINAL_WHEEL_RADIUS;
}

void VehicleController::CollectWheels() {
    // A vehicle built without a wheel list: front wheels steer, rear wheels drive.
    for (WheelCollider* wheel : Owner().GetComponentsInChildren<WheelCollider>(true)) {
        VehicleWheel w;
        w.collider = wheel;
        const bool front = GetTransform().InverseTransformPoint(wheel->GetTransform().Position()).z > 0.f;
        w.steer = front;
        w.power = !front;
        w.handbrake = !front;
        wheels.push_back(w);
    }
}

void VehicleController::OnCreate() {
    body_ = GetComponent<RigidBody>();
}

void VehicleController::OnStart() {
    if (!body_) body_ = GetComponent<RigidBody>();
    if (wheels.empty() && body_) CollectWheels();
    frontLeft_ = FindFrontLeft();
    if (body_ && applyCenterOfMass) body_->SetCenterOfMass(centerOfMass);
    if (runEngineAtStart) engine.SetRunning();
    engineRunning = engine.Running();
    engineStarting = engine.Starting();
}

void VehicleController::OnUpdate() {
    UpdateVisuals();
}

void VehicleController::MeasureSpeed(float dt) {
    const Vector3 position = GetTransform().Position();
    Vector3 velocity{0.f};
    const bool simulated = body_ && !body_->IsKinematic() && !wheels.empty();
    if (simulated) {
        velocity = body_->Velocity();
    } else if (havePosition_ && dt > 0.f) {
        // A jump of more than this in one step is the object being placed
        // somewhere else, not driving there.
        constexpr float TELEPORT = 20.f;
        const Vector3 moved = position - lastPosition_;
        if (glm::length(moved) < TELEPORT) velocity = moved / dt;
    }
    lastPosition_ = position;
    havePosition_ = true;
    velocity_ = velocity;
    forwardSpeed = glm::dot(velocity, GetTransform().Forward()) * KMH;
    speed = glm::length(velocity) * KMH;
}

void VehicleController::OnFixedUpdate() {
    const float dt = Time::FixedDeltaTime();
    if (!body_) body_ = GetComponent<RigidBody>();

    if (VehicleInputSource* source = inputSource.Get(); source && source->IsActiveAndEnabled())
        source->WriteInputs(*this, dt);

    MeasureSpeed(dt);
    const int asked = direction < 0 ? -1 : 1;
    // The gearbox takes the lever's direction once the vehicle no longer
    // rolls against it faster than a walk.
    if (engagedDirection != asked && -forwardSpeed * static_cast<float>(asked) < directionChangeSpeed)
        engagedDirection = asked;
    const bool pending = engagedDirection != asked;
    const bool reverse = engagedDirection < 0;
    const float gearSign = reverse ? -1.f : 1.f;
    // Positive when moving the way the gear drives.
    const float alongGear = forwardSpeed * gearSign;

    float throttle = throttleCut ? 0.f : Math::Clamp01(gasInput);
    float brake = Math::Clamp01(brakeInput);
    if (pending) {
        // Waiting for the stop: the gas asks to go the new way, so it brakes
        // the old one, and the brakes hold on gently even without it.
        brake = std::max({brake, throttle, directionChangeBrake});
        throttle = 0.f;
    } else if (throttle > 0.f && alongGear < -1.f) {
        // Still rolling the other way: the pedal brakes until it stops.
        brake = std::max(brake, throttle);
        throttle = 0.f;
    }
    brakeApplied = brake;
    const float limit = reverse ? maxReverseSpeed : maxSpeed;
    if (limit > 0.f) throttle *= Math::Clamp01((limit - alongGear) / (limit * 0.06f));

    // Wheel speed that the gearbox sees.
    const bool hasWheels = body_ && !wheels.empty();
    float wheelRpm = std::fabs(WheelRpmFromSpeed(forwardSpeed / KMH, DrivenWheelRadius()));
    if (hasWheels) {
        // The wheels' own spin, except that spinning them against a wall
        // or on a slippery start must not run the box up through the gears.
        wheelRpm = std::min(std::fabs(DrivenWheelRpm()), wheelRpm * 1.15f + 15.f);
    }
    gearbox.Update(dt, wheelRpm, throttle, reverse);
    const bool coupled = !neutral && !pending && !gearbox.Shifting();
    float crank =
        engine.Update(dt, throttle, gearbox.EngineRpmFromWheels(wheelRpm, gearbox.Gear(), reverse), coupled);
    // Engine braking only holds back motion the gear drives, never pushes.
    if (crank < 0.f && alongGear <= 0.5f) crank = 0.f;
    const float drive = crank * gearbox.TotalRatio(reverse) * DRIVETRAIN_EFFICIENCY * gearSign;

    // Steering follows the input at a limited rate, within the lock allowed at this speed.
    const float targetAngle = steering.Angle(steerInput, speed);
    steerAngle = Math::MoveTowards(steerAngle, targetAngle, steerSpeed * dt);
    steerAngle = Math::Clamp(steerAngle, -steering.MaxAngle(speed), steering.MaxAngle(speed));

    if (hasWheels && !body_->IsKinematic()) {
        ApplyToWheels(dt, drive, brake, throttle);
        ApplyBodyForces();
    }

    currentGear = gearbox.Gear();
    changingGear = gearbox.Shifting();
    engineRPM = engine.Rpm();
    engineRunning = engine.Running();
    engineStarting = engine.Starting();
}

void VehicleController::ApplyToWheels(float /*dt*/, float driveTorque, float brake, float throttle) {
    int powered = 0;
    for (const VehicleWheel& w : wheels)
        if (w.power && w.collider) ++powered;
    const float perWheel = powered ? driveTorque / static_cast<float>(powered) : 0.f;
    const float handbrake = Math::Clamp01(handbrakeInput);
    // Standing on the brake with nothing driving: hold the vehicle with
    // the full brake so that it neither creeps nor rocks.
    const bool holding = brake > 0.05f && throttle <= 0.f && speed < holdSpeed;

    for (VehicleWheel& w : wheels) {
        WheelCollider* wheel = w.collider.Get();
        if (!wheel) continue;
        wheel->motorTorque = w.power ? perWheel : 0.f;
        float torque = 0.f;
        if (w.brake) torque = brakeTorque * (holding ? 1.f : brake);
        if (w.handbrake) torque = std::max(torque, handbrakeTorque * handbrake);
        wheel->brakeTorque = torque;
        wheel->steerAngle = w.steer ? steerAngle : 0.f;
    }
}

void VehicleController::ApplyBodyForces() {
    RigidBody* body = body_.Get();
    const float v = glm::length(velocity_);
    if (v < 0.05f) return;
    // Air drag and rolling resistance: what holds the top speed where it is
    // and lets the bus roll to a halt when the driver lifts off.
    Vector3 resist = -velocity_ * (dragCoefficient * v);
    if (v > 0.3f) resist -= velocity_ / v * (rollingResistance * body->Mass() * 9.81f);
    body->AddForce(resist);
    if (downforce > 0.f) body->AddForce(-GetTransform().Up() * (downforce * v * v));
}

void VehicleController::UpdateVisuals() {
    for (const VehicleWheel& w : wheels) {
        const WheelCollider* wheel = w.collider.Get();
        SceneObject* visual = w.visual.Get();
        if (!wheel || !visual) continue;
        Vector3 position;
        Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        visual->GetTransform().SetPositionAndRotation(position, rotation);
    }
}

} // namespace engine
