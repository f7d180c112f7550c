/*
 * Drives EngineSound through its speed, throttle and state, and listens to the loop it controls on
 * the AudioSource of the same object. Pitch is the engine speed, held at idle or above, divided by
 * the speed the clip was recorded at. The loop is a pure 100 Hz tone, so the expected frequency is
 * 100 times that ratio. Changes glide over several frames, so tests let the sound settle before
 * measuring, except where the glide is what they check.
 */
#include "tests/engine/audio/AudioFixture.h"

#include "engine/audio/EngineSound.h"

using namespace engine;
using namespace audiotest;

namespace {

class EngineSoundTest : public AudioFixture {
protected:
    // The base constructor has already loaded a scene and added the audio system, so objects can
    // be created here.
    EngineSoundTest() {
        SceneObject* bus = SceneObject::Create("bus");
        source = bus->AddComponent<AudioSource>();
        source->clip = Tone(100, 1.f, 0.5f); // a loop whose pitch is easy to follow
        sound = bus->AddComponent<EngineSound>();
        sound->clipRpm = 800;
        sound->idleRpm = 700;
        sound->maxRpm = 2400;
        sound->idleVolume = 0.3f;
        sound->fullVolume = 0.9f;
        sound->throttleVolume = 0.1f;
    }
    AudioSource* source = nullptr;
    EngineSound* sound = nullptr;
};

TEST_F(EngineSoundTest, PitchAndLoudnessFollowTheEngineSpeed) {
    struct Step {
        float rpm;
        float throttle;
        float heardHz; // 100 Hz at the clip's own 800 rpm
    };
    // 1600 / 800 doubles the pitch to 200 Hz. A speed of 400 is below idle and is raised to 700,
    // and 700 / 800 gives 87.5 Hz.
    const Step steps[] = {{800, 0, 100}, {1600, 0.5f, 200}, {2400, 1, 300}, {400, 0, 87.5f}};
    float previousLevel = 0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        sound->SetRpm(s.rpm);
        sound->SetThrottle(s.throttle);
        Frames(40); // let it settle
        const double from = Now();
        Frames(30);
        const Mix mix = Captured();
        const float atPitch = mix.Tone(s.heardHz, from, Now());
        EXPECT_GT(atPitch, 0.05f) << s.rpm << " rpm sounds at " << s.heardHz << " Hz";
        // Also listens 30 percent above the expected pitch, where there must be little, so that a
        // broad noise cannot pass for the right note.
        EXPECT_LT(mix.Tone(s.heardHz * 1.3f, from, Now()), atPitch * 0.2f) << s.rpm << " rpm";
        // The first step has nothing to compare with and the last one drops below idle, so
        // loudness is compared on the two rising steps.
        if (i > 0 && i < 3) {
            EXPECT_GT(atPitch, previousLevel) << "louder as it revs";
        }
        previousLevel = atPitch;
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_TRUE(source->loop);
    }
    EXPECT_NEAR(source->volume, 0.3f, 0.01f) << "below idle it idles";
}

TEST_F(EngineSoundTest, AStoppedEngineIsSilentAndAStartIsHeardFromTheStarterToTheIdle) {
    // The loop is a 100 Hz tone at its own 800 rpm, the starter a 330 Hz one.
    SceneObject* motor = SceneObject::Create("starter");
    auto* crank = motor->AddComponent<AudioSource>();
    crank->clip = Tone(330, 0.5f, 0.5f);
    // The starter is a separate source on its own object. The test never plays it directly;
    // EngineSound starts and stops it as the state changes.
    sound->starter = crank;
    using S = EngineSound::eState;
    struct Step {
        const char* what;
        S state;
        float rpm;
        float loopHz; // heard from the loop, 0 for silence
        bool starterHeard;
    };
    // The steps run in order on one engine, so each also tests the change from the state before
    // it.
    const Step steps[] = {
        {"idling", S::Running, 800, 100, false},   {"switched off, the engine stopped", S::Off, 0, 0, false},
        {"cranking", S::Cranking, 250, 0, true},   {"caught and idling", S::Running, 800, 100, false},
        {"revving", S::Running, 1600, 200, false}, {"switched off while revving", S::Off, 0, 0, false},
    };
    for (const Step& step : steps) {
        sound->SetState(step.state);
        sound->SetRpm(step.rpm);
        Frames(60); // a second to settle
        const double from = Now();
        Frames(30);
        const Mix mix = Captured();
        if (step.loopHz > 0) {
            EXPECT_GT(mix.Tone(step.loopHz, from, Now()), 0.05f) << step.what;
            EXPECT_TRUE(source->IsPlaying()) << step.what;
        } else {
            EXPECT_FALSE(source->IsPlaying()) << step.what << ": the loop is stopped, not mixed at nothing";
        }
        if (step.starterHeard) {
            // Listening begins a second after cranking starts, but the starter clip lasts 0.5 s,
            // so it has to be looping to be heard here.
            EXPECT_GT(mix.Tone(330, from, Now()), 0.05f) << step.what;
        } else {
            EXPECT_FALSE(crank->IsPlaying()) << step.what << ": the starter has let go";
        }
        if (!step.starterHeard && step.loopHz == 0) {
            EXPECT_LT(mix.Rms(from, Now()), 1e-4f) << step.what << ": silence";
        }
    }
}

TEST_F(EngineSoundTest, WhenTheEngineCatchesTheIdleFadesInAndTheStarterLetsGo) {
    sound->SetState(EngineSound::eState::Cranking);
    sound->SetRpm(250);
    Frames(30);
    const double caught = Now();
    sound->SetState(EngineSound::eState::Running);
    sound->SetRpm(800);
    Frames(60);
    const Mix mix = Captured();
    // Covers the first 50 ms after the engine catches, while the loop should still be well below
    // its settled level.
    const float first = mix.Tone(100, caught, caught + 0.05);
    const float settled = mix.Tone(100, caught + 0.5, caught + 1.0);
    EXPECT_GT(settled, 0.05f);
    EXPECT_LT(first, settled * 0.6f) << "fades in rather than starting at full level";
    // Compares the peak of the whole mix, so the starter's ending and the loop's fade together
    // must not exceed the settled idle by more than 5 percent.
    EXPECT_LT(mix.Peak(caught, caught + 0.2), mix.Peak(caught + 0.5, caught + 1.0) * 1.05f) << "no burst";
}

TEST_F(EngineSoundTest, ChangesGlideRatherThanJump) {
    sound->SetRpm(800);
    Frames(20);
    sound->SetRpm(2400);
    Frames(1);
    EXPECT_GT(source->pitch, 1.f);
    // The target is 2400 / 800 = 3. After one frame the pitch must have left 1 but covered less
    // than half of the way.
    EXPECT_LT(source->pitch, 2.f) << "one frame after a jump it is on its way, not there";
    Frames(60);
    EXPECT_NEAR(source->pitch, 3.f, 0.01f);
}

} // namespace
