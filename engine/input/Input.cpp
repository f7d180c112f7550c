/*
 * Forwards static input queries to the InputSystem of whichever engine is current at the moment of
 * the call. Each query goes through System(), which keeps no pointer between calls, so a change of
 * engine takes effect at once; when it yields null, the query answers with a neutral value
 * instead.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {
// InputString returns a reference, so its fallback needs storage that outlives the call; a
// temporary would dangle.
const std::string EMPTY;
}

// Null without a current engine, otherwise whatever GetSystem finds, so the queries below test the
// result before using it.
InputSystem* Input::System() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetSystem<InputSystem>() : nullptr;
}

bool Input::GetKey(eKey key) {
    InputSystem* s = System();
    return s && s->GetKey(key);
}
bool Input::GetKeyDown(eKey key) {
    InputSystem* s = System();
    return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(eKey key) {
    InputSystem* s = System();
    return s && s->GetKeyUp(key);
}
bool Input::AnyKeyDown() {
    InputSystem* s = System();
    return s && s->AnyKeyDown();
}

Vector2 Input::PointerPosition() {
    InputSystem* s = System();
    return s ? s->PointerPosition() : Vector2(0, 0);
}
bool Input::GetPointerButton(int button) {
    InputSystem* s = System();
    return s && s->GetPointerButton(button);
}
bool Input::GetPointerButtonDown(int button) {
    InputSystem* s = System();
    return s && s->GetPointerButtonDown(button);
}
bool Input::GetPointerButtonUp(int button) {
    InputSystem* s = System();
    return s && s->GetPointerButtonUp(button);
}

int Input::TouchCount() {
    InputSystem* s = System();
    return s ? s->TouchCount() : 0;
}
Touch Input::GetTouch(int index) {
    InputSystem* s = System();
    return s ? s->GetTouch(index) : Touch{};
}

// The fallback equals what InputSystem::Tilt computes with no sensor reading and keys and stick at
// rest: 1 g along -z.
Vector3 Input::Tilt() {
    InputSystem* s = System();
    return s ? s->Tilt() : Vector3(0, 0, -1);
}
const std::string& Input::InputString() {
    InputSystem* s = System();
    return s ? s->InputString() : EMPTY;
}

int Input::GamepadCount() {
    InputSystem* s = System();
    return s ? s->GamepadCount() : 0;
}
bool Input::GetGamepadButton(eGamepadButton b, int pad) {
    InputSystem* s = System();
    return s && s->GetGamepadButton(b, pad);
}
bool Input::GetGamepadButtonDown(eGamepadButton b, int pad) {
    InputSystem* s = System();
    return s && s->GetGamepadButtonDown(b, pad);
}
float Input::GetGamepadAxis(eGamepadAxis a, int pad) {
    InputSystem* s = System();
    return s ? s->GetGamepadAxis(a, pad) : 0.f;
}

} // namespace engine
