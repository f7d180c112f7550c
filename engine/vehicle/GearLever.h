#pragma once
// The gear lever: a scroll bar with D at the top (value 0), N in the middle
// (0.5) and R at the bottom (1). Moving it sets the player vehicle's
// direction and neutral flag. Each time the lever crosses between reverse
// and a forward position it raises onValueChanged and the static
// OnValueChanged with its new value, so the HUD can flip its gear icon and
// the icon always agrees with the direction.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class VehicleController;

class GearLever : public Component {
public:
    enum class ePosition { Drive, Neutral, Reverse };

    static inline Event<float> OnValueChanged;
    SceneEvent<float> onValueChanged;
    Ref<VehicleController> target;

    float Value() const { return value_; }
    ePosition Position() const;
    // Snaps to the nearest of D, N, R.
    void SetValue(float value);
    void SetPosition(ePosition position);

    void OnCreate() override;
    void OnUpdate() override;

private:
    void HookWidget();
    void Apply();

    float value_ = 0.f;
    bool hooked_ = false;
};

} // namespace engine
