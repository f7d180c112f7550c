#pragma once
// The speed in whole km/h as figures on a world text label (the small
// screen of a cab's instrument cluster), written only when it changes.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class TextMesh;
class VehicleController;

class DigitalSpeedometer : public Component {
public:
    Ref<VehicleController> target;
    Ref<TextMesh> display; // the label on this object when left empty

    int Shown() const { return shown_; }

    void OnStart() override;
    void OnUpdate() override;

private:
    int shown_ = -1;
};

} // namespace engine
