/*
 * Runs an engine whose mix is collected in memory, so that tests can measure what is heard instead
 * of which calls were made. Tone makes the clips and Item wraps one for SoundToolkit. A test notes
 * a time with Now, runs Frames, which advances the game and the mix together, and then measures
 * Captured between the noted times. SoundToolkit keeps static state, so it is reset both before
 * and after a test.
 */
#pragma once
// An engine with its audio mixed into memory, a flat test scene, and small
// tone clips to play: enough to hear what the audio layer does.

#include "tests/engine/audio/MixProbe.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace audiotest {

inline constexpr float FRAME = 1.f / 60.f;
inline constexpr int RATE = 48000;

// A sine of `hz` with 5 ms fades, so that only the tone itself is heard.
inline std::shared_ptr<const engine::AudioClip> Tone(float hz, float seconds, float amplitude = 0.5f,
                                                     int rate = RATE) {
    const int n = static_cast<int>(seconds * rate);
    const int fade = rate / 200;
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Takes the lowest of full level, the ramp up and the ramp down. The first and last
        // samples are therefore 0, and the clip starts and ends without a click.
        const float edge = std::min({1.f, float(i) / fade, float(n - 1 - i) / fade});
        s[static_cast<std::size_t>(i)] =
            amplitude * edge * std::sin(2.f * float(M_PI) * hz * float(i) / float(rate));
    }
    return engine::AudioClip::FromFloat("tone" + std::to_string(int(hz)), std::move(s), 1, rate);
}

class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(engine::eAudioOutput output = engine::eAudioOutput::Memory,
                          std::string waveFile = {}) {
        engine::SoundToolkit::UnregisterAll();
        engine::SoundToolkit::SetMute(false);
        engine.Scenes().Register("Test", [](engine::SceneBuild&) {});
        engine.Scenes().Load("Test");
        engine::AudioConfig config;
        config.output = output;
        config.waveFile = std::move(waveFile);
        config.sampleRate = RATE;
        audio = &engine.AddSystem<engine::AudioSystem>(config);
    }
    // A destructor body runs before the members are destroyed, so the toolkit is emptied while the
    // engine and its audio system still exist.
    ~AudioFixture() override {
        engine::SoundToolkit::UnregisterAll();
        engine::SoundToolkit::SetMute(false);
    }

    static engine::SoundItem Item(std::string name, std::string category, float hz, float seconds,
                                  bool loop = false) {
        engine::SoundItem item;
        item.name = std::move(name);
        item.category = std::move(category);
        item.clips = {Tone(hz, seconds)};
        item.loop = loop;
        return item;
    }

    void Frames(int n) { engine.RunFrames(n, FRAME); }
    Mix Captured() const { return Mix{audio->Captured(), 2, RATE}; }
    // The capture is interleaved stereo, so half its size is the frame count: 96000 samples are
    // 48000 frames, or 1 s.
    double Now() const { return double(audio->Captured().size() / 2) / RATE; }

    engine::Engine engine;
    engine::AudioSystem* audio = nullptr;
};

} // namespace audiotest
