#pragma once
// A piece of sound in memory: PCM samples, mono or stereo, at a sample rate.
// Clips are shared (items, sources and the device's buffer cache hold the
// same one) and never change once made.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int MAX_SAMPLE_RATE = 192000;

    // `samples` interleaved when stereo, nominally in [-1, 1]. Returns null
    // (and logs why) for a channel count other than 1 or 2, a sample rate
    // out of range, or a sample count that is not whole frames.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> samples,
                                                      int channels, int sampleRate);
    static std::shared_ptr<const AudioClip>
    FromInt16(std::string name, const std::vector<std::int16_t>& samples, int channels, int sampleRate);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    float Duration() const { return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate_); }
    const std::vector<float>& Samples() const { return samples_; }
    // Unique for the life of the process; keys the device's buffer cache.
    std::uint64_t Id() const { return id_; }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);

    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int sampleRate_;
    std::uint64_t id_;
};

} // namespace engine
