/*
 * Drives one vehicle by physics steps that each end with sensing, so Navigation works from what
 * the rays found a step earlier. Navigation turns that and the waypoint into steerInput, gasInput
 * and brakeInput, and ApplyInputs then maps these onto the controller according to its direction.
 * Zones marked by the road are kept in zones_ by the trigger calls, apart from inBrakeZone,
 * because Sensing rewrites that flag every step.
 */
#include "game/AI/VorlaAI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/AIBrakeZone.h"
#include "engine/vehicle/VehicleController.h"
#include "game/AI/SensorRay.h"
#include "game/AI/Waypoint.h"

#include <algorithm>
#include <cmath>

using engine::Math::Clamp;
using engine::Math::Clamp01;

namespace {

constexpr float WAYPOINT_GAIN = 1.5f;
constexpr float SLOW_SPEED = 10.f;       // km/h below which it always gives full throttle
constexpr float BEND_BRAKE_SPEED = 25.f; // km/h from which it brakes a little in bends
constexpr float BEND_BRAKE = 0.25f;
constexpr float STEER_FOLLOW = 20.f; // per second, the smoothed steering

} // namespace

// A controller that is already set is kept. With none found, the component stays idle, since
// OnFixedUpdate returns at once.
void VorlaAI::OnCreate() {
    if (!carController) carController = GetComponent<engine::VehicleController>();
    if (engine::VehicleController* car = carController.Get())
        car->aiMode = true;
    else
        engine::Log::Warning("VorlaAI on ", Owner().Name(), " has no vehicle controller");
}

void VorlaAI::OnFixedUpdate() {
    if (!carController) return;
    Navigation();
    ApplyInputs(engine::Time::FixedDeltaTime());
    Sensing();
}

engine::AIBrakeZone* VorlaAI::MarkedZone() const {
    // Newest first, so where zones overlap the one entered last decides. Zones that are gone or
    // switched off are skipped here, which covers a volume that vanishes without an exit call.
    for (auto it = zones_.rbegin(); it != zones_.rend(); ++it)
        if (engine::AIBrakeZone* zone = it->Get())
            if (zone->IsActiveAndEnabled()) return zone;
    return nullptr;
}

// The zone is looked up through the parents, so the collider may sit on a child of it. It is
// listed once, however many enter calls it brings.
void VorlaAI::OnTriggerEnter(engine::Collider& other) {
    if (auto* zone = other.Owner().GetComponentInParent<engine::AIBrakeZone>())
        if (std::none_of(zones_.begin(), zones_.end(), [zone](const auto& z) { return z.Get() == zone; }))
            zones_.emplace_back(zone);
}

void VorlaAI::OnTriggerExit(engine::Collider& other) {
    if (auto* zone = other.Owner().GetComponentInParent<engine::AIBrakeZone>())
        std::erase_if(zones_, [zone](const auto& z) { return z.Get() == zone; });
}

void VorlaAI::Navigation() {
    engine::VehicleController& car = *carController;
    float s = 0.f, d = 0.f;
    if (const Waypoint* wp = currentWaypoint.Get()) {
        engine::Vector3 target = wp->GetTransform().Position();
        // Levelled to the vehicle's own height, so a node placed above or below the road does not
        // lengthen d, which also decides when the node counts as passed.
        target.y = GetTransform().Position().y;
        const engine::Vector3 p = GetTransform().InverseTransformPoint(target);
        d = glm::length(p);
        // The sideways share of the direction, times the gain: a node 30 degrees to the side gives
        // 0.5 x 1.5 = 0.75, and from about 42 degrees it is full lock. The test avoids dividing by
        // zero on top of the node.
        if (d > 1e-4f) s = Clamp(p.x / d * WAYPOINT_GAIN, -1.f, 1.f);
    }
    // Going backward, the same wheel angle swings the nose the other way, so both parts change
    // sign. The waypoint is dropped only when going forward.
    const float steer = car.direction == 1 ? rayInput + (ignoreWaypointNow ? 0.f : s) : -s - rayInput;
    steerInput = Clamp(steer, -1.f, 1.f);

    const float v = car.speed;
    // The road's zones (a red light) count as much as the rays' own.
    const engine::AIBrakeZone* marked = MarkedZone();
    const bool braked = inBrakeZone || marked;
    float z = maximumSpeedInBrakeZone;
    // With both kinds of zone at once the lower speed wins; otherwise the one that applies sets
    // it.
    if (marked) z = inBrakeZone ? std::min(z, marked->targetSpeed) : marked->targetSpeed;
    if (braked) {
        // A target of zero means a full stop, and it must be kept away from the divisions by z
        // below.
        if (z <= 0.f) {
            brakeInput = 1.f;
            gasInput = 0.f;
        } else {
            // For a zone of 20 km/h: at 30 the brake is 0.5 and the gas 0, at 40 or more the brake
            // is full, and at 10 the brake is 0 and the gas 0.5.
            brakeInput = Clamp01((v - z) / z);
            gasInput = car.changingGear ? 0.f : 1.f - Clamp01(v / z);
        }
    } else {
        brakeInput = v >= BEND_BRAKE_SPEED ? BEND_BRAKE * std::min(std::fabs(steerInput), 1.f) : 0.f;
        // Above a crawl, half throttle with nothing in sight, more the
        // stronger the rays pull.
        gasInput = car.changingGear ? 0.f
                   : v < SLOW_SPEED ? 1.f
                                    : Clamp(std::fabs(rayInput / 5.f), 0.5f, 1.f);
    }
    // Done after steering, so the new node counts from the next step. At the end of a path Next
    // gives null, and the vehicle then steers by its rays alone.
    if (const Waypoint* wp = currentWaypoint.Get())
        if (d < static_cast<float>(nextWaypointPassRadius)) currentWaypoint = wp->Next();
}

