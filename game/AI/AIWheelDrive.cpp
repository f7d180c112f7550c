#include "game/AI/AIWheelDrive.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/AIBrakeZone.h"
#include "engine/vehicle/VehicleController.h"
#include "game/AI/SensorRay.h"
#include "game/AI/Waypoint.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/Essentials/ObjectPool.h"
#include "game/Manager/AIManager.h"

#include <algorithm>
#include <cmath>

using engine::Vector3;

namespace {

// Each frame's swerve while avoiding: the side rays nudge, the front rays
// turn harder; the last ray that hits decides.
constexpr float SIDE_SWERVE = 0.15f;
constexpr float FRONT_SWERVE = 0.5f;
// Stopping for a red light: m/s^2 it plans with, metres it keeps from the line.
constexpr float STOP_DECELERATION = 5.f;
constexpr float STOP_MARGIN = 2.5f;
// Metres of the car's front past a stopping zone's line when the zone meets
// it beyond which the car is through already; a car rolling in from the line
// is met well inside this.
constexpr float OVER_THE_LINE = 1.5f;
// The up axis's height below which the car lies on its side (60 degrees).
constexpr float TIPPED_UP = 0.5f;

void Pose(const std::vector<engine::Ref<engine::SceneObject>>& visuals, const engine::Quaternion& rotation) {
    for (std::size_t i = 0; i < visuals.size() && i < 2; ++i)
        if (engine::SceneObject* v = visuals[i].Get()) v->GetTransform().SetRotation(rotation);
}

} // namespace

AIWheelDrive::AIWheelDrive() {
    RegisterOperation("SetWaypoint", &AIWheelDrive::SetWaypoint);
    RegisterOperation("StartRecycle", &AIWheelDrive::StartRecycle);
    RegisterOperation("CancelRecycle", &AIWheelDrive::CancelRecycle);
}

void AIWheelDrive::OnCreate() {
    if (!rb) rb = GetComponent<engine::RigidBody>();
    m_Wheels.clear();
    float front = -1e9f, rear = 1e9f;
    for (engine::WheelCollider* w : Owner().GetComponentsInChildren<engine::WheelCollider>(true)) {
        m_Wheels.emplace_back(w);
        front = std::max(front, w->GetTransform().LocalPosition().z);
        rear = std::min(rear, w->GetTransform().LocalPosition().z);
    }
    if (front > rear) wheelBase_ = front - rear;
    // The car drives its wheels itself; a controller left from the kind's
    // build would fight it for the torques.
    if (auto* controller = GetComponent<engine::VehicleController>()) controller->SetEnabled(false);
}

void AIWheelDrive::OnEnable() {
    // Taken from the pool: a fresh start, whatever the last life left.
    avoiding = braking = recycling = false;
    distantRecycle_ = false;
    targetTorque = targetSteerAngle = 0.f;
    zones_.clear();
    stuckSeconds_ = 0.f;
    tippedSeconds_ = 0.f;
    progressFrom_ = GetTransform().Position();
}

void AIWheelDrive::OnDisable() {
    CancelInvoke(&AIWheelDrive::Recycling);
    recycling = false;
    for (auto& wheel : m_Wheels)
        if (engine::WheelCollider* w = wheel.Get()) w->motorTorque = w->brakeTorque = w->steerAngle = 0.f;
}

void AIWheelDrive::Spawn(const Vector3& position, const Vector3& rotation) {
    Vector3 facing = rotation - position;
    facing.y = 0.f;
    const engine::Quaternion q = engine::Math::LookRotation(engine::Math::SafeNormalize(facing));
    if (engine::RigidBody* body = rb.Get()) {
        body->SetVelocity(Vector3(0.f));
        body->SetAngularVelocity(Vector3(0.f));
        body->SetPose(position, q);
    } else {
        GetTransform().SetPositionAndRotation(position, q);
        engine::Physics::SyncTransforms();
    }
    progressFrom_ = position;
    stuckSeconds_ = 0.f;
    tippedSeconds_ = 0.f;
}

