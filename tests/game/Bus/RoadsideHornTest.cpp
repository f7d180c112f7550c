// Who answers the Bimbaro horn at the roadside: children's groups cheer
// and pay one point per enabling, AI buses play a tune of their own a
// second later, never the last of their list.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundToolkit.h"
#include "engine/core/Random.h"
#include "game/Bus/AIBimbaro.h"
#include "game/Bus/BimbaroGroup.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

using namespace gametest;
using engine::SoundToolkit;

namespace {

// Half a second of mono sound: 24000 samples at 48000 Hz. The samples are the same for each clip,
// so the name is what tells one tune from another when Playing reports it.
std::shared_ptr<const engine::AudioClip> Tune(const std::string& name) {
    return engine::AudioClip::FromFloat(name, std::vector<float>(24000, 0.1f), 1, 48000);
}

// Fixture for both kinds of roadside listener. Groups and AI buses are built through the helpers,
// and horns are raised straight on the shared event, so no test has to press a horn button.
class RoadsideHornTest : public DriveFixture {
protected:
    // The null output lets sources play without a sound device. The toolkit's items are static and
    // outlive a test, so the registry is emptied before the cheer goes in and again in the
    // destructor. The item must carry the name in CHEER_ITEM, which the tests look up to see
    // whether the children cheered.
    RoadsideHornTest() : b(MakeBus()) {
        engine::AudioConfig config;
        config.output = engine::eAudioOutput::Null;
        engine.AddSystem<engine::AudioSystem>(config);
        SoundToolkit::UnregisterAll();
        engine::SoundItem cheer;
        cheer.name = BimbaroGroup::CHEER_ITEM;
        cheer.category = "Bocah";
        cheer.clips = {Tune("cheer")};
        SoundToolkit::Register(cheer);
    }
    ~RoadsideHornTest() override { SoundToolkit::UnregisterAll(); }

    // The object stays inactive while it is put together, so the position, the looping chant and
    // the group's audioSource are all in place before SetActive(true) enables the components.
    BimbaroGroup* Group(const engine::Vector3& at = {0.f, 0.f, 0.f}) {
        engine::SceneObject* o = engine::SceneObject::Create("Bocah");
        o->SetActive(false);
        o->GetTransform().SetPosition(at);
        auto* chant = o->AddComponent<engine::AudioSource>();
        chant->clip = Tune("chant");
        chant->loop = true;
        auto* group = o->AddComponent<BimbaroGroup>();
        group->audioSource = chant;
        o->SetActive(true);
        return group;
    }
    // Builds an AI bus with numbered tunes, "tune 0" up to "tune n-1". It does not answer yet: a
    // test has to call CanBimbaro(true), or set listenWhenEnabled and enable the object again.
    AIBimbaro* AiBus(int tunes) {
        engine::SceneObject* o = engine::SceneObject::Create("AI bus");
        auto* horn = o->AddComponent<AIBimbaro>();
        horn->audioSource = o->AddComponent<engine::AudioSource>();
        for (int i = 0; i < tunes; ++i)
            horn->bimbaro.push_back(Tune("tune " + std::to_string(i)));
        return horn;
    }
    static void Honk() { BusElementAssistant::OnBimbaro.Raise(); }
    // An empty string stands for silence, whether the speaker has stopped or has no clip. Tests
    // compare with "" to show that no answer has come.
    static std::string Playing(const AIBimbaro* horn) {
        const engine::AudioSource* s = horn->audioSource.Get();
        return s->IsPlaying() && s->clip ? s->clip->Name() : "";
    }

