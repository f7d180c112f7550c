// The bus's switches on the HUD: head lights and their reach, the turn
// signals and hazard lights (flashing in step), the strobe lights and the
// traffic spawner's switch.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSprites.h"
#include "game/Bus/StroboController.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Widgets/UIToggleSprite.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gametest;
using engine::SceneObject;

namespace {

class BusSwitchesTest : public DriveFixture {
protected:
    BusSwitchesTest() : b(MakeBus()) {}

    Bus b;
};

// ---- head lights ----

class BusLightsTest : public BusSwitchesTest {
protected:
    // The base class has already built the bus, so the light rig can hang under its root. The rig
    // is hidden last, which makes the first press the step from off to low beam.
    BusLightsTest() {
        SceneObject* lights = SceneObject::Create("Lights", b.root);
        b.bus->lights = lights;
        b.bus->lightLeft = SceneObject::Create("Left", lights)->AddComponent<engine::Projector>();
        b.bus->lightRight = SceneObject::Create("Right", lights)->AddComponent<engine::Projector>();
        lights->SetActive(false);
        b.bus->lampMaterial = engine::Material::Create("Lit");
    }
    bool Shown() const { return b.bus->lights->ActiveSelf(); }
    // Checks on the way that the two projectors agree, so a caller can compare one number for
    // both. A mismatch fails the test but still returns the left beam's reach.
    float Reach() const {
        EXPECT_EQ(b.bus->lightLeft->farClipPlane, b.bus->lightRight->farClipPlane) << "both beams alike";
        return b.bus->lightLeft->farClipPlane;
    }
    // The lamp glass is lit by shifting its texture: a vertical offset of 0.56 shows the lit part
    // and 0 the dark part.
    float Lamp() const { return b.bus->lampMaterial->GetTextureOffset("_MainTex").y; }
};

// Switching off hides the rig and darkens the glass but leaves the beams as they were, so the
// third press still reads a reach of 75. The fourth press must set 50 again rather than rely on
// what was left there.
TEST_F(BusLightsTest, EachPressStepsOffLowHighAndOffAgain) {
    const struct {
        int index;
        bool shown;
        float reach, lamp;
    } presses[] = {
        {1, true, 50.f, 0.56f},
        {2, true, 75.f, 0.56f},
        {0, false, 75.f, 0.f},
        {1, true, 50.f, 0.56f},
    };
    int press = 0;
    for (const auto& p : presses) {
        b.bus->ToggleLight();
        ++press;
        EXPECT_EQ(b.bus->lightIndex, p.index) << "press " << press;
        EXPECT_EQ(Shown(), p.shown) << "press " << press;
        EXPECT_FLOAT_EQ(Reach(), p.reach) << "press " << press;
        EXPECT_FLOAT_EQ(Lamp(), p.lamp) << "press " << press;
    }
}

struct CheckCase {
    int presses; // of the light button before
    bool b;
    bool shown;
    float reach;
};

// CheckLight(true) shows the lights at a reach of 100 whatever the player chose. CheckLight(false)
// goes back to the choice: after one press that is 50 and shown, after two it is 75 and shown, and
// with no press the lights are hidden.
class CheckLightTest : public BusLightsTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckLightTest, ReachesOutOrBackToTheChosenBeam) {
    const CheckCase& c = GetParam();
    for (int i = 0; i < c.presses; ++i)
        b.bus->ToggleLight();
    b.bus->CheckLight(c.b);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_FLOAT_EQ(Reach(), c.reach);
    // The press count can stand for the index because the rows stop at two presses. A third press
    // would wrap the index to 0 and this comparison would fail.
    EXPECT_EQ(b.bus->lightIndex, c.presses) << "the player's choice stays";
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckLightTest,
                         ::testing::Values(CheckCase{0, true, true, 100.f}, CheckCase{0, false, false, 75.f},
                                           CheckCase{1, true, true, 100.f}, CheckCase{1, false, true, 50.f},
                                           CheckCase{2, true, true, 100.f}, CheckCase{2, false, true, 75.f}),
                         [](const ::testing::TestParamInfo<CheckCase>& info) {
                             return "lights" + std::to_string(info.param.presses) +
                                    (info.param.b ? "_on" : "_off");
                         });