void AIWheelDrive::SetWaypoint(Waypoint* wp) {
    waypoint = wp;
}

void AIWheelDrive::StartRecycle(float d) {
    CancelInvoke(&AIWheelDrive::Recycling);
    recycling = true;
    Invoke(&AIWheelDrive::Recycling, d);
}

void AIWheelDrive::CancelRecycle() {
    recycling = false;
    distantRecycle_ = false;
    CancelInvoke(&AIWheelDrive::Recycling);
}

void AIWheelDrive::Recycling() {
    recycling = false;
    AIManager::OnRecycle(this);
    ObjectPool::Recycle(this);
}

engine::AIBrakeZone* AIWheelDrive::CurrentBrakeZone() const {
    for (auto it = zones_.rbegin(); it != zones_.rend(); ++it)
        if (engine::AIBrakeZone* zone = it->Get()) return zone;
    return nullptr;
}

bool AIWheelDrive::OverTheLine(const engine::Collider& volume) const {
    // The zone's line is the face of its box that the lane arrives at.
    const auto* box = dynamic_cast<const engine::BoxCollider*>(&volume);
    if (!box) return false;
    const engine::SceneObject* origin = sensor.Get();
    const Vector3 front = origin ? origin->GetTransform().Position() : GetTransform().Position();
    const float past = volume.GetTransform().InverseTransformPoint(front).z + box->Size().z * 0.5f;
    return past > OVER_THE_LINE;
}

void AIWheelDrive::OnTriggerEnter(engine::Collider& other) {
    auto* zone = other.Owner().GetComponentInParent<engine::AIBrakeZone>();
    if (!zone || std::any_of(zones_.begin(), zones_.end(), [zone](const auto& z) { return z.Get() == zone; }))
        return;
    // A light that turns red as a car crosses its line comes on around the
    // car: the driver clears the junction rather than stop in the middle of
    // it, where the crossing traffic, now on green, would be blocked.
    if (zone->targetSpeed <= 0.f && OverTheLine(other)) return;
    zones_.emplace_back(zone);
}

void AIWheelDrive::OnTriggerExit(engine::Collider& other) {
    auto* zone = other.Owner().GetComponentInParent<engine::AIBrakeZone>();
    if (zone) std::erase_if(zones_, [zone](const auto& z) { return z.Get() == zone; });
}

void AIWheelDrive::DropLostZones() {
    // A light turning green switches its volume off: no exit call comes.
    std::erase_if(zones_, [](const engine::Ref<engine::AIBrakeZone>& zone) {
        if (!zone || !zone->IsActiveAndEnabled()) return true;
        const auto volumes = zone->Owner().GetComponentsInChildren<engine::Collider>();
        if (volumes.empty()) return false;
        return std::none_of(volumes.begin(), volumes.end(), [](const engine::Collider* c) {
            return c->IsTrigger() && c->IsActiveAndEnabled() && c->InWorld();
        });
    });
}

bool AIWheelDrive::Cast(float degrees, float length) const {
    const engine::SceneObject* origin = sensor.Get();
    const Vector3 from = origin ? origin->GetTransform().Position() : GetTransform().Position();
    return SensorRay::Cast(rb.Get(), from, SensorRay::Direction(GetTransform(), degrees), length,
                           obstacleLayer, false) >= 0.f;
}

bool AIWheelDrive::StopZoneAhead() const {
    const engine::SceneObject* origin = sensor.Get();
    const Vector3 from = origin ? origin->GetTransform().Position() : GetTransform().Position();
    engine::RayHit hit;
    if (!engine::Physics::Raycast(from, SensorRay::Direction(GetTransform(), 0.f), hit, longRayLength,
                                  brakeZoneLayer, engine::eTriggerQuery::Collide, rb.Get()))
        return false;
    if (!hit.collider || !hit.collider->IsTrigger() || !hit.object) return false;
    const auto* zone = hit.object->GetComponentInParent<engine::AIBrakeZone>();
    if (!zone || !zone->IsActiveAndEnabled() || zone->targetSpeed > 0.f) return false;
    // Brake once the line is within a comfortable stop; short of that, roll
    // up to it, so the queue starts at the line.
    const float v = currentSpeed / 3.6f;
    return hit.distance < v * v / (2.f * STOP_DECELERATION) + STOP_MARGIN;
}

