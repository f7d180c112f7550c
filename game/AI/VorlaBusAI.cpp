/*
 * Senses the road for an AI bus and hands the result to the base controller through rayInput,
 * ignoreWaypointNow and inBrakeZone. The trigger calls record the traffic lamp volume the bus is
 * in, and FixedRaycasts drops that record when the volume goes away. While it stands, the single
 * ray leaves the brake zone fields alone and Resetting skips the base class's recovery.
 */
#include "game/AI/VorlaBusAI.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/AI/SensorRay.h"

#include <cmath>

void VorlaBusAI::OnEnable() {
    // Union, not a sum: a layer in both masks must not carry into another.
    layerMask = canOvertake ? (obstacleLayers | vehicleLayer) : obstacleLayers;
    // A starting value; FixedRaycasts replaces it with a length that follows the speed.
    brakeRayLength = static_cast<float>(wideRayLength) * 1.2f;
}

float VorlaBusAI::Cast(float degrees, float length, engine::LayerMask mask) const {
    return SensorRay::Cast(GetComponent<engine::RigidBody>(), RayOrigin(), RayDirection(degrees), length,
                           mask, false);
}

void VorlaBusAI::SenseFan() {
    struct Ray {
        float degrees;
        int length;
        float push; // the contribution of a hit at the origin
    };
    const Ray fan[] = {{25.f, wideRayLength, -0.5f}, {-25.f, wideRayLength, 0.5f},
                       {7.f, tightRayLength, -1.f},  {-7.f, tightRayLength, 1.f},
                       {90.f, sideRayLength, -1.f},  {-90.f, sideRayLength, 1.f}};
    float sum = 0.f;
    bool any = false;
    for (const Ray& ray : fan) {
        const float q = Cast(ray.degrees, static_cast<float>(ray.length), layerMask);
        if (q < 0.f) continue;
        any = true;
        // A hit halfway along a 7 degree ray adds 0.5, which alone does not yet override the
        // waypoint: the sum has to exceed 0.5.
        sum += ray.push * (1.f - q);
    }
    raycasting = any;
    rayInput = any ? sum : 0.f;
    ignoreWaypointNow = any && std::fabs(rayInput) > 0.5f;
}

void VorlaBusAI::FixedRaycasts() {
    const engine::VehicleController* car = carController.Get();
    // At 50 km/h this gives 50 x 0.6 + 2.5 = 32.5 m. Without a controller the standstill length is
    // used.
    brakeRayLength = BrakeRayLength(car ? car->speed : 0.f);
    // A light turning green switches its volume off without an exit call.
    const engine::Collider* lamp = lamp_.Get();
    // Checked before the sensing, so that the braking ray takes over again in this same step.
    if (inTrafficLamp && (!lamp || !lamp->IsActiveAndEnabled() || !lamp->InWorld())) {
        inTrafficLamp = false;
        lamp_ = nullptr;
    }
    if (canOvertake) {
        SenseFan();
        return;
    }
    if (!inTrafficLamp) {
        maximumSpeedInBrakeZone = 0.f;
        inBrakeZone = Cast(0.f, brakeRayLength, vehicleLayer) >= 0.f;
    }
    // Clears what the fan may have left behind if overtaking was switched off on the way.
    rayInput = 0.f;
    raycasting = false;
    ignoreWaypointNow = false;
}

void VorlaBusAI::Resetting() {
    if (!inTrafficLamp) AICarController::Resetting();
    engine::VehicleController* car = carController.Get();
    // Comes after the base call, so a reverse gear chosen there is undone before it can take
    // effect.
    if (car && car->direction == -1 && !canReverse) car->direction = 1;
}

void VorlaBusAI::OnTriggerEnter(engine::Collider& other) {
    AICarController::OnTriggerEnter(other);
    if (other.Owner().CompareTag(TRAFFIC_LAMP_TAG)) {
        inTrafficLamp = true;
        // Kept so that FixedRaycasts can notice the volume being switched off.
        lamp_ = &other;
    }
}

void VorlaBusAI::OnTriggerExit(engine::Collider& other) {
    AICarController::OnTriggerExit(other);
    if (other.Owner().CompareTag(TRAFFIC_LAMP_TAG)) {
        inTrafficLamp = false;
        lamp_ = nullptr;
    }
}
