/*
 * Keeps the language index in the stored settings and picks texts by it. The index is checked when
 * written and again when read, so a damaged setting still yields a usable language. The toggles go
 * through SetLocalization, which stores, plays the click and raises the event; the silent setter
 * only stores.
 */
#include "game/Essentials/LocalizationManager.h"

#include "engine/audio/SoundToolkit.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"
#include "game/Manager/EasySaveManager.h"

namespace {

bool IsLanguage(int index) {
    return index >= 0 && index < LocalizationManager::LANGUAGES;
}

} // namespace

int LocalizationManager::Localization() {
    const int stored = engine::StoredSettings::GetInt(EasySaveManager::LOCALIZATION, ENGLISH);
    return IsLanguage(stored) ? stored : ENGLISH;
}

void LocalizationManager::SetLocalizationSilently(int index) {
    if (!IsLanguage(index)) {
        engine::Log::Warning("no language ", index, ": the language stays as it is");
        return;
    }
    engine::StoredSettings::SetInt(EasySaveManager::LOCALIZATION, index);
}

void LocalizationManager::SetLocalization(int index) {
    if (!IsLanguage(index)) {
        engine::Log::Warning("no language ", index, ": the language stays as it is");
        return;
    }
    // Stored before the event is raised, so a follower that calls Localization() from its handler
    // already gets the new language.
    engine::StoredSettings::SetInt(EasySaveManager::LOCALIZATION, index);
    engine::SoundToolkit::Play(CLICK_SOUND);
    onLocalizationChanged.Raise(index);
}

void LocalizationManager::SetEnglish(bool b) {
    if (b) SetLocalization(ENGLISH);
}

void LocalizationManager::SetBahasa(bool b) {
    if (b) SetLocalization(INDONESIAN);
}

void LocalizationManager::ToggleLocalization() {
    // Steps round the languages: 0 becomes 1, and 1 becomes 2 % 2 = 0.
    SetLocalization((Localization() + 1) % LANGUAGES);
}

std::string LocalizationManager::Pick(const std::vector<std::string>& pair) {
    return Pick(pair, Localization());
}

std::string LocalizationManager::Pick(const std::vector<std::string>& pair, int index) {
    if (pair.empty()) return {};
    // Negative numbers are turned away first, so the casts to an unsigned size see only valid
    // values.
    if (index < 0 || static_cast<std::size_t>(index) >= pair.size()) return pair.front();
    return pair[static_cast<std::size_t>(index)];
}
