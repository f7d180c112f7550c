#pragma once
// The game speaks English and Indonesian. There is no table of texts: a
// text that exists in both languages is kept where it is used, as a pair
// (English first), and the language index picks one. This keeps the index
// in the stored settings and tells whoever follows it when it changes: the
// shown `LocalizedText` widgets and the tips. Everyone else reads the index
// when they build a text.

#include "engine/core/Event.h"

#include <string>
#include <vector>

using ChangeLocalizationEventListener = engine::Event<int>;

class LocalizationManager {
public:
    static constexpr int ENGLISH = 0;
    static constexpr int INDONESIAN = 1;
    static constexpr int LANGUAGES = 2;
    static constexpr const char* CLICK_SOUND = "Button_OK";

    LocalizationManager() = delete;

    // Raised with the new index by every SetLocalization, also when the
    // language chosen is the one already shown.
    static inline ChangeLocalizationEventListener onLocalizationChanged;

    // The stored index; English when none is stored, and when the store
    // holds a number that is not a language (it is used to pick list entries).
    static int Localization();
    // Stores the index and tells no one: for code that switches the
    // language before anything shows a text.
    static void SetLocalizationSilently(int index);

    // Stores the index, clicks and tells every follower. An index that is
    // not a language is refused with a logged warning.
    static void SetLocalization(int index);
    // For a pair of toggles in one group: the "on" call switches, the "off"
    // call of the other toggle does nothing.
    static void SetEnglish(bool b);
    static void SetBahasa(bool b);
    static void ToggleLocalization();

    // The entry of a two-language pair for the current language; entry 0
    // when the list is shorter, the empty text when it is empty.
    static std::string Pick(const std::vector<std::string>& pair);
    static std::string Pick(const std::vector<std::string>& pair, int index);
};
