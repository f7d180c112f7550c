// The bus's own sounds: air and mechanics, and the engine.

#include "content/sounds/SoundRecipes.h"

#include "content/sounds/Envelope.h"
#include "content/sounds/Filters.h"
#include "content/sounds/Noise.h"
#include "content/sounds/Oscillators.h"

#include <cmath>
#include <vector>

namespace content::sounds {
namespace {

using namespace synth;

// A damped knock: a struck resonance, for thunks, clicks and latches.
void Knock(Signal& s, float at, float hz, float tau, float gain, Noise& noise, float pan = 0.f) {
    const std::size_t first = Samples(at);
    const std::size_t n = Samples(tau * 7.f);
    Biquad body = Biquad::BandPass(hz, 6.f, RATE);
    Oscillator tone(RATE);
    for (std::size_t k = 0; k < n; ++k) {
        const float t = TimeOf(k);
        const float excite = noise.White() * Strike(t, 0.0005f, 0.002f);
        const float ring = 0.35f * tone.Sine(hz) * Strike(t, 0.001f, tau);
        s.Add(first + k, gain * (body.Process(excite) * 3.f + ring), pan);
    }
}

// Compressed air escaping: a band of noise whose centre slides from
// `fromHz` to `toHz` under an envelope.
template <class Level>
void Hiss(Signal& s, float at, float length, float fromHz, float toHz, float q, Level level, Noise& noise,
          float gain = 1.f) {
    const std::size_t first = Samples(at);
    const std::size_t n = Samples(length);
    Biquad band;
    Biquad air = Biquad::HighPass(900.f, 0.7f, RATE);
    OnePole soft(9000.f, RATE);
    // Real air through a valve has little above 10 kHz; without this the
    // hiss turns to a harsh spray.
    Biquad top = Biquad::LowPass(8500.f, 0.7f, RATE);
    for (std::size_t k = 0; k < n; ++k) {
        const float t = TimeOf(k);
        const float u = t / length;
        if (k % 32 == 0) band.SetBandPass(fromHz * std::pow(toHz / fromHz, u), q, RATE);
        const float w = noise.White();
        const float v = top.Process(0.7f * band.Process(w) * 2.5f + 0.3f * soft.LowPass(air.Process(w)));
        // Whatever the envelope, the hiss closes to nothing by its end.
        const float close = 1.f - Ramp(t - (length - 0.04f), 0.04f);
        s.Add(first + k, gain * level(t) * close * v, 0.f);
    }
}

Signal Finish(Signal s, float peak, float fadeIn = 0.002f, float fadeOut = 0.03f) {
    NormalizePeak(s, peak);
    FadeEdges(s, fadeIn, fadeOut);
    return s;
}

} // namespace

Signal BusDoor() {
    // Pneumatic door: the valve's hiss, the leaves sliding, the thunk home.
    Noise noise(401);
    Signal s = Signal::Mono(1.35f);
    Hiss(
        s, 0.0f, 0.55f, 3800.f, 2600.f, 1.2f, [](float t) { return 0.9f * Strike(t, 0.01f, 0.18f); }, noise);
    // The leaves moving: a low rumble with a slow swell.
    Biquad slide = Biquad::LowPass(320.f, 0.9f, RATE);
    const std::size_t from = Samples(0.08f), n = Samples(0.8f);
    for (std::size_t k = 0; k < n; ++k) {
        const float t = TimeOf(k);
        const float swell = std::sin(3.14159265f * std::min(1.f, t / 0.8f));
        s.Add(from + k, 0.55f * swell * swell * slide.Process(noise.White()) * 3.f);
    }
    Knock(s, 0.88f, 95.f, 0.06f, 0.9f, noise);
    Knock(s, 0.885f, 1400.f, 0.012f, 0.25f, noise);
    Knock(s, 0.96f, 2100.f, 0.008f, 0.08f, noise); // a rattle of the glass
    Hiss(
        s, 0.9f, 0.35f, 2200.f, 1800.f, 1.5f, [](float t) { return 0.18f * Strike(t, 0.01f, 0.1f); }, noise);
    return Finish(std::move(s), 0.7f);
}

Signal BusBrake() {
    // "Pssht": the air brake dumping its chamber. A hard onset that holds
    // for a moment and then dies away as the pressure falls.
    Noise noise(402);
    Signal s = Signal::Mono(1.3f);
    Hiss(
        s, 0.0f, 1.25f, 5200.f, 2800.f, 0.9f,
        [](float t) { return t < 0.18f ? Ramp(t, 0.006f) : std::exp(-(t - 0.18f) / 0.28f); }, noise);
    Knock(s, 0.0f, 180.f, 0.03f, 0.25f, noise); // the valve opening
    return Finish(std::move(s), 0.6f);
}

Signal Spok() {
    // The air suspension levelling: a valve's tick, a short soft sigh.
    Noise noise(403);
    Signal s = Signal::Mono(0.75f);
    Knock(s, 0.0f, 2600.f, 0.01f, 0.35f, noise);
    Hiss(
        s, 0.02f, 0.7f, 2400.f, 1500.f, 1.4f, [](float t) { return Strike(t, 0.03f, 0.16f); }, noise, 0.8f);
    Knock(s, 0.04f, 130.f, 0.05f, 0.35f, noise); // the body settling
    return Finish(std::move(s), 0.5f);
}

Signal Winker(bool second) {
    // The flasher relay: "tick" as it closes, a lower "tock" as it opens.
    Noise noise(second ? 405 : 404);
    Signal s = Signal::Mono(0.12f);
    if (!second) {
        Knock(s, 0.002f, 2300.f, 0.006f, 0.8f, noise);
        Knock(s, 0.002f, 4100.f, 0.003f, 0.3f, noise);
    } else {
        Knock(s, 0.002f, 1500.f, 0.008f, 0.8f, noise);
        Knock(s, 0.002f, 650.f, 0.01f, 0.35f, noise);
    }
    return Finish(std::move(s), 0.45f, 0.0005f, 0.02f);
}

Signal Wiper(bool up) {
    // Rubber across wet glass, the motor's hum under it, a soft bump as the
    // arm turns at the end of its sweep.
    Noise noise(up ? 406 : 407);
    const float stroke = 0.55f;
    Signal s = Signal::Mono(stroke + 0.15f);
    Biquad band;
    Biquad squeak = Biquad::BandPass(up ? 1900.f : 1600.f, 14.f, RATE);
    Oscillator motor(RATE);
    Biquad motorTone = Biquad::LowPass(500.f, 0.7f, RATE);
    const std::size_t n = Samples(stroke);
    for (std::size_t k = 0; k < n; ++k) {
        const float t = TimeOf(k);
        const float u = t / stroke;
        const float speed = std::sin(3.14159265f * u); // fastest mid-sweep
        if (k % 32 == 0) band.SetBandPass(up ? 900.f + 900.f * u : 1800.f - 900.f * u, 1.6f, RATE);
        const float w = noise.White();
        const float swish = band.Process(w) * 1.8f * speed * speed;
        const float rub = squeak.Process(w) * 1.2f * speed * (0.5f + 0.5f * std::sin(6.2831853f * 13.f * t));
        const float hum = motorTone.Process(motor.Saw(95.f + 10.f * speed)) * 0.12f * Ramp(t, 0.04f) *
                          (1.f - Ramp(t - stroke + 0.05f, 0.05f));
        s.Add(k, swish + 0.25f * rub + hum);
    }
    Knock(s, stroke - 0.02f, up ? 240.f : 170.f, 0.03f, 0.3f, noise);
    return Finish(std::move(s), 0.4f, 0.01f, 0.04f);
}

Signal EngineLoop() {
    // A six-cylinder diesel at idle. Two crank turns fire all six cylinders;
    // the loop holds a whole number of those cycles, and every part of it
    // (firing pattern, filters, noise) wraps around the seam, so it can loop
    // for as long as the engine runs without a join being heard.
    Noise noise(408);
    constexpr int CYLINDERS = 6;
    constexpr int CYCLES = 12;
    const float cycleSeconds = 2.f * 60.f / ENGINE_LOOP_RPM;
    const std::size_t cycleSamples = Samples(cycleSeconds);
    const std::size_t length = cycleSamples * CYCLES;
    Signal excite;
    excite.left.assign(length, 0.f);
    Signal clatter;
    clatter.left.assign(length, 0.f);
    // Cylinders are not equal: a fixed pattern of strengths gives the lope.
    const float strength[CYLINDERS] = {1.f, 0.82f, 0.93f, 0.78f, 0.97f, 0.86f};
    for (int c = 0; c < CYCLES; ++c) {
        for (int f = 0; f < CYLINDERS; ++f) {
            const float wobble = noise.Range(-0.004f, 0.004f);
            const auto at = static_cast<std::size_t>(
                (static_cast<float>(c) + (static_cast<float>(f) + wobble) / CYLINDERS) *
                static_cast<float>(cycleSamples));
            const float a = strength[f] * noise.Range(0.92f, 1.08f);
            const std::size_t pulse = Samples(0.012f);
            for (std::size_t k = 0; k < pulse; ++k) {
                const float t = TimeOf(k);
                excite.AddWrapped(at + k, a * Strike(t, 0.0004f, 0.0015f));
                clatter.AddWrapped(at + k, a * noise.White() * Strike(t, 0.0003f, 0.004f));
            }
        }
    }
    // Run the filters twice round the loop and keep the second lap: by then
    // their state at the seam is the state the loop itself leaves them in.
    Biquad block = Biquad::LowPass(150.f, 2.2f, RATE);
    Biquad intake = Biquad::BandPass(420.f, 2.f, RATE);
    Biquad knock = Biquad::BandPass(1700.f, 1.5f, RATE);
    Biquad housing = Biquad::BandPass(850.f, 3.f, RATE);
    Biquad rumbleLow = Biquad::LowPass(90.f, 0.7f, RATE);
    Biquad top = Biquad::LowPass(4500.f, 0.7f, RATE);
    Biquad dc = Biquad::HighPass(30.f, 0.7f, RATE);
    Noise rumble(409);
    std::vector<float> rumbleNoise(length);
    for (float& v : rumbleNoise)
        v = rumble.White();
    Signal s;
    s.left.assign(length, 0.f);
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < length; ++i) {
            const float e = excite.left[i];
            // The block's thump is felt more than heard; the intake, the
            // housing and the diesel's clatter carry it on small speakers.
            float v = 1.0f * block.Process(e) + 2.5f * intake.Process(e) + 1.6f * housing.Process(e) +
                      1.4f * knock.Process(clatter.left[i]) + 0.2f * rumbleLow.Process(rumbleNoise[i]);
            v = dc.Process(top.Process(v));
            if (lap == 1) s.left[i] = v;
        }
    }
    NormalizePeak(s, 0.7f);
    return s;
}

