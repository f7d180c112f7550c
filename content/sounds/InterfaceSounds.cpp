// Money, warnings and the interface's clicks.

#include "content/sounds/SoundRecipes.h"

#include "content/sounds/Envelope.h"
#include "content/sounds/Filters.h"
#include "content/sounds/Noise.h"
#include "content/sounds/Oscillators.h"

#include <cmath>

namespace content::sounds {
namespace {

using namespace synth;

// The ratio multiplies the chime's base frequency, and tau is the partial's decay time in seconds.
struct Partial {
    float ratio, level, tau;
};

// A struck, bell-like tone: partials ringing down at their own rates.
void Chime(Signal& s, float at, float hz, const std::vector<Partial>& partials, float gain) {
    const std::size_t first = Samples(at);
    for (const Partial& p : partials) {
        Oscillator o(RATE);
        // Six time constants bring the partial down to about a quarter of a percent before it is
        // cut; a tau of 0.12 runs for 0.72 s.
        const std::size_t n = Samples(p.tau * 6.f);
        for (std::size_t k = 0; k < n; ++k)
            s.Add(first + k, gain * p.level * o.Sine(hz * p.ratio) * Strike(TimeOf(k), 0.002f, p.tau));
    }
}

// Two layers make the click: a very short noise burst that sets a resonance at hz ringing, and a
// quieter raw hiss. The burst is shaped before the filter, so the resonance can ring on after it;
// tau sets the hiss's decay and the total length.
void Click(Signal& s, float at, float hz, float tau, float gain, Noise& noise) {
    const std::size_t first = Samples(at);
    Biquad body = Biquad::BandPass(hz, 4.f, RATE);
    for (std::size_t k = 0; k < Samples(tau * 7.f); ++k)
        s.Add(first + k, gain * 3.f * body.Process(noise.White() * Strike(TimeOf(k), 0.0003f, 0.0015f)) +
                             gain * 0.3f * noise.White() * Strike(TimeOf(k), 0.0002f, tau * 0.3f));
}

// Scaling to the peak comes first, so the gains in a recipe matter only relative to each other.
Signal Finish(Signal s, float peak, float fadeOut = 0.02f) {
    NormalizePeak(s, peak);
    FadeEdges(s, 0.001f, fadeOut);
    return s;
}

} // namespace

Signal GetMoney() {
    // Coins in: two bright chimes a fourth apart, rising.
    Signal s = Signal::Mono(0.75f);
    // The upper partials die sooner, so the tone is bright when struck and mellows as it rings.
    const std::vector<Partial> coin{
        {1.f, 1.f, 0.12f}, {2.f, 0.35f, 0.07f}, {3.01f, 0.2f, 0.05f}, {4.2f, 0.1f, 0.03f}};
    Chime(s, 0.f, 987.8f, coin, 0.6f);     // B5
    Chime(s, 0.075f, 1318.5f, coin, 0.8f); // E6
    return Finish(std::move(s), 0.6f, 0.08f);
}

Signal UseMoney() {
    // The till: a drawer's clunk, the bell, and the coins settling.
    Noise noise(601);
    Signal s = Signal::Mono(0.95f);
    // Here the envelope is applied after the filter, so the thud's fall follows Strike and not the
    // filter's own ringing.
    Biquad thud = Biquad::LowPass(260.f, 1.2f, RATE);
    for (std::size_t k = 0; k < Samples(0.12f); ++k)
        s.Add(k, 0.9f * thud.Process(noise.White()) * Strike(TimeOf(k), 0.002f, 0.03f));
    Click(s, 0.0f, 1800.f, 0.01f, 0.3f, noise);
    const std::vector<Partial> bell{
        {1.f, 1.f, 0.3f}, {2.76f, 0.4f, 0.16f}, {5.4f, 0.2f, 0.08f}, {8.93f, 0.08f, 0.05f}};
    Chime(s, 0.06f, 2093.f, bell, 0.55f); // C7
    for (int i = 0; i < 7; ++i) {
        // The random shift is smaller than the 0.05 s spacing, so the coins stay in order, at
        // least 0.02 s apart. Their gain falls from 0.12 to about 0.043 at the seventh.
        const float at = 0.12f + 0.05f * static_cast<float>(i) + noise.Range(0.f, 0.03f);
        Chime(s, at, noise.Range(3200.f, 5200.f), {{1.f, 1.f, 0.03f}, {1.5f, 0.4f, 0.02f}},
              0.12f / (1.f + 0.3f * i));
    }
    return Finish(std::move(s), 0.6f, 0.1f);
}

Signal EmptyFuel() {
    // The dashboard's "uh-oh": three soft square notes falling, E A E.
    Signal s = Signal::Mono(1.05f);
    // Each pair is a frequency in Hz and a start in seconds.
    const float notes[][2] = {{659.3f, 0.f}, {440.f, 0.22f}, {329.6f, 0.44f}};
    for (const auto& note : notes) {
        Oscillator o(RATE);
        Biquad tone = Biquad::LowPass(1800.f, 0.7f, RATE);
        // Only the last note, at 0.44 s, is held long. The first two sound for 0.16 s plus 0.1 s
        // of release, so each overlaps the next by 0.04 s.
        const float held = note[1] > 0.4f ? 0.42f : 0.16f;
        const std::size_t first = Samples(note[1]);
        for (std::size_t k = 0; k < Samples(held + 0.12f); ++k) {
            const float t = TimeOf(k);
            s.Add(first + k,
                  0.5f * Adsr{0.006f, 0.05f, 0.7f, 0.1f}.At(t, held) * tone.Process(o.Square(note[0])));
        }
    }
    return Finish(std::move(s), 0.4f, 0.05f);
}

Signal CameraClick() {
    // The shutter opening and closing, with the mirror's short whirr between.
    Noise noise(602);
    Signal s = Signal::Mono(0.22f);
    Click(s, 0.002f, 4200.f, 0.008f, 0.8f, noise);
    Click(s, 0.004f, 1400.f, 0.012f, 0.4f, noise);
    Biquad whirr = Biquad::BandPass(2600.f, 2.f, RATE);
    for (std::size_t k = 0; k < Samples(0.05f); ++k) {
        const float t = TimeOf(k);
        // Half a sine takes the whirr from zero up and back to zero. It spans 0.012 to 0.062 s,
        // ending before the second pair of clicks at 0.07.
        s.Add(Samples(0.012f) + k, 0.15f * std::sin(3.14159265f * t / 0.05f) * whirr.Process(noise.White()));
    }
    Click(s, 0.07f, 3000.f, 0.01f, 0.7f, noise);
    Click(s, 0.072f, 900.f, 0.015f, 0.35f, noise);
    return Finish(std::move(s), 0.55f, 0.05f);
}

Signal ButtonOk() {
    // A short round "blip" that rises a little: pressed, and accepted.
    Signal s = Signal::Mono(0.16f);
    // Each call advances an oscillator, so the two pitches need one each.
    Oscillator a(RATE), b(RATE);
    for (std::size_t k = 0; k < s.Length(); ++k) {
        const float t = TimeOf(k);
        // The pitch climbs 6% in 30 ms, from 880 to about 933 Hz, and the octave above moves with
        // it.
        const float glide = 1.f + 0.06f * Ramp(t, 0.03f);
        const float env = Strike(t, 0.003f, 0.035f);
        s.Add(k, env * (0.8f * a.Sine(880.f * glide) + 0.25f * b.Sine(1760.f * glide)));
    }
    // Strike is still at about 1% when the signal ends, and the fade takes that to zero.
    return Finish(std::move(s), 0.45f, 0.03f);
}

} // namespace content::sounds
