#pragma once
// Band-limited oscillators: a phase that runs at any (changing) frequency,
// and saw and square waves with their corners smoothed (polyBLEP) so that
// high notes do not fold back into harsh alias tones.

namespace content::synth {

class Oscillator {
public:
    explicit Oscillator(int rate, float phase = 0.f) : rate_(rate), phase_(phase) {}
    // Each call advances one sample at `hz`: one oscillator per wave.
    float Sine(float hz);
    float Saw(float hz);
    float Square(float hz, float duty = 0.5f);
    float Phase() const { return phase_; }

private:
    float Advance(float hz);
    int rate_;
    float phase_;
    float dt_ = 0.f;
};

} // namespace content::synth
