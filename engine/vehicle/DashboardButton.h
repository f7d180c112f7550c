#pragma once
// An on-screen button of the dashboard (pedal, horn, indicator, engine...).
// `pressed` is true while a finger (or the mouse) holds it or a key has
// pressed it; releasing it where it was pressed raises `onClick`. Put it on
// a UI widget: it listens to the widget's press and release events, so a
// pedal stays held while another finger taps elsewhere.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class DashboardButton : public Component {
public:
    bool pressed = false;
    SceneEvent<> onClick;
    // Raised on every press and release, with the new state.
    SceneEvent<bool> onPressChanged;

    // Keys and code press buttons through these. Press on a pressed button
    // and Release on a released one do nothing; Release clicks unless
    // `click` is false (a finger that slid off the button).
    void Press();
    void Release(bool click = true);

    void OnCreate() override;
    void OnDisable() override;

protected:
    virtual void PressChanged(bool /*isPressed*/) {}

private:
    void HookWidget();
    bool hooked_ = false;
};

} // namespace engine
