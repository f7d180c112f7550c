/*
 * Holds the dimensions and tuning of a vehicle and builds its scene objects from them. Build
 * creates a root with the rigid body and controller, a child carrying the body's box, and four
 * wheel children that it also registers with the controller. RideHeight links the wheel layout to
 * the spawn height, so both must use the same suspension assumptions.
 */
#include "engine/vehicle/VehicleBlueprint.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

VehicleBlueprint VehicleBlueprint::Bus() {
    // The default field values are the bus, so changing a default changes this preset, and Car too
    // wherever it does not override the field.
    return {};
}

VehicleBlueprint VehicleBlueprint::Car() {
    VehicleBlueprint car;
    car.kind = eKind::Car;
    car.mass = 1150.f;
    car.bodySize = {1.75f, 1.35f, 4.3f};
    car.bodyBottom = 0.2f;
    car.wheelBase = 2.6f;
    car.frontAxle = 1.35f;
    car.track = 1.5f;
    car.wheelRadius = 0.31f;
    car.wheelMass = 18.f;
    car.wheelHeight = 0.15f;
    car.suspensionDistance = 0.2f;
    car.spring = 26000.f;
    car.damper = 2200.f;
    return car;
}

float VehicleBlueprint::RideHeight() const {
    // At rest each suspension sits at half travel (the wheel colliders' target).
    return wheelRadius - (wheelHeight - 0.5f * suspensionDistance);
}

SceneObject* VehicleBlueprint::Build(const std::string& name, const Vector3& groundPosition, float yawDegrees,
                                     SceneObject* parent) const {
    SceneObject* root = SceneObject::Create(name, parent);
    root->GetTransform().SetPositionAndRotation(groundPosition + Vector3(0.f, RideHeight(), 0.f),
                                                Math::Euler(0.f, yawDegrees, 0.f));

    SceneObject* shell = SceneObject::Create("Body", root);
    auto* box = shell->AddComponent<BoxCollider>();
    box->SetSize(bodySize);
    // Half the height is added because the position is the box's centre: the car's lies at 0.2 +
    // 0.675 = 0.875.
    shell->GetTransform().SetLocalPosition({0.f, bodyBottom + bodySize.y * 0.5f, 0.f});

    auto* body = root->AddComponent<RigidBody>();
    body->SetMass(mass);
    body->SetAngularDrag(kind == eKind::Bus ? 0.4f : 0.2f);

    auto* controller = root->AddComponent<VehicleController>();
    if (kind == eKind::Car)
        controller->UseCarTuning();
    else
        controller->UseBusTuning();
    // Assigned after the tuning call, so this value holds whatever the preset chose. It lies 55%
    // of the wheelbase behind the front axle, putting slightly more static load on the driven rear
    // wheels. For the car, z is 1.35 - 1.43 = -0.08.
    controller->centerOfMass = {0.f, kind == eKind::Bus ? 0.75f : 0.3f, frontAxle - wheelBase * 0.55f};

    const float rearAxle = frontAxle - wheelBase;
    struct Corner {
        const char* name;
        float x, z;
        bool front;
    } corners[] = {{"WheelFL", -track * 0.5f, frontAxle, true},
                   {"WheelFR", track * 0.5f, frontAxle, true},
                   {"WheelRL", -track * 0.5f, rearAxle, false},
                   {"WheelRR", track * 0.5f, rearAxle, false}};
    for (const Corner& c : corners) {
        SceneObject* w = SceneObject::Create(c.name, root);
        w->GetTransform().SetLocalPosition({c.x, wheelHeight, c.z});
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = wheelRadius;
        wheel->mass = wheelMass;
        wheel->suspensionDistance = suspensionDistance;
        wheel->spring = spring;
        wheel->damper = damper;
        // Must match the half travel assumed in RideHeight, or the vehicle would spawn above or
        // below its rest height.
        wheel->targetPosition = 0.5f;
        wheel->forwardFriction.stiffness = forwardGrip;
        wheel->sidewaysFriction.stiffness = sidewaysGrip;
        VehicleWheel vw;
        vw.collider = wheel;
        // The front wheels steer, while the rear ones take the drive and the handbrake.
        vw.steer = c.front;
        vw.power = !c.front;
        vw.brake = true;
        vw.handbrake = !c.front;
        controller->wheels.push_back(vw);
    }
    body->ConfigureVehicleSubsteps(5.f, 6, 2);
    return root;
}

} // namespace engine
