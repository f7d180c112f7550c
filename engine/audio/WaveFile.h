#pragma once
// RIFF/WAVE files: whole-file reading and writing of 16-bit PCM, and reading
// of 32-bit float, which is what the sound tool, the mix capture and the
// tests need.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class WaveFile {
public:
    struct Contents {
        std::vector<float> samples; // interleaved
        int channels = 0;
        int sampleRate = 0;
    };

    // Writes 16-bit PCM; samples beyond [-1, 1] are clamped. False (and a
    // logged error) when the file cannot be written.
    static bool Write(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
                      int sampleRate);
    // Reads 16-bit PCM or 32-bit float. Nothing (and a logged error) when the
    // file is missing, truncated or in another format.
    static std::optional<Contents> Read(const std::filesystem::path& path);

    // The 44-byte header of a 16-bit PCM file holding `frames` frames.
    static std::string PcmHeader(std::size_t frames, int channels, int sampleRate);
    static std::int16_t ToPcm16(float sample);
};

} // namespace engine
