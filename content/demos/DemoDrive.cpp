/*
 * Turns a city model into a route with halts on it, then has the bus driven along it leg by leg.
 * Begin makes the plan and adds an Autopilot, and DriveOn hands that pilot the piece of route up
 * to the next halt. When the pilot reports arrival, the phases in OnUpdate deal with the halt by
 * its kind: road rule, fuel pump, stop or terminal. The phase methods share next_, the halt being
 * driven to or served, and waited_, the seconds since it was last reset. next_ has to move on
 * before DriveOn is called, or the same leg would be driven again.
 */
#include "content/demos/DemoDrive.h"

#include "content/city/CityRoot.h"
#include "content/city/StationSite.h"
#include "content/demos/Autopilot.h"
#include "content/demos/RoadRuleDriver.h"
#include "content/prefabs/BusPrefab.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/CheckSpeed/TriggerCheckSpeed.h"
#include "game/Essentials/GameLayers.h"
#include "game/HumanNPC/PassengerBehaviour.h"
#include "game/Manager/MapManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Manager/SPBUManager.h"
#include "game/Manager/UIManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace content {

using engine::Vector2;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

// How a route bends into the kerb lane before a stop and back out after
// it: metres before the halt it starts and is in, metres after it leaves.
constexpr float PULL_IN_START = 55.f;
// Each START and DONE pair must differ, with the pull-in starting farther out than it ends and the
// pull-out ending farther out than it starts: PullIn divides by the differences.
constexpr float PULL_IN_DONE = 30.f;
constexpr float PULL_OUT_START = 6.f;
constexpr float PULL_OUT_DONE = 20.f;
// Least time a halt takes with the door open.
constexpr float DOOR_MINIMUM = 2.f;

// The door's middle ahead of the bus's.
float DoorAhead() {
    const BusShape& s = BusPrefab::Shape();
    return (s.doorRear + s.doorFront) * 0.5f;
}

// Running length at each point, so the last entry is the whole line. Points (0,0), (3,4), (3,10)
// give 0, 5, 11.
std::vector<float> Lengths(const std::vector<Vector2>& line) {
    std::vector<float> lengths(line.size(), 0.f);
    for (std::size_t i = 1; i < line.size(); ++i)
        lengths[i] = lengths[i - 1] + glm::length(line[i] - line[i - 1]);
    return lengths;
}

// Measured flat on the ground, with height left out. Index 0 gives 0, and an index past the end
// gives the whole route's length.
float LengthTo(const std::vector<Vector3>& route, std::size_t index) {
    float length = 0.f;
    for (std::size_t i = 1; i <= index && i < route.size(); ++i)
        length += glm::length(Vector2(route[i].x - route[i - 1].x, route[i].z - route[i - 1].z));
    return length;
}

// A stop or fuel station matched to the route: along puts it in order, halt is where the bus's
// middle stands, and site tells which road and direction the kerb lane belongs to.
struct StopOnRoute {
    float along = 0.f; // metres along the route
    Vector2 halt{0.f};
    StationSite site;
    std::string id;
    bool fuel = false;
};

// Where the route passes a stop in the stop's own lanes, going its way.
std::optional<StopOnRoute> Passing(const std::vector<Vector2>& line, const std::vector<float>& lengths,
                                   const StationSite& site, float ahead) {
    // Stops pass the door's lead as a negative, so that the door and not the bus's middle meets
    // the shelter; pumps pass 0.
    const Vector2 halt = site.KerbLane(ahead);
    const float h = site.origin.heading * Math::DEG2RAD;
    // Unit vector of the heading, with 0 degrees along +y of the plane and 90 along +x.
    const Vector2 way(std::sin(h), std::cos(h));
    std::optional<StopOnRoute> best;
    // Starts as the widest gap accepted and shrinks to the best found. Only a strictly smaller gap
    // replaces it, so of two equal passes the earlier one stays.
    float bestGap = site.Carriageway() + 0.5f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Vector2 ab = line[i + 1] - line[i];
        const float length = glm::length(ab);
        // Pieces of no length are skipped before the division. Those more than 45 degrees off the
        // stop's heading are skipped too, so a pass in the opposite direction does not count.
        if (length < 1e-3f || glm::dot(ab / length, way) < std::cos(45.f * Math::DEG2RAD)) continue;
        // Nearest point of the piece to the halt, as a fraction of it. From (0,0) to (0,10) with
        // the halt at (3,4), t is 40 / 100 = 0.4, the gap is 3 and the stop lies 4 m into the
        // piece.
        const float t = Math::Clamp(glm::dot(halt - line[i], ab) / (length * length), 0.f, 1.f);
        const float gap = glm::length(halt - (line[i] + ab * t));
        if (gap < bestGap) {
            bestGap = gap;
            best = StopOnRoute{lengths[i] + length * t, halt, site, {}};
        }
    }
    return best;
}

