#pragma once
// A scene-wired event raised each time its object is disabled.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class DisabledBehaviour : public engine::Component {
public:
    engine::SceneEvent<> OnDisabled;

    void OnDisable() override { OnDisabled.Invoke(); }
};
