#pragma once
// Plays the traffic demo: fills the budget with cars on the lanes round
// the junction (spaced so that none starts inside another) and sounds the
// bus's Bimbaro horn every HONK_EVERY seconds; the camera looks at the
// junction first, then at the children from close by, SHOT_SECONDS each,
// in turn. For the demo only.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <vector>

namespace content {

class TrafficDirector : public engine::Component {
public:
    static constexpr float HONK_EVERY = 6.f;
    static constexpr float SHOT_SECONDS = 5.f;

    struct Shot {
        engine::Vector3 from, at;
    };
    std::vector<Shot> shots;
    engine::Ref<engine::SceneObject> eye;

    engine::Vector3 centre{0.f}; // of the junction
    float reach = 140.f;         // metres round it that fill with cars
    int cars = 20;

    void OnStart() override;
    void OnUpdate() override;
    void Honk();
};

} // namespace content
