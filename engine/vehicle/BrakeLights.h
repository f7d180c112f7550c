#pragma once
// The rear lamps of a vehicle: a dim running glow, bright while its brakes
// act (whatever applies them: the pedal, the gas against the roll, the
// gearbox waiting for a stop), with an optional halo shown only then, so
// that a following driver and the chase camera see the bus braking.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {

class Material;
class SceneObject;
class VehicleController;

class BrakeLights : public Component {
public:
    static constexpr const char* EMISSION = "_EmissionColor";

    Ref<VehicleController> target;
    std::shared_ptr<Material> lampMaterial; // the lamp glass; its emission is set
    Ref<SceneObject> halo;                  // shown while braking; optional
    Color runningGlow{0.3f, 0.02f, 0.02f};
    Color brakingGlow{1.6f, 0.12f, 0.08f};
    float threshold = 0.05f; // brake (0..1) above which the lamps light

    bool Lit() const { return lit_; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void Show(bool lit);
    bool lit_ = false;
};

} // namespace engine
