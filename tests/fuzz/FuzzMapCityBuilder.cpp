// fuzz-libs: lintas_content
// Whatever the map reader lets through, the city is built from it: the
// road network, the lane graph and a route on it, the checker's findings,
// the meshes, and the scene with its colliders. None of it may crash, read
// out of bounds or run away.
//
// A map may hold far more road than a fuzzing run can afford per input, so
// only small ones are built to the end; the cost of long roads has its
// tests and benchmarks.

#include "content/city/CityBuilder.h"
#include "content/city/CityGeometry.h"
#include "content/city/CityModel.h"
#include "content/city/MapChecker.h"
#include "content/city/MapParser.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/fuzz/FuzzTarget.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Metres of road and lane waypoints built to the end.
constexpr float BUILT_ROAD = 3000.f;
constexpr std::size_t BUILT_WAYPOINTS = 2000;

engine::Engine& Core() {
    static engine::Engine* core = [] {
        engine::Log::SetConsoleEnabled(false);
        auto* made = new engine::Engine();
        made->AddSystem<engine::PhysicsWorld>();
        made->Scenes().Register("City", [](engine::SceneBuild&) {});
        return made;
    }();
    return *core;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    content::MapParseResult parsed =
        content::MapParser::Parse(std::string(reinterpret_cast<const char*>(data), size), "Fuzz.json");
    if (!parsed.Ok()) return 0;
    auto model = std::make_shared<const content::CityModel>(std::move(*parsed.map));
    const content::RoadNetwork& network = model->Network();
    for (const std::string& line : content::MapChecker::Check(model->Map()))
        if (line.rfind("Fuzz.json: ", 0) != 0) std::abort();
    if (network.TotalLength() > BUILT_ROAD || model->Lanes().Nodes().size() > BUILT_WAYPOINTS) return 0;

    std::vector<engine::Vector2> goals;
    for (std::size_t i = 0; i < model->Map().checkpoints.size(); ++i)
        if (auto pose = model->CheckpointPose(i)) goals.push_back(pose->position);
    if (auto start = model->StartPose("Fuzz")) (void)model->Route(*start, goals);

    engine::Engine& core = Core();
    core.Scenes().Load("City");
    if (!content::CityBuilder::BuildNow(model)) std::abort();
    core.RunFrames(2, 1.f / 60.f); // a physics step over the new colliders
    core.Scenes().UnloadAll();
    core.RunFrames(1, 1.f / 60.f);
    return 0;
}