Signal EngineStarter() {
    // The starter motor turning the diesel over: an electric whine geared to
    // the flywheel, pulled down each time a cylinder comes up on compression
    // (three a crank turn at about 200 rpm, ten a second) and let go after
    // it, with a thud of the block at each and the brushes' hiss. A loop of
    // two whole engine cycles; the whine makes a whole number of turns each
    // compression, so pitch, pattern and filters all meet at the seam.
    Noise noise(410);
    constexpr int CYLINDERS = 6;
    constexpr int COMPRESSIONS = 2 * CYLINDERS;
    constexpr double PERIOD = 0.1;       // seconds between compressions
    constexpr double WHINE_TURNS = 19.0; // of the whine per compression: about 190 Hz
    const std::size_t period = Samples(static_cast<float>(PERIOD));
    const std::size_t length = period * COMPRESSIONS;

    // The motor's speed through one compression: slowed as the piston rises,
    // a little quicker once it is over the top.
    auto Bump = [](double u, double centre, double width) {
        const double x = (u - centre) / width;
        return std::exp(-x * x);
    };
    std::vector<double> speed(period);
    double mean = 0;
    for (std::size_t k = 0; k < period; ++k) {
        const double u = static_cast<double>(k) / static_cast<double>(period);
        speed[k] = 1.0 - 0.2 * Bump(u, 0.4, 0.13) + 0.07 * Bump(u, 0.62, 0.08);
        mean += speed[k];
    }
    mean /= static_cast<double>(period);

    const float strength[CYLINDERS] = {1.f, 0.9f, 0.96f, 0.86f, 1.f, 0.92f};
    std::vector<float> hiss(length);
    for (float& v : hiss)
        v = noise.White();
    Biquad whineBody = Biquad::BandPass(900.f, 0.9f, RATE);
    Biquad gearing = Biquad::BandPass(2300.f, 4.f, RATE);
    Biquad thud = Biquad::LowPass(120.f, 1.8f, RATE);
    Biquad brushes = Biquad::BandPass(3200.f, 0.8f, RATE);
    Biquad top = Biquad::LowPass(6000.f, 0.7f, RATE);
    Biquad dc = Biquad::HighPass(35.f, 0.7f, RATE);
    Signal s;
    s.left.assign(length, 0.f);
    for (int lap = 0; lap < 2; ++lap) {
        double turns = 0; // of the whine, from the loop's start
        for (std::size_t i = 0; i < length; ++i) {
            const std::size_t k = i % period;
            const double u = static_cast<double>(k) / static_cast<double>(period);
            const float a = strength[(i / period) % CYLINDERS];
            const auto load = static_cast<float>(Bump(u, 0.4, 0.13));
            turns += WHINE_TURNS * speed[k] / mean / static_cast<double>(period);
            const double phase = 6.283185307179586 * (turns - std::floor(turns));
            float whine = 0.f;
            for (int h = 1; h <= 8; ++h)
                whine += static_cast<float>(std::sin(h * phase)) / std::pow(static_cast<float>(h), 1.1f);
            const float strain = 0.55f + 0.45f * a * load;
            const float knock = a * static_cast<float>(Bump(u, 0.42, 0.03));
            float v = 1.2f * strain * whineBody.Process(whine) + 0.25f * strain * gearing.Process(whine) +
                      2.2f * thud.Process(knock) + 0.12f * (0.7f + 0.3f * load) * brushes.Process(hiss[i]);
            v = dc.Process(top.Process(v));
            if (lap == 1) s.left[i] = v;
        }
    }
    NormalizePeak(s, 0.65f);
    return s;
}

} // namespace content::sounds
