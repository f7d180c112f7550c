#pragma once
// Opacity and reach of a whole subtree: its alpha multiplies every graphic
// below (the HUD's three visibility steps), `interactable` false makes
// every widget below ignore presses, `blocksRaycasts` false lets fingers
// pass through to what lies beneath. `ignoreParentGroups` starts afresh.

#include "engine/core/Component.h"

namespace engine {

class OpacityGroup : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
