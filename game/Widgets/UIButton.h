#pragma once
// Gives a button its click sound. The handler is attached while the widget
// is enabled, so that a panel shown many times still clicks once a tap.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
} // namespace engine

class UIButton : public engine::Component {
public:
    engine::Ref<engine::Button> btn; // found on its own object when not set
    std::string sfxID = "Button_OK";

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayClick();
};
