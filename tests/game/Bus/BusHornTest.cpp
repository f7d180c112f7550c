// The horn and the two Bimbaro horn buttons: each sounds the item the
// garage chose, starts it again rather than layering it, and the Bimbaro
// buttons tell the roadside who is listening.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundToolkit.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace gametest;
using engine::SoundToolkit;

namespace {

// Puts a bus beside an audio system with a null output and registers three horns and three Bimbaro
// tunes, so a press is judged by the item names that are playing. The registry and the event are
// static, so the destructor empties both for the next test.
class BusHornTest : public DriveFixture {
protected:
    BusHornTest() : b(MakeBus()) {
        engine::AudioConfig config;
        config.output = engine::eAudioOutput::Null;
        audio = &engine.AddSystem<engine::AudioSystem>(config);
        SoundToolkit::UnregisterAll();
        for (int i = 1; i <= 3; ++i) {
            Register("Klakson-" + std::to_string(i), "Klakson");
            Register("Bimbaro-" + std::to_string(i), "Bimbaro");
        }
        // The lambda writes to this fixture's counter, and the event outlives the fixture. Without
        // the matching Unsubscribe in the destructor, a later Bimbaro press would write into a
        // destroyed object.
        BusElementAssistant::OnBimbaro.Subscribe(this, [this] { ++bimbaros; });
    }
    ~BusHornTest() override {
        BusElementAssistant::OnBimbaro.Unsubscribe(this);
        SoundToolkit::UnregisterAll();
    }

    static void Register(const std::string& name, const std::string& category) {
        engine::SoundItem item;
        item.name = name;
        item.category = category;
        // 48000 mono samples at 48000 Hz last one second, the length the restart test counts on.
        item.clips = {engine::AudioClip::FromFloat(name, std::vector<float>(48000, 0.1f), 1, 48000)};
        SoundToolkit::Register(item);
    }
    // The items of a category sounding now.
    static std::vector<std::string> Sounding(const char* prefix) {
        std::vector<std::string> names;
        for (int i = 1; i <= 3; ++i)
            if (SoundToolkit::IsPlaying(prefix + std::to_string(i)))
                names.push_back(prefix + std::to_string(i));
        return names;
    }

    Bus b;
    engine::AudioSystem* audio = nullptr;
    int bimbaros = 0;
};

struct HornCase {
    const char* what;
    bool store;
    int stored;
    const char* sounds;
};

class KlaksonTest : public BusHornTest, public ::testing::WithParamInterface<HornCase> {};

TEST_P(KlaksonTest, SoundsTheChosenHorn) {
    const HornCase& c = GetParam();
    // The fresh row skips the write, so the horn is chosen from a save that holds no choice.
    if (c.store) EasySaveManager::SetKlakson(c.stored);
    b.bus->KlaksonOn();
    EXPECT_EQ(Sounding("Klakson-"), std::vector<std::string>{c.sounds});
}

// The stored choice counts from 0 and the item names from 1, so a stored 1 sounds Klakson-2. Valid
// choices run from 0 to 2. For INT_MAX, adding one to form the name would overflow, so the range
// has to be checked before the sum.
INSTANTIATE_TEST_SUITE_P(Cases, KlaksonTest,
                         ::testing::Values(HornCase{"fresh", false, 0, "Klakson-1"},
                                           HornCase{"second", true, 1, "Klakson-2"},
                                           HornCase{"third", true, 2, "Klakson-3"},
                                           // Damaged saves sound the first horn instead of silence.
                                           HornCase{"past", true, 3, "Klakson-1"},
                                           HornCase{"negative", true, -4, "Klakson-1"},
                                           HornCase{"largest", true, INT_MAX, "Klakson-1"}),
                         [](const ::testing::TestParamInfo<HornCase>& info) { return info.param.what; });

TEST_F(BusHornTest, PressingAgainStartsTheHornOverInsteadOfLayeringIt) {
    EasySaveManager::SetKlakson(2);
    b.bus->KlaksonOn();
    Run(0.3f);
    const int one = audio->ActiveVoiceCount();
    b.bus->KlaksonOn();
    EXPECT_EQ(audio->ActiveVoiceCount(), one);
    EXPECT_EQ(Sounding("Klakson-"), std::vector<std::string>{"Klakson-3"});
    // This makes 1.1 s since the first press, past the clip's one second, but 0.8 s since the
    // second. The horn is still playing here because the second press started it from the
    // beginning.
    Run(0.8f);
    EXPECT_TRUE(SoundToolkit::IsPlaying("Klakson-3")) << "the second press plays its whole length";
}

TEST_F(BusHornTest, EachBimbaroButtonPlaysItsTuneAndTellsTheRoadside) {
    const struct {
        const char* what;
        int a, bTune;
        bool second;
        const char* sounds;
    } presses[] = {
        {"first button, fresh", 0, 1, false, "Bimbaro-1"},
        {"second button, fresh", 0, 1, true, "Bimbaro-2"},
        {"first button, tune 3", 2, 0, false, "Bimbaro-3"},
        {"second button, tune 1", 2, 0, true, "Bimbaro-1"},
    };
    int expected = 0;
    // No frames run between rows, so the previous tune is still sounding at the next press. A list
    // of one name shows that the press stopped it, as when Bimbaro-3 gives way to Bimbaro-1 in the
    // last row.
    for (const auto& p : presses) {
        EasySaveManager::SetBimbaroA(p.a);
        EasySaveManager::SetBimbaroB(p.bTune);
        p.second ? b.bus->Bimbaro2On() : b.bus->Bimbaro1On();
        EXPECT_EQ(Sounding("Bimbaro-"), std::vector<std::string>{p.sounds})
            << p.what << ": one tune at a time";
        EXPECT_EQ(bimbaros, ++expected) << p.what;
    }
    b.bus->KlaksonOn();
    EXPECT_EQ(Sounding("Bimbaro-"), std::vector<std::string>{"Bimbaro-1"}) << "the horn leaves the tune be";
    EXPECT_EQ(bimbaros, expected) << "the plain horn is no Bimbaro";
}

} // namespace
