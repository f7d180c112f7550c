/*
 * Plays items through SoundToolkit, advances the engine by whole frames and then measures the
 * audio it rendered, so the assertions rest on captured samples as well as on what the toolkit
 * reports. A test typically registers an item, notes Now() as a boundary, plays, runs more frames
 * and asks a Mix for the level on either side of that boundary. Sounds that overlap get different
 * frequencies, which lets one capture tell them apart. The capture runs from the start of the
 * test, so a later window has to be offset by a noted time.
 */
#include "tests/engine/audio/AudioFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;
using namespace audiotest;

namespace {

class SoundToolkitTest : public AudioFixture {};

TEST_F(SoundToolkitTest, PlayedItemSoundsFromTheFrameItWasPlayedInForItsLength) {
    ASSERT_TRUE(SoundToolkit::Register(Item("Get_Money", "UI", 1000, 0.5f)));
    // The silence check below needs a stretch to measure: Peak over an empty window returns 0 and
    // would pass on nothing.
    Frames(30);
    const double playedAt = Now();
    ASSERT_TRUE(SoundToolkit::Play("Get_Money"));
    EXPECT_TRUE(SoundToolkit::IsPlaying("Get_Money"));
    Frames(60);

    const Mix mix = Captured();
    EXPECT_LT(mix.Peak(0, playedAt), 1e-6f) << "nothing before the item was played";
    // Onset gives a frame index, so dividing by RATE turns it into seconds. If nothing reached
    // 0.01 it would return the end of the capture, and the upper bound below would fail.
    const double onset = double(mix.Onset(0.01f)) / RATE;
    EXPECT_GE(onset, playedAt);
    EXPECT_LT(onset, playedAt + 0.01) << "the sound starts with the frame it was played in";
    // The window stays 0.05 s inside both ends of the 0.5 s clip, so that silence at the edges
    // does not dilute the reading.
    EXPECT_GT(mix.Tone(1000, playedAt + 0.05, playedAt + 0.45), 0.1f);
    EXPECT_LT(mix.Peak(playedAt + 0.52, Now()), 1e-4f) << "and ends with its clip";
    EXPECT_FALSE(SoundToolkit::IsPlaying("Get_Money"));
    EXPECT_EQ(audio->ActiveVoiceCount(), 0) << "a finished one-shot gives its voice back";
}

TEST_F(SoundToolkitTest, StoppingACategorySilencesEachOfItsSoundsAtOnceAndSparesTheRest) {
    SoundToolkit::Register(Item("Klakson-1", "Klakson", 600, 2.f));
    SoundToolkit::Register(Item("Klakson-2", "Klakson", 900, 2.f));
    SoundToolkit::Register(Item("Rain", "Weather", 1500, 1.f, true));
    SoundToolkit::Play("Klakson-1");
    SoundToolkit::Play("Klakson-2");
    SoundToolkit::Play("Rain");
    Frames(10);
    const double stoppedAt = Now();
    SoundToolkit::StopCategory("Klakson");
    EXPECT_FALSE(SoundToolkit::IsCategoryPlaying("Klakson"));
    EXPECT_TRUE(SoundToolkit::IsPlaying("Rain"));
    Frames(10);

    const Mix mix = Captured();
    // Both horns are first shown to sound up to the stop; otherwise the silence below could mean
    // that they had never played.
    EXPECT_GT(mix.Tone(600, 0.05, stoppedAt), 0.05f);
    EXPECT_GT(mix.Tone(900, 0.05, stoppedAt), 0.05f);
    // Gone within the first 5 ms block after the call, not faded out.
    for (double from = stoppedAt + 0.005; from < Now() - 0.02; from += 0.02) {
        // Short windows are checked one by one, since a brief tail would be averaged away in a
        // long one. In 0.02 s the tones of 600, 900 and 1500 Hz make 12, 18 and 30 whole cycles,
        // so the rain that plays on adds next to nothing to either horn's reading.
        EXPECT_LT(mix.Tone(600, from, from + 0.02), 0.002f) << from - stoppedAt << " s after";
        EXPECT_LT(mix.Tone(900, from, from + 0.02), 0.002f) << from - stoppedAt << " s after";
    }
    EXPECT_GT(mix.Tone(1500, stoppedAt, Now()), 0.05f);
}

TEST_F(SoundToolkitTest, StopThenPlayRestartsAHornInsteadOfLayeringIt) {
    SoundToolkit::Register(Item("Klakson-3", "Klakson", 700, 2.f));
    SoundToolkit::Play("Klakson-3");
    Frames(20);
    // The level of one horn, taken before the restart, is the yardstick. Two layered copies in
    // phase would read twice as loud, far outside the 10 percent band.
    const float single = Captured().Tone(700, 0.1, Now());
    const double again = Now();
    SoundToolkit::StopCategory("Klakson");
    SoundToolkit::Play("Klakson-3");
    Frames(20);
    EXPECT_NEAR(Captured().Tone(700, again + 0.05, Now()), single, single * 0.1f);
    // Two copies partly cancelling each other could also come near the single level, so the voice
    // count settles it.
    EXPECT_EQ(audio->ActiveVoiceCount(), 1);

    SoundToolkit::Stop("Klakson-3");
    EXPECT_FALSE(SoundToolkit::IsPlaying("Klakson-3"));
}

TEST_F(SoundToolkitTest, GlobalMuteSilencesItemsAndSourcesAndUnmutingBringsThemBack) {
    SoundToolkit::Register(Item("Rain", "Weather", 800, 0.5f, true));
    SceneObject* speaker = SceneObject::Create("chant");
    // One sound goes through the toolkit and the other through a component in the scene, which
    // shows that the mute reaches both paths.
    auto* source = speaker->AddComponent<AudioSource>();
    source->clip = Tone(1200, 0.5f);
    source->loop = true;
    source->Play();
    SoundToolkit::Play("Rain");
    Frames(12);
    const double mutedAt = Now();
    SoundToolkit::SetMute(true);
    EXPECT_TRUE(SoundToolkit::IsMuted());
    Frames(12);
    const double unmutedAt = Now();
    SoundToolkit::SetMute(false);
    Frames(12);

    const Mix mix = Captured();
    const float rainBefore = mix.Tone(800, 0.02, mutedAt);
    const float chantBefore = mix.Tone(1200, 0.02, mutedAt);
    EXPECT_GT(rainBefore, 0.05f);
    EXPECT_GT(chantBefore, 0.05f);
    // A few milliseconds of fade keep the cut free of a click; then nothing.
    EXPECT_LT(mix.Peak(mutedAt + 0.006, unmutedAt), 1e-6f) << "muted means nothing at all";
    EXPECT_TRUE(SoundToolkit::IsPlaying("Rain")) << "muted sounds play on unheard";
    EXPECT_TRUE(source->IsPlaying());
    // Starting 0.02 s after the change leaves the transition out of the comparison with the level
    // before the mute.
    EXPECT_NEAR(mix.Tone(800, unmutedAt + 0.02, Now()), rainBefore, rainBefore * 0.1f);
    EXPECT_NEAR(mix.Tone(1200, unmutedAt + 0.02, Now()), chantBefore, chantBefore * 0.1f);
}

TEST_F(SoundToolkitTest, MuteSetBeforeTheAudioSystemStartsHoldsForIt) {
    // The mute is set before the second engine exists and is not repeated, so its AudioSystem has
    // to take up the state when it starts.
    SoundToolkit::SetMute(true);
    Engine other;
    AudioConfig config;
    config.output = eAudioOutput::Memory;
    auto& otherAudio = other.AddSystem<AudioSystem>(config);
    SoundToolkit::Register(Item("Button_OK", "UI", 1000, 0.3f));
    SoundToolkit::Play("Button_OK");
    other.RunFrames(10, FRAME);
    // Mix refers to the samples and does not copy them, so it is used within the expression that
    // builds it. Asking for a whole second is fine even if less was rendered, because Frame clamps
    // the end of the window.
    EXPECT_LT(Mix({otherAudio.Captured(), 2, RATE}).Peak(0, 1), 1e-6f);
}

TEST_F(SoundToolkitTest, UnknownItemLogsItsNameAndPlaysNothing) {
    SoundToolkit::Register(Item("Get_Money", "UI", 1000, 0.5f));
    LogCapture log;
    // Play, Play with a volume and PlayAt must each refuse the name and log it exactly once. The
    // quotes in the message keep even the empty name visible.
    EXPECT_FALSE(SoundToolkit::Play("Get_Mony"));
    EXPECT_FALSE(SoundToolkit::Play("Klakson-99", 0.5f));
    EXPECT_FALSE(SoundToolkit::PlayAt("", Vector3(1, 2, 3)));
    Frames(10);
    EXPECT_EQ(log.Count("unknown sound item \"Get_Mony\""), 1u);
    EXPECT_EQ(log.Count("unknown sound item \"Klakson-99\""), 1u);
    EXPECT_EQ(log.Count("unknown sound item \"\""), 1u);
    EXPECT_LT(Captured().Peak(0, Now()), 1e-6f);
    EXPECT_EQ(audio->ActiveVoiceCount(), 0);
}

TEST_F(SoundToolkitTest, VolumeGivenToPlayReplacesTheItemsOwn) {
    SoundItem item = Item("Spok2", "Bus", 1000, 0.3f);
    item.volume = 0.8f;
    SoundToolkit::Register(item);
    struct Case {
        bool withVolume;
        float volume;
        float expectedGain;
    };
    // Without a volume the item's own 0.8 applies. A given one replaces it instead of scaling it,
    // so 0.5 comes out as 0.5 and not as 0.4. Values outside 0 to 1 are clamped: 3 sounds like 1,
    // and -1 is silent.
    const Case cases[] = {
        {false, 0, 0.8f}, {true, 0.5f, 0.5f}, {true, 1.f, 1.f}, {true, 3.f, 1.f}, {true, -1.f, 0.f}};
    std::vector<float> levels;
    for (const Case& c : cases) {
        const double start = Now();
        c.withVolume ? SoundToolkit::Play("Spok2", c.volume) : SoundToolkit::Play("Spok2");
        Frames(18);
        // The window ends at 0.25 s, before the 0.3 s clip does.
        levels.push_back(Captured().Tone(1000, start + 0.02, start + 0.25));
    }
    const float unit = levels[2]; // volume 1
    // Dividing by the level at volume 1 leaves the bare gain, so the table need not know how loud
    // the test tone is. This check keeps the division away from a reading near zero.
    ASSERT_GT(unit, 0.05f);
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_NEAR(levels[i] / unit, cases[i].expectedGain, 0.03f) << "case " << i;
}

TEST_F(SoundToolkitTest, ItemWithSeveralClipsPicksAmongThemAtRandom) {
    SoundItem item;
    item.name = "Bocah_Cheer";
    item.category = "Bocah";
    item.clips = {Tone(500, 0.1f), Tone(1500, 0.1f)};
    SoundToolkit::Register(item);
    // The seed makes the picks repeat from run to run. Even with free picks, 16 plays of two
    // equally likely clips would leave one out only about once in 32768 runs.
    Random::Seed(7);
    int low = 0, high = 0;
    for (int i = 0; i < 16; ++i) {
        // Taken anew for each play, since the capture still holds the earlier ones.
        const double start = Now();
        SoundToolkit::Play("Bocah_Cheer");
        Frames(8);
        const Mix mix = Captured();
        const bool isLow = mix.Tone(500, start, Now()) > 0.05f;
        const bool isHigh = mix.Tone(1500, start, Now()) > 0.05f;
        // Comparing the flags for inequality rejects both clips sounding together as well as
        // neither sounding.
        EXPECT_NE(isLow, isHigh) << "exactly one clip per play";
        low += isLow;
        high += isHigh;
    }
    EXPECT_GT(low, 0);
    EXPECT_GT(high, 0);
}

TEST_F(SoundToolkitTest, LoopingItemKeepsSoundingPastItsClipUntilStopped) {
    SoundToolkit::Register(Item("Rain", "Weather", 1000, 0.25f, true));
    SoundToolkit::Play("Rain");
    Frames(60);
    EXPECT_TRUE(SoundToolkit::IsPlaying("Rain"));
    // By 0.8 s the 0.25 s clip has run through three times, so a tone here can only come from
    // looping.
    EXPECT_GT(Captured().Tone(1000, 0.8, 1.0), 0.05f);
    SoundToolkit::Stop("Rain");
    const double stoppedAt = Now();
    Frames(5);
    EXPECT_LT(Captured().Peak(stoppedAt + 0.006, Now()), 1e-4f) << "silent from the block after the stop";
}

TEST_F(SoundToolkitTest, RegisterRefusesItemsThatCouldNeverPlay) {
    LogCapture log;
    // Three ways to be unplayable: no name, no clips, and a list whose only entry is null. The
    // last shows that counting the entries is not enough.
    SoundItem noName = Item("", "UI", 1000, 0.1f);
    SoundItem noClip;
    noClip.name = "Camera_Click";
    SoundItem nullClip;
    nullClip.name = "Wiper_Up";
    nullClip.clips = {nullptr};
    EXPECT_FALSE(SoundToolkit::Register(noName));
    EXPECT_FALSE(SoundToolkit::Register(noClip));
    EXPECT_FALSE(SoundToolkit::Register(nullClip));
    EXPECT_EQ(SoundToolkit::Find("Camera_Click"), nullptr);
    EXPECT_EQ(SoundToolkit::Find("Wiper_Up"), nullptr);
    EXPECT_TRUE(log.Contains("\"Camera_Click\" has no clip"));

    SoundToolkit::Register(Item("Winker_1", "Bus", 1000, 0.1f));
    SoundToolkit::Register(Item("Winker_1", "Signal", 2000, 0.1f));
    ASSERT_NE(SoundToolkit::Find("Winker_1"), nullptr);
    EXPECT_EQ(SoundToolkit::Find("Winker_1")->category, "Signal") << "registering again replaces";
}

TEST_F(SoundToolkitTest, BusyVoicesGiveWayOldestOneShotFirst) {
    Engine small;
    AudioConfig config;
    config.output = eAudioOutput::Memory;
    config.maxVoices = 3;
    // The voices are counted on this system, so the toolkit has to be playing through it and not
    // through the fixture's.
    auto& smallAudio = small.AddSystem<AudioSystem>(config);
    SoundToolkit::Register(Item("Rain", "Weather", 300, 1.f, true));
    SoundToolkit::Register(Item("Klakson-1", "Klakson", 600, 2.f));
    SoundToolkit::Register(Item("Klakson-2", "Klakson", 900, 2.f));
    SoundToolkit::Register(Item("Klakson-3", "Klakson", 1200, 2.f));
    SoundToolkit::Play("Rain");
    SoundToolkit::Play("Klakson-1");
    SoundToolkit::Play("Klakson-2");
    // Rain and the first two horns fill the three voices, so this play needs one back. By age
    // alone Rain would go, but loops are passed over and Klakson-1 is the oldest of the rest. No
    // frame runs before the checks, so the voice must change hands within Play itself.
    SoundToolkit::Play("Klakson-3");
    EXPECT_EQ(smallAudio.ActiveVoiceCount(), 3);
    EXPECT_TRUE(SoundToolkit::IsPlaying("Rain")) << "the loop is kept";
    EXPECT_FALSE(SoundToolkit::IsPlaying("Klakson-1")) << "the oldest one-shot gave way";
    EXPECT_TRUE(SoundToolkit::IsPlaying("Klakson-3"));
}

} // namespace
