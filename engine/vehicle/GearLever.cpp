#include "engine/vehicle/GearLever.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/vehicle/VehicleController.h"

#include <cmath>

namespace engine {

namespace {

float ValueOf(GearLever::ePosition position) {
    switch (position) {
    case GearLever::ePosition::Drive:
        return 0.f;
    case GearLever::ePosition::Neutral:
        return 0.5f;
    case GearLever::ePosition::Reverse:
        return 1.f;
    }
    return 0.f;
}

} // namespace

GearLever::ePosition GearLever::Position() const {
    if (value_ < 0.25f) return ePosition::Drive;
    if (value_ > 0.75f) return ePosition::Reverse;
    return ePosition::Neutral;
}

void GearLever::SetPosition(ePosition position) {
    SetValue(ValueOf(position));
}

void GearLever::SetValue(float value) {
    if (!std::isfinite(value)) return;
    const bool wasReverse = Position() == ePosition::Reverse;
    value_ = ValueOf(value < 0.25f   ? ePosition::Drive
                     : value > 0.75f ? ePosition::Reverse
                                     : ePosition::Neutral);
    if (Scrollbar* bar = GetComponent<Scrollbar>()) {
        if (bar->Value() != value_) bar->SetValueWithoutNotify(value_);
    }
    Apply();
    // Only crossing into or out of reverse changes what the gear icon
    // shows; D to N and back leaves it alone, so the icon never disagrees
    // with the direction the bus drives.
    if ((Position() == ePosition::Reverse) != wasReverse) {
        onValueChanged.Invoke(value_);
        OnValueChanged.Raise(value_);
    }
}

void GearLever::Apply() {
    VehicleController* vehicle = target.Get();
    if (!vehicle) return;
    vehicle->direction = Position() == ePosition::Reverse ? -1 : 1;
    vehicle->neutral = Position() == ePosition::Neutral;
}

void GearLever::OnCreate() {
    HookWidget();
}

void GearLever::HookWidget() {
    if (hooked_) return;
    hooked_ = true;
    if (Scrollbar* bar = GetComponent<Scrollbar>()) {
        if (bar->numberOfSteps < 2) bar->numberOfSteps = 3;
        value_ = bar->Value();
        bar->onValueChanged.AddSceneListener([this](float v) { SetValue(v); });
    }
}

void GearLever::OnUpdate() {
    // The gear key (or code) may have changed the direction: follow it.
    const VehicleController* vehicle = target.Get();
    if (!vehicle) return;
    const bool reverse = vehicle->direction < 0;
    if (reverse && Position() != ePosition::Reverse)
        SetPosition(ePosition::Reverse);
    else if (!reverse && Position() == ePosition::Reverse)
        SetPosition(ePosition::Drive);
}

} // namespace engine
