#pragma once
// The camera of the map panel: each time it is switched on it moves over
// the bus, at its own height, and stays there (the map shows where the bus
// was when it was opened).

#include "engine/core/Component.h"

class MinimapCamera : public engine::Component {
public:
    void OnEnable() override;
};