// The same call is made twice with different outcomes: with the lights off it leaves the glass
// dark, and after one press to low beam it must not darken it.
TEST_F(BusLightsTest, TheLampGlassStaysLitWhileTheLightsAreOn) {
    b.bus->SetLampOn(false);
    EXPECT_FLOAT_EQ(Lamp(), 0.f);
    b.bus->ToggleLight();
    b.bus->SetLampOn(false);
    EXPECT_FLOAT_EQ(Lamp(), 0.56f) << "a lamp switched on is not put out from elsewhere";
}

// ---- signals ----

class BusSignalsTest : public BusSwitchesTest {
protected:
    BusSignalsTest() {
        engine.AddSystem<engine::AnimationSystem>();
        // Each part flashes its "Lit" child: on for the first half of 0.8 s.
        auto blink = engine::AnimationClip::Create(BusElementAssistant::SIGNAL_BLINK_STATE, true);
        engine::AnimationCurve lit;
        lit.AddKey({0.f, 1.f, 0.f, 0.f});
        // Holding 1 until 0.399 s and dropping to 0 at 0.4 s makes the change practically a step.
        // Without this key the value would slide down over the whole first half. The key at 0.8 s
        // sets the length of the dark half.
        lit.AddKey({0.399f, 1.f, 0.f, 0.f});
        lit.AddKey({0.4f, 0.f, 0.f, 0.f});
        lit.AddKey({0.8f, 0.f, 0.f, 0.f});
        blink->SetCurve("Lit", "active", lit);
        auto controller = engine::AnimatorController::Create();
        controller->AddState(BusElementAssistant::SIGNAL_BLINK_STATE, blink);
        // Builds one signal part with its own animator, so the four parts can drift apart unless
        // the bus starts them together. The child's name has to match the path "Lit" in the curve.
        // Parts start hidden, as with the signals off.
        auto Part = [&](const char* name) {
            SceneObject* part = SceneObject::Create(name, b.root);
            SceneObject::Create("Lit", part);
            part->AddComponent<engine::Animator>()->SetController(controller);
            part->SetActive(false);
            return part;
        };
        b.bus->seinKiri = Part("Sein kiri");
        b.bus->binarSeinKiri = Part("Binar kiri");
        b.bus->seinKanan = Part("Sein kanan");
        b.bus->binarSeinKanan = Part("Binar kanan");
    }
    // Left lamp, left glow, right lamp, right glow: 1 shown, 0 hidden.
    std::string State() const {
        std::string s;
        for (const auto* part :
             {&b.bus->seinKiri, &b.bus->binarSeinKiri, &b.bus->seinKanan, &b.bus->binarSeinKanan})
            s += (*part)->ActiveSelf() ? '1' : '0';
        // The suffix tells real hazard lights from four parts that are merely shown, since both
        // would read 1111.
        return s + (b.bus->emergency ? " hazard" : "");
    }
    void Press(char key) {
        if (key == 'L') b.bus->ToggleSeinKiri();
        if (key == 'R') b.bus->ToggleSeinKanan();
        if (key == 'H') b.bus->ToggleEmergency();
    }
};