float AIWheelDrive::BendSpeed() const {
    const Waypoint* wp = waypoint.Get();
    if (!wp || wp->nextTargets.empty() || !wp->nextTargets.front()) return maxSpeed;
    const Vector3 here = GetTransform().Position();
    const Vector3 at = wp->GetTransform().Position();
    Vector3 in = at - here, out = wp->nextTargets.front()->GetTransform().Position() - at;
    in.y = out.y = 0.f;
    const float turn = engine::Math::Angle(in, out);
    constexpr float GENTLE = 20.f, SHARP = 90.f;
    if (turn < GENTLE) return maxSpeed;
    const float slow = engine::Math::Lerp(maxSpeed, std::min(cornerSpeed, maxSpeed),
                                          engine::Math::Clamp01((turn - GENTLE) / (SHARP - GENTLE)));
    // Only once the turn is within a comfortable braking distance.
    const float v = currentSpeed / 3.6f, w = slow / 3.6f;
    const float need = std::max(0.f, v * v - w * w) / (2.f * cornerGrip) + 6.f;
    return glm::length(in) < need ? slow : maxSpeed;
}

float AIWheelDrive::SteerLimit() const {
    const float v = std::max(currentSpeed / 3.6f, 1.f);
    return std::min(maxAngle, std::atan(wheelBase_ * cornerGrip / (v * v)) * engine::Math::RAD2DEG);
}

void AIWheelDrive::Sense() {
    avoiding = false;
    float t = 0.f;
    bool side = false, front = false;
    if (canAvoid) {
        if (Cast(80.f, shortRayLength)) t = -SIDE_SWERVE, side = true;
        if (Cast(-80.f, shortRayLength)) t = SIDE_SWERVE, side = true;
        if (Cast(7.f, longRayLength)) t = -FRONT_SWERVE, front = true;
        if (Cast(-7.f, longRayLength)) t = FRONT_SWERVE, front = true;
    } else {
        front = Cast(0.f, longRayLength);
        front = Cast(-25.f, mediumRayLength) || front;
        front = Cast(25.f, mediumRayLength) || front;
    }
    // A red light ahead is something in the way like any other.
    if (!front && seeBrakeZones && StopZoneAhead()) front = true, side = false, t = 0.f, avoiding = false;
    const float topSpeed = std::min(maxSpeed, BendSpeed());
    cornerBraking_ = false;
    if (!side && !front) {
        braking = false;
        const bool fastSharpTurn = currentSpeed > 10.f && std::fabs(targetSteerAngle) > maxAngle * 0.5f;
        targetTorque = currentSpeed >= topSpeed || fastSharpTurn ? 0.f : maxTorque;
        cornerBraking_ = currentSpeed > topSpeed + 3.f ||
                         (currentSpeed > 10.f && std::fabs(targetSteerAngle) > SteerLimit() * 1.5f);
    } else if (canAvoid) {
        avoiding = true;
        targetSteerAngle = t * maxAngle;
    } else {
        targetTorque = 0.f;
        if (currentSpeed > 0.f) braking = true;
    }
    // Inside a brake zone: hold its speed, stand at 0.
    if (const engine::AIBrakeZone* zone = CurrentBrakeZone()) {
        if (currentSpeed >= zone->targetSpeed) targetTorque = 0.f;
        if (zone->targetSpeed <= 0.f)
            braking = true;
        else if (currentSpeed > zone->targetSpeed + 3.f)
            cornerBraking_ = true;
    }
}

void AIWheelDrive::SteerToWaypoint() {
    const Waypoint* wp = waypoint.Get();
    if (!wp) return;
    const Vector3 p = GetTransform().InverseTransformPoint(wp->GetTransform().Position());
    const float d = glm::length(p);
    if (d > 1e-4f) targetSteerAngle = p.x / d * maxAngle;
}

