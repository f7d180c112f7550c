#pragma once
// A light projector (a head-light beam): lights a cone along its forward
// out to its far clip distance, so moving the far clip lengthens the beam.
// Drawn as a spot light of that range.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Projector : public Component {
public:
    float nearClipPlane = 0.1f;
    float farClipPlane = 50.f;
    float fieldOfView = 40.f; // full cone, degrees
    Color color{1.f, 0.95f, 0.8f, 1.f};
    float intensity = 2.f;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
