#pragma once
// A scene-wired event raised each time its object is enabled.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class EnabledBehaviour : public engine::Component {
public:
    engine::SceneEvent<> OnEnabled;

    void OnEnable() override { OnEnabled.Invoke(); }
};
