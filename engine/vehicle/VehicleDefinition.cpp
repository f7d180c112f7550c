/*
 * Supplies the tuning of two vehicle kinds, checks a definition and turns it into scene objects.
 * Build works on a copy: Validate repairs or refuses it, and only a usable copy reaches the scene,
 * so a refusal leaves nothing behind. Validate first clamps each value against fixed limits, then
 * clamps those whose limits depend on other fields, and lastly sorts the gears. Checker carries
 * the verdict through these passes and gathers the messages, which Build logs. CenterOfMass and
 * RideHeight derive geometry from the fields as they stand, so call them on validated values.
 */
#include "engine/vehicle/VehicleDefinition.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

namespace engine {

VehicleDefinition VehicleDefinition::Bus() {
    // The field defaults are the bus, so changing one changes this kind and also any field that
    // Car() leaves unset.
    return {};
}

// Starts from the bus defaults and overrides them. What is not set here stays as on the bus:
// frontAxleLoad, both grips, the tyre sub-steps, engineRpmResponse, holdSpeed and maxReverseSpeed.
VehicleDefinition VehicleDefinition::Car() {
    VehicleDefinition car;
    car.name = "car";

    car.mass = 1150.f;
    car.bodySize = {1.75f, 1.35f, 4.3f};
    // Measured from the body origin, not the ground. The origin settles 0.26 m up (see
    // RideHeight), so the box clears flat ground by about 0.46 m.
    car.bodyBottom = 0.2f;
    car.centerOfMassHeight = 0.3f;
    car.angularDrag = 0.2f;

    car.frontAxle = 1.35f;
    car.wheelBase = 2.6f;
    car.track = 1.5f;
    car.wheelRadius = 0.31f;
    car.wheelMass = 18.f;
    car.wheelHeight = 0.15f;
    car.suspensionDistance = 0.2f;
    car.spring = 26000.f;
    car.damper = 2200.f;

    car.maxTorque = 190.f;
    car.idleRpm = 800.f;
    car.maxRpm = 6200.f;
    car.engineStartDuration = 0.8f;
    car.engineBrakeFraction = 0.25f;
    car.couplingMultiplication = 0.4f;
    // Built from the two speeds set above, so it must come after them. Changing idleRpm or maxRpm
    // later does not reshape the curve.
    car.torqueCurve = TorqueCurve::Petrol(car.idleRpm, car.maxRpm);

    car.gearRatios = {3.1f, 2.0f, 1.42f, 1.08f, 0.86f};
    car.reverseRatio = 3.3f;
    car.finalDrive = 4.1f;
    // Must leave room above shiftDownRpm after the widest gear step. From first to second, 5200
    // rpm drops to 5200 * 2.0 / 3.1, about 3355, still well over 2300, so the new gear is not
    // dropped at once.
    car.shiftUpRpm = 5200.f;
    car.shiftDownRpm = 2300.f;
    car.shiftTime = 0.25f;
    car.shiftSettleTime = 0.5f;

    car.maxSteerAngle = 35.f;
    car.highSpeedSteerAngle = 9.f;
    car.steerHighSpeed = 110.f;
    car.steerSpeed = 90.f;

    car.brakeTorque = 1800.f;
    car.handbrakeTorque = 2500.f;

    car.maxSpeed = 120.f;
    car.dragCoefficient = 0.4f;
    car.rollingResistance = 0.012f;
    car.downforce = 0.6f;
    return car;
}

namespace {

// Collects what is wrong with one definition, naming the kind in each line.
class Checker {
public:
    // Keeps references to both arguments, so the name and the list must outlive the checker.
    Checker(const std::string& kind, std::vector<std::string>& problems) : kind_(kind), problems_(problems) {}

    bool Usable() const { return usable_; }

