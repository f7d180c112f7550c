#include "engine/vehicle/AICarController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/AIBrakeZone.h"
#include "engine/vehicle/AIWaypointContainer.h"
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace engine {

AIBrakeZone* AICarController::CurrentBrakeZone() const {
    for (auto it = zones_.rbegin(); it != zones_.rend(); ++it)
        if (AIBrakeZone* zone = it->Get()) return zone;
    return nullptr;
}

void AICarController::OnCreate() {
    if (!carController) carController = GetComponent<VehicleController>();
    if (carController)
        carController->aiMode = true;
    else
        Log::Warning("AICarController on ", Owner().Name(), " has no vehicle controller");
}

void AICarController::OnStart() {
    if (carController) carController->aiMode = true;
    if (waypointContainer && current_ < 0) {
        // Start at the nearest waypoint that lies ahead, so a car placed on
        // the road does not turn round for the one just behind it.
        const Transform& self = GetTransform();
        int best = -1;
        float bestDistance = 0.f;
        for (int i = 0; i < waypointContainer->Count(); ++i) {
            if (!waypointContainer->Valid(i)) continue;
            const Vector3 local = self.InverseTransformPoint(waypointContainer->Position(i));
            if (local.z < 1.f) continue;
            const float d = glm::length(local);
            if (best < 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        current_ = best >= 0 ? best : waypointContainer->Nearest(self.Position());
    }
}

void AICarController::OnFixedUpdate() {
    VehicleController* car = carController.Get();
    if (!car) return;
    car->aiMode = true;
    const float dt = Time::FixedDeltaTime();
    DropLostZones();
    Resetting();
    FixedRaycasts();
    Navigate(dt);
}

void AICarController::DropLostZones() {
    // A zone switched off or destroyed while the car is inside ends its
    // overlap without an exit call; without this the car would wait in a
    // vanished zone for ever.
    const std::size_t before = zones_.size();
    std::erase_if(zones_, [](const Ref<AIBrakeZone>& zone) {
        if (!zone || !zone->IsActiveAndEnabled()) return true;
        const std::vector<Collider*> volumes = zone->Owner().GetComponentsInChildren<Collider>();
        if (volumes.empty()) return false; // a marker without volumes of its own: trust the exit calls
        return std::none_of(volumes.begin(), volumes.end(), [](const Collider* c) {
            return c->IsTrigger() && c->IsActiveAndEnabled() && c->InWorld();
        });
    });
    if (zones_.size() == before) return;
    if (const AIBrakeZone* zone = CurrentBrakeZone()) {
        maximumSpeedInBrakeZone = zone->targetSpeed;
    } else {
        inBrakeZone = false;
    }
}

void AICarController::Resetting() {
    VehicleController* car = carController.Get();
    if (!car || !stuckRecovery) return;
    const float dt = Time::FixedDeltaTime();
    if (recovering_) {
        recoverTimer_ += dt;
        if (recoverTimer_ >= reverseTime) {
            recovering_ = false;
            stuckTimer_ = 0.f;
            car->direction = 1;
        }
        return;
    }
    // Stuck: it means to drive, nothing asks it to wait, yet it does not
    // move. Judged by intent, not by the gas pedal, which lifts at shifts.
    const bool wantsToMove = wanted_ > stuckSpeed * 2.f && !inBrakeZone && car->engineRunning;
    if (wantsToMove && car->speed < stuckSpeed)
        stuckTimer_ += dt;
    else
        stuckTimer_ = 0.f;
    if (stuckTimer_ >= stuckTime) {
        recovering_ = true;
        recoverTimer_ = 0.f;
        car->direction = -1;
    }
}

Vector3 AICarController::RayOrigin() const {
    const Transform& self = GetTransform();
    Vector3 origin = self.Position();
    if (const VehicleController* car = carController.Get())
        if (const WheelCollider* wheel = car->FrontLeftWheel()) origin.y = wheel->GetTransform().Position().y;
    return origin;
}

Vector3 AICarController::RayDirection(float degrees) const {
    const Vector3 forward = Math::SafeNormalize(Math::ProjectOnPlane(GetTransform().Forward(), Math::UP));
    return Math::AngleAxis(degrees, Math::UP) * forward;
}

bool AICarController::CastSensor(float degrees, float length, LayerMask mask, float& hitFraction) const {
    if (length <= 0.f) return false;
    // The nearest hit on anything but this vehicle's own body: the physics
    // leaves the body out while walking its tree, so a ray that starts
    // inside the vehicle costs no more than one that starts clear of it.
    RayHit hit;
    if (!Physics::Raycast(RayOrigin(), RayDirection(degrees), hit, length, mask, eTriggerQuery::Ignore,
                          GetComponent<RigidBody>()))
        return false;
    hitFraction = Math::Clamp01(hit.distance / length);
    return true;
}

void AICarController::FixedRaycasts() {
    struct Sensor {
        float degrees;
        float length;
        float sign; // the way a hit pushes the steering
    };
    const Sensor sensors[] = {
        {25.f, static_cast<float>(wideRayLength), -0.5f}, {-25.f, static_cast<float>(wideRayLength), 0.5f},
        {7.f, static_cast<float>(tightRayLength), -1.f},  {-7.f, static_cast<float>(tightRayLength), 1.f},
        {90.f, static_cast<float>(sideRayLength), -1.f},  {-90.f, static_cast<float>(sideRayLength), 1.f},
    };
    float sum = 0.f;
    bool any = false;
    bool tightLeft = false, tightRight = false;
    float tightNearest = 1.f;
    for (const Sensor& s : sensors) {
        float q = 1.f;
        if (!CastSensor(s.degrees, s.length, obstacleLayers, q)) continue;
        any = true;
        // Closer hits push harder: nothing at the far end, the full sign at the origin.
        sum += s.sign * (1.f - q);
        if (s.degrees == 7.f) tightRight = true;
        if (s.degrees == -7.f) tightLeft = true;
        if (std::fabs(s.degrees) == 7.f) tightNearest = std::min(tightNearest, q);
    }
    raycasting = any;
    rayInput = any ? sum : 0.f;
    ignoreWaypointNow = any && std::fabs(rayInput) > 0.5f;
    // Something square in front, seen by both tight rays: slow for it
    // rather than steer round it, harder the closer it is.
    obstacleBrake_ = tightLeft && tightRight ? 1.f - tightNearest : 0.f;
}

float AICarController::BendSpeed(float speedKmh) const {
    // Walk the path ahead for as far as a couple of seconds take, adding up
    // how much it turns; the tightest stretch sets the speed at which the
    // sideways pull stays within cornerGrip.
    const AIWaypointContainer* path = waypointContainer.Get();
    const float reach = 15.f + speedKmh / 3.6f * 2.5f;
    Vector3 from = GetTransform().Position();
    Vector3 heading = Math::SafeNormalize(Math::ProjectOnPlane(GetTransform().Forward(), Math::UP));
    float length = 0.f, turned = 0.f;
    float tightest = 1e9f;
    int index = current_;
    for (int guard = 0; guard < path->Count() && length < reach; ++guard) {
        if (!path->Valid(index)) break;
        Vector3 to = path->Position(index);
        const Vector3 step = Math::ProjectOnPlane(to - from, Math::UP);
        const float stepLength = glm::length(step);
        if (stepLength > 0.01f) {
            const Vector3 direction = step / stepLength;
            turned += Math::Angle(heading, direction) * Math::DEG2RAD;
            length += stepLength;
            heading = direction;
            if (length > 8.f && turned > 0.02f) tightest = std::min(tightest, length / turned);
        }
        from = to;
        const int next = path->Next(index);
        if (next == index) break;
        index = next;
    }
    const float limit = std::sqrt(std::max(0.1f, cornerGrip) * tightest) * 3.6f;
    return std::max(std::min(cornerSpeed, targetSpeed), limit);
}

void AICarController::Navigate(float dt) {
    VehicleController* car = carController.Get();
    const Transform& self = GetTransform();
    const float v = car->speed;

    float waypointSteer = 0.f;
    float wanted = targetSpeed;
    AIWaypointContainer* path = waypointContainer.Get();
    if (path && path->Valid(current_)) {
        Vector3 aim = path->Position(current_);
        Vector3 local = self.InverseTransformPoint(aim);
        const float distance = glm::length(Vector3(local.x, 0.f, local.z));
        // Passed it: close enough, or close and already beside or behind.
        if (distance < nextWaypointPassRadius || (distance < nextWaypointPassRadius * 2.f && local.z < 0.f)) {
            current_ = path->Next(current_);
            ++passed_;
            aim = path->Position(current_);
        }
        const int next = path->Next(current_);
        if (path->Valid(next) && next != current_) {
            // Aim a little past the waypoint towards the next one so the
            // corner is cut smoothly instead of reached and then turned.
            const Vector3 ahead = path->Position(next);
            const float blend =
                Math::Clamp01(lookAhead) *
                Math::Clamp01(1.f - glm::length(aim - self.Position()) / (nextWaypointPassRadius * 3.f));
            aim = Math::Lerp(aim, ahead, blend * 0.5f);
        }
        wanted = std::min(targetSpeed, BendSpeed(v));
        local = self.InverseTransformPoint(aim);
        local.y = 0.f;
        const float d = glm::length(local);
        if (d > 0.01f) waypointSteer = Math::Clamp(local.x / d * steerGain, -1.f, 1.f);
    }

    // Steering: the waypoint part plus the rays' correction.
    float steer = rayInput + (ignoreWaypointNow ? 0.f : waypointSteer);
    if (car->direction < 0) steer = -steer; // reversing out: turn the other way
    steer = Math::Clamp(steer, -1.f, 1.f);
    car->steerInput =
        steerSmoothing > 0.f ? Math::Lerp(car->steerInput, steer, Math::Clamp01(steerSmoothing * dt)) : steer;

    if (inBrakeZone) wanted = std::min(wanted, std::max(0.f, maximumSpeedInBrakeZone));
    if (obstacleBrake_ > 0.f) wanted *= 1.f - obstacleBrake_;

    float gas = 0.f, brake = 0.f;
    if (recovering_) {
        gas = 0.6f;
    } else if (wanted <= 0.5f) {
        // Stop and hold.
        brake = 1.f;
    } else {
        const float error = wanted - v;
        gas = Math::Clamp01(error / 8.f);
        if (error < -3.f) brake = Math::Clamp01((-error - 3.f) / 12.f);
        if (car->changingGear) gas = 0.f;
    }
    wanted_ = recovering_ ? 0.f : wanted;
    car->gasInput = gas;
    car->brakeInput = brake;
}

namespace {

// The marker sits on the trigger's object or on one above it (a zone
// object with several trigger boxes below).
AIBrakeZone* ZoneOf(Collider& trigger) {
    if (!trigger.IsTrigger()) return nullptr;
    return trigger.GetComponentInParent<AIBrakeZone>();
}

} // namespace

void AICarController::OnTriggerEnter(Collider& other) {
    AIBrakeZone* zone = ZoneOf(other);
    if (!zone) return;
    std::erase_if(zones_, [zone](const Ref<AIBrakeZone>& z) { return z.Get() == zone; });
    zones_.emplace_back(zone);
    inBrakeZone = true;
    maximumSpeedInBrakeZone = zone->targetSpeed;
}

void AICarController::OnTriggerExit(Collider& other) {
    AIBrakeZone* zone = ZoneOf(other);
    if (!zone) return;
    std::erase_if(zones_, [zone](const Ref<AIBrakeZone>& z) { return !z || z.Get() == zone; });
    if (const AIBrakeZone* inner = CurrentBrakeZone()) {
        maximumSpeedInBrakeZone = inner->targetSpeed;
    } else {
        inBrakeZone = false;
    }
}

} // namespace engine