// A press for the other side moves the signal over, so RL ends at 1100. A signal press during the
// hazards ends them and leaves that side on, so HR gives 0011. Switching the hazards off does not
// bring back an earlier signal, so RHH ends at 0000.
TEST_F(BusSignalsTest, PressesSetOneSignalOrTheHazardLights) {
    const struct {
        const char* presses; // L left, R right, H hazard
        const char* state;
    } cases[] = {
        {"R", "0011"},  {"RR", "0000"},        {"L", "1100"},   {"RL", "1100"},
        {"LR", "0011"}, {"H", "1111 hazard"},  {"HH", "0000"},  {"HR", "0011"},
        {"HL", "1100"}, {"RH", "1111 hazard"}, {"HRR", "0000"}, {"RHH", "0000"},
    };
    for (const auto& c : cases) {
        for (const char* p = c.presses; *p; ++p)
            Press(*p);
        EXPECT_EQ(State(), c.state) << c.presses;
        // Back to all off for the next case.
        if (b.bus->emergency) b.bus->ToggleEmergency();
        // A lone signal does not set the emergency flag, so the hazard switch above does not clear
        // it and the parts are hidden directly. The cases share one bus and would otherwise start
        // from each other's state.
        for (const auto* part :
             {&b.bus->seinKiri, &b.bus->binarSeinKiri, &b.bus->seinKanan, &b.bus->binarSeinKanan})
            (*part)->SetActive(false);
    }
}

TEST_F(BusSignalsTest, TheHazardLightsFlashBothSidesTogether) {
    b.bus->ToggleSeinKiri();
    // After 0.3 s the left lamp is still in its 0.4 s lit half. If the hazards did not restart it
    // with the other three, it would go dark 15 frames before them and the comparison below would
    // fail.
    Run(0.3f); // the left signal is part-way through a flash when the hazards come on
    b.bus->ToggleEmergency();
    int litFrames = 0, darkFrames = 0;
    // 60 frames of 0.02 s cover 1.2 s, one and a half flashes, so about 40 frames are lit and 20
    // dark.
    for (int frame = 0; frame < 60; ++frame) {
        Run(FRAME);
        const bool left = b.bus->seinKiri->FindChild("Lit")->ActiveSelf();
        for (const auto* part : {&b.bus->binarSeinKiri, &b.bus->seinKanan, &b.bus->binarSeinKanan})
            ASSERT_EQ((*part)->FindChild("Lit")->ActiveSelf(), left) << "frame " << frame;
        (left ? litFrames : darkFrames)++;
    }
    // Parts that were all stuck in one state would pass the in-step check, so the counts prove
    // that the lamps really change.
    EXPECT_GT(litFrames, 10) << "flashing, not stuck dark";
    EXPECT_GT(darkFrames, 10) << "flashing, not stuck lit";
}

// ---- strobe ----

class BusStroboTest : public BusSwitchesTest {
protected:
    // The strobe controller sits on an object beside the rig, not under it, so hiding the rig does
    // not switch the controller off. Two colours and two button pictures are set up, which makes
    // index 1 the last valid entry of both lists.
    BusStroboTest() {
        SceneObject* rig = SceneObject::Create("Strobo", b.root);
        b.bus->strobo = rig;
        auto controller = engine::AnimatorController::Create();
        // The variation starts at 0 and the state has no clip, because the tests read the
        // parameter and not an animation.
        controller->AddParameter(StroboController::VARIATION, engine::eParameterType::Int, 0.f);
        controller->AddState("Flash", nullptr);
        unit = SceneObject::Create("Unit", rig)->AddComponent<engine::Animator>();
        unit->SetController(controller);
        strobes = SceneObject::Create("Strobo controller", b.root)->AddComponent<StroboController>();
        strobes->stroboAnim = {unit};
        strobes->strobeListMat = engine::Material::Create("Unlit");
        strobes->strobeListColor = {engine::Color(1, 0, 0), engine::Color(0, 0, 1)};
        b.bus->stroboController = strobes;
        SceneObject* hudButton = SceneObject::Create("Strobo button");
        hudButton->AddComponent<engine::UiImage>();
        button = hudButton->AddComponent<UIToggleSprite>();
        button->sprites = {engine::UiSprites::Rounded(), engine::UiSprites::Circle()};
        b.bus->stroboToggle = button;
        rig->SetActive(false);
    }
    engine::Animator* unit = nullptr;
    StroboController* strobes = nullptr;
    UIToggleSprite* button = nullptr;
};

