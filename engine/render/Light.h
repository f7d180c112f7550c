#pragma once
// A light: the sun (directional, shining along its forward), or a point or
// spot light whose reach ends at `range` metres. A spot's cone opens
// `spotAngle` degrees in full about its forward.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace engine {

enum class eLightType { Directional, Point, Spot };

class Light : public Component {
public:
    eLightType type = eLightType::Point;
    Color color = Color::White();
    float intensity = 1.f;
    float range = 10.f;
    float spotAngle = 30.f;
    bool shadows = false; // the sun only, at the high quality level
    LayerMask cullingMask = Layers::ALL;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
