#pragma once
// Puts the autopilot at the wheel once the city is in and the bus has been
// placed, and plays a trip as a player would: from the city's start point
// through each checkpoint, halting at every stop on the way in the kerb
// lane to open the door and let the waiting passengers in, to the far
// terminal (one named other than the trip's start), where the door ends
// the trip and the passengers get off. A city without such a terminal is
// driven to a little past its last checkpoint. At a fuel station on its way
// it halts by the pumps, switches the engine off with the HUD's engine
// button, drags the panel's slider to a full tank, pays, waits for the tank
// to fill and starts the engine again. Optionally quits the game
// when done, and reports what it drove and carried.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class VehicleController;
}

namespace content {

class Autopilot;
class CityModel;
class RoadRuleDriver;

class DemoDrive : public engine::Component {
public:
    // Past the last checkpoint, so that the bus clearly crosses it.
    static constexpr float RUN_OUT = 30.f;
    // How long it waits at a halt for the door to be offered, and at most
    // for the passengers to board or to get off.
    static constexpr float OFFER_WAIT = 4.f;
    static constexpr float BOARD_WAIT = 45.f;
    static constexpr float ALIGHT_WAIT = 60.f;

    // The way through a city: points on the road, and where on them to halt.
    struct Plan {
        struct Halt {
            std::size_t point = 0; // index into route
            bool terminal = false;
            bool fuel = false; // a fuel station's pumps
            std::string name;  // the stop's or station's id, or the terminal's place
            // A road rule held at (RoadRuleDriver::eRule), -1 for a stop,
            // station or terminal; `rule` where the barrier or stop line stands.
            int roadRule = -1;
            engine::Vector2 rule{0.f};
        };
        std::vector<engine::Vector3> route;
        std::vector<Halt> halts; // in the order driven; a terminal last
    };

    bool quitWhenArrived = false;
    engine::Ref<engine::VehicleController> vehicle;

    Autopilot* GetAutopilot() const { return autopilot_.Get(); }
    bool Arrived() const { return arrived_; }
    // Metres the bus's trip counter rose while the autopilot drove.
    float MetresDriven() const;
    // Passengers aboard when the door opened at the terminal.
    int PassengersCarried() const { return carried_; }
    int StopsServed() const { return served_; }
    // What it did at the road rules; null before the drive begins.
    const RoadRuleDriver* RoadRules() const { return roadRules_.get(); }
    // Litres bought at fuel stations, and the fastest the tank rose while
    // filling (litres a second, over whole frames).
    float LitresBought() const { return bought_; }
    float RefillRate() const { return refillRate_; }
    // "lintas: autopilot arrived: drove 2140 m ..., carried 9 passengers ..."
    std::string Summary() const;

    static Plan PlanOf(const CityModel& city, const std::string& startLocation);
    // The route alone.
    static std::vector<engine::Vector3> RouteOf(const CityModel& city, const std::string& startLocation);

    DemoDrive();
    ~DemoDrive() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    enum class ePhase {
        Driving,
        Halting,
        Boarding,
        Alighting,
        PanelOpening,
        Refilling,
        EngineStarting,
        Done
    };

    void Begin();
    void DriveOn();
    void Halt();
    void CloseDoorAndGoOn();
    void Arrive();
    // The fuel station's steps, as the player takes them.
    void HaltAtPump();
    void Refuel();
    void PressEngineButton() const;
    bool DoorOffered() const;
    bool AnyoneWalking() const;

    engine::Ref<Autopilot> autopilot_;
    std::unique_ptr<RoadRuleDriver> roadRules_;
    Plan plan_;
    std::size_t next_ = 0; // the halt being driven to
    ePhase phase_ = ePhase::Driving;
    float waited_ = 0.f;
    int carried_ = 0;
    int served_ = 0;
    float bought_ = 0.f;
    float refillRate_ = 0.f;
    float fuelBefore_ = 0.f;
    float lastFuel_ = 0.f;
    std::string terminal_;
    float startKm_ = 0.f;
    double startTime_ = 0.0;
    double arriveTime_ = 0.0;
    bool arrived_ = false;
};

} // namespace content
