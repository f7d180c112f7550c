#pragma once
// Dimensions and tuning of a simple vehicle, and a builder that turns them
// into a body object: RigidBody, a box collider for the body, wheel
// colliders on child objects and a tuned VehicleController. Visuals are
// left to the caller (the wheels' `visual` fields and any mesh children).

#include "engine/core/Math.h"

#include <string>

namespace engine {

class SceneObject;

struct VehicleBlueprint {
    enum class eKind { Bus, Car };
    eKind kind = eKind::Bus;

    float mass = 12000.f;               // kilograms
    Vector3 bodySize{2.5f, 3.0f, 12.f}; // collision box, metres
    float bodyBottom = 0.35f;           // box bottom above the body origin
    float wheelBase = 6.1f;             // between the axles
    float frontAxle = 3.3f;             // z of the front axle from the body origin
    float track = 2.05f;                // between the wheel centres across an axle
    float wheelRadius = 0.52f;
    float wheelMass = 120.f;
    float wheelHeight = 0.3f; // wheel origin (fully compressed) above the body origin
    float suspensionDistance = 0.25f;
    float spring = 170000.f; // per wheel, N/m
    float damper = 24000.f;  // per wheel, N s/m
    float forwardGrip = 1.f; // friction peak coefficient
    float sidewaysGrip = 1.f;

    static VehicleBlueprint Bus();
    static VehicleBlueprint Car();

    // Height of the body origin above flat ground once it has settled.
    float RideHeight() const;
    // Creates it under `parent` (or as a root), standing on flat ground
    // at `groundPosition`, heading `yawDegrees` (0 along +z).
    SceneObject* Build(const std::string& name, const Vector3& groundPosition, float yawDegrees = 0.f,
                       SceneObject* parent = nullptr) const;
};

} // namespace engine