// Weight of the kerb lane, from 0 for the route's own line to 1 for fully in. With the halt at 100
// it is 0 at 45, 0.5 at 57.5, 1 from 70 to 106, 0.5 at 113 and 0 again at 120.
float PullIn(float along, float halt) {
    const float in = Math::Clamp((along - (halt - PULL_IN_START)) / (PULL_IN_START - PULL_IN_DONE), 0.f, 1.f);
    const float out =
        Math::Clamp(((halt + PULL_OUT_DONE) - along) / (PULL_OUT_DONE - PULL_OUT_START), 0.f, 1.f);
    return std::min(in, out);
}

} // namespace

// First a line is routed through the goals, then stops, pumps and road rules are matched to it by
// distance, and last a single pass merges them into route points and halts. An unknown start or a
// line of fewer than two points gives an empty plan, which Begin treats as an error.
DemoDrive::Plan DemoDrive::PlanOf(const CityModel& city, const std::string& startLocation) {
    Plan plan;
    const auto start = city.StartPose(startLocation);
    if (!start) return plan;
    const RoadNetwork& network = city.Network();
    std::vector<Vector2> goals;
    for (std::size_t i = 0; i < city.Map().checkpoints.size(); ++i)
        if (auto pose = city.CheckpointPose(i)) goals.push_back(pose->position);
    // The trip ends at a terminal named other than the start: the last such.
    std::optional<StationSite> far;
    std::string farName;
    for (const MapTerminal& t : city.Map().terminals)
        if (t.map != startLocation)
            if (auto site = StationSite::Of(network, t.place)) {
                far = site;
                farName = t.map;
            }
    if (far) goals.push_back(far->KerbLane(-DoorAhead()));
    std::vector<Vector2> line = city.Route(*start, goals);
    if (line.size() < 2) return plan;
    if (far) {
        // The halt spot is added once more, so that the line ends exactly there wherever the
        // routing stopped.
        line.push_back(far->KerbLane(-DoorAhead()));
    } else {
        // Run on along the last lane a little.
        const Vector2 a = line[line.size() - 2], b = line.back();
        // Two coinciding last points have no direction, and normalizing a zero vector would give
        // NaN, so a fixed direction stands in.
        const Vector2 d = glm::length(b - a) > 1e-3f ? glm::normalize(b - a) : Vector2(0, 1);
        const std::vector<Vector2> more = city.Route(Pose2{b, RoadCurve::HeadingOf(d)}, {b + d * RUN_OUT});
        // Starts at 1 because the extension begins at b, the point the line already ends with.
        for (std::size_t i = 1; i < more.size(); ++i)
            line.push_back(more[i]);
    }

    // The stops it passes going their way, before the end.
    const std::vector<float> lengths = Lengths(line);
    std::vector<StopOnRoute> stops;
    for (const MapStop& stop : city.Map().stops) {
        auto site = StationSite::Of(network, stop.place);
        // The merge below compares road indices and looks the road up by them, so a site without a
        // road cannot be used.
        if (!site || site->road < 0) continue;
        if (auto passing = Passing(line, lengths, *site, -DoorAhead());
            passing && passing->along < lengths.back() - 10.f) {
            passing->id = stop.id;
            stops.push_back(*passing);
        }
    }
    // Fuel stations: the bus's middle beside the pump island.
    for (const MapFuelStation& station : city.Map().fuelStations) {
        auto site = StationSite::Of(network, station.place);
        if (!site || site->road < 0) continue;
        if (auto passing = Passing(line, lengths, *site, 0.f);
            passing && passing->along < lengths.back() - 10.f) {
            passing->id = station.id;
            passing->fuel = true;
            stops.push_back(*passing);
        }
    }
    // The merge walks stops and rules with one index each, which works only when both lists are in
    // route order.
    std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.along < b.along; });
    // The road rules it passes, each held at as its own halt.
    struct RuleOnRoute {
        float along;
        Vector2 at;
        Plan::Halt halt;
    };
    std::vector<RuleOnRoute> rules;
    for (const RoadRuleDriver::Hold& h :
         RoadRuleDriver::HoldsOf(city, line, lengths, BusPrefab::Shape().length * 0.5f)) {
        // As with the stops, the last 10 m are kept free: on a 500 m line a hold at 492 is
        // dropped.
        if (h.along >= lengths.back() - 10.f) continue;
        Plan::Halt halt;
        halt.name = h.name;
        // Halt tells a road rule from the other halts by this number not being negative.
        halt.roadRule = static_cast<int>(h.kind);
        halt.rule = h.rule;
        rules.push_back({h.along, h.at, halt});
    }
    std::sort(rules.begin(), rules.end(), [](const auto& a, const auto& b) { return a.along < b.along; });
    std::size_t nextRule = 0;

    // Into the kerb lane before each, the halt on the way, and out again.
    std::size_t nextStop = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const float along = lengths[i];
        // Writes every halt lying at or before this line point, nearest first; on a tie the stop
        // goes before the rule. With line points at 10 and 20, a rule at 12 and a stop at 15 are
        // both written, in that order, before the point at 20.
        for (;;) {
            const bool stop = nextStop < stops.size() && stops[nextStop].along <= along;
            const bool rule = nextRule < rules.size() && rules[nextRule].along <= along;
            if (rule && (!stop || rules[nextRule].along < stops[nextStop].along)) {
                plan.route.push_back(Vector3(rules[nextRule].at.x, 0.f, rules[nextRule].at.y));
                plan.halts.push_back(rules[nextRule].halt);
                // Taken after the push, so it is the index of the halt's own point. DriveOn cuts
                // the route at these indices.
                plan.halts.back().point = plan.route.size() - 1;
                ++nextRule;
            } else if (stop) {
                plan.route.push_back(Vector3(stops[nextStop].halt.x, 0.f, stops[nextStop].halt.y));
                plan.halts.push_back(
                    {plan.route.size() - 1, false, stops[nextStop].fuel, stops[nextStop].id});
                ++nextStop;
            } else {
                break;
            }
        }
        // A line point within 1 m of a hold would only add a tiny step next to the hold's own
        // point, so it is left out.
        if (std::any_of(rules.begin(), rules.end(),
                        [&](const auto& r) { return std::abs(along - r.along) < 1.f; }))
            continue;
        // A point right by a halt: the halt stands for it.
        if (std::any_of(stops.begin(), stops.end(),
                        [&](const auto& s) { return std::abs(along - s.along) < 1.f; }))
            continue;
        Vector2 p = line[i];
        for (const StopOnRoute& s : stops) {
            // The weight falls to 0 outside the pull-in and pull-out stretch, so stops farther off
            // leave the point alone.
            const float w = PullIn(along, s.along);
            if (w <= 0.f) continue;
            const auto foot = network.Locate(p);
            // Near a junction the point may lie on another road, whose curve and lanes are not the
            // stop's, so it is not shifted there.
            if (foot.road != s.site.road) continue;
            const RoadGeometry& g = network.Roads()[static_cast<std::size_t>(foot.road)];
            const Vector2 kerbLane = g.curve.PointAt(foot.distance) +
                                     g.curve.RightAt(foot.distance) * g.LaneOffset(s.site.backward, 0);
            // Moves p toward the kerb lane abreast of it: a weight of 0.5 takes it halfway. p is
            // located afresh for each stop, so a second stop close by works from the shifted
            // point.
            p += (kerbLane - p) * w;
        }
        plan.route.push_back(Vector3(p.x, 0.f, p.y));
    }
    // Halts end at least 10 m before the line does, so the last line point is never dropped above
    // and the last index is the terminal's own point.
    if (far) plan.halts.push_back({plan.route.size() - 1, true, false, farName});
    return plan;
}

