#pragma once
// A group of roadside trees the player can hide from the HUD (they cost a
// phone a good share of its frame).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
}

class TreeContainer : public engine::Component {
public:
    engine::Ref<engine::SceneObject> container;

    // Shown to hidden, hidden to shown.
    void Toggle();

    void OnEnable() override;
    void OnDisable() override;
};
