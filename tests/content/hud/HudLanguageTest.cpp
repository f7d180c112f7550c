// The HUD speaks the chosen language: switching in the pause panel turns
// every fixed text on screen at once and back, a hidden window's as it
// opens, and leaves the texts the game writes as it runs alone.

#include "HudFixture.h"

#include "content/hud/HudPhrases.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "game/Essentials/LocalizationManager.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace hudtest;

namespace {

class HudLanguageTest : public HudFixture {
protected:
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const engine::TextLabel* label : canvas->GetComponentsInChildren<engine::TextLabel>(true))
            texts.push_back(label->text);
        return texts;
    }
    bool Shows(const std::string& text) const {
        const auto texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(HudLanguageTest, TheLanguageToggleTurnsEveryFixedTextAndBack) {
    content::HudPhrases::Apply(*canvas);
    engine::TextLabel* passengers = hud->passengerLabel.Get();
    ASSERT_NE(passengers, nullptr);
    passengers->text = "07/22"; // written by the game as it runs

    struct Step {
        int language;
        bool optionsOpen;
        std::vector<const char*> shown, gone;
    } steps[] = {
        {LocalizationManager::INDONESIAN, false, {"REM", "DEREK"}, {"BRAKE", "TOW"}},
        // A window hidden through the switch catches up as it opens.
        {LocalizationManager::INDONESIAN,
         true,
         {"JEDA", "LANJUT", "Bahasa"},
         {"PAUSED", "RESUME", "Language"}},
        {LocalizationManager::ENGLISH, true, {"BRAKE", "PAUSED", "Language"}, {"REM", "JEDA", "Bahasa"}},
    };
    for (const Step& s : steps) {
        hud->optionGO->SetActive(s.optionsOpen);
        hud->languageToggle[static_cast<std::size_t>(s.language)]->SetIsOn(true);
        EXPECT_EQ(LocalizationManager::Localization(), s.language);
        for (const char* text : s.shown)
            EXPECT_TRUE(Shows(text)) << text << " in language " << s.language;
        for (const char* text : s.gone)
            EXPECT_FALSE(Shows(text)) << text << " in language " << s.language;
        EXPECT_EQ(passengers->text, "07/22");
    }
}

} // namespace
