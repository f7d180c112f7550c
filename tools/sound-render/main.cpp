// lintas-sound-render OUTDIR
// Writes every sound item of the game's bank to OUTDIR/<item>.wav (16-bit
// PCM) so the sounds can be listened to and measured, and prints each
// clip's peak and loudness. An item with several clips gets them one after
// another in its file, half a second apart.

#include "content/sounds/SoundBank.h"
#include "engine/audio/WaveFile.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Converts a linear amplitude to decibels relative to 1.0: 1.0 gives 0 dB and 0.5 about -6.0 dB.
// Zero has no logarithm, so silence is shown as -999.
double Decibels(double v) {
    return v > 0 ? 20.0 * std::log10(v) : -999.0;
}

} // namespace

// Takes the bank's items one at a time, measures each clip from its own samples, then appends it
// to one interleaved buffer that becomes the item's file. A file that cannot be written does not
// stop the run; it only turns the final exit status into 1.
int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: lintas-sound-render OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "lintas-sound-render: cannot create %s: %s\n", out.c_str(),
                     error.message().c_str());
        return 1;
    }

    // The clock is read again before any measuring or writing, so the time in the last line covers
    // only the SoundBankItems call.
    const auto start = std::chrono::steady_clock::now();
    const auto& items = content::SoundBankItems();
    const double made = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-16s %-10s %3s %8s %9s %9s\n", "item", "category", "ch", "seconds", "peak dB", "rms dB");

    bool ok = true;
    for (const auto& item : items) {
        std::vector<float> all;
        int channels = 0, rate = 0;
        // The widest channel count has to be known before the first sample is copied, since one
        // interleaved file has a single layout for all its clips.
        for (std::size_t c = 0; c < item.clips.size(); ++c) {
            const auto& clip = *item.clips[c];
            channels = std::max(channels, clip.Channels());
            rate = clip.SampleRate();
        }
        for (std::size_t c = 0; c < item.clips.size(); ++c) {
            const auto& clip = *item.clips[c];
            double peak = 0, sum = 0;
            for (float s : clip.Samples()) {
                peak = std::max(peak, double(std::fabs(s)));
                sum += double(s) * s;
            }
            // An empty clip gets 0 here rather than a division by zero. The mean runs over the
            // samples of all channels together.
            const double rms = clip.Samples().empty() ? 0 : std::sqrt(sum / double(clip.Samples().size()));
            std::printf("%-16s %-10s %3d %8.2f %9.1f %9.1f%s\n", clip.Name().c_str(), item.category.c_str(),
                        clip.Channels(), clip.Duration(), Decibels(peak), Decibels(rms),
                        item.loop ? "  loop" : "");
            // Halving the rate before multiplying keeps the gap a whole number of frames, so
            // channels stay aligned: 44100 Hz stereo gives 22050 frames, or 44100 zeros.
            if (c > 0) all.insert(all.end(), static_cast<std::size_t>(rate / 2 * channels), 0.f);
            // A mono clip in a wider file has its one sample repeated in every channel. In a
            // stereo clip, frame 3 of channel 1 is read from index 3 * 2 + 1 = 7.
            for (std::size_t f = 0; f < clip.FrameCount(); ++f)
                for (int ch = 0; ch < channels; ++ch)
                    all.push_back(clip.Samples()[f * clip.Channels() + (clip.Channels() == 1 ? 0 : ch)]);
        }
        if (!engine::WaveFile::Write(out / (item.name + ".wav"), all, channels, rate)) ok = false;
    }
    std::printf("%zu items made in %.3f s, written to %s\n", items.size(), made, out.c_str());
    return ok ? 0 : 1;
}
