// What a city costs to load: laying it out from its map file (parse, road
// network, lane graph, meshes; BM_CityLayout) and making it a scene of
// objects with their meshes and colliders (BM_CityScene). Jakarta is the
// city the game ships; "road" is a straight country road of the given
// kilometres across the map's diagonal, whose cost should follow its
// length and not the square it spans. The counters say how big the result
// is: cells, triangles and the megabytes of mesh data. BM_CityLayoutOf and
// BM_CitySceneOf do the same for each map the game ships, by name, with
// its kilometres of road.

#include "content/city/CityBuilder.h"
#include "content/city/CityGeometry.h"
#include "content/city/CityModel.h"
#include "content/city/LaneGraph.h"
#include "content/city/MapParser.h"
#include "content/city/RoadNetwork.h"
#include "content/maps/MapFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ShippedText(const std::string& city) {
    std::ifstream in(content::MapFiles::Find(city), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One road from corner to corner of a square, `km` long.
std::string CountryRoadText(int km) {
    const int half = static_cast<int>(std::lround(km * 1000.0 / std::sqrt(2.0) / 2.0));
    std::ostringstream text;
    text << R"({ "format": 1, "name": "Road", "nodes": [ { "id": "a", "position": [)" << -half << ", "
         << -half << R"(] }, { "id": "b", "position": [)" << half << ", " << half
         << R"(] } ], "roads": [ { "id": "r", "from": "a", "to": "b" } ],
           "startPoints": [ { "location": "Road", "road": "r", "at": 10, "lane": 0 } ] })";
    return text.str();
}

std::string MapText(const benchmark::State& state) {
    return state.range(0) == 0 ? ShippedText("Jakarta") : CountryRoadText(static_cast<int>(state.range(0)));
}

double MeshMegabytes(const content::MeshData& m) {
    std::size_t bytes = m.positions.size() * sizeof(m.positions[0]) +
                        m.normals.size() * sizeof(m.normals[0]) + m.uvs.size() * sizeof(m.uvs[0]) +
                        m.colors.size() * sizeof(m.colors[0]);
    for (const auto& s : m.submeshes)
        bytes += s.size() * sizeof(s[0]);
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void LayOut(benchmark::State& state, const std::string& text) {
    std::size_t cells = 0, triangles = 0;
    double megabytes = 0.0, km = 0.0;
    for (auto _ : state) {
        auto parsed = content::MapParser::Parse(text, "bench.json");
        if (!parsed.Ok()) {
            state.SkipWithError(parsed.errors.front().c_str());
            return;
        }
        const content::RoadNetwork network(*parsed.map);
        const content::LaneGraph lanes(network);
        const content::CityGeometry city(network);
        benchmark::DoNotOptimize(lanes.Nodes().data());
        cells = city.Cells().size();
        km = network.TotalLength() / 1000.0;
        triangles = city.RenderTriangles() + city.CollisionTriangles();
        megabytes = 0.0;
        for (const auto& cell : city.Cells())
            megabytes += MeshMegabytes(cell.render) + MeshMegabytes(cell.collision);
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["meshMB"] = megabytes;
    state.counters["km"] = km;
}

void BM_CityLayout(benchmark::State& state) {
    LayOut(state, MapText(state));
}
BENCHMARK(BM_CityLayout)->ArgName("km")->Arg(0)->Arg(10)->Arg(99)->Unit(benchmark::kMillisecond);

void BuildScene(benchmark::State& state, const std::string& text) {
    auto parsed = content::MapParser::Parse(text, "bench.json");
    if (!parsed.Ok()) {
        state.SkipWithError(parsed.errors.front().c_str());
        return;
    }
    engine::Log::SetConsoleEnabled(false);
    engine::Engine core;
    core.AddSystem<engine::PhysicsWorld>();
    core.Scenes().Register("City", [](engine::SceneBuild&) {});
    for (auto _ : state) {
        core.Scenes().Load("City");
        auto model = std::make_shared<const content::CityModel>(*parsed.map);
        benchmark::DoNotOptimize(content::CityBuilder::BuildNow(model));
        state.PauseTiming();
        core.Scenes().UnloadAll();
        core.RunFrames(1, 1.f / 60.f); // the unloaded objects go
        state.ResumeTiming();
    }
    engine::Log::SetConsoleEnabled(true);
}

void BM_CityScene(benchmark::State& state) {
    BuildScene(state, MapText(state));
}
BENCHMARK(BM_CityScene)->ArgName("km")->Arg(0)->Arg(99)->Unit(benchmark::kMillisecond);

void BM_CityLayoutOf(benchmark::State& state, const char* city) {
    LayOut(state, ShippedText(city));
}
BENCHMARK_CAPTURE(BM_CityLayoutOf, Jakarta, "Jakarta")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CityLayoutOf, Bandung, "Bandung")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CityLayoutOf, SMG_JGJ, "SMG-JGJ")->Unit(benchmark::kMillisecond);

void BM_CitySceneOf(benchmark::State& state, const char* city) {
    BuildScene(state, ShippedText(city));
}
BENCHMARK_CAPTURE(BM_CitySceneOf, Jakarta, "Jakarta")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CitySceneOf, Bandung, "Bandung")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CitySceneOf, SMG_JGJ, "SMG-JGJ")->Unit(benchmark::kMillisecond);

} // namespace