std::vector<Vector3> DemoDrive::RouteOf(const CityModel& city, const std::string& startLocation) {
    return PlanOf(city, startLocation).route;
}

float DemoDrive::MetresDriven() const {
    return (BusElementAssistant::Distance() - startKm_) * 1000.f;
}

// After arrival the time is frozen at arriveTime_, so a later call gives the same duration; before
// that it runs up to now.
std::string DemoDrive::Summary() const {
    char line[256];
    // snprintf never writes past the buffer, so a very long terminal name cuts the line short.
    std::snprintf(line, sizeof line,
                  "lintas: autopilot %s: drove %.0f m in %.1f s of game time, carried %d passenger%s from %d "
                  "stop%s%s%s (fuel left %.1f l)",
                  arrived_ ? "arrived" : "stopped", static_cast<double>(MetresDriven()),
                  (arrived_ ? arriveTime_ : engine::Time::GameTime()) - startTime_, carried_,
                  carried_ == 1 ? "" : "s", served_, served_ == 1 ? "" : "s", terminal_.empty() ? "" : " to ",
                  terminal_.c_str(), static_cast<double>(BusElementAssistant::Fuel()));
    return line;
}

// Both are defined here, where RoadRuleDriver is a complete type, because deleting it through its
// owning pointer needs the full definition.
DemoDrive::DemoDrive() = default;
DemoDrive::~DemoDrive() = default;

