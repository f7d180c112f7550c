#pragma once
// Sound output on OpenAL Soft, one per engine:
//   engine.AddSystem<engine::AudioSystem>(engine::AudioConfig{...});
// At the end of every frame it moves 3D sounds with their objects and the
// listener, pushes audio source settings, and (for the outputs that render
// on demand) mixes exactly the frame's real time of sound, so a capture is
// the same on every run and on any machine.
//
// Outputs:
//   Device   the default sound device; without one the mix runs on unheard
//            (as Null), with one line in the log saying so.
//   Null     mixed and thrown away: playback state (IsPlaying, loops ending)
//            behaves as with a device. For servers and CI.
//   WaveFile the mix written to `waveFile` as 16-bit stereo PCM.
//   Memory   the mix kept in memory (Captured()), for tests.
//   None     nothing is opened; every call is a no-op.

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
struct SoundItem;

enum class eAudioOutput { Device, Null, WaveFile, Memory, None };

struct AudioConfig {
    eAudioOutput output = eAudioOutput::Device;
    std::string waveFile;   // for WaveFile
    int sampleRate = 48000; // of the rendered outputs
    int maxVoices = 64;     // sounds at once, toolkit items and audio sources together
};

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(const AudioConfig& config = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current engine's audio system, or null.
    static AudioSystem* Current();

    // What is really in use: a Device request without a device reports Null,
    // and a failed OpenAL start reports None.
    eAudioOutput Output() const { return output_; }
    bool HasOutput() const { return output_ != eAudioOutput::None; }
    int SampleRate() const { return sampleRate_; }

    // Memory output: the mix so far, interleaved stereo floats.
    const std::vector<float>& Captured() const { return captured_; }
    void ClearCaptured() { captured_.clear(); }
    // Mixes `seconds` of sound now (rendered outputs only). Frames do this
    // with their real frame time.
    void Render(double seconds);
    // Voices sounding or paused, toolkit items and audio sources together.
    int ActiveVoiceCount() const;

    void OnFrameEnd() override;

private:
    friend class AudioSource;
    friend class SoundToolkit;
    struct Voice;
    struct Device;

    // Toolkit items.
    bool PlayItem(const SoundItem& item, float volume, const Vector3* position);
    void StopWhere(bool byCategory, const std::string& name);
    void StopAllItems();
    bool ItemPlaying(bool byCategory, const std::string& name) const;
    void ApplyMute();

    // Audio sources.
    void SourcePlay(AudioSource& source);
    void SourceStop(AudioSource& source);
    void SourcePause(AudioSource& source, bool paused);
    bool SourcePlaying(const AudioSource& source) const;
    bool SourcePaused(const AudioSource& source) const;

    void Open(const AudioConfig& config);
    void Close();
    bool MakeCurrent() const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    Voice* AcquireVoice(bool mayStealItems);
    void ReleaseVoice(Voice& voice);
    Voice* FindVoice(unsigned id);
    const Voice* FindVoice(unsigned id) const;
    void StartVoice(Voice& voice, unsigned buffer);
    void UpdateListener();
    void ApplyPlacement(Voice& voice);
    void SyncSource(Voice& voice);
    void ReapFinished();
    void WriteRendered(const float* samples, std::size_t frames);

    std::unique_ptr<Device> device_;
    std::vector<std::unique_ptr<Voice>> voices_;
    eAudioOutput output_ = eAudioOutput::None;
    int sampleRate_ = 48000;
    int maxVoices_ = 64;
    double pendingFrames_ = 0.0;
    std::uint64_t startCounter_ = 0;
    bool warnedFull_ = false;
    Vector3 listenerPosition_{0, 0, 0};
    Quaternion listenerRotation_{1, 0, 0, 0};
    std::vector<float> captured_;
    std::vector<float> scratch_;
};

} // namespace engine
