#include "tests/engine/audio/AudioFixture.h"

#include "engine/audio/EngineSound.h"

using namespace engine;
using namespace audiotest;

namespace {

class EngineSoundTest : public AudioFixture {
protected:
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
        EXPECT_LT(mix.Tone(s.heardHz * 1.3f, from, Now()), atPitch * 0.2f) << s.rpm << " rpm";
        if (i > 0 && i < 3) {
            EXPECT_GT(atPitch, previousLevel) << "louder as it revs";
        }
        previousLevel = atPitch;
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_TRUE(source->loop);
    }
    EXPECT_NEAR(source->volume, 0.3f, 0.01f) << "below idle it idles";
}

TEST_F(EngineSoundTest, ChangesGlideRatherThanJump) {
    sound->SetRpm(800);
    Frames(20);
    sound->SetRpm(2400);
    Frames(1);
    EXPECT_GT(source->pitch, 1.f);
    EXPECT_LT(source->pitch, 2.f) << "one frame after a jump it is on its way, not there";
    Frames(60);
    EXPECT_NEAR(source->pitch, 3.f, 0.01f);
}

} // namespace
