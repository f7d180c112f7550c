#pragma once
// Marks a trigger volume as a brake zone: an AI car inside it slows to
// `targetSpeed` (km/h); with 0 it stops and waits until it leaves.

#include "engine/core/Component.h"

namespace engine {

class AIBrakeZone : public Component {
public:
    float targetSpeed = 0.f;
};

} // namespace engine
