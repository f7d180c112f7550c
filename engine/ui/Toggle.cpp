#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    if (!on && isOn_ && group && !group->allowSwitchOff) {
        // The group needs one on; only switching another on turns this one off.
        bool another = false;
        for (const Ref<Toggle>& t : group->Toggles())
            if (t && t.Get() != this && t->isOn_) another = true;
        if (!another) {
            ShowState();
            return;
        }
    }
    if (on == isOn_) {
        ShowState(); // the graphics may have been given since it was last shown
        return;
    }
    if (on && group) {
        // A listener of the others may tear this toggle down (a scene change).
        const std::shared_ptr<LifeToken> life = Token();
        group->TurnOthersOff(this, notify);
        if (!life->alive) return;
    }
    isOn_ = on;
    ShowState();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
    if (Graphic* g = offGraphic.Get()) g->SetEnabled(!isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Remove(this);
    group_ = group;
    if (group) {
        group->Add(this);
        // Joining a group that already has one on: this one gives way.
        if (isOn_) {
            for (const Ref<Toggle>& t : group->Toggles()) {
                if (t && t.Get() != this && t->isOn_) {
                    isOn_ = false;
                    ShowState();
                    break;
                }
            }
        }
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowState();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Remove(this);
}

} // namespace engine
