/*
 * Checks how the place of a sound and of the listener shape what is heard: distance lowers the
 * level, the side favours one channel, and the spatial blend sets how much distance counts. The
 * fixture supplies a listener and a 3D whistle, and several tests compare readings from LevelAt,
 * which plays the whistle once and measures each channel. Expectations are mostly ratios between
 * readings from the same capture, so they do not depend on the exact loudness of the test tones.
 */
#include "tests/engine/audio/AudioFixture.h"

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

#include <vector>

using namespace engine;
using namespace audiotest;

namespace {

// Channel indices as Mix::At takes them in the interleaved capture; -1 there would average the
// two.
constexpr int LEFT = 0;
constexpr int RIGHT = 1;

class SpatialTest : public AudioFixture {
protected:
    // gtest builds the fixture anew for each test, so a camera moved by one test does not carry
    // over to the next.
    SpatialTest() {
        camera = SceneObject::Create("camera");
        camera->AddComponent<AudioListener>();
        SoundItem item = Item("Police_Peluit", "Police", 1000, 0.6f);
        item.placement = eSoundPlacement::ThreeD;
        item.minDistance = 2.f;
        item.maxDistance = 400.f;
        SoundToolkit::Register(item);
    }
    // Level of one 3D play of the whistle at `position`, per channel.
    std::pair<float, float> LevelAt(const Vector3& position) {
        // Calls share one growing capture, so each window counts from its own start. The frames
        // run here have to outlast the 0.6 s whistle, or its tail would spill into the next
        // reading.
        const double start = Now();
        SoundToolkit::PlayAt("Police_Peluit", position);
        Frames(40);
        const Mix mix = Captured();
        return {mix.Tone(1000, start + 0.05, start + 0.5, LEFT),
                mix.Tone(1000, start + 0.05, start + 0.5, RIGHT)};
    }
    SceneObject* camera = nullptr;
};

TEST_F(SpatialTest, FartherSoundsAreQuieterFallingWithDistance) {
    camera->GetTransform().SetPosition(Vector3(10, 0, 10));
    // Higher than any level, so the first distance passes and only sets the mark for the next.
    float previous = 1e9f;
    // Each step is four times as far. The first, 1 m, lies within the item's minimum distance of 2
    // m, and the last stays below its maximum of 400 m.
    for (float distance : {1.f, 4.f, 16.f, 64.f, 256.f}) {
        const auto [l, r] = LevelAt(Vector3(10, 0, 10 + distance));
        const float level = l + r;
        EXPECT_LT(level, previous) << "at " << distance << " m";
        previous = level;
    }
    const auto [nl, nr] = LevelAt(Vector3(10, 0, 12));
    const auto [fl, fr] = LevelAt(Vector3(10, 0, 10 + 200));
    // A plain fall with 1/distance would give 200 / 2 = 100, so 50 leaves the curve some room.
    EXPECT_GT((nl + nr) / (fl + fr), 50.f) << "200 m away is far quieter than 2 m away";
}

TEST_F(SpatialTest, SoundsComeFromTheirSideOfTheListener) {
    struct Case {
        const char* what;
        float listenerYaw;
        Vector3 source;
        int louder;
    };
    // Positive yaw turns right; a listener facing +x has +z on its left.
    const Case cases[] = {
        {"right of a listener facing +z", 0, {5, 0, 0}, RIGHT},
        {"left of a listener facing +z", 0, {-5, 0, 0}, LEFT},
        {"behind-right after turning around", 180, {-5, 0, 0}, RIGHT},
        {"+z is on the left of a listener facing +x", 90, {0, 0, 5}, LEFT},
        {"-z is on the right of a listener facing +x", 90, {0, 0, -5}, RIGHT},
    };
    for (const Case& c : cases) {
        // The listener stays at the origin and each source is 5 m away, so a difference between
        // the channels comes from direction alone. At yaw 180 the listener faces -z and its right
        // points to -x, which puts the source at -5 on the right.
        camera->GetTransform().SetPositionAndRotation(Vector3(0, 0, 0), Math::Euler(0, c.listenerYaw, 0));
        const auto [l, r] = LevelAt(c.source);
        const float louder = c.louder == LEFT ? l : r;
        const float softer = c.louder == LEFT ? r : l;
        EXPECT_GT(louder, softer * 1.5f) << c.what << " (left " << l << ", right " << r << ")";
    }
}

TEST_F(SpatialTest, TwoDItemsAndPlayWithoutPositionIgnoreDistance) {
    SoundToolkit::Register(Item("Button_OK", "UI", 1000, 0.6f));
    camera->GetTransform().SetPosition(Vector3(0, 0, 0));
    double start = Now();
    // At 300 m a positional sound would be far quieter, so a clear level here shows that the
    // position was ignored.
    SoundToolkit::PlayAt("Button_OK", Vector3(300, 0, 0));
    Frames(40);
    const float twoD = Captured().Tone(1000, start + 0.05, start + 0.5);
    start = Now();
    SoundToolkit::Play("Police_Peluit");
    Frames(40);
    const float atListener = Captured().Tone(1000, start + 0.05, start + 0.5);
    EXPECT_GT(twoD, 0.1f);
    // Both items are 1000 Hz tones of 0.6 s, which makes the levels comparable: the 3D whistle
    // without a position must sound as loud as the 2D button.
    EXPECT_NEAR(atListener, twoD, twoD * 0.1f);
}

TEST_F(SpatialTest, AudioSourceFollowsItsObjectAndTheListenerFollowsTheCamera) {
    SceneObject* car = SceneObject::Create("ai-bus");
    auto* horn = car->AddComponent<AudioSource>();
    horn->clip = Tone(800, 0.5f);
    horn->loop = true;
    horn->spatialBlend = 1.f;
    horn->minDistance = 1.f;
    horn->maxDistance = 1000.f;
    // The distance is 3 m at first, 90 m once the car moves, and 90 - 87 = 3 m again when the
    // camera follows, so the last level must match the first. The horn is played only once, so a
    // move has to act on a sound already running.
    car->GetTransform().SetPosition(Vector3(0, 0, 3));
    horn->Play();
    Frames(15);
    const double near = Now();
    car->GetTransform().SetPosition(Vector3(0, 0, 90));
    Frames(15);
    const double far = Now();
    camera->GetTransform().SetPosition(Vector3(0, 0, 87)); // the camera catches up
    Frames(15);

    const Mix mix = Captured();
    const float atNear = mix.Tone(800, 0.05, near);
    const float atFar = mix.Tone(800, near + 0.02, far);
    const float caughtUp = mix.Tone(800, far + 0.02, Now());
    EXPECT_GT(atNear, atFar * 10.f);
    EXPECT_NEAR(caughtUp, atNear, atNear * 0.1f);
}

TEST_F(SpatialTest, WithoutAListenerTheSceneHearsThroughTheCameraThePlayerLooksThrough) {
    // The two outer points are 200 m from the origin and about 283 m from each other, so hearing
    // from the wrong one is unmistakably quieter.
    const Vector3 origin(0, 0, 0), here(0, 0, 200), there(200, 0, 0);
    struct View {
        Vector3 at;
        bool main;
        // Drawing order: the larger value is drawn later, on top.
        float depth;
        float size;   // of its viewport, 1 the whole screen
        bool minimap; // draws into a texture
    };
    struct Case {
        const char* what;
        bool listener; // the scene's own, at the origin
        std::vector<View> views;
        // Where the scene is expected to hear from, against the place a wrong choice would hear
        // from.
        Vector3 ears;
        Vector3 elsewhere;
    };
    // From the main camera case to the minimap case, the view that must lose has the greater
    // depth, so choosing by depth alone would fail. Only the last case, with two equal full views,
    // leaves the choice to depth.
    const Case cases[] = {
        {"a lone camera", false, {{here, false, 0, 1, false}}, here, origin},
        {"the scene's listener wins over the camera", true, {{here, true, 0, 1, false}}, origin, here},
        {"the main camera over one drawn later",
         false,
         {{here, true, 0, 1, false}, {there, false, 5, 1, false}},
         here,
         there},
        {"the full view over a mirror's inset drawn on top",
         false,
         {{here, false, 0, 1, false}, {there, false, 5, 0.3f, false}},
         here,
         there},
        {"the screen's camera over the minimap's",
         false,
         {{here, false, 0, 1, false}, {there, false, 5, 1, true}},
         here,
         there},
        {"the full view drawn last",
         false,
         {{there, false, 0, 1, false}, {here, false, 5, 1, false}},
         here,
         there},
    };
    for (const Case& c : cases) {
        // The fixture's object carries a listener but no Camera, so with the listener disabled it
        // does not compete with the views below.
        camera->GetComponent<AudioListener>()->SetEnabled(c.listener);
        std::vector<SceneObject*> made;
        for (const View& v : c.views) {
            SceneObject* eye = SceneObject::Create("eye");
            if (v.main) eye->SetTag("MainCamera");
            eye->GetTransform().SetPosition(v.at);
            auto* view = eye->AddComponent<Camera>();
            view->depth = v.depth;
            view->rect = {0, 0, v.size, v.size};
            if (v.minimap) view->targetTexture = std::make_shared<RenderTexture>(64, 64);
            made.push_back(eye);
        }
        const auto [nearLeft, nearRight] = LevelAt(c.ears + Vector3(0, 0, 3));
        const auto [farLeft, farRight] = LevelAt(c.elsewhere + Vector3(0, 0, 3));
        EXPECT_GT(nearLeft + nearRight, 10.f * (farLeft + farRight)) << c.what;
        for (SceneObject* eye : made)
            SceneObject::Destroy(eye);
        // Destroy takes effect at the end of a frame, so one has to run before the next case makes
        // its own cameras.
        Frames(1);
    }
}

TEST_F(SpatialTest, SpatialBlendDrawsTheSoundTowardsTheListener) {
    SceneObject* speaker = SceneObject::Create("bell");
    auto* bell = speaker->AddComponent<AudioSource>();
    bell->clip = Tone(800, 0.5f);
    bell->loop = true;
    bell->minDistance = 1.f;
    speaker->GetTransform().SetPosition(Vector3(0, 0, 40));
    bell->Play();
    float previous = 1e9f;
    for (float blend : {0.f, 0.25f, 1.f}) {
        // Changed while the bell plays on, so the blend has to be read as the sound runs. At 0 the
        // 40 m do not count, at 1 they count in full.
        bell->spatialBlend = blend;
        // These frames let the new blend settle before the measured window opens.
        Frames(2);
        const double start = Now();
        Frames(12);
        const float level = Captured().Tone(800, start, Now());
        EXPECT_LT(level, previous) << "blend " << blend;
        previous = level;
    }
}

} // namespace
