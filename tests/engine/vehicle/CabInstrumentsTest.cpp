// What the driver and the traffic behind read off the bus: the speed in
// figures on the cluster's screen, and the rear lamps, bright whenever the
// brakes act, whatever applies them.
#include "VehicleWorld.h"

#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/vehicle/BrakeLights.h"
#include "engine/vehicle/DigitalSpeedometer.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace engine;
using vehicletest::VehicleWorld;

namespace {

// Feeds known speeds and pedal states to a vehicle and checks what the cab shows. The speed test
// writes the controller's speed and calls the read-out by hand, so no physics step comes between.
// The lamp test runs the world instead, since it wants the brakes to act through the vehicle's own
// control.
class CabInstrumentsTest : public VehicleWorld {};

TEST_F(CabInstrumentsTest, TheScreenShowsTheSpeedInWholeKilometresAnHour) {
    SceneObject* screen = SceneObject::Create("Screen");
    auto* text = screen->AddComponent<TextMesh>();
    auto* readout = screen->AddComponent<DigitalSpeedometer>();
    SceneObject* busObject = SceneObject::Create("Bus");
    auto* bus = busObject->AddComponent<VehicleController>();
    bus->aiMode = true;
    readout->target = bus;
    readout->display = text;
    // Rounds to the nearest whole number, a half going up: 36.4 shows 36, 36.5 shows 37. Out of
    // range is pinned, so 5000 shows 999 and -3 shows 0; NaN shows 0 as well.
    struct Case {
        float speed;
        const char* shown;
    } cases[] = {{0.f, "0"},
                 {36.4f, "36"},
                 {36.5f, "37"},
                 {96.f, "96"},
                 {5000.f, "999"},
                 {-3.f, "0"},
                 {std::numeric_limits<float>::quiet_NaN(), "0"}};
    for (const Case& c : cases) {
        bus->speed = c.speed;
        readout->OnUpdate(); // the controller would measure its own speed over a step
        EXPECT_EQ(text->Text(), c.shown) << c.speed;
    }
}

TEST_F(CabInstrumentsTest, TheBrakeLampsLightWheneverTheBrakesAct) {
    VehicleController* bus = MakeBus();
    auto tail = Material::Create("Lit");
    SceneObject* halo = SceneObject::Create("Halo", &bus->Owner());
    auto* lamps = bus->Owner().AddComponent<BrakeLights>();
    lamps->target = bus;
    lamps->lampMaterial = tail;
    lamps->halo = halo;
    // A step has to pass before the first check, as the lamps are expected to have written the
    // running glow to the material without a brake ever being used.
    Run(STEP);
    auto Emission = [&] { return tail->GetColor(BrakeLights::EMISSION); };
    EXPECT_FALSE(lamps->Lit());
    EXPECT_FALSE(halo->ActiveSelf());
    EXPECT_EQ(Emission(), lamps->runningGlow) << "the running glow from the start";

    // The steps build on one another, so their order matters. The last needs a bus still rolling
    // after half a second of braking, which the six seconds of gas provide; its brake pedal is
    // already up, so only the gearbox can light the lamps.
    struct Step {
        const char* what;
        std::function<void()> act;
        float seconds;
        bool lit;
    } steps[] = {
        {"pulling away", [&] { bus->gasInput = 1.f; }, 6.f, false},
        {"lifting off: the bus coasts", [&] { bus->gasInput = 0.f; }, 0.5f, false},
        {"the brake pedal", [&] { bus->brakeInput = 1.f; }, 0.5f, true},
        {"let go again", [&] { bus->brakeInput = 0.f; }, 0.2f, false},
        {"reverse asked for on the move: the gearbox brakes to the stop", [&] { bus->ToggleDirection(); },
         0.2f, true},
    };
    for (const Step& s : steps) {
        s.act();
        Run(s.seconds);
        // The flag, the halo object and the material must agree after each step; one of them
        // lagging behind would show here.
        EXPECT_EQ(lamps->Lit(), s.lit) << s.what;
        EXPECT_EQ(halo->ActiveSelf(), s.lit) << s.what;
        EXPECT_EQ(Emission(), s.lit ? lamps->brakingGlow : lamps->runningGlow) << s.what;
    }
}

} // namespace
