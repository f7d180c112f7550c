#pragma once
// Sits on the root object of a city scene and keeps the city's model, so
// that whoever drives in the city (the autopilot, a minimap) can ask where
// its roads, start points and checkpoints are.

#include "content/city/CityModel.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace content {

class CityRoot : public engine::Component {
public:
    std::shared_ptr<const CityModel> model;
    // Every city root of the loaded scenes, the first loaded first.
    static std::vector<CityRoot*> All();
    static CityRoot* First();

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<engine::Ref<CityRoot>>& Live();
};

} // namespace content
