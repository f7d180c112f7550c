#pragma once
// Switches its own object off: for animation events and buttons.

#include "engine/core/Component.h"

class DisablingObject : public engine::Component {
public:
    void Disable();

    void OnCreate() override;
};
