/*
 * RandomTips picks an index once, shortly after the start, and ShowTips turns it into text.
 * Language changes call ShowTips directly, so the index stays and only the list changes.
 */
#include "game/Widgets/TipsManager.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/LocalizationManager.h"

void TipsManager::OnStart() {
    Invoke(&TipsManager::RandomTips, FIRST_TIP_DELAY);
}

void TipsManager::OnEnable() {
    // A change before the first pick finds currentId at -1, and ShowTips returns without opening
    // the panel.
    LocalizationManager::onLocalizationChanged.Subscribe(this, &TipsManager::ShowTips);
}

void TipsManager::OnDisable() {
    LocalizationManager::onLocalizationChanged.Unsubscribe(this, &TipsManager::ShowTips);
}

void TipsManager::RandomTips() {
    const int count = static_cast<int>(tipsIndo.size());
    // Both lists need a tip: one gives the range of the pick, the other the divisor below.
    if (count == 0 || tipsEng.empty()) return;
    int id = engine::Random::Range(0, count);
    // A repeat moves on to the next tip: with 5 tips in each list, drawing 4 again gives 0. A
    // single tip can only repeat.
    if (id == currentId) id = (id + 1) % static_cast<int>(tipsEng.size());
    currentId = id;
    ShowTips(LocalizationManager::Localization());
}

void TipsManager::ShowTips(int id) {
    const std::vector<std::string>& tips = id == LocalizationManager::INDONESIAN ? tipsIndo : tipsEng;
    // Lists of different lengths (a tip not yet translated) show nothing rather than another tip.
    if (currentId < 0 || currentId >= static_cast<int>(tips.size())) return;
    if (engine::TextLabel* label = tipsLabel.Get())
        label->text = PREFIX + tips[static_cast<std::size_t>(currentId)];
    if (engine::SceneObject* panel = tipsGO.Get()) panel->SetActive(true);
}
