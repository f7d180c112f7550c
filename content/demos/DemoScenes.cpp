/*
 * Keeps one table that ties each demo's name and description to its scene and to the function that
 * registers it. Both public calls read that table: All copies out the names and descriptions for a
 * listing, and Register looks up a name, runs the entry's function and returns the scene's name. A
 * new demo therefore needs one new row and nothing else here.
 */
#include "content/demos/DemoScenes.h"

#include "content/demos/BoardingDemoScene.h"
#include "content/demos/FuelDemoScene.h"
#include "content/demos/RenderDemoScene.h"
#include "content/demos/RoadRulesDemoScene.h"
#include "content/demos/TestTrack.h"
#include "content/demos/TrafficDemoScene.h"
#include "content/demos/UiDemoScene.h"
#include "content/lobby/LobbyScene.h"
#include "content/scenes/DriveScenes.h"
#include "engine/core/Engine.h"

namespace content {

namespace {

struct Entry {
    DemoScenes::Demo demo;
    const char* scene;
    // A plain function pointer, so a lambda used in the table may capture nothing.
    void (*registerScene)();
};

// Built on the first call and kept until the program ends, so references to its entries stay
// valid. The order of the rows is the order All gives.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {{"render", "the renderer's roadside: sky, sun and shadows, fog, textures, particles, a 3D label"},
         RENDER_DEMO_SCENE,
         RegisterRenderDemoScene},
        {{"ui", "every UI widget on a mock driving HUD with its options panel open"},
         UI_DEMO_SCENE,
         RegisterUiDemoScene},
        {{"track", "the vehicle test track: drive the bus with keys, mouse on the dashboard or a gamepad"},
         TEST_TRACK_SCENE,
         RegisterTestTrackScene},
        {{"boarding", "a bus stop played through: passengers waiting, boarding through the door, seated"},
         BOARDING_DEMO_SCENE,
         RegisterBoardingDemoScene},
        {{"tollplaza", "a toll plaza with the coach held at its booth"},
         TOLL_DEMO_SCENE,
         RegisterTollDemoScene},
        {{"junction", "a signalled junction at night, its lamps glowing"},
         JUNCTION_DEMO_SCENE,
         RegisterJunctionDemoScene},
        {{"crossing", "a level crossing: the bell, the arms down and the train passing"},
         CROSSING_DEMO_SCENE,
         RegisterCrossingDemoScene},
        {{"fuel",
          "a fuel station played through: the pumps, the engine off, the panel, the refill, an advert"},
         FUEL_DEMO_SCENE,
         RegisterFuelDemoScene},
        {{"lobby",
          "the lobby: the bus in its garage, the garage's lists, the settings and the way to a drive"},
         LobbyScene::NAME,
         [] { DriveScenes::Register(engine::Engine::Current().Scenes()); }},
        {{"traffic", "a crossroads full of traffic, children at the roadside cheering for the Bimbaro horn"},
         TRAFFIC_DEMO_SCENE,
         RegisterTrafficDemoScene},
    };
    return entries;
}

} // namespace

const std::vector<DemoScenes::Demo>& DemoScenes::All() {
    // Copied from the table once. The copies hold pointers to string literals, which live as long
    // as the program.
    static const std::vector<Demo> demos = [] {
        std::vector<Demo> all;
        for (const Entry& e : Entries())
            all.push_back(e.demo);
        return all;
    }();
    return demos;
}

std::string DemoScenes::Register(const std::string& name) {
    for (const Entry& e : Entries()) {
        // Compares the characters exactly, case included: "Fuel" does not find "fuel".
        if (name != e.demo.name) continue;
        e.registerScene();
        return e.scene;
    }
    // An unknown name has registered nothing by this point.
    return {};
}

} // namespace content
