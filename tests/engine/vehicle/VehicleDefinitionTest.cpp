// Vehicle definitions: the kinds are valid, bad values are clamped and
// reported or the definition refused, and building carries every value to
// the body, the wheels and the controller.
#include "VehicleWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace engine;
using vehicletest::VehicleWorld;

namespace {

// Tests vehicle definitions from plain values to a built vehicle. Validate repairs a definition in
// place, adds a line to a list for each problem and returns false when the definition cannot be
// used; the tests search those lines for fragments, so they depend on parts of the wording. Build
// and Configure refuse what Validate refuses, and Build makes no object in that case. The last
// test gives a definition its own numbers, builds it and reads them back from the body, the wheels
// and the controller.
bool Mentions(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const std::string& line : lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(VehicleDefinitionTest, EveryKindIsValidAsItStands) {
    // Looped over by value, since Validate may change the definition it is called on.
    for (VehicleDefinition kind : {VehicleDefinition::Bus(), VehicleDefinition::Car()}) {
        std::vector<std::string> problems;
        EXPECT_TRUE(kind.Validate(problems)) << kind.name;
        EXPECT_TRUE(problems.empty()) << kind.name << ": " << (problems.empty() ? "" : problems.front());
    }
}

// Each case spoils one thing in a fresh bus definition. A value with an obvious repair, such as
// one out of range, is corrected and the definition stays usable; one without, such as an empty
// gear list, makes Validate return false.
TEST(VehicleDefinitionTest, BadValuesAreClampedAndReportedOrTheDefinitionRefused) {
    // NaN compares false with everything, so an ordinary range check can let it through, and it
    // has no nearest valid value. Infinity could be brought to a bound but is refused as well.
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float INF = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::function<void(VehicleDefinition&)> spoil;
        // What Validate is expected to return: true for a repaired definition, false for a refused
        // one.
        bool usable;
        const char* reported; // a fragment of the line
        // Empty for refused definitions, whose contents are not checked afterwards. The
        // comparisons are exact because a repair assigns the bound itself: a mass of -5 becomes
        // 20, a wheel radius of 0 becomes 0.1.
        std::function<bool(const VehicleDefinition&)> fixed;
    } cases[] = {
        {"a negative mass", [](VehicleDefinition& d) { d.mass = -5.f; }, true, "mass -5 is outside",
         [](const VehicleDefinition& d) { return d.mass == 20.f; }},
        {"wheels of no size", [](VehicleDefinition& d) { d.wheelRadius = 0.f; }, true, "wheelRadius 0",
         [](const VehicleDefinition& d) { return d.wheelRadius == 0.1f; }},
        {"a flat box", [](VehicleDefinition& d) { d.bodySize.y = 0.f; }, true, "bodySize.y 0",
         [](const VehicleDefinition& d) { return d.bodySize.y == 0.2f; }},
        {"shift points the wrong way round", [](VehicleDefinition& d) { d.shiftDownRpm = 2100.f; }, true,
         "shiftDownRpm 2100",
         [](const VehicleDefinition& d) { return d.shiftDownRpm == d.shiftUpRpm * 0.8f; }},
        {"an up-shift past the governor", [](VehicleDefinition& d) { d.shiftUpRpm = 9000.f; }, true,
         "shiftUpRpm 9000", [](const VehicleDefinition& d) { return d.shiftUpRpm == d.maxRpm; }},
        {"more lock at speed than standing", [](VehicleDefinition& d) { d.highSpeedSteerAngle = 50.f; }, true,
         "highSpeedSteerAngle 50",
         [](const VehicleDefinition& d) { return d.highSpeedSteerAngle == d.maxSteerAngle; }},
        {"no tyre sub-steps", [](VehicleDefinition& d) { d.tyreSubstepsSlow = 0; }, true,
         "tyreSubstepsSlow 0", [](const VehicleDefinition& d) { return d.tyreSubstepsSlow == 1; }},
        {"gears listed from the top",
         [](VehicleDefinition& d) {
             // Ratios run from first gear, the largest, to top gear, the smallest. The shift logic
             // counts gears by their place in this list, so a reversed one is put in descending
             // order and not refused.
             d.gearRatios = {1.f, 2.f, 4.f};
         },
         true, "sorted",
         [](const VehicleDefinition& d) {
             return d.gearRatios == std::vector<float>{4.f, 2.f, 1.f};
         }},
        {"a negative ratio",
         [](VehicleDefinition& d) {
             // Only the sign is dropped: -3 becomes 3, and the size of the ratio is kept.
             d.gearRatios = {-3.f, 1.f};
         },
         true, "is negative",
         [](const VehicleDefinition& d) {
             return d.gearRatios == std::vector<float>{3.f, 1.f};
         }},
        {"a mass that is not a number", [](VehicleDefinition& d) { d.mass = NaN; }, false, "mass is nan",
         nullptr},
        {"an infinite spring", [](VehicleDefinition& d) { d.spring = INF; }, false, "spring is inf", nullptr},
        {"no forward gear", [](VehicleDefinition& d) { d.gearRatios.clear(); }, false, "no forward gear",
         nullptr},
        {"a ratio that is not a number", [](VehicleDefinition& d) { d.gearRatios[2] = NaN; }, false,
         "gearRatios[2] is nan", nullptr},
        {"a broken torque curve",
         [](VehicleDefinition& d) {
             // The curve's points are checked as well as the plain fields; one bad point refuses
             // the whole definition.
             d.torqueCurve = TorqueCurve({{NaN, 1.f}});
         },
         false, "torqueCurve rpm is nan", nullptr},
    };
    for (const Case& c : cases) {
        VehicleDefinition def = VehicleDefinition::Bus();
        // A name no real kind has, so the search below shows that the report takes it from this
        // definition.
        def.name = "test kind";
        c.spoil(def);
        std::vector<std::string> problems;
        EXPECT_EQ(def.Validate(problems), c.usable) << c.what;
        EXPECT_TRUE(Mentions(problems, c.reported)) << c.what;
        EXPECT_TRUE(Mentions(problems, "vehicle \"test kind\"")) << c.what << ": names the kind";
        // Calling an empty std::function throws, so refused cases skip this part.
        if (c.fixed) {
            EXPECT_TRUE(c.fixed(def)) << c.what;
            // A second look finds nothing left to fix.
            std::vector<std::string> again;
            // Repairs must agree with one another. An up-shift lowered to maxRpm, for example,
            // must still lie above the down-shift, or the second pass would report again.
            EXPECT_TRUE(def.Validate(again)) << c.what;
            EXPECT_TRUE(again.empty()) << c.what << ": " << (again.empty() ? "" : again.front());
        }
    }
}

// Building creates scene objects, so these tests need the running engine and scene of
// VehicleWorld; the tests above work on bare values.
class VehicleBuildTest : public VehicleWorld {};

TEST_F(VehicleBuildTest, ARefusedDefinitionBuildsNothingAndAClampedOneBuilds) {
    // Set up before the first Build so that it catches the lines written during it.
    LogCapture log;
    VehicleDefinition broken = VehicleDefinition::Car();
    broken.wheelRadius = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(broken.Build("Broken", {0.f, 0.f, 0.f}), nullptr);
    EXPECT_TRUE(log.Contains("vehicle \"car\" refused"));
    // Validation has to come before the first object is created, or a refusal would leave a part
    // of the vehicle in the scene.
    EXPECT_EQ(engine.Scenes().ActiveScene()->Find("Broken"), nullptr) << "not half built";

    VehicleDefinition odd = VehicleDefinition::Car();
    // Too large but finite, so it is brought down to the upper bound of 2 and the vehicle is still
    // built; the loop below finds that value on every wheel.
    odd.wheelRadius = 7.f;
    SceneObject* built = odd.Build("Odd", {0.f, 0.f, 0.f});
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(log.Contains("vehicle \"car\": wheelRadius 7 is outside"));
    for (const VehicleWheel& w : built->GetComponent<VehicleController>()->wheels)
        EXPECT_FLOAT_EQ(w.collider->radius, 2.f);

    // A controller handed a broken definition keeps the tuning it had.
    VehicleController* controller = built->GetComponent<VehicleController>();
    EXPECT_FALSE(controller->Configure(broken));
    EXPECT_FLOAT_EQ(controller->brakeTorque, odd.brakeTorque);
    EXPECT_EQ(controller->gearbox.ratios, odd.gearRatios);
}

// Every value of the definition lands where it acts: a value forgotten on
// the way would leave that vehicle driving on the bus's numbers.
TEST_F(VehicleBuildTest, BuildingCarriesEveryValueToTheVehicle) {
    // Starts from the car and replaces its numbers, so that a field which Build leaves at a
    // default stands out in the comparison.
    VehicleDefinition d = VehicleDefinition::Car();
    d.name = "van";
    d.mass = 2100.f;
    d.bodySize = {1.9f, 1.9f, 5.1f};
    d.bodyBottom = 0.25f;
    d.centerOfMassHeight = 0.45f;
    d.frontAxleLoad = 0.6f;
    d.angularDrag = 0.3f;
    d.frontAxle = 1.7f;
    d.wheelBase = 3.2f;
    d.track = 1.6f;
    d.wheelRadius = 0.34f;
    d.wheelMass = 22.f;
    d.wheelHeight = 0.18f;
    d.suspensionDistance = 0.22f;
    d.spring = 41000.f;
    d.damper = 3300.f;
    d.forwardGrip = 0.9f;
    d.sidewaysGrip = 0.8f;
    d.tyreSubstepSpeed = 4.f;
    d.tyreSubstepsSlow = 5;
    d.tyreSubstepsFast = 3;
    d.maxTorque = 320.f;
    d.idleRpm = 750.f;
    d.maxRpm = 4200.f;
    d.engineStartDuration = 0.9f;
    d.engineBrakeFraction = 0.28f;
    d.couplingMultiplication = 0.35f;
    d.engineRpmResponse = 5.f;
    d.torqueCurve = TorqueCurve({{750.f, 0.7f}, {2000.f, 1.f}, {4200.f, 0.6f}});
    // Already in descending order, as Validate would otherwise sort them and the built list would
    // differ from this one.
    d.gearRatios = {3.6f, 2.1f, 1.3f, 0.9f};
    d.reverseRatio = 3.4f;
    d.finalDrive = 4.3f;
    // Validate keeps the shift points in order: down at 1600, up at 3600, and up no higher than
    // maxRpm at 4200. Breaking that order here would have one of them changed on the way to the
    // vehicle.
    d.shiftUpRpm = 3600.f;
    d.shiftDownRpm = 1600.f;
    d.shiftTime = 0.3f;
    d.shiftSettleTime = 0.6f;
    // Has to stay above the high-speed angle of 8, which Validate would otherwise lower to this
    // one.
    d.maxSteerAngle = 36.f;
    d.highSpeedSteerAngle = 8.f;
    d.steerHighSpeed = 100.f;
    d.steerSpeed = 70.f;
    d.brakeTorque = 2600.f;
    d.handbrakeTorque = 2200.f;
    d.holdSpeed = 1.2f;
    d.maxSpeed = 110.f;
    d.maxReverseSpeed = 15.f;
    d.dragCoefficient = 0.7f;
    d.rollingResistance = 0.011f;
    d.downforce = 0.5f;
    std::vector<std::string> problems;
    // Run on a copy, so d keeps the numbers written above. An empty list means that none of them
    // is clamped; otherwise the table would expect values that were never built.
    ASSERT_TRUE(VehicleDefinition(d).Validate(problems));
    ASSERT_TRUE(problems.empty()) << problems.front();

    SceneObject* van = d.Build("Van", {0.f, 0.f, 0.f}, 0.f);
    ASSERT_NE(van, nullptr);
    const auto* body = van->GetComponent<RigidBody>();
    // The collider sits on a child called Body and the wheels on children of their own. They are
    // looked up by name, so renaming them in Build breaks this test.
    const auto* box = van->FindChild("Body")->GetComponent<BoxCollider>();
    const auto* v = van->GetComponent<VehicleController>();
    // Two wheels at opposite corners give both distances: front left to rear right is 3.2 m along
    // z, the wheel base, and 1.6 m along x, the track. With the front axle at z 1.7 the rear wheel
    // is at -1.5.
    const WheelCollider* fl = van->FindChild("WheelFL")->GetComponent<WheelCollider>();
    const WheelCollider* rr = van->FindChild("WheelRR")->GetComponent<WheelCollider>();
    const Vector3 flAt = fl->GetTransform().LocalPosition();
    const Vector3 rrAt = rr->GetTransform().LocalPosition();
    const Vector3 com = v->centerOfMass;
    // Some rows are worked back from a position. The box centre belongs at 0.25 + 1.9 / 2 = 1.2 m,
    // so taking off half the height returns bodyBottom. The centre of mass belongs at 1.7 - 3.2 *
    // 0.4 = 0.42 m ahead of the origin.
    struct Value {
        const char* field;
        // The expected value comes first in each row. Everything is held as float, so whole
        // numbers such as the sub-steps are cast.
        float wanted, got;
    } values[] = {
        {"mass", d.mass, body->Mass()},
        {"angularDrag", d.angularDrag, body->AngularDrag()},
        {"bodySize.x", d.bodySize.x, box->Size().x},
        {"bodySize.y", d.bodySize.y, box->Size().y},
        {"bodySize.z", d.bodySize.z, box->Size().z},
        {"bodyBottom", d.bodyBottom, box->GetTransform().LocalPosition().y - d.bodySize.y * 0.5f},
        {"centerOfMassHeight", d.centerOfMassHeight, com.y},
        // 60 % on the front axle: 40 % of the wheel base behind it.
        {"frontAxleLoad", d.frontAxle - d.wheelBase * 0.4f, com.z},
        {"frontAxle", d.frontAxle, flAt.z},
        {"wheelBase", d.wheelBase, flAt.z - rrAt.z},
        {"track", d.track, rrAt.x - flAt.x},
        {"wheelHeight", d.wheelHeight, flAt.y},
        {"wheelRadius", d.wheelRadius, rr->radius},
        {"wheelMass", d.wheelMass, rr->mass},
        {"suspensionDistance", d.suspensionDistance, rr->suspensionDistance},
        {"spring", d.spring, rr->spring},
        {"damper", d.damper, rr->damper},
        {"forwardGrip", d.forwardGrip, rr->forwardFriction.stiffness},
        {"sidewaysGrip", d.sidewaysGrip, rr->sidewaysFriction.stiffness},
        {"tyreSubstepsSlow", static_cast<float>(d.tyreSubstepsSlow),
         static_cast<float>(body->VehicleSubsteps())},
        {"maxTorque", d.maxTorque, v->engine.maxTorque},
        {"idleRpm", d.idleRpm, v->engine.idleRpm},
        {"maxRpm", d.maxRpm, v->engine.maxRpm},
        {"engineStartDuration", d.engineStartDuration, v->engine.startDuration},
        {"engineBrakeFraction", d.engineBrakeFraction, v->engine.engineBrakeFraction},
        {"couplingMultiplication", d.couplingMultiplication, v->engine.couplingMultiplication},
        {"engineRpmResponse", d.engineRpmResponse, v->engine.rpmResponse},
        {"torqueCurve", d.torqueCurve.Evaluate(1400.f), v->engine.curve.Evaluate(1400.f)},
        {"gearRatios", d.gearRatios[2], v->gearbox.ratios[2]},
        {"reverseRatio", d.reverseRatio, v->gearbox.reverseRatio},
        {"finalDrive", d.finalDrive, v->gearbox.finalDrive},
        {"shiftUpRpm", d.shiftUpRpm, v->gearbox.shiftUpRpm},
        {"shiftDownRpm", d.shiftDownRpm, v->gearbox.shiftDownRpm},
        {"shiftTime", d.shiftTime, v->gearbox.shiftTime},
        {"shiftSettleTime", d.shiftSettleTime, v->gearbox.settleTime},
        {"maxSteerAngle", d.maxSteerAngle, v->steering.maxSteerAngle},
        {"highSpeedSteerAngle", d.highSpeedSteerAngle, v->steering.highSpeedSteerAngle},
        {"steerHighSpeed", d.steerHighSpeed, v->steering.highSpeed},
        {"steerSpeed", d.steerSpeed, v->steerSpeed},
        {"brakeTorque", d.brakeTorque, v->brakeTorque},
        {"handbrakeTorque", d.handbrakeTorque, v->handbrakeTorque},
        {"holdSpeed", d.holdSpeed, v->holdSpeed},
        {"maxSpeed", d.maxSpeed, v->maxSpeed},
        {"maxReverseSpeed", d.maxReverseSpeed, v->maxReverseSpeed},
        {"dragCoefficient", d.dragCoefficient, v->dragCoefficient},
        {"rollingResistance", d.rollingResistance, v->rollingResistance},
        {"downforce", d.downforce, v->downforce},
    };
    for (const Value& value : values)
        EXPECT_NEAR(value.got, value.wanted, 1e-4f) << value.field;
    // The table samples one ratio; this compares the whole list, its length included.
    EXPECT_EQ(v->gearbox.ratios, d.gearRatios);

    // Build was given a height of 0, so the root is lifted by the ride height.
    EXPECT_NEAR(van->GetTransform().Position().y, d.RideHeight(), 1e-4f) << "placed at its ride height";
    // Standing, the tyres take the slow sub-steps (above); past the boundary the fast ones.
    auto* moving = van->GetComponent<RigidBody>();
    // At 4 + 1 = 5 m/s the bus is past the boundary, and the 5 slow sub-steps give way to the 3
    // fast ones. This is also the check on tyreSubstepSpeed, which has no row in the table.
    moving->SetVelocity({0.f, 0.f, d.tyreSubstepSpeed + 1.f});
    EXPECT_EQ(moving->VehicleSubsteps(), d.tyreSubstepsFast);
}

} // namespace