TEST_F(BusStroboTest, WithoutAStrobeFittedTheSwitchChangesNothing) {
    const struct {
        const char* what;
        bool store;
        int chosen;
        bool owned;
    } cases[] = {
        {"a fresh install", false, 0, false},
        {"none chosen", true, -1, false},
        {"chosen but never bought", true, 1, false},
    };
    // The rows share one bus and nothing is reset between them. That works because a refused press
    // must leave the rig, button, variation and colour as they were.
    for (const auto& c : cases) {
        if (c.store) EasySaveManager::SetUSED_STROBO(c.chosen);
        EasySaveManager::SetStroboUnlocked(1, c.owned);
        b.bus->ToggleStrobo();
        EXPECT_FALSE(b.bus->strobo->ActiveSelf()) << c.what;
        EXPECT_EQ(button->index, 0) << c.what << ": not even the button's picture";
        EXPECT_EQ(unit->GetInteger(StroboController::VARIATION), 0) << c.what;
        EXPECT_EQ(strobes->strobeListMat->GetColor(), engine::Color::White()) << c.what;
    }
}

// Variation 1 picks the second colour, blue, and the press moves the button to its second picture,
// the circle. The second press hides the rig and returns the button to index 0.
TEST_F(BusStroboTest, AFittedStrobeFlashesItsVariationAndTheButtonFollows) {
    EasySaveManager::SetUSED_STROBO(1);
    EasySaveManager::SetStroboUnlocked(1);
    b.bus->ToggleStrobo();
    EXPECT_TRUE(b.bus->strobo->ActiveSelf());
    EXPECT_EQ(unit->GetInteger(StroboController::VARIATION), 1);
    EXPECT_EQ(strobes->strobeListMat->GetColor(), engine::Color(0, 0, 1));
    EXPECT_EQ(button->index, 1);
    EXPECT_EQ(button->img->sprite.Name(), engine::UiSprites::Circle().Name());
    b.bus->ToggleStrobo();
    EXPECT_FALSE(b.bus->strobo->ActiveSelf());
    EXPECT_EQ(button->index, 0);
}

// Variation 5 lies past the two colours, so no colour can be looked up for it. The strobe still
// runs with 5 handed to the animator, and the material stays white.
TEST_F(BusStroboTest, AVariationPastTheColoursKeepsTheLampsColour) {
    EasySaveManager::SetUSED_STROBO(5);
    EasySaveManager::SetStroboUnlocked(5);
    b.bus->ToggleStrobo();
    EXPECT_TRUE(b.bus->strobo->ActiveSelf());
    EXPECT_EQ(unit->GetInteger(StroboController::VARIATION), 5);
    EXPECT_EQ(strobes->strobeListMat->GetColor(), engine::Color::White());
}

// ---- traffic spawner ----

TEST_F(BusSwitchesTest, TheSpawnerSwitchTurnsBothVolumesAndSaysWhetherTrafficComes) {
    SceneObject* add = SceneObject::Create("Spawner add", b.root);
    SceneObject* remove = SceneObject::Create("Spawner remove", b.root);
    b.bus->spawnerAdd = add;
    b.bus->spawnerRemove = remove;
    auto* label = SceneObject::Create("AI label")->AddComponent<engine::TextLabel>();
    b.bus->spawnerLabel = label;
    // Both volumes start active, so the first press turns them off and the label reads False. The
    // label has to report the state after the press, not before it.
    const struct {
        bool volumes;
        const char* label;
    } presses[] = {{false, "AI\nFalse"}, {true, "AI\nTrue"}, {false, "AI\nFalse"}};
    for (const auto& p : presses) {
        b.bus->ToggleSpawner();
        EXPECT_EQ(add->ActiveSelf(), p.volumes);
        EXPECT_EQ(remove->ActiveSelf(), p.volumes);
        EXPECT_EQ(label->text, p.label);
    }
}

} // namespace
