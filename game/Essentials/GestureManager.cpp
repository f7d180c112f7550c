/*
 * Polls the pointer each frame and then, while registered is set, the first touch, and turns both
 * into static events that listeners can take without a reference to this component. The pointer
 * path does not look at registered. Its direction comes from lastPos, carried over between frames,
 * while a touch brings its own delta.
 */
#include "game/Essentials/GestureManager.h"

#include "engine/input/Input.h"
#include "engine/ui/TextLabel.h"

namespace {

// A movement of (3, 4) has length 5 and gives (0.6, 0.8). At or below MIN_MOVE the result is zero,
// which also avoids dividing by a zero length.
engine::Vector2 Direction(const engine::Vector2& movement) {
    const float length = glm::length(movement);
    return length > GestureManager::MIN_MOVE ? movement / length : engine::Vector2(0.f);
}

} // namespace

void GestureManager::SetRegister(bool b) {
    registered = b;
}

void GestureManager::AddMessage(const std::string& s) {
    if (engine::TextLabel* label = debugLabel.Get()) label->text += "\n" + s;
}

void GestureManager::OnUpdate() {
    ReadPointer();
    if (registered) ReadTouch();
}

void GestureManager::ReadPointer() {
    const engine::Vector2 pointer = engine::Input::PointerPosition();
    const engine::Vector3 position(pointer.x, pointer.y, 0.f);
    if (engine::Input::GetPointerButtonDown(0)) {
        // Measuring starts at the press; without this the first delta would span the jump from
        // where the previous drag ended.
        lastPos = position;
        OnBegin.Raise(pointer);
    }
    const bool held = engine::Input::GetPointerButton(0);
    if (held && engine::Input::GetKey(move)) {
        deltaPos = position - lastPos;
        lastPos = position;
        OnMoving.Raise(Direction({deltaPos.x, deltaPos.y}));
    }
    if (!held) OnEnd.Raise(pointer);
}

void GestureManager::ReadTouch() {
    if (engine::Input::TouchCount() <= 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
    case engine::eTouchPhase::Began:
        OnBegin.Raise(touch.position);
        break;
    case engine::eTouchPhase::Moved:
        OnMoving.Raise(Direction(touch.deltaPosition));
        break;
    case engine::eTouchPhase::Ended:
        OnEnd.Raise(touch.position);
        break;
    case engine::eTouchPhase::Stationary:
    case engine::eTouchPhase::Cancelled:
        break;
    }
}

void GestureManager::OnDisable() {
    OnBegin.Clear();
    OnMoving.Clear();
    OnEnd.Clear();
}
