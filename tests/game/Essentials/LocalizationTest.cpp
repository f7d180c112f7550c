// The language: stored in the settings, switched for every shown text at
// once, while hidden texts catch up when they are shown again.

#include "engine/core/SceneObject.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/LocalizationManager.h"
#include "game/Essentials/LocalizedText.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace gametest;

namespace {

// Collects in raised the index that each language announcement carries, so tests can tell a stored
// change from an announced one.
class LocalizationTest : public DriveFixture {
protected:
    LocalizationTest() {
        LocalizationManager::onLocalizationChanged.Subscribe(this, [this](int i) { raised.push_back(i); });
    }
    // The event is static and its listener writes to this fixture's vector, so it must be gone
    // before the fixture is.
    ~LocalizationTest() override { LocalizationManager::onLocalizationChanged.Unsubscribe(this); }

    // Builds the object inactive so the text pair is in place before LocalizedText is first
    // enabled. Entry 0 is English and entry 1 Indonesian: "Pay" gives "Pay (en)" and "Pay (id)".
    // Passing active as false leaves the text hidden and never yet enabled.
    template <class Widget> LocalizedText* MakeText(const std::string& name, bool active = true) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->SetActive(false);
        object->AddComponent<Widget>();
        auto* text = object->AddComponent<LocalizedText>();
        text->localizedText = {name + " (en)", name + " (id)"};
        object->SetActive(active);
        return text;
    }
    // Looks at the screen label first and at the world text second, and gives an empty string when
    // the object has neither.
    static std::string Shown(const LocalizedText& text) {
        if (const engine::TextLabel* label = text.label.Get()) return label->text;
        if (const engine::TextMesh* world = text.labelB.Get()) return world->Text();
        return {};
    }

    std::vector<int> raised;
};

TEST_F(LocalizationTest, AFirstStartIsInEnglishAndAStoredIndexThatIsNoLanguageReadsEnglish) {
    EXPECT_EQ(LocalizationManager::Localization(), LocalizationManager::ENGLISH);
    EXPECT_EQ(Shown(*MakeText<engine::TextLabel>("Fuel")), "Fuel (en)");
    // With two languages the valid indices are 0 and 1, so 2 is the first value past the end and
    // -1 the first below it.
    for (int damaged : {2, -1, 99}) {
        engine::StoredSettings::SetInt(EasySaveManager::LOCALIZATION, damaged);
        EXPECT_EQ(LocalizationManager::Localization(), LocalizationManager::ENGLISH) << damaged;
    }
}

TEST_F(LocalizationTest, EveryShownTextFollowsASwitchAndAHiddenOneCatchesUpWhenShown) {
    LocalizedText* screen = MakeText<engine::TextLabel>("Pay");
    LocalizedText* world = MakeText<engine::TextMesh>("Board");
    LocalizedText* hidden = MakeText<engine::TextLabel>("Tow", false);

    LocalizationManager::SetBahasa(true);
    EXPECT_EQ(Shown(*screen), "Pay (id)");
    EXPECT_EQ(Shown(*world), "Board (id)") << "a text in the world when there is no screen label";
    // A single announcement carries the new index, however many texts follow it.
    EXPECT_EQ(raised, std::vector<int>{1});

    // Being enabled makes the text read the current language, which is how it picks up the switch
    // it was not there to hear.
    hidden->Owner().SetActive(true);
    EXPECT_EQ(Shown(*hidden), "Tow (id)");
    hidden->Owner().SetActive(false);
    LocalizationManager::SetEnglish(true);
    EXPECT_EQ(Shown(*screen), "Pay (en)");
    EXPECT_EQ(Shown(*hidden), "Tow (id)") << "missed while hidden";
    hidden->Owner().SetActive(true);
    EXPECT_EQ(Shown(*hidden), "Tow (en)");
}

TEST_F(LocalizationTest, SettersStoreAndAnnounceOnlyWhatTheyAreAskedFor) {
    // The rows share one store and run in order. The first leaves nothing stored, hence -1.
    // Setting the current language again still stores and announces it. The toggles go 0 to 1 and
    // back, index 5 is rejected and leaves 0, and the silent setter stores 1 without an
    // announcement.
    struct Case {
        const char* what;
        void (*call)();
        int stored;
        std::vector<int> raised;
    } cases[] = {
        {"the other toggle's off call", [] { LocalizationManager::SetBahasa(false); }, -1, {}},
        {"the language already shown", [] { LocalizationManager::SetEnglish(true); }, 0, {0}},
        {"toggling", [] { LocalizationManager::ToggleLocalization(); }, 1, {1}},
        {"toggling back", [] { LocalizationManager::ToggleLocalization(); }, 0, {0}},
        {"an index that is no language", [] { LocalizationManager::SetLocalization(5); }, 0, {}},
        {"silently", [] { LocalizationManager::SetLocalizationSilently(1); }, 1, {}},
    };
    for (const Case& c : cases) {
        raised.clear();
        c.call();
        // The default of -1 separates "nothing stored" from a stored 0, which is English.
        EXPECT_EQ(engine::StoredSettings::GetInt(EasySaveManager::LOCALIZATION, -1), c.stored) << c.what;
        EXPECT_EQ(raised, c.raised) << c.what;
    }
}

TEST_F(LocalizationTest, APairShorterThanTheIndexShowsItsFirstEntry) {
    LocalizedText* text = MakeText<engine::TextLabel>("Horn");
    // With one entry, index 1 is out of range and falls back to entry 0. With the list emptied
    // below there is no entry to fall back to, so the label is not touched.
    text->localizedText = {"KLAKSON"};
    text->SetText(1);
    EXPECT_EQ(Shown(*text), "KLAKSON");
    text->localizedText.clear();
    text->SetText(0);
    EXPECT_EQ(Shown(*text), "KLAKSON") << "nothing to show: the text stays";
}

} // namespace
