// Steering by keys and on-screen buttons at town speed: a short tap nudges
// the bus within its lane instead of putting it on the kerb, while holding
// the key still turns it through a town corner.
#include "VehicleWorld.h"

#include "engine/vehicle/DashboardButton.h"
#include "engine/vehicle/SteerButtons.h"

#include <cmath>
#include <functional>

using namespace engine;
using vehicletest::VehicleWorld;

namespace {

constexpr float CRUISE = 36.f; // km/h

class SteeringAtSpeedTest : public VehicleWorld {
protected:
    // Holds the speed near CRUISE with the gas key, as a player would.
    void Cruise(VehicleController& bus, float seconds, const std::function<void(float t)>& each = {}) {
        for (float t = 0.f; t < seconds - 1e-4f; t += STEP) {
            input->InjectKey(eKey::W, bus.speed < CRUISE);
            if (each) each(t);
            engine.Frame(STEP);
        }
    }
    static float Yaw(const VehicleController& bus) {
        const Vector3 f = bus.GetTransform().Forward();
        return std::atan2(f.x, f.z) * Math::RAD2DEG;
    }
};

struct Hand {
    const char* what;
    std::function<void(InputSystem&, SteerButtons&, bool down)> holdLeft;
};

const Hand HANDS[] = {
    {"the A key", [](InputSystem& in, SteerButtons&, bool down) { in.InjectKey(eKey::A, down); }},
    {"the on-screen left button",
     [](InputSystem&, SteerButtons& buttons, bool down) {
         if (down)
             buttons.left->Press();
         else
             buttons.left->Release();
     }},
};

struct Steer {
    const char* what;
    float hold;      // seconds the left key or button is held
    float maxOffset; // metres sideways two seconds after letting go, at most
    float minTurn;   // degrees of heading change by then, at least
    float maxTurn;   // and at most
};

TEST_F(SteeringAtSpeedTest, ATapNudgesTheBusAndAHoldTurnsIt) {
    // The bus sits 0.55 m from the kerb on each side of a 3.6 m lane.
    const Steer steers[] = {
        {"a 0.3 s tap keeps the bus in its lane", 0.3f, 0.5f, 0.2f, 2.5f},
        {"a 3 s hold turns it through a town corner", 3.f, 1e9f, 40.f, 180.f},
    };
    for (const Hand& hand : HANDS) {
        for (const Steer& steer : steers) {
            SCOPED_TRACE(std::string(hand.what) + ": " + steer.what);
            VehicleController* bus = MakePlayerBus();
            SceneObject* dash = SceneObject::Create("Steering");
            auto* buttons = dash->AddComponent<SteerButtons>();
            buttons->left = SceneObject::Create("Left", dash)->AddComponent<DashboardButton>();
            buttons->right = SceneObject::Create("Right", dash)->AddComponent<DashboardButton>();
            buttons->vehicle = bus;

            Cruise(*bus, 20.f);
            ASSERT_NEAR(bus->speed, CRUISE, 2.f);
            const Vector3 from = bus->GetTransform().Position();
            const Vector3 right = bus->GetTransform().Right();
            const float yaw = Yaw(*bus);
            Cruise(*bus, steer.hold + 2.f, [&](float t) { hand.holdLeft(*input, *buttons, t < steer.hold); });
            const float offset = -glm::dot(bus->GetTransform().Position() - from, right); // to the left
            const float turned = -Math::DeltaAngle(yaw, Yaw(*bus));
            EXPECT_LT(std::fabs(offset), steer.maxOffset) << "turned " << turned << " degrees";
            EXPECT_GT(turned, steer.minTurn) << "offset " << offset << " m";
            EXPECT_LT(turned, steer.maxTurn) << "offset " << offset << " m";

            input->InjectKey(eKey::W, false);
            SceneObject::Destroy(&bus->Owner());
            SceneObject::Destroy(dash);
            Run(0.1f);
        }
    }
}

} // namespace
