#pragma once
// A needle on the dashboard: rotates its UI image from minAngle at 0 to
// maxAngle at maxValue (degrees, positive clockwise on screen).

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class VehicleController;

class DashboardNeedle : public Component {
public:
    Ref<VehicleController> target;
    float maxValue = 1.f;
    float minAngle = -120.f;
    float maxAngle = 120.f;
    float smoothing = 10.f; // 1/s; 0 shows the value at once

    float Angle() const { return angle_; }
    // The angle for a value, clamped to the dial.
    float AngleFor(float value) const;

    void OnUpdate() override;

protected:
    virtual float ReadValue(const VehicleController& vehicle) const = 0;

private:
    float angle_ = 0.f;
    bool placed_ = false;
};

} // namespace engine
