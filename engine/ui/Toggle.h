#pragma once
// An on/off widget. Tapping flips it. Setting it from code fires
// onValueChanged exactly as a tap does, but only when the state really
// changes, so restoring a stored setting into a toggle that already shows
// it announces nothing. In a group, switching one on switches the others
// off first, each firing false, and then fires true for the new one.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    SceneEvent<bool> onValueChanged;
    // Shown while on (a check mark, a lit lamp); offGraphic while off.
    Ref<Graphic> graphic;
    Ref<Graphic> offGraphic;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    // For scene builders: sets the state, shows it, and fires nothing.
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

} // namespace engine
