/*
 * Keeps a live coin balance beside its stored copy and moves both together through SetBalance.
 * Earnings, spendings and bought packs each form a 64-bit sum and pass it there to be clamped and
 * saved, then refresh the labels. The static operations look up the one registered component first
 * and do nothing but warn when there is none. The balance is loaded on enable, so operations that
 * rely on it belong after that.
 */
#include "game/Manager/MoneyManager.h"

#include "engine/audio/SoundToolkit.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveGroup.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextLabel.h"
#include "game/Essentials/GPGSIds.h"
#include "game/Essentials/GooglePlayGameServices.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/GameManager.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

// Gives the static operations the live wallet, or null after a warning that carries the
// operation's name; callers must test the result.
MoneyManager* Wallet(const char* operation) {
    MoneyManager* wallet = MoneyManager::_Instance.Get();
    if (!wallet) engine::Log::Warning(operation, ": no wallet in this scene");
    return wallet;
}

} // namespace

void MoneyManager::OnCreate() {
    _Instance = this;
}

void MoneyManager::OnEnable() {
    if (engine::SaveStore::Exists(MONEY_KEY)) {
        // A balance written from outside (the cloud restore) may lie beyond
        // what the wallet allows; hold it to the cap from the start.
        const int stored = engine::SaveStore::LoadInt(MONEY_KEY, START_MONEY);
        // Only the live field is clamped here; the store keeps its own value until the next
        // SetBalance.
        money = std::clamp(stored, 0, MAX_MONEY);
        if (money != stored) engine::Log::Warning("stored balance ", stored, " held to ", money);
    } else {
        money = START_MONEY;
        // Writing the starting balance creates the key, so the next enable takes the branch above.
        engine::SaveStore::SaveInt(MONEY_KEY, money);
    }
    RefreshLabels();
    GameManager::OnTransactionStart.Subscribe(this, &MoneyManager::ShowMoney);
    GameManager::OnTransactionEnd.Subscribe(this, &MoneyManager::HideMoney);
}

void MoneyManager::OnDisable() {
    GameManager::OnTransactionStart.Unsubscribe(this, &MoneyManager::ShowMoney);
    GameManager::OnTransactionEnd.Unsubscribe(this, &MoneyManager::HideMoney);
}

int MoneyManager::Money() {
    // Reads the store directly, so it answers without a live wallet, with START_MONEY as the
    // fallback.
    return engine::SaveStore::LoadInt(MONEY_KEY, START_MONEY);
}

void MoneyManager::SetMoney(int value) {
    MoneyManager* wallet = Wallet("Money");
    if (!wallet) return;
    wallet->money = std::clamp(value, 0, MAX_MONEY);
    if (wallet->money != value) engine::Log::Warning("balance ", value, " held to ", wallet->money);
}

void MoneyManager::SetBalance(std::int64_t value) {
    money = static_cast<int>(std::clamp<std::int64_t>(value, 0, MAX_MONEY));
    engine::SaveStore::SaveInt(MONEY_KEY, money);
}

void MoneyManager::GetMoney(int value) {
    MoneyManager* wallet = Wallet("GetMoney");
    if (!wallet) return;
    // Widening comes before the addition: 999999999 + 2000000000 would overflow an int, but here
    // it reaches the clamp and becomes 999999999.
    wallet->SetBalance(std::int64_t{wallet->money} + value);
    engine::SoundToolkit::Play("Get_Money");
    wallet->RefreshLabels();
}

bool MoneyManager::UseMoney(int value) {
    MoneyManager* wallet = Wallet("UseMoney");
    if (!wallet) return false;
    // A balance equal to the price is enough: 50000 coins pay for 50000 and leave 0.
    if (wallet->money < value) {
        // Wide: the field is public scene data, and a balance below zero
        // must not overflow the difference.
        const std::int64_t shortage = std::int64_t{value} - wallet->money;
        wallet->NotEnoughMoney();
        if (wallet->notEnoughLabel)
            wallet->notEnoughLabel->text = NOT_ENOUGH_TEXT + std::to_string(shortage) + NOT_ENOUGH_END;
        // A shortage too large for an int is held to INT_MAX, which no pack value exceeds, so no
        // pack is offered.
        wallet->ShowIAPButton(static_cast<int>(std::min<std::int64_t>(shortage, INT_MAX)));
        return false;
    }
    {
        // The balance and the lifetime total of one spending land together.
        engine::SaveGroup group;
        // The check above means this difference cannot fall below zero.
        wallet->SetBalance(std::int64_t{wallet->money} - value);
        EasySaveManager::AddMoneySpent(value);
    }
    engine::SoundToolkit::Play("Use_Money");
    wallet->RefreshLabels();
    // The total is read after this spending was added. Exactly 500000 does not unlock; 500001
    // does.
    if (EasySaveManager::MoneySpent() > BIG_SPENDER)
        GooglePlayGameServices::UnlockAchievement(GPGSIds::achievement_big_spender);
    return true;
}

bool MoneyManager::EnoughMoney(int value) {
    MoneyManager* wallet = Wallet("EnoughMoney");
    if (!wallet) return false;
    if (wallet->money < value) {
        wallet->NotEnoughMoney();
        return false;
    }
    return true;
}

void MoneyManager::BuyMoney(int id) {
    // The pack number comes from a store purchase: check it before it indexes.
    if (id < 0 || id >= PACK_COUNT) {
        engine::Log::Error("coin pack ", id, " does not exist; nothing added");
        return;
    }
    SetBalance(std::int64_t{money} + IAPValue[static_cast<std::size_t>(id)]);
    engine::SoundToolkit::Play("Get_Money");
    RefreshLabels();
    // The popup that led to the purchase closes by itself after the delay.
    Invoke(&MoneyManager::HideGO, HIDE_POPUP_DELAY);
}

void MoneyManager::HideGO() {
    if (notEnoughMoneyGO) notEnoughMoneyGO->SetActive(false);
}

void MoneyManager::NotEnoughMoney() {
    if (notEnoughMoneyGO) notEnoughMoneyGO->SetActive(true);
}

void MoneyManager::ShowMoney() {
    // SetMoney changes the balance without touching the labels, so they are rewritten before being
    // shown.
    RefreshLabels();
    if (moneyGO) moneyGO->SetActive(true);
}

void MoneyManager::HideMoney() {
    if (moneyGO) moneyGO->SetActive(false);
}

// Shows the first pack larger than the shortage and hides the others, including one left from an
// earlier refusal. The first is the smallest that fits only while IAPValue stays in ascending
// order. A shortage of 210000 shows pack 0; 500000 shows pack 1; 5000000 or more shows none.
void MoneyManager::ShowIAPButton(int shortage) {
    bool shown = false;
    for (int i = 0; i < PACK_COUNT; ++i) {
        // Strictly below: a pack is offered only when it leaves coins to spare.
        const bool show = !shown && shortage < IAPValue[static_cast<std::size_t>(i)];
        // Set even when the pack's button is missing, so a larger pack is not shown in its place.
        shown = shown || show;
        if (engine::Button* button = IAPButton[static_cast<std::size_t>(i)].Get())
            button->Owner().SetActive(show);
    }
}

void MoneyManager::ReminderPermission() {
    if (reminderPopup) reminderPopup->SetActive(true);
}

void MoneyManager::RefreshLabels() {
    const std::string text = engine::NumberFormat::Format(money, "N0");
    if (moneyLabel) moneyLabel->text = text;
    if (moneyLabel2) moneyLabel2->text = text;
}
