#pragma once
// The strobe lights' patterns and colours. Each strobe unit has an
// animator whose integer "intVariation" picks the pattern it flashes (the
// patterns are the units' animations), and the lamps' bodies share one
// material, coloured per variation.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class Material;
} // namespace engine

class StroboController : public engine::Component {
public:
    static constexpr const char* VARIATION = "intVariation";

    std::shared_ptr<engine::Material> strobeListMat;
    std::vector<engine::Ref<engine::Animator>> stroboAnim;
    std::vector<engine::Color> strobeListColor; // one per variation

    // A negative id (no strobe fitted) changes nothing. An id without a
    // colour of its own keeps the colour the lamps have.
    void SetVariation(int id);
};