void DemoDrive::OnEnable() {
    roadRules_ = std::make_unique<RoadRuleDriver>();
}

// While disabled there is no rule driver, and the users of roadRules_ check for that.
void DemoDrive::OnDisable() {
    roadRules_.reset();
}

void DemoDrive::OnUpdate() {
    // Comes before the arrival check, so the road rules are still updated after the trip has ended
    // and before a pilot exists.
    if (roadRules_) roadRules_->Update();
    if (arrived_) return;
    Autopilot* pilot = autopilot_.Get();
    // Begin gives up quietly while something it needs is not ready, so it is tried again each
    // frame until a pilot is there.
    if (!pilot) {
        Begin();
        return;
    }
    waited_ += engine::Time::DeltaTime();
    switch (phase_) {
    case ePhase::Driving:
        if (!pilot->Arrived()) return;
        // The pilot has reached the end of its leg. With no halt left that is the end of the route
        // itself, as for a city without a far terminal.
        if (next_ >= plan_.halts.size()) {
            Arrive();
            return;
        }
        phase_ = ePhase::Halting;
        // Time spent driving must not count towards the halt's own waits.
        waited_ = 0.f;
        return;
    case ePhase::Halting:
        Halt();
        return;
    case ePhase::Boarding:
        // The minimum gives passengers time to set off, since nobody walks in the first moment
        // either. The upper limit lets the bus leave even if someone never stops walking.
        if ((waited_ > DOOR_MINIMUM && !AnyoneWalking()) || waited_ > BOARD_WAIT) CloseDoorAndGoOn();
        return;
    case ePhase::Alighting:
        if ((waited_ > DOOR_MINIMUM && !AnyoneWalking()) || waited_ > ALIGHT_WAIT) {
            // Shuts the door that Halt opened, before the trip is closed.
            BusElementAssistant::ToggleDoor();
            Arrive();
        }
        return;
    // These three share one method, which tells them apart itself.
    case ePhase::PanelOpening:
    case ePhase::Refilling:
    case ePhase::EngineStarting:
        Refuel();
        return;
    case ePhase::Done:
        return;
    }
}

