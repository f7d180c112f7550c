/*
 * Adds sung syllables into the caller's signal, sample by sample. A saw at the gliding pitch,
 * mixed with noise, feeds four bandpasses side by side, and their weighted sum is the voice. The
 * oscillator, filters, jitter and noise are shared by the whole call, so each syllable starts from
 * the state the one before left.
 */
#include "content/sounds/FormantVoice.h"

#include "content/sounds/Envelope.h"
#include "content/sounds/Filters.h"
#include "content/sounds/Noise.h"
#include "content/sounds/Oscillators.h"

#include <algorithm>
#include <cmath>

namespace content::synth {
namespace {

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

void Sing(Signal& out, const std::vector<Syllable>& syllables, float pan, float gain, std::uint64_t seed) {
    Noise noise(seed);
    Oscillator folds(RATE, noise.Unit());
    Biquad f1, f2, f3;
    OnePole tilt(5200.f, RATE);
    Biquad f4 = Biquad::BandPass(4300.f, 6.f, RATE);
    const float vibratoRate = noise.Range(5.f, 6.5f);
    const float vibratoDepth = noise.Range(0.008f, 0.018f);
    float jitter = 0.f;
    for (const Syllable& s : syllables) {
        const std::size_t first = Samples(s.start);
        const float release = 0.07f;
        // The extra release time lets the envelope fall to zero after the syllable's length.
        const std::size_t count = Samples(s.length + release);
        const float attack = s.stopOnset ? 0.012f : 0.03f;
        for (std::size_t k = 0; k < count; ++k) {
            const float t = TimeOf(k);
            // The clamp holds u at 1 through the release, so pitch and vowel rest at their end
            // values.
            const float u = std::clamp(t / std::max(0.01f, s.length), 0.f, 1.f);
            // The vowel settles quickly and holds, as speech does.
            const float glide = Ramp(u, 0.6f);
            Vowel v{Mix(s.from.f1, s.to.f1, glide), Mix(s.from.f2, s.to.f2, glide),
                    Mix(s.from.f3, s.to.f3, glide)};
            float lips = 1.f;
            if (s.closeWithM && u > 0.7f) {
                // The lips start closing after the glide has ended at u = 0.6 and are shut by
                // 0.85, leaving a quarter of the level.
                const float m = Ramp(u - 0.7f, 0.15f);
                v = {Mix(v.f1, vowels::M.f1, m), Mix(v.f2, vowels::M.f2, m), Mix(v.f3, vowels::M.f3, m)};
                lips = 1.f - 0.75f * m;
            }
            // Retuning at k = 0 matters: f1, f2 and f3 begin as plain pass-throughs.
            if (k % 32 == 0) {
                f1.SetBandPass(v.f1, 6.f, RATE);
                f2.SetBandPass(v.f2, 10.f, RATE);
                f3.SetBandPass(v.f3, 12.f, RATE);
            }
            jitter += 0.02f * (noise.White() - jitter);
            const float pitch =
                Mix(s.pitchFrom, s.pitchTo, u) *
                (1.f + vibratoDepth * std::sin(6.2831853f * vibratoRate * (s.start + t)) + 0.01f * jitter);
            const float env = Adsr{attack, 0.1f, 0.8f, release}.At(t, s.length) * s.level * lips;
            const float onset = s.breath * Strike(t, 0.01f, 0.05f);
            const float burst = s.stopOnset ? 0.6f * Strike(t, 0.002f, 0.008f) : 0.f;
            const float source = tilt.LowPass(folds.Saw(pitch)) * env;
            // Breath and burst are added outside env, so s.level does not scale them.
            const float air = noise.White() * (0.08f * env + onset + burst);
            // Shouting children: the upper formants stand out.
            const float x = source + air;
            const float voiced =
                f1.Process(x) + 0.8f * f2.Process(x) + 0.45f * f3.Process(x) + 0.2f * f4.Process(x);
            out.Add(first + k, gain * voiced, pan);
        }
    }
}

} // namespace content::synth
