#pragma once
// A zone on the road that starts a tutorial step when the bus (the collider
// with `triggerTag`) drives in; the scene wires `onTrigger` to the step.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

class TutorialTrigger : public engine::Component {
public:
    engine::SceneEvent<> onTrigger;
    std::string triggerTag = "Player";

    void OnTriggerEnter(engine::Collider& other) override;
};
