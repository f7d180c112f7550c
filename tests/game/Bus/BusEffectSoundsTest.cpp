// The turn signal's clicks and the wiper's sweeps, called by their
// animations' events: the clicks heard in every view, the wiper only from
// the driver's seat.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/vehicle/VehicleCamera.h"
#include "game/Bus/SeinSound.h"
#include "game/Bus/WiperSound.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace gametest;
using engine::SoundToolkit;

namespace {

// Shares one static sound registry with any other test in the process, so the four named items are
// registered afresh for each test and cleared again in the destructor. The bus and its two sound
// components live as long as the fixture.
class BusEffectSoundsTest : public DriveFixture {
protected:
    BusEffectSoundsTest() : b(MakeBus()) {
        engine::AudioConfig config;
        config.output = engine::eAudioOutput::Null;
        // The null output needs no sound device, yet voices still count as playing. The name
        // engine before a dot is the fixture's member, while engine:: is the namespace.
        engine.AddSystem<engine::AudioSystem>(config);
        SoundToolkit::UnregisterAll();
        for (const char* name : {"Winker_1", "Winker_2", "Wiper_Up", "Wiper_Down"}) {
            engine::SoundItem item;
            item.name = name;
            item.category = "Bus";
            // 4800 samples at 48000 Hz on one channel last 0.1 s. The tests run no frame between a
            // call and its check, so a clip that was started is still playing when asked about.
            item.clips = {engine::AudioClip::FromFloat(name, std::vector<float>(4800, 0.1f), 1, 48000)};
            SoundToolkit::Register(item);
        }
        // The camera rig is switched on and given a frame before the sound components exist, so
        // they start beside a working view.
        b.cam->Owner().SetActive(true);
        engine.RunFrames(1, FRAME);
        parts = engine::SceneObject::Create("Parts", b.root);
        sein = parts->AddComponent<SeinSound>();
        wiper = parts->AddComponent<WiperSound>();
    }
    ~BusEffectSoundsTest() override { SoundToolkit::UnregisterAll(); }

    Bus b;
    engine::SceneObject* parts = nullptr;
    SeinSound* sein = nullptr;
    WiperSound* wiper = nullptr;
};

struct ViewCase {
    int view;
    bool wiperHeard;
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << "view " << c.view;
}

class InEachView : public BusEffectSoundsTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(InEachView, TheWiperOnlyInTheCabinTheSignalEverywhere) {
    // The view must be chosen before the first sound, as the wiper's result depends on it.
    b.cam->SwitchView(GetParam().view);
    // As the animations' events call them, by name.
    parts->GetComponent<WiperSound>()->CallOperation("WiperUp");
    EXPECT_EQ(SoundToolkit::IsPlaying("Wiper_Up"), GetParam().wiperHeard);
    wiper->WiperDown();
    EXPECT_EQ(SoundToolkit::IsPlaying("Wiper_Down"), GetParam().wiperHeard);
    // The signal is called once by name and once directly, and each way must reach its own clip.
    sein->CallOperation("Winker1");
    EXPECT_TRUE(SoundToolkit::IsPlaying("Winker_1"));
    sein->Winker2();
    EXPECT_TRUE(SoundToolkit::IsPlaying("Winker_2"));
}

INSTANTIATE_TEST_SUITE_P(Views, InEachView,
                         ::testing::Values(ViewCase{engine::VehicleCamera::VIEW_TOP, false},
                                           ViewCase{engine::VehicleCamera::VIEW_CABIN, true},
                                           ViewCase{engine::VehicleCamera::VIEW_SIDE, false},
                                           ViewCase{engine::VehicleCamera::VIEW_DOOR, false}));

TEST_F(BusEffectSoundsTest, BothSignalsUnderTheHazardLightsClickAsOne) {
    auto* other = engine::SceneObject::Create("Other side", b.root)->AddComponent<SeinSound>();
    sein->Winker1();
    other->Winker1();
    EXPECT_TRUE(SoundToolkit::IsPlaying("Winker_1"));
    // Two components asked for the same click with no frame between them, so two voices here would
    // mean the second call was not merged with the first.
    EXPECT_EQ(engine.GetSystem<engine::AudioSystem>()->ActiveVoiceCount(), 1);
}

} // namespace
