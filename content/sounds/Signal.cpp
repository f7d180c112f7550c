/*
 * Builds sounds as float channels at RATE and finishes them for playback. Samples are added or
 * mixed into a buffer whose length is fixed at creation, then scaled and faded in place, and
 * ToClip turns the result into an engine clip. An empty right channel is what marks a signal as
 * mono, so each step checks it before touching that side.
 */
#include "content/sounds/Signal.h"

#include "content/sounds/Envelope.h"

#include <algorithm>
#include <cmath>

namespace content::synth {

std::size_t Samples(float seconds) {
    // Negative times become 0 before the unsigned cast; 0.06 s gives 2880 samples.
    return static_cast<std::size_t>(std::lround(std::max(0.f, seconds) * RATE));
}

Signal Signal::Mono(float seconds) {
    Signal s;
    s.left.assign(Samples(seconds), 0.f);
    return s;
}

Signal Signal::Stereo(float seconds) {
    Signal s = Mono(seconds);
    s.right.assign(s.left.size(), 0.f);
    return s;
}

void Signal::Add(std::size_t i, float value, float pan) {
    if (i >= left.size()) return;
    if (!IsStereo()) {
        left[i] += value;
        return;
    }
    // Pan -1, 0 and 1 become 0, pi/4 and pi/2, so the squares of the two side gains keep the same
    // sum. A hard-panned sound reaches about 1.41 times its value on one side.
    const float angle = (std::clamp(pan, -1.f, 1.f) + 1.f) * 0.25f * 3.14159265f;
    // Centre gets 1/sqrt(2) per side; scale so a centred sound keeps its mono level.
    left[i] += value * std::cos(angle) * 1.41421356f;
    right[i] += value * std::sin(angle) * 1.41421356f;
}

void Signal::AddWrapped(std::size_t i, float value, float pan) {
    // Guards the modulo below against a zero length.
    if (left.empty()) return;
    Add(i % left.size(), value, pan);
}

void Signal::Mix(const Signal& other, std::size_t at, float gain) {
    // Whatever would run past the end is dropped; the target never grows. A mono source feeds both
    // sides of a stereo target.
    for (std::size_t i = 0; i < other.Length() && at + i < Length(); ++i) {
        left[at + i] += gain * other.left[i];
        if (IsStereo()) right[at + i] += gain * (other.IsStereo() ? other.right[i] : other.left[i]);
    }
}

float Signal::Peak() const {
    float peak = 0.f;
    for (float v : left)
        peak = std::max(peak, std::fabs(v));
    for (float v : right)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

float Signal::Rms() const {
    // Summed in double, so small squares are not lost against a large running total.
    double sum = 0;
    for (float v : left)
        sum += double(v) * v;
    for (float v : right)
        sum += double(v) * v;
    const std::size_t n = left.size() + right.size();
    return n ? static_cast<float>(std::sqrt(sum / double(n))) : 0.f;
}

void Signal::Scale(float gain) {
    for (float& v : left)
        v *= gain;
    for (float& v : right)
        v *= gain;
}

void FadeEdges(Signal& s, float inSeconds, float outSeconds) {
    const std::size_t n = s.Length();
    const std::size_t in = std::min(n, Samples(inSeconds));
    const std::size_t out = std::min(n, Samples(outSeconds));
    auto apply = [&](std::size_t i, float g) {
        s.left[i] *= g;
        if (s.IsStereo()) s.right[i] *= g;
    };
    for (std::size_t i = 0; i < in; ++i)
        apply(i, Ramp(static_cast<float>(i), static_cast<float>(in)));
    // k counts back from the last sample, mirroring the fade-in. When the two fades overlap in a
    // short sound, their gains multiply.
    for (std::size_t k = 0; k < out; ++k)
        apply(n - 1 - k, Ramp(static_cast<float>(k), static_cast<float>(out)));
}

void NormalizePeak(Signal& s, float peak) {
    const float current = s.Peak();
    // Near-silence is left alone, as dividing by it would blow up the gain.
    if (current > 1e-9f) s.Scale(peak / current);
}

float Saturate(float x, float drive) {
    // Dividing by tanh(drive) keeps an input of 1 at 1. The drive must not be zero, or this
    // becomes 0 / 0.
    return std::tanh(x * drive) / std::tanh(drive);
}

std::shared_ptr<const engine::AudioClip> ToClip(const std::string& name, const Signal& s) {
    if (!s.IsStereo()) return engine::AudioClip::FromFloat(name, s.left, 1, RATE);
    std::vector<float> interleaved(s.Length() * 2);
    for (std::size_t i = 0; i < s.Length(); ++i) {
        interleaved[2 * i] = s.left[i];
        interleaved[2 * i + 1] = s.right[i];
    }
    return engine::AudioClip::FromFloat(name, std::move(interleaved), 2, RATE);
}

} // namespace content::synth
