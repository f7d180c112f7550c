#pragma once
// A drive of the game as it is played, on a test street: the "Essential"
// scene (bus, HUD, managers) brings in the city "Jalan", a straight street
// 700 m long running north with a lane each way. Its start point is near
// the south end, northbound; along it stand, in the order a northbound bus
// meets them:
//   140 m  the terminal "Jalan" on the left (the trip's own start place)
//   260 m  the stop "halte-utara" on the left, and "halte-selatan" across
//          the road for southbound buses
//   420 m  a checkpoint
//   560 m  the terminal "Ujung" on the left, its meeting point at its hall
// The bus is driven as a player drives it, through the dashboard, by the
// autopilot along the lane; the door through the HUD's door button.

#include "content/city/CityRoot.h"
#include "content/city/StationSite.h"
#include "content/demos/Autopilot.h"
#include "content/prefabs/BusPrefab.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/TextLabel.h"
#include "engine/vehicle/DashboardInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/Bus/BusElementAssistant.h"
#include "game/CheckSpeed/HalteBehaviour.h"
#include "game/CheckSpeed/TerminalBehaviour.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"
#include "game/Manager/UIManager.h"
#include "tests/scenarios/DriveStart.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace scenario {

inline constexpr float FRAME = 1.f / 60.f;

inline const char* StreetMap() {
    return R"({
  "format": 1,
  "name": "Jalan",
  "decor": { "seed": 5, "buildingHeight": [7, 14], "towerChance": 0, "groundMargin": 60 },
  "roadDefaults": { "lanes": [1, 1], "laneWidth": 3.5, "sidewalk": 4, "trees": 0, "lamps": 0 },
  "nodes": [ { "id": "selatan", "position": [0, -350] }, { "id": "utara", "position": [0, 350] } ],
  "roads": [ { "id": "jalan", "from": "selatan", "to": "utara" } ],
  "startPoints": [ { "location": "Jalan", "road": "jalan", "at": 40, "lane": 0 } ],
  "checkpoints": [ { "id": "cp", "road": "jalan", "at": 420 } ],
  "stops": [
    { "id": "halte-utara", "road": "jalan", "at": 260, "offset": -6.5 },
    { "id": "halte-selatan", "road": "jalan", "at": 260, "offset": 6.5 }
  ],
  "terminals": [
    { "id": "terminal-jalan", "map": "Jalan", "road": "jalan", "at": 140, "offset": -7,
      "meetingPoint": [-8, -210] },
    { "id": "terminal-ujung", "map": "Ujung", "road": "jalan", "at": 560, "offset": -7,
      "meetingPoint": [-8, 210] }
  ]
})";
}

class StreetDrive : public ::testing::Test {
protected:
    StreetDrive() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("street-") + info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        const auto dir = testkit::FreshDir(name);
        std::ofstream(dir / "Jalan.json") << StreetMap();
        setenv("LINTAS_MAPS_DIR", dir.c_str(), 1);
        FreshPlayer(dir / "data");
        EasySaveManager::SetStartCity("Jalan");
    }
    ~StreetDrive() override {
        if (engine_) engine_->Scenes().UnloadAll();
        engine_.reset();
        engine::DashboardInput::Clear();
        engine::SaveStore::Close();
        engine::StoredSettings::Close();
        unsetenv("LINTAS_MAPS_DIR");
    }

    // Starts the drive and waits until the start point has placed the bus.
    void Start() {
        engine_ = StartDrive();
        ASSERT_TRUE(Until([] { return Placed(); }, 20.f)) << "the start point placed the bus";
    }

    static bool Placed() {
        BusElementAssistant* bus = BusElementAssistant::_Instance.Get();
        auto* body = bus ? bus->Owner().GetComponent<engine::RigidBody>() : nullptr;
        return body && !body->IsKinematic();
    }
    // Runs frames until `done`, for at most `seconds` of game time.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (float t = 0.f; t < seconds && !done(); t += FRAME)
            engine_->Frame(FRAME);
        return done();
    }
    void Run(float seconds) {
        Until([] { return false; }, seconds);
    }

    static BusElementAssistant& Bus() { return *BusElementAssistant::_Instance; }
    static engine::Transform& Pose() { return Bus().Owner().GetTransform(); }
    static const content::CityModel& City() { return *content::CityRoot::First()->model; }
    static content::StationSite SiteOf(const content::MapPlacement& place) {
        return *content::StationSite::Of(City().Network(), place);
    }
    static const content::StationSite Stop(std::size_t i) { return SiteOf(City().Map().stops[i].place); }
    static const content::StationSite Terminal(std::size_t i) {
        return SiteOf(City().Map().terminals[i].place);
    }
    // Where the bus halts at a station: in its kerb lane, the door level with it.
    static engine::Vector3 HaltAt(const content::StationSite& site) {
        const content::BusShape& s = content::BusPrefab::Shape();
        const engine::Vector2 p = site.KerbLane(-(s.doorRear + s.doorFront) * 0.5f);
        return engine::Vector3(p.x, 0.f, p.y);
    }
    template <class T> T* Find(const std::string& name) const {
        for (T* c : engine_->Scenes().FindObjectsOfType<T>())
            if (c->Owner().Parent() && c->Owner().Parent()->Name() == name) return c;
        return nullptr;
    }
    HalteBehaviour* HalteNamed(const std::string& title) const {
        return Find<HalteBehaviour>("Halte " + title);
    }
    TerminalBehaviour* TerminalNamed(const std::string& map) const {
        return Find<TerminalBehaviour>("Terminal " + map);
    }

    // Drives along the kerb lane from where the bus stands to `to`, as the
    // player would, and halts there; true once it stands still.
    bool DriveTo(const engine::Vector3& to, float seconds = 60.f) {
        content::Autopilot* pilot = Bus().Owner().GetComponent<content::Autopilot>();
        if (!pilot) pilot = Bus().Owner().AddComponent<content::Autopilot>();
        pilot->SetEnabled(true);
        pilot->route = {Pose().Position(), to};
        pilot->Restart();
        return Until([pilot] { return pilot->Arrived(); }, seconds);
    }
    void StopDriving() {
        if (auto* pilot = Bus().Owner().GetComponent<content::Autopilot>()) pilot->SetEnabled(false);
    }
    // The HUD's door button.
    static void PressDoor() { UIManager::Instance->ToggleBusDoor(); }
    static bool DoorButtonShown() { return Bus().doorButton && Bus().doorButton->ActiveInHierarchy(); }

    std::unique_ptr<engine::Engine> engine_;
};

} // namespace scenario
