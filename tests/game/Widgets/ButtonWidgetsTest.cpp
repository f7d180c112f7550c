// The small button widgets and the tips: a toggle picture that cycles on
// each click (or only when its owner says), and one random tip that keeps
// to itself when the language changes.

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/Essentials/LocalizationManager.h"
#include "game/Widgets/TipsManager.h"
#include "game/Widgets/UIToggleSprite.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gametest;

namespace {

// Drives the toggle picture and the tips through their public calls and reads back what they show.
// The toggle is clicked through its button's onClick or stepped with Toggle. The tips run on
// frames for the first, timed one, then on direct calls and on language switches made through
// LocalizationManager, whose setting is shared rather than held by the screen. Switching a
// widget's owner off checks that it lets go of what it listened to.
class ButtonWidgetsTest : public DriveFixture {
protected:
    UIToggleSprite* MakeToggle() {
        engine::SceneObject* o = engine::SceneObject::Create("Strobe");
        o->SetActive(false);
        o->AddComponent<engine::UiImage>();
        button = o->AddComponent<engine::Button>();
        auto* toggle = o->AddComponent<UIToggleSprite>();
        for (const char* name : {"off", "left", "both"})
            toggle->sprites.emplace_back(nullptr, 0, 0, 1, 1, name);
        o->SetActive(true);
        return toggle;
    }
    // The sprites have no texture, so the name is what tells them apart.
    std::string Shown(const UIToggleSprite& toggle) const { return toggle.img->sprite.Name(); }

    engine::Button* button = nullptr;
};

TEST_F(ButtonWidgetsTest, ClicksCycleThePictureRoundAndShowingThePanelAgainDoesNotDoubleThem) {
    UIToggleSprite* toggle = MakeToggle();
    std::vector<std::string> seen;
    // Four clicks over three pictures show the wrap: from off at index 0 to 1, 2, back to 0 and 1.
    for (int i = 0; i < 4; ++i) {
        button->onClick.Invoke();
        seen.push_back(Shown(*toggle));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"left", "both", "off", "left"}));

    // A second listener from being shown again would make one click go two steps, from left past
    // both to off.
    toggle->Owner().SetActive(false);
    toggle->Owner().SetActive(true);
    button->onClick.Invoke();
    EXPECT_EQ(Shown(*toggle), "both") << "one step per click however often it was shown";
}

TEST_F(ButtonWidgetsTest, AToggleItsOwnerDrivesIgnoresClicksAndKeepsTheScenesListeners) {
    UIToggleSprite* toggle = MakeToggle();
    toggle->canToggle = false;
    int wired = 0;
    button->onClick.AddSceneListener([&] { ++wired; });
    button->onClick.Invoke();
    EXPECT_EQ(toggle->index, 0);
    toggle->Toggle();
    EXPECT_EQ(Shown(*toggle), "left");
    toggle->Owner().SetActive(false);
    button->onClick.Invoke();
    EXPECT_EQ(wired, 2) << "switching the widget off drops only what code attached";
}

class TipsTest : public DriveFixture {
protected:
    TipsTest() {
        engine::SceneObject* screen = engine::SceneObject::Create("Loading screen");
        panel = engine::SceneObject::Create("Tip", screen);
        panel->SetActive(false);
        label = engine::SceneObject::Create("Text", screen)->AddComponent<engine::TextLabel>();
        tips = screen->AddComponent<TipsManager>();
        // The lists are parallel: one index means the same tip in both languages.
        tips->tipsEng = {"Brake early", "Mind the fuel", "Sound the horn"};
        tips->tipsIndo = {"Rem lebih awal", "Perhatikan bensin", "Bunyikan klakson"};
        tips->tipsLabel = label;
        tips->tipsGO = panel;
    }

    engine::SceneObject* panel = nullptr;
    engine::TextLabel* label = nullptr;
    TipsManager* tips = nullptr;
};

TEST_F(TipsTest, TheFirstTipShowsHalfASecondInAndALanguageSwitchKeepsTheTip) {
    // 24 frames of 0.02 s make 0.48 s, just short of the half second; two more make 0.52 s.
    engine.RunFrames(24, FRAME);
    EXPECT_FALSE(panel->ActiveSelf());
    engine.RunFrames(2, FRAME);
    ASSERT_TRUE(panel->ActiveSelf());
    ASSERT_GE(tips->currentId, 0);
    const auto id = static_cast<std::size_t>(tips->currentId);
    EXPECT_EQ(label->text, "Tips: " + tips->tipsEng[id]);

    LocalizationManager::SetBahasa(true);
    EXPECT_EQ(label->text, "Tips: " + tips->tipsIndo[id]);
    tips->Owner().SetActive(false);
    LocalizationManager::SetEnglish(true);
    EXPECT_EQ(label->text, "Tips: " + tips->tipsIndo[id]) << "a hidden screen does not follow";
}

TEST_F(TipsTest, ANewTipIsNeverTheOneShownAndMismatchedListsShowNothingWrong) {
    // -1 matches no tip, so the first draw is free. With three tips, 40 draws that ignored the
    // current one would almost surely repeat.
    int last = -1;
    for (int i = 0; i < 40; ++i) {
        tips->RandomTips();
        EXPECT_NE(tips->currentId, last);
        EXPECT_GE(tips->currentId, 0);
        EXPECT_LT(tips->currentId, 3);
        last = tips->currentId;
    }
    tips->tipsIndo.pop_back(); // a tip not yet translated
    tips->currentId = 2;
    // Index 2 is now past the end of the two-entry Indonesian list. The label is emptied first, so
    // any text written would show.
    label->text.clear();
    tips->ShowTips(LocalizationManager::INDONESIAN);
    EXPECT_EQ(label->text, "");
}

} // namespace
