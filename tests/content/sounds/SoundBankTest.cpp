/*
 * Checks the game's synthesised sounds from three sides: the registered items, the samples inside
 * their clips, and the cached copy of the whole bank. The fixture's tests register the bank in
 * SoundToolkit and then look items up by name, or measure their clips through Mix for peak,
 * loudness and pitch. The recipe and cache tests work without that registration: they call the
 * recipes directly, or load the bank twice and once more after damaging its file. The cache test
 * depends on its order, as each load relies on the file left by the step before.
 */
#include "content/sounds/SoundBank.h"
#include "content/cache/AssetCache.h"
#include "content/sounds/SoundRecipes.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/MixProbe.h"
#include "tests/testkit/TestOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

using namespace engine;
using audiotest::Mix;

namespace {

// Every name the game's code plays by, exactly as it spells them.
const char* const GAME_ITEMS[] = {
    "Get_Money", "Use_Money", "Empty_Fuel",    "Bus_Door",     "Bus_Brake", "Spok2",     "Klakson-1",
    "Klakson-2", "Klakson-3", "Klakson-4",     "Bimbaro-1",    "Bimbaro-2", "Bimbaro-3", "Bimbaro-4",
    "Bimbaro-5", "Bimbaro-6", "Police_Peluit", "Bocah_Cheer",  "Thunder",   "Rain",      "Winker_1",
    "Winker_2",  "Wiper_Up",  "Wiper_Down",    "Camera_Click", "Button_OK",
};

// The toolkit's list of sounds is static and shared by the whole program. It is emptied before the
// bank is registered and again afterwards, so neither leftovers nor this bank reach another test.
class SoundBankTest : public ::testing::Test {
protected:
    SoundBankTest() {
        SoundToolkit::UnregisterAll();
        content::RegisterSoundBank();
    }
    ~SoundBankTest() override { SoundToolkit::UnregisterAll(); }
};

TEST_F(SoundBankTest, HoldsEveryItemTheGamePlaysWithItsCategoryAndPlacement) {
    for (const char* name : GAME_ITEMS) {
        const SoundItem* item = SoundToolkit::Find(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_FALSE(item->clips.empty()) << name;
        EXPECT_EQ(item->placement, eSoundPlacement::TwoD) << name << " is the player's own sound";
    }
    // The horns are numbered from 1 without gaps up to KlaksonCount.
    for (int i = 1; i <= content::KlaksonCount(); ++i)
        EXPECT_EQ(SoundToolkit::Find("Klakson-" + std::to_string(i))->category, "Klakson");
    for (int i = 1; i <= content::BimbaroCount(); ++i)
        EXPECT_EQ(SoundToolkit::Find("Bimbaro-" + std::to_string(i))->category, "Bimbaro");
    // One past the last horn must be unknown, which makes the count exact and not just a lower
    // bound.
    EXPECT_EQ(SoundToolkit::Find("Klakson-" + std::to_string(content::KlaksonCount() + 1)), nullptr);

    // What is expected of a sound that is heard from a place in the world.
    struct Placed {
        std::string name;
        bool loop;
    };
    std::vector<Placed> worldSounds{{content::CHILDREN_CHANT, true},
                                    {content::CROSSING_BELL, true},
                                    {content::ENGINE_LOOP, true},
                                    {content::ENGINE_STARTER, true}};
    // These tunes are played once through, unlike the four above, which loop.
    for (int i = 1; i <= content::AiBimbaroCount(); ++i)
        worldSounds.push_back({content::AI_BIMBARO_PREFIX + std::to_string(i), false});
    for (const Placed& p : worldSounds) {
        const SoundItem* item = SoundToolkit::Find(p.name);
        ASSERT_NE(item, nullptr) << p.name;
        EXPECT_EQ(item->placement, eSoundPlacement::ThreeD) << p.name;
        EXPECT_EQ(item->loop, p.loop) << p.name;
        EXPECT_EQ(item->clips.at(0)->Channels(), 1) << p.name << " must be mono to be placed in the world";
        // Looking a clip up by name must give the very one that the registered item plays.
        EXPECT_EQ(content::SoundBankClip(p.name), item->clips.at(0));
    }
    EXPECT_TRUE(SoundToolkit::Find("Rain")->loop);
    EXPECT_FALSE(SoundToolkit::Find("Thunder")->loop);
    EXPECT_EQ(content::AiBimbaroClips().size(), std::size_t(content::AiBimbaroCount()));
}

TEST_F(SoundBankTest, EveryClipIsAudibleBelowFullScaleAndFreeOfClicksAtItsEnds) {
    for (const SoundItem& item : content::SoundBankItems()) {
        for (const auto& clip : item.clips) {
            const Mix mix{clip->Samples(), clip->Channels(), clip->SampleRate()};
            const float length = clip->Duration();
            const float peak = mix.Peak(0, length);
            const std::string what = clip->Name();
            // Peak bounds from both sides: 0.9 leaves headroom below full scale, 0.2 rules out a
            // sound nobody would hear.
            EXPECT_LT(peak, 0.9f) << what << " clips or nearly does";
            EXPECT_GT(peak, 0.2f) << what << " is too quiet";
            // The average level is checked besides the peak, because a single spike in an
            // otherwise empty clip would pass the peak check.
            EXPECT_GT(mix.Rms(0, length), 0.01f) << what << " is close to silent";
            if (item.loop) {
                // Across the seam the wave must carry on as it does anywhere
                // else: compare the jump there with the clip's own steps.
                for (int ch = 0; ch < clip->Channels(); ++ch) {
                    // The sum of the steps between neighbouring samples. Divided by their number
                    // it gives the clip's typical step, so a bright, busy sound is allowed a
                    // larger jump than a soft one.
                    double steps = 0;
                    for (std::size_t i = 1; i < mix.Frames(); ++i)
                        steps += std::fabs(mix.At(i, ch) - mix.At(i - 1, ch));
                    const double typical = steps / double(mix.Frames() - 1);
                    const double seam = std::fabs(mix.At(0, ch) - mix.At(mix.Frames() - 1, ch));
                    // With a typical step of 0.01 the jump from last to first sample may reach
                    // about 0.06. The small constant lets a silent channel pass, where both sides
                    // would otherwise be 0.
                    EXPECT_LT(seam, 6.0 * typical + 1e-4)
                        << what << " clicks at its loop seam, channel " << ch;
                }
            } else {
                // A sound played once has silence on either side, so it has to begin and end at
                // nearly zero or the jump is heard as a click.
                EXPECT_LT(std::fabs(mix.At(0, 0)), 1e-3f) << what << " starts on a click";
                EXPECT_LT(std::fabs(mix.At(mix.Frames() - 1, 0)), 1e-3f) << what << " stops on a click";
                // The last two milliseconds must be quiet as a whole: a loud wave could happen to
                // cross zero at its final sample.
                EXPECT_LT(mix.Peak(length - 0.002f, length), 0.02f)
                    << what << " is cut off rather than ended";
            }
        }
    }
}

TEST_F(SoundBankTest, BimbaroTunesAreDistinctMelodiesOfThreeToSixNotesPlayedInTune) {
    // The set holds each tune's shape seen so far; insert reports false for one already there.
    std::set<std::vector<std::pair<int, float>>> shapes; // intervals and rhythm: a tune whatever its key
    for (int number = 1; number <= content::BimbaroCount(); ++number) {
        const auto melody = content::sounds::BimbaroMelody(number);
        EXPECT_GE(melody.size(), 3u) << "Bimbaro-" << number;
        EXPECT_LE(melody.size(), 6u) << "Bimbaro-" << number;
        std::vector<std::pair<int, float>> shape;
        // The first note is stored as 0 and the rest as steps from the note before. Notes 60, 64,
        // 67 and 62, 66, 69 both become 0, 4, 3, so a tune moved to another key counts as a repeat
        // if the rhythm is the same.
        for (std::size_t i = 0; i < melody.size(); ++i)
            shape.push_back({i ? melody[i].midi - melody[i - 1].midi : 0, melody[i].beats});
        EXPECT_TRUE(shapes.insert(shape).second) << "Bimbaro-" << number << " repeats another tune";

        // Each note sounds at its own pitch: its tone stands well above the
        // semitones on either side and above the octave below.
        const auto clip = content::SoundBankClip("Bimbaro-" + std::to_string(number));
        ASSERT_TRUE(clip);
        const Mix mix{clip->Samples(), 1, clip->SampleRate()};
        // Seconds in a beat: a tempo of 120 gives 0.5.
        const float beat = 60.f / content::sounds::BimbaroTempo(number);
        float t = 0;
        for (const auto& step : melody) {
            const float length = step.beats * beat;
            // Leaves out the note's attack and its last fifth, where neighbouring notes may mix
            // in. A note of 0.5 s is measured from 0.06 s to 0.4 s after its start.
            const double from = t + std::min(0.06f, length * 0.3f), to = t + length * 0.8f;
            const double hz = content::synth::MidiToHz(static_cast<float>(step.midi));
            // Short windows: two horns a few cents apart beat, and a long
            // window would sit between their two frequencies.
            auto level = [&](double f) {
                double sum = 0;
                int windows = 0;
                // Windows of 0.08 s, and a last one is started only if 0.04 s remain. From 0.06 to
                // 0.4 they begin at 0.06, 0.14, 0.22 and 0.30, and the result is the mean of the
                // four.
                for (double w = from; w + 0.04 <= to; w += 0.08, ++windows)
                    sum += mix.Tone(f, w, std::min(to, w + 0.08));
                // A note too short for one window gives 0 instead of a division by zero, and then
                // fails the loudness check below.
                return windows ? static_cast<float>(sum / windows) : 0.f;
            };
            const float at = level(hz);
            // 1.0595 is the ratio of a semitone. For a note of 440 Hz the rivals are about 466,
            // 415 and 220 Hz, and the strongest of them counts.
            const float rival = std::max({level(hz * 1.0595), level(hz / 1.0595), level(hz / 2)});
            EXPECT_GT(at, 3.f * rival)
                << "Bimbaro-" << number << " note " << step.midi << " at " << t << " s";
            // The comparison with the rivals is relative, so a note that is barely there could
            // still win it; this sets a floor.
            EXPECT_GT(at, 0.03f) << "Bimbaro-" << number << " note " << step.midi << " at " << t << " s";
            // Notes follow each other without a gap, so the next one starts a full length later,
            // not where the measuring stopped.
            t += length;
        }
    }
}

TEST(SoundRecipeTest, SameRecipeMakesTheSameSoundEveryTime) {
    using namespace content::sounds;
    // The samples are compared for exact equality, so whatever noise a recipe uses has to come out
    // the same on each call.
    const content::synth::Signal a = Rain(), b = Rain();
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(Klakson(3).left, Klakson(3).left);
    // Guards the check above: if the number were ignored, two calls would agree as well.
    EXPECT_NE(Klakson(3).left, Klakson(2).left);
    EXPECT_TRUE(Klakson(KLAKSON_COUNT + 1).left.empty()) << "a horn that does not exist is nothing";
}

// The first start keeps the synthesised bank; a later one reads back the
// very same samples; a damaged file is synthesised and written again.
TEST(SoundBankCacheTest, ALaterStartReadsTheSameBankAndADamagedOneIsMadeAgain) {
    // An empty folder, so the first load finds no bank and has to make one.
    content::AssetCache::SetDirectory(testkit::FreshDir("sound-bank-cache"));
    // Clips are compared by their contents and not by pointer, since a bank read from disk has
    // clips of its own.
    const auto sameBank = [](const std::vector<SoundItem>& a, const std::vector<SoundItem>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i].name != b[i].name || a[i].category != b[i].category || a[i].loop != b[i].loop ||
                a[i].clips.size() != b[i].clips.size())
                return false;
            for (std::size_t c = 0; c < a[i].clips.size(); ++c) {
                const AudioClip& x = *a[i].clips[c];
                const AudioClip& y = *b[i].clips[c];
                if (x.Name() != y.Name() || x.Channels() != y.Channels() ||
                    x.SampleRate() != y.SampleRate() || x.Samples() != y.Samples())
                    return false;
            }
        }
        return true;
    };
    const std::vector<SoundItem> first = content::LoadOrMakeSoundBank();
    const auto path = content::AssetCache::PathOf(content::SOUND_BANK_CACHE);
    ASSERT_TRUE(std::filesystem::exists(path)) << "the first start keeps the bank";
    EXPECT_TRUE(sameBank(first, content::SoundBankItems())) << "what is kept is what the game plays";

    // The file's time is the witness: a bank made again would also be written again and change it,
    // though its samples might be equal.
    const auto written = std::filesystem::last_write_time(path);
    const std::vector<SoundItem> later = content::LoadOrMakeSoundBank();
    EXPECT_TRUE(sameBank(first, later));
    EXPECT_EQ(std::filesystem::last_write_time(path), written) << "read back, not made again";

    {
        // Opening for reading and writing keeps the file's contents; writing alone would empty it.
        // The block closes the file, so the change is on disk before the next load.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        // One byte in the middle is overwritten and the size stays the same, so the damage has to
        // be noticed from the contents.
        file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(path) / 2));
        file.put('\x7f');
    }
    // Started after the first two loads, so the message found below belongs to the damaged file.
    engine::LogCapture log;
    const std::vector<SoundItem> remade = content::LoadOrMakeSoundBank();
    EXPECT_TRUE(log.Contains("making it again"));
    EXPECT_TRUE(sameBank(first, remade));
    // Reads the file directly, because the equal bank above could have been made in memory without
    // being kept.
    EXPECT_TRUE(content::AssetCache::Load(content::SOUND_BANK_CACHE, content::SOUND_BANK_VERSION))
        << "the damaged file was replaced by a whole one";
    // The directory is a static setting and would otherwise still point at this test's folder for
    // whatever runs next.
    content::AssetCache::SetDirectory({});
}

} // namespace
