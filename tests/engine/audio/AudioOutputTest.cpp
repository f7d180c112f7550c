/*
 * Checks where the mix goes for each kind of output, and how sample data enters and leaves the
 * engine. The output tests build their own Engine instead of using the fixture, since they vary
 * the AudioConfig or leave the audio system out. Output that cannot be opened falls back to one
 * that is not heard, and the game carries on. The clip and wave file tests need no engine and
 * check that bad input is refused or repaired with a log message.
 */
#include "tests/engine/audio/AudioFixture.h"

#include "engine/audio/WaveFile.h"
#include "engine/core/Log.h"
#include "tests/testkit/TestOutput.h"

#include <fstream>

using namespace engine;
using namespace audiotest;

namespace {

TEST(AudioOutputTest, WaveFileOutputHoldsTheMixOfEveryFrame) {
    const auto path = testkit::FreshDir("audio-wave") / "mix.wav";
    {
        // The engine lives inside this block, so it is gone and its file finished before the file
        // is read back below.
        SoundToolkit::UnregisterAll();
        Engine engine;
        AudioConfig config;
        config.output = eAudioOutput::WaveFile;
        config.waveFile = path.string();
        auto& audio = engine.AddSystem<AudioSystem>(config);
        EXPECT_EQ(audio.Output(), eAudioOutput::WaveFile);
        SoundItem item;
        item.name = "Camera_Click";
        item.clips = {Tone(1000, 0.25f)};
        SoundToolkit::Register(item);
        engine.RunFrames(30, FRAME);
        SoundToolkit::Play("Camera_Click");
        engine.RunFrames(90, FRAME); // 2 s in all
        SoundToolkit::UnregisterAll();
    }
    const auto wave = WaveFile::Read(path);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->channels, 2);
    EXPECT_EQ(wave->sampleRate, RATE);
    // 30 + 90 frames at 1/60 s are 2 s, which is 96000 stereo frames. The sample rate was left at
    // its default, so that default has to equal RATE.
    EXPECT_EQ(wave->samples.size() / 2, std::size_t(2 * RATE));
    const Mix mix{wave->samples, 2, RATE};
    // The click starts at 0.5 s and lasts until 0.75 s. The three windows stay 10 to 20 ms clear
    // of those edges.
    EXPECT_LT(mix.Peak(0, 0.49), 1e-3f);
    EXPECT_GT(mix.Tone(1000, 0.52, 0.73), 0.1f);
    EXPECT_LT(mix.Peak(0.77, 2.0), 1e-3f);
}

TEST(AudioOutputTest, UnwritableWaveFileLeavesTheGameRunningUnheard) {
    Engine engine;
    LogCapture log;
    AudioConfig config;
    config.output = eAudioOutput::WaveFile;
    // The directory does not exist, so opening the file fails and the output becomes Null, which
    // is distinct from None: the system still runs.
    config.waveFile = "/nonexistent-dir/mix.wav";
    auto& audio = engine.AddSystem<AudioSystem>(config);
    EXPECT_EQ(audio.Output(), eAudioOutput::Null);
    EXPECT_TRUE(log.Contains("cannot write the mix"));
    engine.RunFrames(3, FRAME);
}

