// Sounds of the world around the bus: the police whistle, the roadside
// children, the weather and the level crossing.

#include "content/sounds/SoundRecipes.h"

#include "content/sounds/Envelope.h"
#include "content/sounds/Filters.h"
#include "content/sounds/FormantVoice.h"
#include "content/sounds/Noise.h"
#include "content/sounds/Oscillators.h"

#include <cmath>

namespace content::sounds {
namespace {

using namespace synth;

constexpr float TWO_PI = 6.2831853f;

} // namespace

Signal PoliceWhistle() {
    // A pea whistle: a high tone warbled by the pea spinning in the chamber,
    // blown short then long the way an officer waves a bus over.
    Noise noise(501);
    Signal s = Signal::Mono(1.25f);
    struct Blast {
        float start, length;
    };
    const Blast blasts[] = {{0.0f, 0.2f}, {0.3f, 0.78f}};
    Oscillator tone(RATE);
    Oscillator overtone(RATE);
    Biquad breath = Biquad::BandPass(3100.f, 3.f, RATE);
    Biquad air = Biquad::HighPass(2000.f, 0.7f, RATE);
    for (const Blast& b : blasts) {
        const std::size_t first = Samples(b.start);
        const std::size_t n = Samples(b.length + 0.06f);
        float trillPhase = noise.Unit();
        const float trill = noise.Range(26.f, 32.f);
        Adsr env{0.015f, 0.05f, 0.8f, 0.05f};
        for (std::size_t k = 0; k < n; ++k) {
            const float t = TimeOf(k);
            trillPhase += (trill + 3.f * noise.White()) / RATE;
            const float pea = 0.5f + 0.5f * std::sin(TWO_PI * trillPhase);
            const float rise = 1.f - 0.04f * std::exp(-t / 0.03f);
            const float f = 2900.f * rise * (1.f + 0.035f * (pea - 0.5f));
            const float level = env.At(t, b.length) * (1.f - 0.6f * pea);
            const float v = tone.Sine(f) + 0.1f * overtone.Sine(2.f * f);
            const float hiss = 0.5f * breath.Process(noise.White()) + 0.08f * air.Process(noise.White());
            s.Add(first + k, level * (v + hiss) + env.At(t, b.length) * 0.05f * hiss);
        }
    }
    // Around 3 kHz the ear is at its keenest: a whistle needs less level
    // than anything else to be heard over the traffic.
    NormalizePeak(s, 0.4f);
    FadeEdges(s, 0.002f, 0.03f);
    return s;
}

Signal ChildrenCheer(int variant) {
    // A dozen children shouting "hore!", "yeee!" and "wooo!", clapping.
    Noise noise(510 + static_cast<std::uint64_t>(variant));
    Signal s = Signal::Stereo(2.4f);
    const int voices = 11;
    for (int v = 0; v < voices; ++v) {
        const float p = noise.Range(290.f, 450.f);
        const float start = noise.Range(0.f, 0.28f);
        const float pan = noise.Range(-0.8f, 0.8f);
        const float gain = noise.Range(0.55f, 1.f);
        const float hold = noise.Range(0.8f, 1.3f);
        std::vector<Syllable> line;
        switch ((v + variant) % 3) {
        case 0: // "ho-reee!"
            line.push_back({start, 0.16f, vowels::O, vowels::O, p, p * 1.12f, 0.6f, 0.8f});
            line.push_back(
                {start + 0.19f, hold, vowels::E, vowels::E, p * 1.3f, p * 1.08f, 0.f, 1.f, false, true});
            break;
        case 1: // "yeee-aah!"
            line.push_back({start, hold + 0.2f, vowels::I, vowels::A, p * 1.05f, p * 1.35f, 0.1f, 1.f});
            break;
        default: // "wooo!"
            line.push_back({start, hold + 0.3f, vowels::U, vowels::O, p * 0.9f, p * 1.4f, 0.3f, 0.9f});
            break;
        }
        Sing(s, line, pan, 0.22f * gain, static_cast<std::uint64_t>(noise.Unit() * 1e6f));
    }
    // Hands: each clapper at their own pace, starting once the shout is up.
    for (int c = 0; c < 4; ++c) {
        const float pan = noise.Range(-0.9f, 0.9f);
        const float pace = noise.Range(0.15f, 0.21f);
        Biquad hand = Biquad::BandPass(noise.Range(1000.f, 1600.f), 1.1f, RATE);
        OnePole soft(4500.f, RATE);
        for (float t = noise.Range(0.3f, 0.45f); t < 2.0f; t += pace * noise.Range(0.9f, 1.1f)) {
            const std::size_t first = Samples(t);
            const float fade = 1.f - Ramp(t - 1.2f, 0.8f);
            for (std::size_t k = 0; k < Samples(0.05f); ++k)
                s.Add(first + k,
                      0.22f * fade * soft.LowPass(hand.Process(noise.White())) *
                          Strike(TimeOf(k), 0.0008f, 0.01f),
                      pan);
        }
    }
    NormalizePeak(s, 0.7f);
    FadeEdges(s, 0.005f, 0.35f);
    return s;
}

Signal ChildrenChant() {
    // "Om, bim-ba-ro, om!": the call of children by the road asking a bus to
    // play its horn, on the sing-song falling third every child knows. One
    // bar of it with a breath after, looped for as long as they wait.
    Noise noise(520);
    const float beat = 0.4f;
    const float loop = 6.f * beat;
    Signal s = Signal::Mono(loop);
    const int children = 6;
    for (int c = 0; c < children; ++c) {
        const float p = noise.Range(400.f, 470.f);
        const float low = p * 0.841f; // a minor third down
        auto at = [&](float beats) { return beats * beat + noise.Range(-0.018f, 0.018f); };
        std::vector<Syllable> line{
            {at(0.f), beat * 0.8f, vowels::O, vowels::O, p, p * 0.99f, 0.2f, 1.f, true},
            {at(1.f), beat * 0.4f, vowels::I, vowels::I, p, p, 0.f, 0.9f, true, true},
            {at(1.5f), beat * 0.4f, vowels::A, vowels::A, p, p, 0.f, 1.f, false, true},
            {at(2.f), beat * 0.8f, vowels::O, vowels::O, low, low * 0.99f, 0.f, 0.95f},
            {at(3.f), beat * 1.0f, vowels::O, vowels::O, p, low * 1.02f, 0.15f, 1.f, true},
        };
        Sing(s, line, 0.f, 0.3f * noise.Range(0.7f, 1.f), 530 + static_cast<std::uint64_t>(c));
    }
    NormalizePeak(s, 0.6f);
    // The seam falls in the breath after the last "om": silent on both sides.
    FadeEdges(s, 0.004f, 0.004f);
    return s;
}

Signal Thunder(int variant) {
    // A near strike cracks first; then the roll comes in waves as the sound
    // of farther parts of the bolt arrives, and dies away low.
    Noise noise(540 + static_cast<std::uint64_t>(variant));
    const float length = variant == 0 ? 6.f : 7.f;
    Signal s = Signal::Stereo(length);
    struct Roll {
        float at, attack, tau, gain;
    };
    std::vector<Roll> rolls{{0.02f, 0.02f, 0.6f, 1.f}};
    float t = noise.Range(0.3f, 0.6f);
    for (int i = 0; i < 6 && t < length - 2.f; ++i) {
        rolls.push_back({t, noise.Range(0.08f, 0.3f), noise.Range(0.5f, 1.4f),
                         noise.Range(0.35f, 0.8f) / (1.f + 0.25f * i)});
        t += noise.Range(0.35f, 0.9f);
    }
    Biquad lowL = Biquad::LowPass(170.f, 0.8f, RATE), lowR = Biquad::LowPass(160.f, 0.8f, RATE);
    Biquad gritL = Biquad::LowPass(700.f, 0.7f, RATE), gritR = Biquad::LowPass(650.f, 0.7f, RATE);
    Biquad dcL = Biquad::HighPass(28.f, 0.7f, RATE), dcR = Biquad::HighPass(28.f, 0.7f, RATE);
    // A far strike is heard only as its roll.
    const float crackGain = variant == 0 ? 0.6f : 0.f;
    Biquad crackBand = Biquad::HighPass(600.f, 0.7f, RATE);
    Biquad crackTop = Biquad::LowPass(4500.f, 0.7f, RATE);
    for (std::size_t i = 0; i < s.Length(); ++i) {
        const float time = TimeOf(i);
        float env = 0.f;
        for (const Roll& r : rolls)
            env += r.gain * Strike(time - r.at, r.attack, r.tau);
        env *= 1.f - Ramp(time - (length - 1.5f), 1.5f);
        const float l = noise.Brown(), r = noise.Brown();
        const float crack = crackGain * crackTop.Process(crackBand.Process(noise.White())) *
                            (Strike(time, 0.002f, 0.05f) + 0.6f * Strike(time - 0.07f, 0.002f, 0.09f));
        s.left[i] = dcL.Process(env * (1.4f * lowL.Process(l) + 0.3f * gritL.Process(l))) + crack;
        s.right[i] = dcR.Process(env * (1.4f * lowR.Process(r) + 0.3f * gritR.Process(r))) + crack;
    }
    NormalizePeak(s, 0.85f);
    FadeEdges(s, 0.002f, 0.2f);
    return s;
}

Signal Rain() {
    // Steady rain on the road and on the bus: a bed of hiss, a patter of
    // drops across the stereo field and heavier drops drumming on the roof.
    // Everything wraps round the loop's seam.
    Noise noise(550);
    const float length = 4.f;
    Signal s = Signal::Stereo(length);
    const std::size_t n = s.Length();
    std::vector<float> bedL(n), bedR(n);
    for (std::size_t i = 0; i < n; ++i) {
        bedL[i] = noise.Pink();
        bedR[i] = noise.Pink();
    }
    Biquad hpL = Biquad::HighPass(500.f, 0.7f, RATE), hpR = Biquad::HighPass(500.f, 0.7f, RATE);
    Biquad lpL = Biquad::LowPass(7000.f, 0.7f, RATE), lpR = Biquad::LowPass(7000.f, 0.7f, RATE);
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < n; ++i) {
            const float gust = 1.f + 0.12f * std::sin(TWO_PI * TimeOf(i) / length);
            const float l = lpL.Process(hpL.Process(bedL[i])) * 0.35f * gust;
            const float r = lpR.Process(hpR.Process(bedR[i])) * 0.35f * gust;
            if (lap == 1) {
                s.left[i] = l;
                s.right[i] = r;
            }
        }
    }
    auto drop = [&](float hz, float tau, float gain, float pan, std::size_t at) {
        Oscillator o(RATE, noise.Unit());
        const std::size_t m = Samples(tau * 6.f);
        for (std::size_t k = 0; k < m; ++k)
            s.AddWrapped(at + k,
                         gain * o.Sine(hz * (1.f + 0.3f * std::exp(-TimeOf(k) / tau))) *
                             Strike(TimeOf(k), 0.0003f, tau),
                         pan);
    };
    for (int i = 0; i < static_cast<int>(260 * length); ++i)
        drop(noise.Range(2200.f, 6500.f), noise.Range(0.0015f, 0.004f), noise.Range(0.02f, 0.1f),
             noise.Range(-1.f, 1.f), static_cast<std::size_t>(noise.Unit() * static_cast<float>(n)));
    for (int i = 0; i < static_cast<int>(35 * length); ++i)
        drop(noise.Range(280.f, 650.f), noise.Range(0.006f, 0.012f), noise.Range(0.06f, 0.16f),
             noise.Range(-0.4f, 0.4f), static_cast<std::size_t>(noise.Unit() * static_cast<float>(n)));
    NormalizePeak(s, 0.5f);
    return s;
}

