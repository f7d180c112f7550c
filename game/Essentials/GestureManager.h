#pragma once
// Turns a finger, or the mouse, into three events that cameras turn with:
// a gesture began (where, in screen pixels), the finger is moving (which
// way, as a unit vector, whatever the speed), the gesture ended (where).
// The mouse moves a view only while the `move` key is held, so that a
// click on the HUD never swings the camera; fingers count only while
// `registered` (the screen area set in the scene is touched). No gesture
// in progress raises OnEnd every frame: listeners treat it as a state.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"

#include <string>

namespace engine {
class TextLabel;
} // namespace engine

using OnGestureEventHandler = engine::Event<engine::Vector2>;

class GestureManager : public engine::Component {
public:
    // Movements shorter than this have no direction.
    static constexpr float MIN_MOVE = 1e-5f;

    engine::eKey move = engine::eKey::M;
    engine::Ref<engine::TextLabel> debugLabel; // a message log on screen, when set
    bool registered = false;

    static inline OnGestureEventHandler OnBegin;
    static inline OnGestureEventHandler OnMoving;
    static inline OnGestureEventHandler OnEnd;

    engine::Vector3 lastPos{0.f};
    engine::Vector3 deltaPos{0.f};

    void SetRegister(bool b);
    void AddMessage(const std::string& s);

    void OnUpdate() override;
    // Drops every listener of the three events, other components' too: a
    // gesture input that goes leaves no camera turning with it.
    void OnDisable() override;

private:
    void ReadPointer();
    void ReadTouch();
};
