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
    // The roadside trees and palms: the props' look, in a material of its
    // own that every city shares, so that the drive's sky can dim the
    // scenery as night falls and under rain (its sprite material).
    static const std::shared_ptr<engine::Material>& Scenery();
};

} // namespace content
