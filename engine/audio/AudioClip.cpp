/*
 * Builds clips from float or 16-bit samples. Both factories run CheckFormat first and return null
 * when it refuses, so the private constructor is reached only with a usable format. Each new clip
 * draws its id from one shared counter, whichever factory made it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <atomic>
#include <cmath>

namespace engine {
namespace {

std::atomic<std::uint64_t> g_nextClipId{1};

bool CheckFormat(const std::string& name, std::size_t sampleCount, int channels, int sampleRate) {
    if (channels != 1 && channels != 2) {
        Log::Error("audio clip \"", name, "\": ", channels, " channels (only mono and stereo are played)");
        return false;
    }
    if (sampleRate <= 0 || sampleRate > AudioClip::MAX_SAMPLE_RATE) {
        Log::Error("audio clip \"", name, "\": sample rate ", sampleRate, " is out of range");
        return false;
    }
    // The channel test above must come first, since this remainder divides by the channel count.
    // An empty clip passes, while 5 stereo samples leave a remainder of 1 and are refused.
    if (sampleCount % static_cast<std::size_t>(channels) != 0) {
        Log::Error("audio clip \"", name, "\": ", sampleCount, " samples do not make whole ", channels,
                   "-channel frames");
        return false;
    }
    return true;
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate),
      id_(g_nextClipId.fetch_add(1)) {}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> samples,
                                                      int channels, int sampleRate) {
    if (!CheckFormat(name, samples.size(), channels, sampleRate)) return nullptr;
    // A NaN handed to the mixer would poison every sound it is mixed with.
    std::size_t bad = 0;
    for (float& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.f;
            ++bad;
        }
    }
    if (bad) Log::Warning("audio clip \"", name, "\": ", bad, " samples were not numbers and were silenced");
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name,
                                                      const std::vector<std::int16_t>& samples, int channels,
                                                      int sampleRate) {
    if (!CheckFormat(name, samples.size(), channels, sampleRate)) return nullptr;
    std::vector<float> converted(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so the result needs
    // no clamping.
    for (std::size_t i = 0; i < samples.size(); ++i)
        converted[i] = static_cast<float>(samples[i]) / 32768.f;
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(converted), channels, sampleRate));
}

} // namespace engine