void AIWheelDrive::CheckArrival() {
    const Waypoint* wp = waypoint.Get();
    if (!wp) return;
    if (engine::Math::Distance(GetTransform().Position(), wp->GetTransform().Position()) < ArriveDistance())
        waypoint = wp->Next();
}

void AIWheelDrive::Drive(float dt) {
    if (m_Wheels.empty() || !m_Wheels.front()) return;
    engine::WheelCollider& reference = *m_Wheels.front();
    reference.ConfigureVehicleSubsteps(criticalSpeed, stepsBelow, stepsAbove);
    currentSpeed = reference.radius * 2.f * engine::Math::PI * reference.Rpm() * 60.f / 1000.f;
    const float b = braking ? brakeTorque : cornerBraking_ ? cornerBrakeTorque : 0.f;
    const float follow = engine::Math::Clamp01(dt * turnSpeed);
    // No more lock than the speed allows: traffic does not roll over in a
    // junction.
    const float limit = SteerLimit();
    const float steer = std::clamp(targetSteerAngle, -limit, limit);
    for (auto& ref : m_Wheels) {
        engine::WheelCollider* wheel = ref.Get();
        if (!wheel) continue;
        const bool isFront = wheel->GetTransform().LocalPosition().z > 0.f;
        if (isFront) {
            wheel->steerAngle += (steer - wheel->steerAngle) * follow;
            wheel->GetWorldPose(frontPos, frontRot);
            if (!frontWheels.empty()) Pose(frontWheels, frontRot);
            wheel->motorTorque = driveType != DriveType::RearWheelDrive ? targetTorque : 0.f;
        } else {
            wheel->GetWorldPose(rearPos, rearRot);
            Pose(rearWheels, rearRot);
            if (!extraWheel.empty()) Pose(extraWheel, rearRot);
            wheel->motorTorque = driveType != DriveType::FrontWheelDrive ? targetTorque : 0.f;
        }
        wheel->brakeTorque = b;
    }
}

void AIWheelDrive::KeepHouse(float dt) {
    // No headway for long: whatever holds it (a knot at a junction, a car
    // wedged on a kerb) will not let go, so the place goes to a new car.
    const Vector3 here = GetTransform().Position();
    if (engine::Math::Distance(here, progressFrom_) > stuckProgress) {
        progressFrom_ = here;
        stuckSeconds_ = 0.f;
    } else {
        stuckSeconds_ += dt;
    }
    if (stuckTime > 0.f && stuckSeconds_ >= stuckTime && !recycling) {
        StartRecycle(0.f);
        return;
    }
    // On its side or its roof (a knock in a junction, a pile-up in a queue)
    // nothing puts it back on its wheels, and it blocks the lane for all
    // behind it: it goes at once rather than after the stuck time.
    tippedSeconds_ = GetTransform().Up().y < TIPPED_UP ? tippedSeconds_ + dt : 0.f;
    if (tippedTime > 0.f && tippedSeconds_ >= tippedTime && !recycling) {
        StartRecycle(0.f);
        return;
    }
    // Far behind the bus nobody sees it; it goes back to the pool unless
    // the bus comes back for it first.
    const engine::VehicleController* bus = BusElementAssistant::Vehicle();
    if (!bus || recycleDistance <= 0.f) return;
    const bool far = engine::Math::Distance(here, bus->GetTransform().Position()) > recycleDistance;
    if (far && !recycling) {
        StartRecycle(distantRecycleDelay);
        distantRecycle_ = true;
    } else if (!far && distantRecycle_) {
        CancelRecycle();
    }
}

void AIWheelDrive::OnUpdate() {
    if (m_Wheels.empty()) return; // a body without wheels goes nowhere
    const float dt = engine::Time::DeltaTime();
    DropLostZones();
    Sense();
    SteerToWaypoint();
    CheckArrival();
    Drive(dt);
    KeepHouse(dt);
}
