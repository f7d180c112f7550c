#pragma once
// Lets a key press one of the dashboard's on-screen buttons, so that the
// drive can be played from a keyboard: the key going down presses the
// button and clicks it, the key coming up lets it go. Put it on the
// button's object; the scene sets the key.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"

namespace engine {
class DashboardButton;
} // namespace engine

class KeyboardInput : public engine::Component {
public:
    engine::Ref<engine::DashboardButton> rccBtn; // the on-screen button on this object
    engine::eKey key = engine::eKey::None;

    void OnCreate() override;
    void OnUpdate() override;
};
