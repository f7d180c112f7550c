/*
 * Switches toggles by code and by simulated taps, alone and in groups, and compares their
 * announcements in exact order. Listeners append short entries such as "low on" to a log that is
 * checked as a whole, so a missing, extra or misplaced call fails the test. In a group the
 * outgoing toggle speaks before the incoming one, and the one that is on stays on unless
 * allowSwitchOff is set.
 */
#include "UiFixture.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <string>
#include <vector>

namespace {

class Toggles : public uitest::UiFixture {
protected:
    // The listener is added after the toggle has been built with its starting state, so that state
    // leaves no entry in the log. The name is captured by value because the listener outlives this
    // call.
    engine::Toggle* Make(const std::string& name, float y, bool on) {
        engine::Toggle* t =
            engine::UiBuilder::AddToggle(root, name, {0.5f, 0.5f}, {0, y}, {300, 60}, name, on);
        t->onValueChanged.AddListener(
            this, [this, name](bool value) { log.push_back(name + (value ? " on" : " off")); });
        return t;
    }
    std::vector<std::string> log;
};

TEST_F(Toggles, SettingFromCodeFiresOnlyOnAChange) {
    engine::Toggle* mute = Make("mute", 0, false);
    mute->SetIsOn(false);
    EXPECT_TRUE(log.empty()) << "already off";
    mute->SetIsOn(true);
    mute->SetIsOn(true);
    EXPECT_EQ(log, std::vector<std::string>{"mute on"});
    // The state changes but the log keeps its single entry, which is what sets this call apart
    // from SetIsOn.
    mute->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mute->IsOn());
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Toggles, AGroupSwitchesExclusivelyAndAnnouncesEveryChange) {
    auto* group = root->AddComponent<engine::ToggleGroup>();
    // The toggles are 60 high and their centres 100 apart, so they do not overlap and a tap on one
    // centre cannot land on another.
    engine::Toggle* low = Make("low", 100, false);
    engine::Toggle* medium = Make("medium", 0, true);
    engine::Toggle* high = Make("high", -100, false);
    // Medium is the one already on when they join. Joining must add nothing to the log, or the
    // first comparison below would find extra entries.
    for (engine::Toggle* t : {low, medium, high})
        t->SetGroup(group);

    high->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"medium off", "high on"}));
    EXPECT_EQ(group->ActiveToggle(), high);

    // The one that is on cannot be switched off by itself, by code or by a tap.
    log.clear();
    high->SetIsOn(false);
    Tap(0, Centre(&high->Owner()));
    EXPECT_TRUE(high->IsOn());
    EXPECT_TRUE(log.empty());

    // A tap on another switches over.
    Tap(0, Centre(&low->Owner()));
    EXPECT_EQ(log, (std::vector<std::string>{"high off", "low on"}));
    EXPECT_FALSE(medium->IsOn());
    EXPECT_FALSE(high->IsOn());
}

TEST_F(Toggles, GroupWorksWhileThePanelIsHidden) {
    // The options panel is hidden when the HUD restores the stored quality.
    auto* panel = engine::UiBuilder::AddRect(root, "options", {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* group = panel->Owner().AddComponent<engine::ToggleGroup>();
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        toggles.push_back(
            engine::UiBuilder::AddToggle(&panel->Owner(), "q", {0.5f, 0.5f}, {0, 0}, {200, 50}, "q", i == 0));
        // The toggle joins before its listener is added, so the log covers just what happens
        // afterwards. All three share the name "q", hence the index in the entries.
        toggles.back()->SetGroup(group);
        toggles.back()->onValueChanged.AddListener(
            this, [this, i](bool v) { log.push_back(std::to_string(i) + (v ? "+" : "-")); });
    }
    // No frame runs after the panel is hidden, so the group has to switch its members within the
    // SetIsOn call itself.
    panel->Owner().SetActive(false);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(toggles[0]->IsOn());
}

TEST_F(Toggles, AllowSwitchOffLetsTheLastOneGo) {
    auto* group = root->AddComponent<engine::ToggleGroup>();
    group->allowSwitchOff = true;
    engine::Toggle* a = Make("a", 0, true);
    a->SetGroup(group);
    a->SetIsOn(false);
    EXPECT_EQ(log, std::vector<std::string>{"a off"});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Toggles, JoiningAGroupThatHasOneOnGivesWay) {
    auto* group = root->AddComponent<engine::ToggleGroup>();
    engine::Toggle* a = Make("a", 0, true);
    engine::Toggle* b = Make("b", 100, true);
    // Both are on when they join. The first to join keeps its state and the later one is switched
    // off silently, though its listener is already attached.
    a->SetGroup(group);
    b->SetGroup(group);
    EXPECT_TRUE(a->IsOn());
    EXPECT_FALSE(b->IsOn());
    EXPECT_TRUE(log.empty()) << "building a scene announces nothing";
}

TEST_F(Toggles, CheckMarkShowsTheState) {
    engine::Toggle* t = Make("t", 0, false);
    Frame();
    EXPECT_FALSE(t->graphic->Enabled());
    t->SetIsOn(true);
    // No frame runs between the change and this check: the mark has to follow the state at once.
    EXPECT_TRUE(t->graphic->Enabled());
}

} // namespace
