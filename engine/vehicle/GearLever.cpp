#include "engine/vehicle/GearLever.h"

namespace engine {

GearLever::ePosition GearLever::Position() const {
    if (value_ < 0.25f) return ePosition::Drive;
    if (value_ > 0.75f) return ePosition::Reverse;
    return ePosition::Neutral;
}

void GearLever::SetValue(float value) { value_ = value; }
void GearLever::SetPosition(ePosition) {}
void GearLever::OnCreate() {}
void GearLever::OnUpdate() {}
void GearLever::HookWidget() {}
void GearLever::Apply() {}

} // namespace engine
