/*
 * Fills the labels of one side of the comparison from a GameData. Each item list becomes the
 * number of its unlocked entries, and paired lists are added together. Show keeps nothing of the
 * record, so it can be called again with another one.
 */
#include "game/Essentials/DataUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/GameData.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Only 1 counts as unlocked: the list 1, 0, 2, 1 gives 2.
long long Unlocked(const std::vector<std::int32_t>& list) {
    return std::count(list.begin(), list.end(), 1);
}

// A label that is not wired in the scene is skipped.
void Set(engine::TextLabel* label, const std::string& text) {
    if (label) label->text = text;
}

} // namespace

void DataUI::Show(const GameData& data) {
    Set(money.Get(), engine::NumberFormat::Format(data.player_money, "N0"));
    Set(livery.Get(), std::to_string(Unlocked(data.player_liveries)));
    Set(klakson.Get(), std::to_string(Unlocked(data.player_klakson) + Unlocked(data.player_bimbaro)));
    Set(velg.Get(), std::to_string(Unlocked(data.player_velg)));
    Set(bumper.Get(),
        std::to_string(Unlocked(data.player_bumper_depan) + Unlocked(data.player_bumper_belakang)));
    Set(strobo.Get(), std::to_string(Unlocked(data.player_strobe)));
    if (engine::SceneObject* marker = shdPlus.Get()) marker->SetActive(data.player_upgrade_shd == 1);
    if (engine::TextLabel* label = sdd.Get())
        label->color =
            data.player_buy_sdd == 1 ? engine::Color::White() : engine::Color(0.5f, 0.5f, 0.5f, 1.f);
}
