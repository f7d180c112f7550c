#pragma once
// The passenger door's mechanism: its animator ("Door" on layer 0, played
// forwards to open and backwards to close through the float parameter
// "speed") and its sound. The bus's door toggle with its game rules (the
// stop's boarding event, the door view, holding the bus) drives it; until
// then the HUD's door button calls Toggle directly.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

namespace content {

class BusDoor : public engine::Component {
public:
    static constexpr const char* STATE = "Door";
    static constexpr const char* SPEED = "speed";
    static constexpr const char* SOUND = "Bus_Door";
    static constexpr float OPEN_ANGLE = -78.f; // degrees about the hinge, swinging out and forward
    static constexpr float SWING_SECONDS = 1.1f;

    engine::Ref<engine::Animator> doorAnim;

    bool IsOpen() const { return open_; }
    void Open();
    void Close();
    void Toggle();

    void OnCreate() override;

private:
    bool open_ = false;
};

} // namespace content
