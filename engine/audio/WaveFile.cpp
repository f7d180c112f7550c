/*
 * Converts between interleaved float samples and RIFF/WAVE bytes. Write puts the header from
 * PcmHeader in front of samples converted by ToPcm16. Read loads the whole file, then walks its
 * chunks, remembering the format chunk until the data chunk can be decoded with it. Numbers are
 * put together byte by byte, so the host's byte order does not matter.
 */
#include "engine/audio/WaveFile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Lowest byte first, as RIFF stores numbers: 436 (0x1B4) becomes B4 01 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
// Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t GetU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint16_t GetU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

} // namespace

std::int16_t WaveFile::ToPcm16(float sample) {
    // NaN and both infinities become silence, since clamp would let a NaN through to lround, whose
    // result is then unspecified.
    const float clamped = std::clamp(std::isfinite(sample) ? sample : 0.f, -1.f, 1.f);
    // Scaling by 32767 keeps +1 within range, so -1 gives -32767 and -32768 is never produced. A
    // sample of 0.5 gives 16383.5, rounded to 16384.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.f));
}

std::string WaveFile::PcmHeader(std::size_t frames, int channels, int sampleRate) {
    const std::uint32_t dataBytes =
        static_cast<std::uint32_t>(frames * static_cast<std::size_t>(channels) * 2);
    std::string h;
    h.reserve(44);
    h += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count. For 100
    // stereo frames the data is 400 bytes and this field is 436.
    PutU32(h, 36 + dataBytes);
    h += "WAVEfmt ";
    PutU32(h, 16);
    PutU16(h, FORMAT_PCM);
    PutU16(h, static_cast<std::uint16_t>(channels));
    PutU32(h, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    PutU32(h, static_cast<std::uint32_t>(sampleRate * channels * 2));
    PutU16(h, static_cast<std::uint16_t>(channels * 2));
    PutU16(h, 16);
    h += "data";
    PutU32(h, dataBytes);
    return h;
}

bool WaveFile::Write(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
                     int sampleRate) {
    // Checked before the file is opened, so a bad call does not truncate an existing file, and
    // before the division by channels.
    if (channels <= 0 || sampleRate <= 0) {
        Log::Error("wave file ", path.string(), ": bad format (", channels, " channels, ", sampleRate,
                   " Hz)");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("wave file ", path.string(), ": cannot be written");
        return false;
    }
    // An incomplete last frame is dropped: 7 stereo samples make 3 frames, and 6 samples are
    // written.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    out << PcmHeader(frames, channels, sampleRate);
    std::string body;
    body.reserve(frames * static_cast<std::size_t>(channels) * 2);
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i)
        PutU16(body, static_cast<std::uint16_t>(ToPcm16(samples[i])));
    out << body;
    // Flushed before the test, so that an error still waiting in the stream's buffer, such as a
    // full disk, is reported too.
    out.flush();
    if (!out) {
        Log::Error("wave file ", path.string(), ": writing failed");
        return false;
    }
    return true;
}

std::optional<WaveFile::Contents> WaveFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("wave file ", path.string(), ": cannot be opened");
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    auto fail = [&](const char* why) -> std::optional<Contents> {
        Log::Error("wave file ", path.string(), ": ", why);
        return std::nullopt;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    // A whole 8-byte chunk header must remain, which keeps the size read in bounds and the
    // subtraction for the available bytes from wrapping.
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const std::uint32_t size = GetU32(chunk + 4);
        const std::size_t bodyStart = pos + 8;
        // A writer that died before patching its sizes leaves them short or
        // huge; read what is really there.
        const std::size_t available = bytes.size() - bodyStart;
        const std::size_t bodySize = std::min<std::size_t>(size, available);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Offsets below count from the chunk's start, 8 bytes before its body, so the bit
            // depth at 22 and 23 is the end of a 16-byte body.
            if (bodySize < 16) return fail("format chunk is truncated");
            format = GetU16(chunk + 8);
            channels = GetU16(chunk + 10);
            rate = GetU32(chunk + 12);
            bits = GetU16(chunk + 22);
            // An extensible format keeps the real code in the first two bytes of its sub-format,
            // at body offset 24, hence the 26 bytes. A shorter one keeps its code and is refused
            // at the data chunk.
            if (format == FORMAT_EXTENSIBLE && bodySize >= 26) format = GetU16(chunk + 32);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return fail("data comes before the format");
            if (channels == 0 || channels > 8 || rate == 0) return fail("unsupported channel count or rate");
            Contents contents;
            contents.channels = channels;
            contents.sampleRate = static_cast<int>(rate);
            const unsigned char* data = bytes.data() + bodyStart;
            if (format == FORMAT_PCM && bits == 16) {
                // Rounds down to whole frames: 11 bytes of stereo hold 5 samples, of which 4 are
                // kept.
                const std::size_t n = bodySize / 2 / channels * channels;
                contents.samples.resize(n);
                // The signed cast brings back negative values; dividing by 32768 maps 0x8000 to
                // exactly -1 and 32767 to just under 1.
                for (std::size_t i = 0; i < n; ++i)
                    contents.samples[i] =
                        static_cast<float>(static_cast<std::int16_t>(GetU16(data + 2 * i))) / 32768.f;
            } else if (format == FORMAT_FLOAT && bits == 32) {
                const std::size_t n = bodySize / 4 / channels * channels;
                contents.samples.resize(n);
                for (std::size_t i = 0; i < n; ++i) {
                    const std::uint32_t raw = GetU32(data + 4 * i);
                    float value;
                    // Copies the bit pattern as it is, so float samples beyond [-1, 1] are kept.
                    std::memcpy(&value, &raw, sizeof value);
                    contents.samples[i] = value;
                }
            } else {
                return fail("only 16-bit PCM and 32-bit float are read");
            }
            return contents;
        }
        // Chunks are padded to an even length: a 5-byte body moves on by 8 + 5 + 1 = 14. The step
        // is at least 8, so the loop ends even on empty chunks.
        pos = bodyStart + bodySize + (bodySize & 1);
    }
    return fail("no data chunk");
}

} // namespace engine
