#pragma once
// The filters the bank shapes its sounds with: a biquad in the usual
// cookbook forms, and a one-pole smoother.

namespace content::synth {

class Biquad {
public:
    static Biquad LowPass(float hz, float q, int rate);
    static Biquad HighPass(float hz, float q, int rate);
    // Peak gain 1 at `hz`, whatever q.
    static Biquad BandPass(float hz, float q, int rate);
    static Biquad Peaking(float hz, float q, float gainDb, int rate);

    // Retunes without clearing the state, for filters that move.
    void SetLowPass(float hz, float q, int rate);
    void SetBandPass(float hz, float q, int rate);
    float Process(float x) {
        const float y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    void Reset() { z1_ = z2_ = 0.f; }

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float z1_ = 0, z2_ = 0;
};

class OnePole {
public:
    OnePole() = default;
    OnePole(float hz, int rate) { SetCutoff(hz, rate); }
    void SetCutoff(float hz, int rate);
    float LowPass(float x) { return y_ += a_ * (x - y_); }
    float HighPass(float x) { return x - LowPass(x); }

private:
    float a_ = 1.f;
    float y_ = 0.f;
};

} // namespace content::synth
