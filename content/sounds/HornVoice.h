#pragma once
// The multi-tone air horn: a set of small trumpets fed by the bus's air
// tank, each sounding one note. A tune is a list of notes; each note is
// played by a pair of trumpets a few cents apart (the beating of two real
// horns) with a quieter one an octave up, and every note starts a little
// flat and rises as the air pressure builds.

#include "content/sounds/Signal.h"

#include <cstdint>
#include <vector>

namespace content::synth {

struct HornNote {
    int midi;     // 69 = A4 = 440 Hz
    float start;  // seconds from the start of the tune
    float length; // seconds the valve is open
};

struct HornTimbre {
    float scoop = 0.05f;       // how flat a note starts, as a fraction
    float scoopTime = 0.035f;  // seconds to rise to pitch
    float detuneCents = 7.f;   // between the two trumpets of a note
    float octaveLevel = 0.22f; // the trumpet an octave up
    float fifthLevel = 0.f;    // a trumpet a fifth up (chord horns)
    float thirdLevel = 0.f;    // a trumpet a major third up (chord horns)
    float squareMix = 0.3f;    // 0 all saw (brassy), 1 all square (hollow)
    float brightness = 4200.f; // Hz of the bell's lowpass at full blast
    float formant = 1500.f;    // Hz of the horn's main resonance
    float drive = 1.6f;        // saturation of the air column
    float attack = 0.018f;
    float release = 0.045f;
    float airNoise = 0.03f; // hiss of the valve
};

float MidiToHz(float midi);
// Renders the notes into a mono signal long enough for the last one.
Signal RenderHorn(const std::vector<HornNote>& notes, const HornTimbre& timbre, std::uint64_t seed);

// A melody in beats: each step is a note (midi) held for a number of beats.
struct TuneStep {
    int midi;
    float beats;
};
// Lays a melody out at `bpm`; each note is cut `gap` seconds short so
// repeated notes are heard as separate blasts.
std::vector<HornNote> LayOut(const std::vector<TuneStep>& steps, float bpm, float gap = 0.035f);

} // namespace content::synth
