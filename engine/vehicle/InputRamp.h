#pragma once
// Moves a value towards a target at a limited rate, faster when it returns
// towards the centre: on-screen steering buttons and keys steer smoothly
// instead of jumping to full lock.

namespace engine {

class InputRamp {
public:
    float riseRate = 2.5f;  // units per second away from the centre
    float returnRate = 4.f; // units per second back towards it
    float min = -1.f;
    float max = 1.f;

    float Value() const { return value_; }
    void Set(float value);
    float Update(float target, float dt);

private:
    float value_ = 0.f;
};

} // namespace engine