    Bus b;
};

// One script of single-letter steps and the points it must have earned by its end.
struct GroupCase {
    const char* name;
    const char* steps; // A activate, B boo, H honk, D disable, E enable
    int points;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class BimbaroGroupSteps : public RoadsideHornTest, public ::testing::WithParamInterface<GroupCase> {};

// Plays the script one letter at a time and compares the total at the end. The expected points are
// absolute, so the count has to stand at zero when a case begins.
TEST_P(BimbaroGroupSteps, PaysAtMostOncePerEnabling) {
    BimbaroGroup* group = Group();
    for (const char* step = GetParam().steps; *step; ++step) {
        switch (*step) {
        case 'A':
            group->Activate();
            break;
        case 'B':
            group->Boo();
            break;
        case 'H':
            Honk();
            break;
        case 'D':
            group->Owner().SetActive(false);
            break;
        case 'E':
            group->Owner().SetActive(true);
            break;
        default:
            break;
        }
        // A frame passes after each step, so a step meets the group as the one before it left it.
        Run(FRAME);
    }
    EXPECT_EQ(BusElementAssistant::BimbaroCount(), GetParam().points);
}

// What renews the payment is enabling, not calling. "AHAH" calls twice and is honked twice but
// earns 1, while "AHDEAH" earns 1, is disabled and enabled, and then earns a second. "ADEH" shows
// that a call does not survive being switched off: the honk after it finds an idle group.
INSTANTIATE_TEST_SUITE_P(Steps, BimbaroGroupSteps,
                         ::testing::Values(GroupCase{"HonkWhileIdle", "H", 0},
                                           GroupCase{"CallingHonkedTwice", "AHH", 1},
                                           GroupCase{"LeftWithoutAHonk", "ABH", 0},
                                           GroupCase{"CallingAgainAfterBoo", "ABAH", 1},
                                           GroupCase{"CheeredCallsAgainButPaysNot", "AHAH", 1},
                                           GroupCase{"EnabledAgainPaysAgain", "AHDEAH", 2},
                                           GroupCase{"DisabledHearsNothing", "ADH", 0},
                                           GroupCase{"EnablingEndsTheCall", "ADEH", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadsideHornTest, TheChantRunsWhileTheChildrenCallAndACheerEndsIt) {
    BimbaroGroup* group = Group();
    group->Activate();
    EXPECT_TRUE(group->audioSource->IsPlaying());
    Honk();
    EXPECT_FALSE(group->audioSource->IsPlaying());
    EXPECT_TRUE(SoundToolkit::IsPlaying(BimbaroGroup::CHEER_ITEM));
    // The group has cheered already but may still chant again, so Boo has to silence a chant that
    // follows a cheer as well.
    group->Activate();
    group->Boo();
    EXPECT_FALSE(group->audioSource->IsPlaying()) << "the bus drove by";
}

TEST_F(RoadsideHornTest, EveryCallingGroupInRangePaysForOneHonk) {
    BimbaroGroup* near = Group({5.f, 0.f, 0.f});
    BimbaroGroup* other = Group({-5.f, 0.f, 0.f});
    Group({0.f, 0.f, 30.f}); // idle
    near->Activate();
    other->Activate();
    Honk();
    EXPECT_EQ(BusElementAssistant::BimbaroCount(), 2);
}

// The bus stands 10 to the side and 1 higher. Looking straight at it would give a forward of about
// (0.995, 0.1, 0), which fails both checks, so the height has to be left out of the direction.
TEST_F(RoadsideHornTest, TheChildrenFaceTheBus) {
    BimbaroGroup* group = Group({0.f, 0.f, 10.f});
    b.root->GetTransform().SetPosition({10.f, 1.f, 10.f});
    Run(FRAME);
    const engine::Vector3 forward = group->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 1.f, 1e-3f);
    EXPECT_NEAR(forward.y, 0.f, 1e-3f) << "they stand upright";
}

// With three tunes the choice is between the first two, about 30 times each in 60 honks, so more
// than 10 of each is a loose bound. The fixed seed keeps the draws the same from run to run.
TEST_F(RoadsideHornTest, AnAiBusAnswersASecondLaterNeverWithItsLastTune) {
    engine::Random::Seed(11);
    AIBimbaro* horn = AiBus(3);
    horn->CanBimbaro(true);
    std::map<std::string, int> heard;
    for (int i = 0; i < 60; ++i) {
        Honk();
        // Stops two frames short of the delay and then runs three more, which brackets the answer
        // to within a few frames of ANSWER_DELAY.
        Run(AIBimbaro::ANSWER_DELAY - 2.f * FRAME);
        EXPECT_EQ(Playing(horn), "") << "not yet";
        Run(3.f * FRAME);
        ++heard[Playing(horn)];
        // Silences the speaker so that the next round's "not yet" check cannot hear this round's
        // tune.
        horn->audioSource->Stop();
    }
    // The size is read before the lookups below, because operator[] would add a missing tune. A
    // round without an answer would have added "" as a third key.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_GT(heard["tune 0"], 10);
    EXPECT_GT(heard["tune 1"], 10);
    EXPECT_EQ(heard.count("tune 2"), 0u);
}

// Leaving out the last tune would leave nothing to choose from here, so a list of one is the
// exception.
TEST_F(RoadsideHornTest, WithOneTuneThatTuneAnswers) {
    AIBimbaro* horn = AiBus(1);
    horn->CanBimbaro(true);
    Honk();
    Run(AIBimbaro::ANSWER_DELAY + FRAME);
    EXPECT_EQ(Playing(horn), "tune 0");
}

// The honks fall at 0 and 0.5 s, so the answers are due at 1 and 1.5 s. Stopping the speaker after
// the first means that the sound heard half a second later must be the second answer.
TEST_F(RoadsideHornTest, TwoHonksHalfASecondApartGiveTwoAnswers) {
    AIBimbaro* horn = AiBus(3);
    horn->CanBimbaro(true);
    Honk();
    Run(0.5f);
    Honk();
    Run(0.5f + FRAME);
    EXPECT_NE(Playing(horn), "");
    horn->audioSource->Stop();
    Run(0.5f);
    EXPECT_NE(Playing(horn), "") << "the second answer, on the same speaker";
}

TEST_F(RoadsideHornTest, ListeningIsCountedAndDisablingEndsAllOfIt) {
    // Other listeners may already be on the event, so the counts are taken relative to this one.
    const std::size_t before = BusElementAssistant::OnBimbaro.Count();
    AIBimbaro* horn = AiBus(2);
    Honk();
    Run(AIBimbaro::ANSWER_DELAY + FRAME);
    EXPECT_EQ(Playing(horn), "") << "not listening";
    horn->CanBimbaro(true);
    horn->CanBimbaro(true);
    EXPECT_EQ(BusElementAssistant::OnBimbaro.Count(), before + 2) << "one honk, two answers";
    horn->Owner().SetActive(false);
    EXPECT_EQ(BusElementAssistant::OnBimbaro.Count(), before);
    // Set while the bus is inactive, so that the enabling on the next line finds it. With two
    // tunes the last is left out, which makes "tune 0" the sure answer.
    horn->listenWhenEnabled = true;
    horn->Owner().SetActive(true);
    Honk();
    Run(AIBimbaro::ANSWER_DELAY + FRAME);
    EXPECT_EQ(Playing(horn), "tune 0") << "a pooled bus listens again as it comes back";
}

} // namespace
