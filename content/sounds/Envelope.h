#pragma once
// Loudness over time. Every envelope here starts and ends at zero, which is
// what keeps the bank's sounds free of clicks at their ends.

namespace content::synth {

struct Adsr {
    float attack = 0.01f; // seconds
    float decay = 0.1f;
    float sustain = 0.7f; // level
    float release = 0.1f;

    // Level `t` seconds after the note began, for a note held `held` seconds.
    float At(float t, float held) const;
};

// A smooth rise over `attack` then an exponential fall with time constant `tau`.
float Strike(float t, float attack, float tau);
// Raised-cosine ramp from 0 at t=0 to 1 at t=length.
float Ramp(float t, float length);

} // namespace content::synth
