#pragma once
// An on-screen button of the dashboard (pedal, horn, indicator, engine...).
// `pressed` is true while a finger (or the mouse) holds it or a key has
// pressed it; releasing it where it was pressed raises `onClick`. Put it on
// a UI widget: it listens to the widget's press and release events, so a
// pedal stays held while another finger taps elsewhere.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Graphic;

class DashboardButton : public Component {
public:
    bool pressed = false;
    SceneEvent<> onClick;
    // Raised on every press and release, with the new state.
    SceneEvent<bool> onPressChanged;

    // Optional: the picture a press pushes in, so that a held pedal looks
    // held under the thumb. While pressed it sinks by `pressedOffset`
    // (canvas units), shrinks to `pressedScale` and darkens to
    // `pressedShade` of its tint; released, it is back where it was.
    Ref<Graphic> pressPicture;
    Vector2 pressedOffset{0.f, -10.f};
    float pressedScale = 0.9f;
    float pressedShade = 0.72f;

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
    void ShowPressed(bool isPressed);
    bool hooked_ = false;
    bool pictureShownPressed_ = false;
    Vector2 restPosition_{0.f};
    Vector3 restScale_{1.f};
};

} // namespace engine
