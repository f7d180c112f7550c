#pragma once
// A street lamp: lit at night and in rain. It switches on near the end of
// a dusk, before the night has quite come, and off with the first step of
// the dawn; day, night, rain and sun put it right by the state they bring.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

class StreetLamp : public engine::Component {
public:
    engine::Ref<engine::SceneObject> lamp; // the light it switches

    // A fade is almost over: on near the end of a dusk, off at the start of a dawn.
    void ToggleLight();
    // Day, night, rain or sun: on at night or in rain.
    void SetLight();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Switch(bool on);
};
