#pragma once
// Turns its renderer coming into and going out of sight into scene-wired
// events (a detail switched on only while someone can see it).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class VisibilityBehaviour : public engine::Component {
public:
    engine::SceneEvent<> OnVisible;   // some camera has started to see it
    engine::SceneEvent<> OnInvisible; // no camera sees it any more

    void OnBecameVisible() override { OnVisible.Invoke(); }
    void OnBecameInvisible() override { OnInvisible.Invoke(); }
};
