#pragma once
// Measuring a rendered mix the way an ear would: loudness over a stretch of
// time, and how much of one frequency is in it (a Goertzel filter, which
// is exact for a known tone where a general pitch estimate is not).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace audiotest {

// Interleaved samples with `channels` channels; channel -1 averages them.
struct Mix {
    const std::vector<float>& samples;
    int channels;
    int sampleRate;

    std::size_t Frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    std::size_t Frame(double seconds) const {
        return std::min(Frames(), static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate));
    }
    float At(std::size_t frame, int channel) const {
        if (channel >= 0) return samples[frame * channels + channel];
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += samples[frame * channels + c];
        return sum / static_cast<float>(channels);
    }
    float Rms(double from, double to, int channel = -1) const {
        const std::size_t a = Frame(from), b = Frame(to);
        if (b <= a) return 0.f;
        double sum = 0;
        for (std::size_t i = a; i < b; ++i)
            sum += double(At(i, channel)) * At(i, channel);
        return static_cast<float>(std::sqrt(sum / double(b - a)));
    }
    float Peak(double from, double to, int channel = -1) const {
        float peak = 0;
        for (std::size_t i = Frame(from), b = Frame(to); i < b; ++i)
            peak = std::max(peak, std::fabs(At(i, channel)));
        return peak;
    }
    // Amplitude of the tone `hz` in [from, to): about A for a sine of peak A.
    float Tone(double hz, double from, double to, int channel = -1) const {
        const std::size_t a = Frame(from), b = Frame(to);
        if (b <= a) return 0.f;
        const double w = 2.0 * M_PI * hz / sampleRate;
        const double coeff = 2.0 * std::cos(w);
        double s1 = 0, s2 = 0;
        for (std::size_t i = a; i < b; ++i) {
            const double s0 = At(i, channel) + coeff * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
        return static_cast<float>(2.0 * std::sqrt(std::max(0.0, power)) / double(b - a));
    }
    // First frame whose level reaches `threshold`, or Frames() if none.
    std::size_t Onset(float threshold, std::size_t from = 0) const {
        for (std::size_t i = from; i < Frames(); ++i)
            if (std::fabs(At(i, -1)) >= threshold) return i;
        return Frames();
    }
};

} // namespace audiotest
