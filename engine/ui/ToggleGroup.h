#pragma once
// Toggles of which at most one is on (quality low/medium/high, language).
// Without allowSwitchOff the one that is on cannot be switched off but by
// switching another on. Membership does not depend on the toggles being
// shown: the options panel is hidden while the HUD restores its settings.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

private:
    friend class Toggle;
    void Add(Toggle* toggle);
    void Remove(Toggle* toggle);
    // Switches every other member off, firing false for each that was on.
    void TurnOthersOff(Toggle* keep, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
