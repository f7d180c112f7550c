#pragma once
// The small streets the demo scenes play on: the drive's layers, lighting
// and event hub as the Essential scene has them, and a map written inline,
// built at once rather than sliced over frames.

#include <memory>
#include <string>

namespace engine {
class SceneObject;
}

namespace content {

class CityModel;

namespace DemoStreet {

// Layers, lighting and the "Managers" object holding the event hub; a demo
// adds its own managers to it before it builds its street.
engine::SceneObject* Prepare();

// Reads and builds `json`; a faulty map is logged under `demo` and gives
// null, so the demo shows an empty scene instead of half a street.
std::shared_ptr<const CityModel> Build(const char* json, const std::string& mapName, const std::string& demo,
                                       engine::SceneObject** root = nullptr);

} // namespace DemoStreet
} // namespace content
