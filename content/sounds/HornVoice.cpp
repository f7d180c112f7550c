/*
 * Renders a list of notes into one mono signal. RenderHorn sizes the signal, lets Trumpet add two
 * to five layers per note, then takes the lowest frequencies out of the sum. One Noise serves the
 * layers in turn, so changing the order of notes or layers changes the random values each one
 * gets. LayOut makes such a list from beats and a tempo.
 */
#include "content/sounds/HornVoice.h"

#include "content/sounds/Envelope.h"
#include "content/sounds/Filters.h"
#include "content/sounds/Noise.h"
#include "content/sounds/Oscillators.h"

#include <algorithm>
#include <cmath>

namespace content::synth {
namespace {

// One trumpet sounding one note, added into `out`.
void Trumpet(Signal& out, const HornNote& note, float hz, float gain, const HornTimbre& t, Noise& noise) {
    const std::size_t first = Samples(note.start);
    const std::size_t count = Samples(note.length + t.release + 0.01f);
    // Two oscillators in step: each call of an oscillator advances it.
    const float phase = noise.Unit();
    Oscillator saw(RATE, phase);
    Oscillator square(RATE, phase);
    Biquad bell = Biquad::LowPass(t.brightness, 0.7f, RATE);
    Biquad body = Biquad::Peaking(t.formant, 1.2f, 7.f, RATE);
    Biquad presence = Biquad::Peaking(t.formant * 1.9f, 2.f, 3.f, RATE);
    const float jitterRate = noise.Range(4.5f, 6.5f);
    const float jitterPhase = noise.Range(0.f, 6.28f);
    Adsr env{t.attack, 0.08f, 0.85f, t.release};
    for (std::size_t k = 0; k < count; ++k) {
        const float time = TimeOf(k);
        const float level = env.At(time, note.length);
        // The level is also zero at the very first sample, so without the time test the note would
        // end before it began.
        if (level <= 0.f && time > note.length) break;
        // Air pressure: flat at the start, a faint waver while it blows.
        const float bend = 1.f - t.scoop * std::exp(-time / t.scoopTime);
        const float waver = 1.f + 0.0015f * std::sin(6.2831853f * jitterRate * time + jitterPhase);
        // With scoop 0.05, a 440 Hz note starts near 418 Hz and has closed about 63% of the gap
        // after scoopTime.
        const float f = hz * bend * waver;
        float v = (1.f - t.squareMix) * saw.Saw(f) + t.squareMix * square.Square(f, 0.42f);
        // A horn gets brighter as it gets louder.
        if (k % 16 == 0) bell.SetLowPass(t.brightness * (0.35f + 0.65f * level), 0.7f, RATE);
        v = bell.Process(v);
        v = presence.Process(body.Process(v));
        out.Add(first + k, gain * level * Saturate(v * 0.7f, t.drive));
    }
    // The valve's hiss, at the start of each note.
    Biquad hiss = Biquad::BandPass(5200.f, 0.8f, RATE);
    const std::size_t hissLength = Samples(0.09f);
    // With airNoise at 0 this adds silence but still draws from noise, which shifts what later
    // layers get.
    for (std::size_t k = 0; k < hissLength; ++k) {
        const float time = TimeOf(k);
        out.Add(first + k,
                gain * t.airNoise * Strike(time, 0.004f, 0.03f) * hiss.Process(noise.White()) * 4.f);
    }
}

} // namespace

float MidiToHz(float midi) {
    return 440.f * std::pow(2.f, (midi - 69.f) / 12.f);
}

Signal RenderHorn(const std::vector<HornNote>& notes, const HornTimbre& timbre, std::uint64_t seed) {
    float end = 0.f;
    for (const HornNote& n : notes)
        end = std::max(end, n.start + n.length);
    Signal out = Signal::Mono(end + timbre.release + 0.08f);
    Noise noise(seed);
    // One trumpet is raised by this factor and the other lowered by it, so 7 cents leaves them 14
    // apart.
    const float detune = std::pow(2.f, timbre.detuneCents / 1200.f);
    for (const HornNote& note : notes) {
        const float hz = MidiToHz(static_cast<float>(note.midi));
        Trumpet(out, note, hz * detune, 0.5f, timbre, noise);
        Trumpet(out, note, hz / detune, 0.5f, timbre, noise);
        if (timbre.octaveLevel > 0.f) Trumpet(out, note, hz * 2.f, timbre.octaveLevel, timbre, noise);
        // Equal-tempered steps: 1.4983 is seven semitones up, and 1.2599 below is four.
        if (timbre.fifthLevel > 0.f) Trumpet(out, note, hz * 1.4983f, timbre.fifthLevel, timbre, noise);
        if (timbre.thirdLevel > 0.f) Trumpet(out, note, hz * 1.2599f, timbre.thirdLevel, timbre, noise);
    }
    // Rumble below the horns is only air noise; the bus's body takes it.
    Biquad low = Biquad::HighPass(140.f, 0.7f, RATE);
    for (float& v : out.left)
        v = low.Process(v);
    return out;
}

std::vector<HornNote> LayOut(const std::vector<TuneStep>& steps, float bpm, float gap) {
    std::vector<HornNote> notes;
    const float beat = 60.f / bpm;
    float t = 0.f;
    for (const TuneStep& step : steps) {
        const float length = step.beats * beat;
        // The gap shortens the sound but not the step, so the beat holds: one beat at 240 bpm with
        // a gap of 0.02 sounds for 0.23 s and the next starts at 0.25.
        notes.push_back({step.midi, t, std::max(0.04f, length - gap)});
        t += length;
    }
    return notes;
}

} // namespace content::synth
