#pragma once
// A fresh paint each time a car comes out of the pool: one of `mats`, the
// same on every renderer in `rend`.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

class RandomMat : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> mats;
    std::vector<engine::Ref<engine::MeshRenderer>> rend;

    void OnEnable() override;
};
