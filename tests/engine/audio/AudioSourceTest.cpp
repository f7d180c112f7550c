/*
 * Plays single AudioSource components and checks both their reported state and the captured mix.
 * Play, Pause and changes of the owner act on the source at once, while sound appears in the
 * capture as Frames advances. Tests therefore note Now around an action and measure on either side
 * of it, with small margins for fades. At 60 frames a second, 12 frames are 0.2 s.
 */
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using namespace audiotest;

namespace {

class AudioSourceTest : public AudioFixture {
protected:
    AudioSource* MakeSource(const char* name, float hz, float seconds) {
        SceneObject* object = SceneObject::Create(name);
        auto* source = object->AddComponent<AudioSource>();
        source->clip = Tone(hz, seconds);
        return source;
    }
};

TEST_F(AudioSourceTest, PlaysItsClipOnceAndReportsWhenItIsDone) {
    AudioSource* source = MakeSource("door", 1000, 0.3f);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The clip lasts 0.3 s, so it is still going after these 0.2 s and finished after the next 12
    // frames, at 0.4 s.
    Frames(12);
    EXPECT_TRUE(source->IsPlaying());
    Frames(12);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_GT(Captured().Tone(1000, 0.02, 0.28), 0.1f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseCarriesOn) {
    AudioSource* source = MakeSource("chant", 1000, 0.5f);
    source->Play();
    Frames(12); // 0.2 s heard
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    const double pausedAt = Now();
    Frames(30);
    const double resumedAt = Now();
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Frames(30);

    const Mix mix = Captured();
    EXPECT_LT(mix.Peak(pausedAt + 0.001, resumedAt), 1e-4f);
    // 0.3 s were left: heard after the pause, then silence.
    EXPECT_GT(mix.Tone(1000, resumedAt + 0.02, resumedAt + 0.28), 0.1f);
    EXPECT_LT(mix.Peak(resumedAt + 0.32, Now()), 1e-4f);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource* source = MakeSource("bell", 1000, 0.5f);
    source->Play();
    Frames(24); // 0.4 s in
    const double restart = Now();
    source->Play();
    Frames(40);
    const Mix mix = Captured();
    // The first run had 0.1 s left at the restart, so a tone 0.3 s later can come only from the
    // new one.
    EXPECT_GT(mix.Tone(1000, restart + 0.3, restart + 0.45), 0.1f) << "a whole new 0.5 s";
    EXPECT_LT(mix.Peak(restart + 0.52, Now()), 1e-4f);
    // The first run's voice must not linger after the restart.
    EXPECT_EQ(audio->ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, HidingOrDestroyingTheObjectSilencesItsSource) {
    // The two pitches differ so that each source can be measured by itself in one mix. The clips
    // last 2 s, so silence after 0.1 s cannot be a natural end.
    AudioSource* hidden = MakeSource("hidden", 700, 2.f);
    AudioSource* destroyed = MakeSource("destroyed", 1300, 2.f);
    hidden->Play();
    destroyed->Play();
    Frames(6);
    const double cut = Now();
    hidden->Owner().SetActive(false);
    SceneObject::Destroy(&destroyed->Owner());
    Frames(6);
    const Mix mix = Captured();
    EXPECT_GT(mix.Tone(700, 0.01, cut), 0.05f);
    EXPECT_GT(mix.Tone(1300, 0.01, cut), 0.05f);
    EXPECT_LT(mix.Tone(700, cut, Now()), 0.002f);
    EXPECT_LT(mix.Tone(1300, cut, Now()), 0.002f);
    EXPECT_EQ(audio->ActiveVoiceCount(), 0);
    EXPECT_FALSE(hidden->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnEnableStartsWhenShownAndVolumeChangesAreHeardNextFrame) {
    SceneObject* object = SceneObject::Create("crowd");
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Tone(1000, 0.5f);
    source->loop = true;
    // Set while the object is inactive, so that activating it is what starts the sound, before
    // another frame has run.
    source->playOnEnable = true;
    Frames(3);
    EXPECT_FALSE(source->IsPlaying());
    object->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    Frames(12);
    const double quiet = Now();
    source->volume = 0.f; // what the mute of plain sources does
    Frames(12);
    const Mix mix = Captured();
    EXPECT_GT(mix.Tone(1000, 0.1, quiet), 0.1f);
    EXPECT_LT(mix.Tone(1000, quiet + 0.02, Now()), 0.002f);
    // A volume of 0 does not stop the source, so it can become audible again without a new Play.
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SourceWithoutClipStaysSilent) {
    SceneObject* object = SceneObject::Create("empty");
    auto* source = object->AddComponent<AudioSource>();
    // With no clip assigned, Play starts nothing and the source does not report itself as playing.
    source->Play();
    Frames(3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_LT(Captured().Peak(0, Now()), 1e-6f);
}

} // namespace
