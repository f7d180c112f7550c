#pragma once
// A sound being built: mono, or stereo with a right channel, at the bank's
// sample rate; and the finishing steps every bank sound goes through.

#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace content::synth {

inline constexpr int RATE = 48000;

std::size_t Samples(float seconds);
inline float TimeOf(std::size_t i) {
    return static_cast<float>(i) / RATE;
}

struct Signal {
    std::vector<float> left;
    std::vector<float> right; // empty when mono

    static Signal Mono(float seconds);
    static Signal Stereo(float seconds);
    bool IsStereo() const { return !right.empty(); }
    std::size_t Length() const { return left.size(); }
    float Seconds() const { return static_cast<float>(Length()) / RATE; }

    // Adds at sample i with a pan in [-1 left, 1 right] (ignored when mono);
    // equal-power, so a sound keeps its loudness as it moves.
    void Add(std::size_t i, float value, float pan = 0.f);
    // The same, wrapping past the end to the start: for seamless loops.
    void AddWrapped(std::size_t i, float value, float pan = 0.f);
    // Mixes `other` in from sample `at`.
    void Mix(const Signal& other, std::size_t at, float gain = 1.f);
    float Peak() const;
    float Rms() const;
    void Scale(float gain);
};

// Fade in and out over raised-cosine ramps: no sound starts or stops on a
// non-zero sample.
void FadeEdges(Signal& s, float inSeconds, float outSeconds);
// Scales so the highest sample sits at `peak` (a sound that is silent stays so).
void NormalizePeak(Signal& s, float peak);
// Gentle saturation that keeps small signals linear and rounds peaks off.
float Saturate(float x, float drive);
std::shared_ptr<const engine::AudioClip> ToClip(const std::string& name, const Signal& s);

} // namespace content::synth
