/*
 * Gives the demos a shared way to set up a street. Prepare comes first, as it defines the layers
 * and resets the render settings before the lighting is applied; Build then turns the inline map
 * into scene objects in one call.
 */
#include "content/demos/DemoStreet.h"

#include "content/city/CityBuilder.h"
#include "content/city/CityModel.h"
#include "content/city/MapParser.h"
#include "content/scenes/DriveLighting.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSettings.h"
#include "game/Essentials/GameLayers.h"
#include "game/Manager/GameManager.h"

namespace content::DemoStreet {

engine::SceneObject* Prepare() {
    GameLayers::Define();
    engine::RenderSettings::Reset();
    DriveLighting::Apply();
    engine::SceneObject* managers = engine::SceneObject::Create("Managers");
    managers->AddComponent<GameManager>();
    return managers;
}

std::shared_ptr<const CityModel> Build(const char* json, const std::string& mapName, const std::string& demo,
                                       engine::SceneObject** root) {
    MapParseResult parsed = MapParser::Parse(json, mapName);
    if (!parsed.Ok()) {
        // Only the first error is logged, and `root` is left untouched on this path.
        engine::Log::Error(demo, " demo: ", parsed.errors.front());
        return nullptr;
    }
    // The map is moved out, so `parsed` must not be read after this.
    auto city = std::make_shared<const CityModel>(std::move(*parsed.map));
    engine::SceneObject* built = CityBuilder::BuildNow(city);
    if (root) *root = built;
    return city;
}

} // namespace content::DemoStreet