void VorlaAI::ApplyInputs(float dt) {
    engine::VehicleController& car = *carController;
    float g = 0.f;
    if (car.direction == 1) {
        g = gasInput;
        // Full throttle up to 90% of maximumSpeed, then fading to nothing: with a maximum of 100,
        // 95 km/h leaves half.
        if (limitSpeed) g *= Clamp01(10.f - 10.f * Clamp01(car.speed / maximumSpeed));
    }
    car.gasInput = g;
    // Closes a share of the gap each step, 40% of it at a step of 0.02 s. The clamp keeps a long
    // step from overshooting.
    if (smoothedSteer)
        car.steerInput += (steerInput - car.steerInput) * Clamp01(dt * STEER_FOLLOW);
    else
        car.steerInput = steerInput;
    // When not going forward, the throttle goes out on the brake channel and the gas stays at 0.
    car.brakeInput = car.direction == 1 ? brakeInput : gasInput;
}

// Callers read a negative result as no hit, and otherwise as the share of the ray's length at
// which it hit. The ray starts at the height of the front left wheel if there is one.
float VorlaAI::Cast(float degrees, float length, bool countTriggers) const {
    engine::Vector3 origin = GetTransform().Position();
    if (const engine::WheelCollider* wheel = carController ? carController->FrontLeftWheel() : nullptr)
        origin.y = wheel->GetTransform().Position().y;
    const auto* body = GetComponent<engine::RigidBody>();
    return SensorRay::Cast(body, origin, SensorRay::Direction(GetTransform(), degrees), length,
                           obstacleLayers, countTriggers);
}

void VorlaAI::Sensing() {
    if (!canOvertake) {
        const float base = static_cast<float>(wideRayLength);
        // With a base of 20 these rays reach 14 m ahead and 12 m to the sides. They count
        // triggers, unlike the fan below.
        inBrakeZone = Cast(0.f, base * 0.7f, true) >= 0.f || Cast(sideAngle, base * 0.6f, true) >= 0.f ||
                      Cast(-sideAngle, base * 0.6f, true) >= 0.f;
        return;
    }
    struct Ray {
        float degrees;
        int length;
        float sign;  // which way a close hit pushes the steering, and how hard
        float reach; // the contribution at the origin
    };
    // The order matters: entries 0 and 1, and 2 and 3, are tested as pairs below. The last pair
    // looks sideways, so hits on both of those do not brake.
    const Ray fan[] = {
        {25.f, wideRayLength, -1.f, 0.5f}, {-25.f, wideRayLength, 1.f, 0.5f},
        {7.f, tightRayLength, -1.f, 1.f},  {-7.f, tightRayLength, 1.f, 1.f},
        {90.f, sideRayLength, -1.f, 1.f},  {-90.f, sideRayLength, 1.f, 1.f},
    };
    float q[6];
    bool hit[6];
    for (int i = 0; i < 6; ++i) {
        q[i] = Cast(fan[i].degrees, static_cast<float>(fan[i].length), false);
        hit[i] = q[i] >= 0.f;
    }
    // Something square ahead, on both rays of a pair: brake, do not steer.
    if ((hit[0] && hit[1]) || (hit[2] && hit[3])) {
        inBrakeZone = true;
        return;
    }
    inBrakeZone = false;
    float sum = 0.f;
    bool any = false;
    for (int i = 0; i < 6; ++i) {
        if (!hit[i]) continue;
        any = true;
        // A closer hit pushes harder: at 5 m of a 20 m ray, q is 0.25, so the 7 degree ray adds
        // -0.75, enough to drop the waypoint, while the 25 degree ray adds -0.375, which is not.
        sum += fan[i].sign * fan[i].reach * (1.f - q[i]);
    }
    raycasting = any;
    rayInput = any ? sum : 0.f;
    ignoreWaypointNow = any && std::fabs(rayInput) > 0.5f;
}
