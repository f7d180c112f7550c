#pragma once
// The wiper's sweep up and back down, called by the wiping animation's
// events; heard only from the driver's seat.

#include "engine/core/Component.h"

class WiperSound : public engine::Component {
public:
    static constexpr const char* WIPER_UP = "Wiper_Up";
    static constexpr const char* WIPER_DOWN = "Wiper_Down";

    void WiperUp();
    void WiperDown();

    void OnCreate() override;
};
