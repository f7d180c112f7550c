#pragma once
// Builds a city scene from its map: one object per cell with the cell's
// meshes and its static collider, the traffic-lane waypoints, the start
// points, checkpoints, stops and terminals as the game's components, and
// the scene's `Map`. As steps of a scene build, so that loading the city
// behind a loading screen shows real progress.

#include "content/city/CityModel.h"

#include <memory>
#include <string>

namespace engine {
class SceneBuild;
class SceneObject;
} // namespace engine

namespace content {

class CityBuilder {
public:
    // Cells made in one step of a sliced build.
    static constexpr int CELLS_PER_STEP = 6;
    // Height of a start point above the road: the bus's body sits this high
    // on its wheels, so it is placed without a jolt.
    static constexpr float SPAWN_LIFT = 0.4f;

    // Adds the steps that read `mapPath` and build its city into the scene.
    static void AddSteps(engine::SceneBuild& build, const std::string& mapPath);
    // Builds a model's city at once, under a new root object (tests).
    static engine::SceneObject* BuildNow(std::shared_ptr<const CityModel> model);
};

} // namespace content