TEST(AudioOutputTest, WithoutOutputEveryCallIsHarmlessAndNamesAreStillChecked) {
    SoundToolkit::UnregisterAll();
    Engine engine;
    AudioConfig config;
    config.output = eAudioOutput::None;
    auto& audio = engine.AddSystem<AudioSystem>(config);
    EXPECT_FALSE(audio.HasOutput());
    SoundItem item;
    item.name = "Thunder";
    item.category = "Weather";
    item.clips = {Tone(100, 0.5f)};
    SoundToolkit::Register(item);

    LogCapture log;
    // The name is registered, so false here means that nothing could be played, not that the item
    // is unknown.
    EXPECT_FALSE(SoundToolkit::Play("Thunder"));
    EXPECT_FALSE(SoundToolkit::IsPlaying("Thunder"));
    SoundToolkit::StopCategory("Weather");
    SoundToolkit::SetMute(true);
    SoundToolkit::SetMute(false);
    SceneObject* object = SceneObject::Create("speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->clip = item.clips[0];
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    engine.RunFrames(3, FRAME);
    // The misspelling is still reported without any output, so a wrong name shows up on a machine
    // that plays no sound.
    EXPECT_FALSE(SoundToolkit::Play("Thunderr"));
    EXPECT_TRUE(log.Contains("unknown sound item \"Thunderr\""));
    SoundToolkit::UnregisterAll();
}

TEST(AudioOutputTest, WithoutAnyAudioSystemTheToolkitStillAnswers) {
    SoundToolkit::UnregisterAll();
    Engine engine;
    LogCapture log;
    EXPECT_FALSE(SoundToolkit::Play("Get_Money"));
    EXPECT_TRUE(log.Contains("unknown sound item \"Get_Money\""));
    SoundToolkit::StopCategory("Klakson");
    EXPECT_FALSE(SoundToolkit::IsPlaying("Get_Money"));
}

TEST(AudioOutputTest, DeviceRequestRunsOnWhateverTheMachineHas) {
    // With a sound card this plays; without one the mix goes unheard. Both
    // keep the game running and playback state true to time.
    Engine engine;
    // A default config asks for the device. The result depends on the machine, so either outcome
    // is accepted.
    auto& audio = engine.AddSystem<AudioSystem>(AudioConfig{});
    EXPECT_TRUE(audio.Output() == eAudioOutput::Device || audio.Output() == eAudioOutput::Null);
    engine.RunFrames(2, FRAME);
}

TEST(AudioClipTest, RefusesFormatsThatCannotBePlayed) {
    struct Case {
        std::size_t samples;
        int channels;
        int rate;
        bool ok;
    };
    // An empty clip is valid. The refused ones are 101 samples that do not divide into stereo
    // frames, channel counts of 3 and 0, and rates of 0 and 400000.
    const Case cases[] = {
        {100, 1, 48000, true},  {100, 2, 44100, true},  {0, 1, 8000, true}, {101, 2, 48000, false},
        {100, 3, 48000, false}, {100, 0, 48000, false}, {100, 1, 0, false}, {100, 1, 400000, false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto clip = AudioClip::FromFloat("c", std::vector<float>(c.samples, 0.1f), c.channels, c.rate);
        EXPECT_EQ(clip != nullptr, c.ok)
            << c.samples << " samples, " << c.channels << " ch, " << c.rate << " Hz";
        // A refusal must be logged and an accepted clip must log nothing; the capture is new for
        // each case, so messages do not carry over.
        EXPECT_EQ(log.Lines().empty(), c.ok);
    }
}

TEST(AudioClipTest, ConvertsPcmAndSilencesSamplesThatAreNotNumbers) {
    const auto pcm = AudioClip::FromInt16("pcm", {0, 16384, -32768, 32767}, 2, 22050);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->FrameCount(), 2u);
    // Samples are divided by 32768: 16384 becomes 0.5 and -32768 becomes exactly -1. Four samples
    // in two channels make two frames.
    EXPECT_FLOAT_EQ(pcm->Samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(pcm->Samples()[2], -1.f);
    EXPECT_NEAR(pcm->Duration(), 2.f / 22050.f, 1e-9f);

    LogCapture log;
    const auto bad = AudioClip::FromFloat("bad", {0.5f, std::nanf(""), INFINITY}, 1, 48000);
    ASSERT_TRUE(bad);
    // NaN and infinity are replaced by 0 and the clip is kept. One message gives the count of
    // both.
    EXPECT_EQ(bad->Samples(), (std::vector<float>{0.5f, 0.f, 0.f}));
    EXPECT_TRUE(log.Contains("2 samples were not numbers"));
}

TEST(WaveFileTest, RoundTripsPcmAndRejectsWhatIsNotAWaveFile) {
    const auto dir = testkit::FreshDir("wave-file");
    const std::vector<float> samples{0.f, 0.25f, -0.5f, 1.5f, -2.f, 0.999f};
    ASSERT_TRUE(WaveFile::Write(dir / "a.wav", samples, 2, 32000));
    const auto back = WaveFile::Read(dir / "a.wav");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->sampleRate, 32000);
    // Values beyond full scale are clamped on writing, so 1.5 returns as 1 and -2 as -1. The
    // others may differ by a rounding step, hence the tolerance.
    const std::vector<float> expected{0.f, 0.25f, -0.5f, 1.f, -1.f, 0.999f};
    ASSERT_EQ(back->samples.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(back->samples[i], expected[i], 1e-4f) << i;

    // A writer that died mid-file: the data chunk claims more than is there.
    std::string bytes = WaveFile::PcmHeader(1000, 1, 8000) + std::string("\x01\x00\x02\x00", 4);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // file is read.
    std::ofstream(dir / "short.wav", std::ios::binary) << bytes;
    const auto cut = WaveFile::Read(dir / "short.wav");
    ASSERT_TRUE(cut);
    // Four bytes are present, which is two 16-bit samples. The reader keeps what is there instead
    // of trusting the length in the header.
    EXPECT_EQ(cut->samples.size(), 2u);

    LogCapture log;
    std::ofstream(dir / "text.wav") << "not a wave file at all";
    EXPECT_FALSE(WaveFile::Read(dir / "text.wav"));
    EXPECT_FALSE(WaveFile::Read(dir / "missing.wav"));
    EXPECT_FALSE(WaveFile::Read(dir / "trunc.wav"));
    EXPECT_GE(log.Lines().size(), 2u);
}

} // namespace
