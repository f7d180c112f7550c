#pragma once
// Clips what its object's descendants draw, and where they take fingers,
// to its object's rectangle (a scroll list's viewport).

#include "engine/core/Component.h"

namespace engine {

class RectClip : public Component {
public:
    void OnCreate() override;
};

} // namespace engine
