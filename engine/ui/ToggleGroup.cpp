/*
 * Keeps references to its member toggles and switches them off on request, while Toggle joins,
 * leaves and calls TurnOthersOff before it turns itself on. References to destroyed toggles are
 * skipped in walks and dropped at the next Add or Remove.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Add(Toggle* toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(toggle)) == toggles_.end())
        toggles_.emplace_back(toggle);
}

void ToggleGroup::Remove(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->IsOn()) return t.Get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    // Lifted for the walk, as Toggle otherwise refuses to switch the last one off.
    allowSwitchOff = true;
    const auto members = toggles_;
    for (const Ref<Toggle>& t : members)
        if (t) t->SetIsOn(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::TurnOthersOff(Toggle* keep, bool notify) {
    // A snapshot: a handler may add or remove members while we walk.
    const auto members = toggles_;
    for (const Ref<Toggle>& t : members) {
        Toggle* other = t.Get();
        if (!other || other == keep || !other->isOn_) continue;
        // Written directly: without allowSwitchOff, Set would refuse, since keep is not on yet.
        other->isOn_ = false;
        other->ShowState();
        if (notify) other->onValueChanged.Invoke(false);
    }
}

} // namespace engine