void DemoDrive::Begin() {
    engine::VehicleController* v = vehicle.Get();
    CityRoot* city = CityRoot::First();
    if (!v || !city || !city->model) return;
    // Wait until the bus is on the road: the start point or the resume places it.
    const auto* body = v->Owner().GetComponent<engine::RigidBody>();
    if (body && body->IsKinematic()) return;
    plan_ = PlanOf(*city->model, MapManager::StartMap());
    if (plan_.route.size() < 2) {
        engine::Log::Error("autopilot: the city has no route from its start point through its checkpoints");
        // Ends the trip without a pilot; otherwise OnUpdate would plan again and log the error
        // every frame.
        arrived_ = true;
        if (quitWhenArrived) engine::Engine::Current().RequestQuit();
        return;
    }
    auto* pilot = v->Owner().AddComponent<Autopilot>();
    pilot->vehicle = v;
    // It keeps behind the traffic, as a player would.
    pilot->trafficLayers = engine::Layers::Bit(GameLayers::TRAFFIC);
    pilot->frontReach = BusPrefab::Shape().length * 0.5f;
    autopilot_ = pilot;
    // A resumed drive takes the plan up where the bus stands: halts it has
    // passed are behind it.
    pilot->route = plan_.route;
    // The pilot gets the whole route first only to find out how far along the bus stands. DriveOn
    // then replaces it with a single leg.
    pilot->Restart();
    // The 5 m of slack counts a halt the bus is standing at as passed: with a halt at 300, a
    // progress of 296 is beyond 295 and skips it.
    while (next_ < plan_.halts.size() &&
           pilot->Progress() > LengthTo(plan_.route, plan_.halts[next_].point) - 5.f)
        ++next_;
    DriveOn();
    // Readings from before this drive, as in a resumed one, are kept out of the summary.
    startKm_ = BusElementAssistant::Distance();
    startTime_ = engine::Time::GameTime();
}

