#pragma once
// Moves a value towards a target at a limited rate, faster when it returns
// towards the centre: on-screen steering buttons and keys steer smoothly
// instead of jumping to full lock. The rate away from the centre may fall
// with the vehicle's speed, so that the same tap that swings a standing
// bus's wheels to full lock is only a nudge on the open road.

namespace engine {

class InputRamp {
public:
    // Steering by keys and on-screen buttons, tuned for a 12 m coach: full
    // lock in 0.4 s at a standstill, 0.8 s at 10 km/h, 1.8 s at 36 and 4 s
    // at 90 (the lock itself shrinks with speed too), and a quick way back
    // to the centre. A 0.3 s tap at 36 km/h turns the bus by about a degree.
    static constexpr float STEER_RISE_RATE = 2.5f;
    static constexpr float STEER_HALF_RATE_SPEED = 10.f;
    static constexpr float STEER_RETURN_RATE = 6.f;
    static InputRamp Steering();

    float riseRate = 2.5f;  // units per second away from the centre, at a standstill
    float returnRate = 4.f; // units per second back towards it, at any speed
    // Speed (km/h) at which the rate away from the centre has halved: it is
    // riseRate / (1 + speed / halfRateSpeed). 0 keeps it the same at any speed.
    float halfRateSpeed = 0.f;
    float min = -1.f;
    float max = 1.f;

    float Value() const { return value_; }
    void Set(float value);
    // The rate away from the centre at a speed in km/h (either sign).
    float RiseRateAt(float speedKmh) const;
    float Update(float target, float dt, float speedKmh = 0.f);

private:
    float value_ = 0.f;
};

} // namespace engine
