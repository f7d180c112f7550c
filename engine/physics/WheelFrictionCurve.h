#pragma once
// How much grip a tyre gives as it slips. Values are friction coefficients:
// multiples of the load the wheel carries.
//
// Up to extremumSlip the tyre grips: it transmits whatever force keeps it
// rolling (or standing) without sliding, up to extremumValue x load. Past
// that it slides, and its force falls from extremumValue at extremumSlip
// to asymptoteValue at asymptoteSlip and stays there. stiffness scales
// both values (wet roads, worn tyres).
//
// Forward slip is (wheel surface speed - ground speed) / max(|ground speed|, 1 m/s);
// sideways slip is the sideways ground speed over the same reference speed.

namespace engine {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.f;

    static WheelFrictionCurve Forward() { return {}; }
    static WheelFrictionCurve Sideways() { return {0.2f, 1.f, 0.5f, 0.75f, 1.f}; }

    // Peak coefficient, extremumValue x stiffness.
    float Peak() const;
    // Sliding coefficient at |slip| (never above Peak()).
    float Sliding(float slip) const;
};

} // namespace engine