// Cuts the leg from the halt before next_ to next_ itself, or to the route's end when no halt is
// left. Both end points belong to it, hence the + 1: with halts at points 4 and 9 and next_ at 1,
// the pilot gets the six points 4 to 9.
void DemoDrive::DriveOn() {
    Autopilot* pilot = autopilot_.Get();
    const std::size_t from = next_ == 0 ? 0 : plan_.halts[next_ - 1].point;
    const std::size_t to = next_ < plan_.halts.size() ? plan_.halts[next_].point : plan_.route.size() - 1;
    pilot->route.assign(plan_.route.begin() + static_cast<std::ptrdiff_t>(from),
                        plan_.route.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    // Must follow the assignment, as the pilot takes up a changed route only when restarted.
    pilot->Restart();
    phase_ = ePhase::Driving;
}

// The door counts as offered when the bus is inside the speed-check zone that OnDoorOpen holds and
// the door button is showing. With no button assigned, the zone alone decides. The cast gives null
// for no zone or one of another type, and both mean no.
bool DemoDrive::DoorOffered() const {
    const BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
    const auto* zone = dynamic_cast<const TriggerCheckSpeed*>(BusElementAssistant::OnDoorOpen.Zone());
    if (!bus || !zone || !zone->isInside) return false;
    return !bus->doorButton || bus->doorButton->ActiveInHierarchy();
}

// Looks at every passenger in the scene and not only those of the current stop, so the callers put
// a time limit beside it.
bool DemoDrive::AnyoneWalking() const {
    for (const PassengerBehaviour* p :
         engine::Engine::Current().Scenes().FindObjectsOfType<PassengerBehaviour>())
        if (p->isWalk) return true;
    return false;
}

// Called every frame while halting, until one branch drives on, changes the phase or ends the
// trip. next_ names a real halt here, because OnUpdate sends an arrival without one to Arrive.
void DemoDrive::Halt() {
    const Plan::Halt& halt = plan_.halts[next_];
    if (halt.roadRule >= 0) {
        const Autopilot* pilot = autopilot_.Get();
        const engine::VehicleController* v = BusElementAssistant::Vehicle();
        // Only running the red needs to know how much road ahead is clear.
        const auto rule = static_cast<RoadRuleDriver::eRule>(halt.roadRule);
        // Without a pilot or vehicle the road counts as not clear at all.
        const float clear = rule == RoadRuleDriver::eRule::Light && pilot && v
                                ? pilot->ClearAhead(*v, RoadRuleDriver::RED_RUN_CLEAR)
                                : 0.f;
        // While the rule says no, nothing changes and it is asked again next frame. Without a rule
        // driver the bus simply goes on.
        if (!roadRules_ || roadRules_->MayGoOn(rule, halt.rule, clear)) {
            ++next_;
            DriveOn();
        }
        return;
    }
    if (halt.fuel) {
        HaltAtPump();
        return;
    }
    if (!DoorOffered()) {
        // The offer may come a little after the bus has stopped, so it is given OFFER_WAIT seconds
        // before the halt is passed over.
        if (waited_ < OFFER_WAIT) return;
        engine::Log::Warning("autopilot: ", halt.name, " offered no door; driving on");
        ++next_;
        // A terminal is the last halt, so the trip ends there even when no door was offered.
        if (halt.terminal)
            Arrive();
        else
            DriveOn();
        return;
    }
    // The HUD's door button, as the player presses it.
    if (UIManager* hud = UIManager::Instance.Get())
        hud->ToggleBusDoor();
    else
        BusElementAssistant::ToggleDoor();
    // From here the door's minimum and the longest wait count from its opening.
    waited_ = 0.f;
    if (halt.terminal) {
        // Read as the door opens, since by arrival the passengers have had their time to get off.
        carried_ = BusElementAssistant::TotalPassenger();
        terminal_ = halt.name;
        phase_ = ePhase::Alighting;
    } else {
        // Counts stops where the door was opened for boarding; the terminal, pumps and road rules
        // are not among them.
        ++served_;
        phase_ = ePhase::Boarding;
    }
}

// The halt's name is logged before next_ moves on, as afterwards it would be the next one's.
void DemoDrive::CloseDoorAndGoOn() {
    BusElementAssistant::ToggleDoor();
    engine::Log::Info("autopilot: ", BusElementAssistant::TotalPassenger(), " aboard leaving ",
                      plan_.halts[next_].name);
    ++next_;
    DriveOn();
}

// Prefers the button on screen, so that its listeners run as for a player, and turns to the
// vehicle itself when there is none. The same press serves for stopping and starting, so it
// matters which state the engine is in when this is called.
void DemoDrive::PressEngineButton() const {
    if (engine::Button* button = SPBUManager::EngineButton()) {
        button->onClick.Invoke();
    } else if (engine::VehicleController* v = vehicle.Get()) {
        v->ToggleEngine();
    }
}

void DemoDrive::HaltAtPump() {
    const SPBUManager* panel = SPBUManager::_Instance.Get();
    // The warning being on screen is the sign that the pump has noticed the bus; a missing panel
    // or warning counts as not noticed.
    const bool warned = panel && panel->spbuWarning && panel->spbuWarning->ActiveInHierarchy();
    if (!warned) {
        if (waited_ < OFFER_WAIT) return;
        engine::Log::Warning("autopilot: ", plan_.halts[next_].name, " asked for no engine stop; driving on");
        ++next_;
        DriveOn();
        return;
    }
    // Switching the engine off at the pump opens the fuel panel.
    PressEngineButton();
    waited_ = 0.f;
    phase_ = ePhase::PanelOpening;
}

// Carries the refuelling through its three phases: pay once the panel is open, wait for the tank
// to fill, then get the engine running. If the panel or the vehicle is gone, the halt is given up
// and the drive goes on.
void DemoDrive::Refuel() {
    SPBUManager* panel = SPBUManager::_Instance.Get();
    engine::VehicleController* v = vehicle.Get();
    if (!panel || !v) {
        ++next_;
        DriveOn();
        return;
    }
    switch (phase_) {
    case ePhase::PanelOpening: {
        if (!panel->spbuAmount || !panel->spbuAmount->ActiveInHierarchy()) {
            if (waited_ < OFFER_WAIT) return;
            engine::Log::Warning("autopilot: the fuel panel did not open");
            // The engine was switched off to open the panel, so it has to be started again before
            // the bus can leave.
            phase_ = ePhase::EngineStarting;
            PressEngineButton();
            return;
        }
        // A full tank, or what the wallet pays for, then the panel's pay button.
        if (engine::Slider* slider = panel->amountSlider.Get()) {
            const float capacity = BusElementAssistant::MaxFuel();
            // The price is held to at least 1, so a price of zero cannot cause a division by zero.
            const float affordable = static_cast<float>(MoneyManager::Money()) /
                                     static_cast<float>(std::max(1, panel->pricePerLitre));
            // The slider works in fractions of a tank, counted up from defaultValue. Money for 5 l
            // with a 100 l tank adds 0.05, so a default of 0.3 becomes 0.35; the next line caps it
            // at the slider's maximum.
            const float level =
                capacity > 0.f ? panel->defaultValue + affordable / capacity : slider->maxValue;
            slider->SetValue(std::min(slider->maxValue, level));
        }
        engine::SceneObject* pay = panel->spbuAmount->FindChild("Pay");
        engine::Button* button = pay ? pay->GetComponent<engine::Button>() : nullptr;
        // Read after the slider is set and before paying, so the total and the log do not depend
        // on what the panel does with its amount afterwards.
        const float litres = panel->amount;
        if (button)
            button->onClick.Invoke();
        else
            panel->CheckMoney();
        // isRefill is what shows that the payment went through. If it is not set, the transaction
        // is closed and the engine started again without fuel.
        if (!panel->isRefill) {
            engine::Log::Warning("autopilot: could not pay for ", litres, " l at ", plan_.halts[next_].name);
            panel->EndTransaction();
            PressEngineButton();
            waited_ = 0.f;
            phase_ = ePhase::EngineStarting;
            return;
        }
        bought_ += litres;
        // Both begin at the same reading: fuelBefore_ stays for the total in the log, lastFuel_
        // moves on each frame for the rate.
        fuelBefore_ = lastFuel_ = BusElementAssistant::Fuel();
        waited_ = 0.f;
        phase_ = ePhase::Refilling;
        return;
    }
    case ePhase::Refilling: {
        const float fuel = BusElementAssistant::Fuel();
        const float dt = engine::Time::DeltaTime();
        // Keeps the fastest rate seen: 0.5 l gained in 0.02 s is 25 l/s. A frame of no duration is
        // left out, as it would divide by zero.
        if (dt > 0.f) refillRate_ = std::max(refillRate_, (fuel - lastFuel_) / dt);
        lastFuel_ = fuel;
        // Checked after the fuel has been read, so the gain of the last frame is still counted.
        if (panel->isRefill) return;
        engine::Log::Info("autopilot: refuelled ", fuel - fuelBefore_, " l at ", plan_.halts[next_].name,
                          " in ", waited_, " s");
        PressEngineButton();
        waited_ = 0.f;
        phase_ = ePhase::EngineStarting;
        return;
    }
    // Reached in the EngineStarting phase. The bus drives on only once the engine really runs, not
    // as soon as the button is pressed.
    default:
        if (!v->engineRunning) {
            // A press that came while the engine still cranked is pressed again.
            if (!v->engineStarting && waited_ > OFFER_WAIT) {
                PressEngineButton();
                waited_ = 0.f;
            }
            return;
        }
        ++next_;
        DriveOn();
        return;
    }
}

// arrived_ and arriveTime_ are set before the summary is logged because Summary reads both.
// arrived_ also keeps OnUpdate from running the phases again.
void DemoDrive::Arrive() {
    arrived_ = true;
    phase_ = ePhase::Done;
    arriveTime_ = engine::Time::GameTime();
    engine::Log::Info(Summary());
    if (quitWhenArrived) engine::Engine::Current().RequestQuit();
}

} // namespace content