    template <class... Parts> void Report(Parts&&... parts) {
        problems_.push_back(Log::Join("vehicle \"", kind_, "\": ", std::forward<Parts>(parts)...));
    }
    // Marks the definition as unusable for good, since nothing sets the flag back. Checking goes
    // on afterwards, so one pass can list several problems.
    void Refuse(const std::string& why) {
        usable_ = false;
        Report(why);
    }
    // A number that is not finite cannot be clamped into anything meant.
    bool Finite(const std::string& field, float value) {
        if (std::isfinite(value)) return true;
        Refuse(Log::Join(field, " is ", value));
        return false;
    }
    // Limits are inclusive and a value within them passes silently. A mass of 5 becomes 20 and
    // adds one line. Needs lo <= hi, as std::clamp does. Integers skip the finite test, and a
    // float that fails it is left unchanged, with the definition refused.
    template <class T> void Clamp(const std::string& field, T& value, T lo, T hi, const char* unit) {
        if constexpr (std::is_floating_point_v<T>)
            if (!Finite(field, value)) return;
        if (value >= lo && value <= hi) return;
        const T clamped = std::clamp(value, lo, hi);
        // Reports before the assignment below, so the line shows both the old value and the new
        // one.
        Report(field, " ", value, " is outside ", lo, "..", hi, *unit ? " " : "", unit, "; using ", clamped);
        value = clamped;
    }

private:
    const std::string& kind_;
    std::vector<std::string>& problems_;
    bool usable_ = true;
};

// Pairs a field's name with a pointer to that member, so one loop can check them all. A new float
// field needs its own row to be covered. The unit only goes into the message.
struct FloatRange {
    const char* field;
    float VehicleDefinition::*value;
    float lo, hi;
    const char* unit;
};

// Ranges wide enough for anything from a motorcycle to an articulated
// coach; a value outside one is a typing slip, not a design.
constexpr FloatRange FLOAT_RANGES[] = {
    {"mass", &VehicleDefinition::mass, 20.f, 60000.f, "kg"},
    {"bodyBottom", &VehicleDefinition::bodyBottom, -5.f, 5.f, "m"},
    {"centerOfMassHeight", &VehicleDefinition::centerOfMassHeight, -5.f, 5.f, "m"},
    {"frontAxleLoad", &VehicleDefinition::frontAxleLoad, 0.05f, 0.95f, "of the weight"},
    {"angularDrag", &VehicleDefinition::angularDrag, 0.f, 20.f, "per s"},
    {"frontAxle", &VehicleDefinition::frontAxle, -20.f, 20.f, "m"},
    {"wheelBase", &VehicleDefinition::wheelBase, 0.5f, 20.f, "m"},
    {"track", &VehicleDefinition::track, 0.f, 5.f, "m"},
    {"wheelRadius", &VehicleDefinition::wheelRadius, 0.1f, 2.f, "m"},
    {"wheelMass", &VehicleDefinition::wheelMass, 1.f, 2000.f, "kg"},
    {"wheelHeight", &VehicleDefinition::wheelHeight, -3.f, 3.f, "m"},
    {"suspensionDistance", &VehicleDefinition::suspensionDistance, 0.02f, 1.5f, "m"},
    {"spring", &VehicleDefinition::spring, 100.f, 1e7f, "N/m"},
    {"damper", &VehicleDefinition::damper, 0.f, 1e6f, "N s/m"},
    {"forwardGrip", &VehicleDefinition::forwardGrip, 0.05f, 5.f, ""},
    {"sidewaysGrip", &VehicleDefinition::sidewaysGrip, 0.05f, 5.f, ""},
    {"tyreSubstepSpeed", &VehicleDefinition::tyreSubstepSpeed, 0.f, 100.f, "m/s"},
    {"maxTorque", &VehicleDefinition::maxTorque, 1.f, 50000.f, "N m"},
    {"idleRpm", &VehicleDefinition::idleRpm, 100.f, 5000.f, "rpm"},
    {"maxRpm", &VehicleDefinition::maxRpm, 150.f, 20000.f, "rpm"},
    {"engineStartDuration", &VehicleDefinition::engineStartDuration, 0.f, 10.f, "s"},
    {"engineBrakeFraction", &VehicleDefinition::engineBrakeFraction, 0.f, 1.f, "of maxTorque"},
    {"couplingMultiplication", &VehicleDefinition::couplingMultiplication, 0.f, 3.f, ""},
    {"engineRpmResponse", &VehicleDefinition::engineRpmResponse, 0.1f, 100.f, "per s"},
    {"reverseRatio", &VehicleDefinition::reverseRatio, 0.2f, 20.f, ""},
    {"finalDrive", &VehicleDefinition::finalDrive, 0.2f, 20.f, ""},
    {"shiftUpRpm", &VehicleDefinition::shiftUpRpm, 150.f, 20000.f, "rpm"},
    {"shiftDownRpm", &VehicleDefinition::shiftDownRpm, 100.f, 20000.f, "rpm"},
    {"shiftTime", &VehicleDefinition::shiftTime, 0.f, 3.f, "s"},
    {"shiftSettleTime", &VehicleDefinition::shiftSettleTime, 0.f, 10.f, "s"},
    {"maxSteerAngle", &VehicleDefinition::maxSteerAngle, 1.f, 70.f, "degrees"},
    {"highSpeedSteerAngle", &VehicleDefinition::highSpeedSteerAngle, 0.f, 70.f, "degrees"},
    {"steerHighSpeed", &VehicleDefinition::steerHighSpeed, 1.f, 500.f, "km/h"},
    {"steerSpeed", &VehicleDefinition::steerSpeed, 1.f, 2000.f, "degrees per s"},
    {"brakeTorque", &VehicleDefinition::brakeTorque, 0.f, 1e6f, "N m"},
    {"handbrakeTorque", &VehicleDefinition::handbrakeTorque, 0.f, 1e6f, "N m"},
    {"holdSpeed", &VehicleDefinition::holdSpeed, 0.f, 20.f, "km/h"},
    {"maxSpeed", &VehicleDefinition::maxSpeed, 1.f, 500.f, "km/h"},
    {"maxReverseSpeed", &VehicleDefinition::maxReverseSpeed, 1.f, 100.f, "km/h"},
    {"dragCoefficient", &VehicleDefinition::dragCoefficient, 0.f, 100.f, "N per (m/s)^2"},
    {"rollingResistance", &VehicleDefinition::rollingResistance, 0.f, 0.5f, "of the weight"},
    {"downforce", &VehicleDefinition::downforce, 0.f, 100.f, "N per (m/s)^2"},
};

} // namespace

// Changes the definition in place and appends to the list without clearing it. The fixed limits
// must come first, because the later ones are computed from fields they have already bounded. A
// second run on the result finds nothing more to change.
bool VehicleDefinition::Validate(std::vector<std::string>& problems) {
    Checker check(name, problems);
    for (const FloatRange& range : FLOAT_RANGES)
        check.Clamp(range.field, this->*range.value, range.lo, range.hi, range.unit);
    check.Clamp("bodySize.x", bodySize.x, 0.2f, 30.f, "m");
    check.Clamp("bodySize.y", bodySize.y, 0.2f, 30.f, "m");
    check.Clamp("bodySize.z", bodySize.z, 0.2f, 30.f, "m");
    check.Clamp("tyreSubstepsSlow", tyreSubstepsSlow, 1, 32, "");
    check.Clamp("tyreSubstepsFast", tyreSubstepsFast, 1, 32, "");
    // Curve points are only tested for being finite; their size and order are not checked here.
    for (const TorqueCurve::Point& p : torqueCurve.Points()) {
        check.Finite("a torqueCurve rpm", p.rpm);
        check.Finite("a torqueCurve fraction", p.fraction);
    }
    if (gearRatios.empty()) check.Refuse("gearRatios is empty: no forward gear");
    for (std::size_t i = 0; i < gearRatios.size(); ++i) {
        float& ratio = gearRatios[i];
        const std::string field = "gearRatios[" + std::to_string(i) + "]";
        // A bad ratio is skipped rather than ending the loop, so the remaining gears are still
        // checked.
        if (!check.Finite(field, ratio)) continue;
        // The sign is dropped before clamping; otherwise -3.1 would end up as 0.2 instead of 3.1.
        // A ratio of 0 is not negative and is raised to 0.2 below.
        if (ratio < 0.f) {
            check.Report(field, " ", ratio, " is negative; using ", -ratio);
            ratio = -ratio;
        }
        check.Clamp(field, ratio, 0.2f, 20.f, "");
    }
    // Stops before any number that is not finite can serve as a limit below or reach the sort,
    // whose comparison needs ordered values.
    if (!check.Usable()) return false;

    // The engine needs a band to work in, and the gearbox needs room
    // between its shift points or it hunts between two gears.
    check.Clamp("maxRpm", maxRpm, idleRpm * 1.5f, 20000.f, "rpm (from 1.5 times idleRpm)");
    // Follows the maxRpm clamp because maxRpm is its upper limit. With idleRpm at 5000 the lower
    // limit is 7500, and maxRpm has just been raised to at least that, so the limits cannot cross.
    check.Clamp("shiftUpRpm", shiftUpRpm, idleRpm * 1.5f, maxRpm, "rpm (from 1.5 times idleRpm to maxRpm)");
    // Uses the shiftUpRpm just settled. That is at least 1.5 times idleRpm, so the upper limit is
    // at least 1.2 times idleRpm and stays above the lower one. For the car the band is 800 to
    // 4160 rpm, and 2300 fits.
    check.Clamp("shiftDownRpm", shiftDownRpm, idleRpm, shiftUpRpm * 0.8f,
                "rpm (from idleRpm to 0.8 times shiftUpRpm)");
    check.Clamp("highSpeedSteerAngle", highSpeedSteerAngle, 0.f, maxSteerAngle,
                "degrees (up to maxSteerAngle)");

    if (!std::is_sorted(gearRatios.begin(), gearRatios.end(), std::greater<float>())) {
        // The gearbox climbs from the first ratio; out of order it would
        // shift "up" into a lower gear.
        std::sort(gearRatios.begin(), gearRatios.end(), std::greater<float>());
        check.Report("gearRatios are not from the lowest gear up; sorted");
    }
    return check.Usable();
}

// With the whole load in front this gives the front axle's z, with none the rear axle's. For the
// bus, 3.3 - 6.1 * 0.55 puts it 0.055 m behind the body origin.
Vector3 VehicleDefinition::CenterOfMass() const {
    // Between the axles where the load shares balance: a larger share on
    // the front axle moves it forward.
    return {0.f, centerOfMassHeight, frontAxle - wheelBase * (1.f - frontAxleLoad)};
}

float VehicleDefinition::RideHeight() const {
    // At rest each suspension sits at half travel (the wheel colliders' target).
    return wheelRadius - (wheelHeight - 0.5f * suspensionDistance);
}

SceneObject* VehicleDefinition::Build(const std::string& objectName, const Vector3& groundPosition,
                                      float yawDegrees, SceneObject* parent) const {
    // Validation edits what it checks, so a copy is used and the caller's definition keeps its own
    // values. Everything below must read from def, not from the members.
    VehicleDefinition def = *this;
    std::vector<std::string> problems;
    const bool usable = def.Validate(problems);
    for (const std::string& line : problems)
        Log::Write(usable ? eLogLevel::Warning : eLogLevel::Error, line);
    if (!usable) {
        Log::Error("vehicle \"", name, "\" refused: ", objectName, " was not built");
        return nullptr;
    }

    SceneObject* root = SceneObject::Create(objectName, parent);
    // Raised by the settled height so that the wheels start at their resting travel instead of
    // dropping or being pushed up.
    root->GetTransform().SetPositionAndRotation(groundPosition + Vector3(0.f, def.RideHeight(), 0.f),
                                                Math::Euler(0.f, yawDegrees, 0.f));

    SceneObject* shell = SceneObject::Create("Body", root);
    auto* box = shell->AddComponent<BoxCollider>();
    box->SetSize(def.bodySize);
    // The box is centred on its object, so half the height is added to its bottom. For the bus
    // that is 0.35 + 1.5 = 1.85 m.
    shell->GetTransform().SetLocalPosition({0.f, def.bodyBottom + def.bodySize.y * 0.5f, 0.f});

    auto* body = root->AddComponent<RigidBody>();
    body->SetMass(def.mass);
    body->SetAngularDrag(def.angularDrag);

    auto* controller = root->AddComponent<VehicleController>();
    controller->Configure(def);

    // Negative when the axle lies behind the origin: 3.3 - 6.1 = -2.8 for the bus, 1.35 - 2.6 =
    // -1.25 for the car.
    const float rearAxle = def.frontAxle - def.wheelBase;
    struct Corner {
        const char* name;
        float x, z;
        bool front;
    } corners[] = {{"WheelFL", -def.track * 0.5f, def.frontAxle, true},
                   {"WheelFR", def.track * 0.5f, def.frontAxle, true},
                   {"WheelRL", -def.track * 0.5f, rearAxle, false},
                   {"WheelRR", def.track * 0.5f, rearAxle, false}};
    for (const Corner& c : corners) {
        SceneObject* w = SceneObject::Create(c.name, root);
        w->GetTransform().SetLocalPosition({c.x, def.wheelHeight, c.z});
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = def.wheelRadius;
        wheel->mass = def.wheelMass;
        wheel->suspensionDistance = def.suspensionDistance;
        wheel->spring = def.spring;
        wheel->damper = def.damper;
        // Half travel, the same share RideHeight assumes. Change both together or the vehicle will
        // spawn off its resting height.
        wheel->targetPosition = 0.5f;
        wheel->forwardFriction.stiffness = def.forwardGrip;
        wheel->sidewaysFriction.stiffness = def.sidewaysGrip;
        VehicleWheel vw;
        vw.collider = wheel;
        vw.steer = c.front;
        // Power and handbrake go to the rear pair and steering to the front, while the foot brake
        // works on all four.
        vw.power = !c.front;
        vw.brake = true;
        vw.handbrake = !c.front;
        controller->wheels.push_back(vw);
    }
    body->ConfigureVehicleSubsteps(def.tyreSubstepSpeed, def.tyreSubstepsSlow, def.tyreSubstepsFast);
    return root;
}

} // namespace engine
