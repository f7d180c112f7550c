#pragma once
// The materials of a city's surfaces, one per eCitySurface, with their
// procedural textures (made once per run and shared).

#include "content/city/CityGeometry.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
}

namespace content {

class CityMaterials {
public:
    static std::vector<std::shared_ptr<engine::Material>> Create();
};

} // namespace content