Signal CrossingBell() {
    // The level crossing's electric bell: a metal gong struck twice a second.
    // Its partials are not harmonic, which is what makes it a bell; the ring
    // of each strike carries over the loop's seam into the first.
    Noise noise(560);
    const float period = 0.5f;
    const int strikes = 4;
    Signal s = Signal::Mono(period * strikes);
    struct Partial {
        float ratio, level, tau;
    };
    const Partial partials[] = {
        {1.f, 1.f, 0.55f}, {2.32f, 0.55f, 0.35f}, {4.25f, 0.3f, 0.2f}, {6.63f, 0.18f, 0.12f}};
    const float f0 = 780.f;
    Biquad tap = Biquad::BandPass(3200.f, 1.5f, RATE);
    for (int k = 0; k < strikes; ++k) {
        const std::size_t at = Samples(period * static_cast<float>(k));
        const float hit = noise.Range(0.92f, 1.f);
        for (const Partial& p : partials) {
            Oscillator o(RATE);
            const std::size_t m = Samples(p.tau * 7.f);
            for (std::size_t i = 0; i < m; ++i)
                s.AddWrapped(at + i, hit * p.level * o.Sine(f0 * p.ratio) * Strike(TimeOf(i), 0.001f, p.tau));
        }
        for (std::size_t i = 0; i < Samples(0.03f); ++i)
            s.AddWrapped(at + i, 0.6f * tap.Process(noise.White()) * Strike(TimeOf(i), 0.0005f, 0.004f));
    }
    NormalizePeak(s, 0.6f);
    return s;
}

} // namespace content::sounds
