#pragma once
// Children's voices for the cheer and the chant: a buzzing source (the
// vocal folds) through three resonances (the mouth) that glide from vowel
// to vowel, with breath noise for the consonants.

#include "content/sounds/Signal.h"

#include <cstdint>
#include <vector>

namespace content::synth {

struct Vowel {
    float f1, f2, f3; // Hz
};

namespace vowels {
// A child's mouth is small: formants sit well above an adult's.
inline constexpr Vowel A{1000, 1650, 3300};
inline constexpr Vowel E{560, 2450, 3400};
inline constexpr Vowel I{400, 3000, 3800};
inline constexpr Vowel O{620, 1100, 3100};
inline constexpr Vowel U{430, 1000, 3000};
inline constexpr Vowel M{300, 1300, 2900}; // hummed: closed lips
} // namespace vowels

struct Syllable {
    float start;        // seconds
    float length;       // seconds
    Vowel from, to;     // the mouth glides from one to the other
    float pitchFrom;    // Hz at the start of the syllable
    float pitchTo;      // Hz at its end
    float breath = 0.f; // breath at the onset (an "h"), 0..1
    float level = 1.f;
    bool closeWithM = false; // ends on closed lips ("om")
    bool stopOnset = false;  // a short burst before it ("b", "t")
};

// Sings the syllables into `out` (mono or stereo, at `pan`).
void Sing(Signal& out, const std::vector<Syllable>& syllables, float pan, float gain, std::uint64_t seed);

} // namespace content::synth
