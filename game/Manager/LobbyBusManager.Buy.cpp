/*
 * Buys garage items and body upgrades with the wallet's coins. Every purchase here goes through
 * Purchase, which takes the coins and records ownership in one save group; numbered items reach it
 * by way of BuyItem, which then opens the lock on the item's button and selects the item. Labels
 * and achievements come last. The numbered items share activeItemID, which must hold the item on
 * offer before the call.
 */
#include "game/Manager/LobbyBusManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/SaveGroup.h"
#include "game/Essentials/GPGSIds.h"
#include "game/Essentials/GooglePlayGameServices.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/LobbyManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Widgets/AccesoryButton.h"

#include <initializer_list>

namespace {

// Taking pointers avoids copying the id strings into the list. Each achievement named advances by
// one step.
void Advance(std::initializer_list<const std::string*> achievements) {
    for (const std::string* id : achievements)
        GooglePlayGameServices::IncrementAchievement(*id, 1);
}

void AdvanceAccessories() {
    Advance({&GPGSIds::achievement_accessories_enthusiast, &GPGSIds::achievement_accessories_mania});
}

} // namespace

bool LobbyBusManager::Purchase(int price, const std::string& what, const std::function<void()>& own) {
    // The group must be open before the first write, so that the payment and the ownership reach
    // the store together or not at all.
    engine::SaveGroup purchase;
    if (!MoneyManager::UseMoney(price)) return false;
    // Ownership is recorded only once UseMoney has accepted the price.
    own();
    if (purchase.Commit()) return true;
    // The store kept neither write: the wallet goes back to what it holds.
    engine::Log::Error("the purchase of ", what, " could not be saved; nothing was spent");
    MoneyManager::SetMoney(MoneyManager::Money());
    return false;
}

bool LobbyBusManager::Purchase(int price, std::string_view prefix, int id) {
    // The lambda holds a view of the prefix, not a copy. That is enough because Purchase calls it
    // before returning and does not keep it.
    return Purchase(price, EasySaveManager::UnlockKey(prefix, id),
                    [prefix, id] { EasySaveManager::SetUnlocked(prefix, id, true); });
}

// The item number and the button's place in the list are separate: activeItemID names the unlock
// key and the choice, while index serves only to find the button whose lock is hidden. A refused
// or unsaved purchase returns false before either is touched.
bool LobbyBusManager::BuyItem(int price, std::string_view prefix,
                              const std::vector<engine::Ref<AccesoryButton>>& list, int index,
                              void (LobbyBusManager::*choose)(int)) {
    if (!Purchase(price, prefix, activeItemID)) return false;
    if (AccesoryButton* button = ButtonAt(list, index))
        if (button->lockGO) button->lockGO->SetActive(false);
    (this->*choose)(activeItemID);
    return true;
}

void LobbyBusManager::BuyLivery() {
    if (!BuyItem(LobbyManager::liveryPrice, EasySaveManager::UNLOCKED_LIVERY, liveryBtns, activeItemID,
                 &LobbyBusManager::ChooseLivery))
        return;
    // Reached only after a saved purchase, so a refused one moves no achievement.
    UpdateUnlockedBusLabel();
    Advance({&GPGSIds::achievement_bus_enthusiast, &GPGSIds::achievement_bus_mania});
}

void LobbyBusManager::BuyVelg() {
    if (BuyItem(LobbyManager::velgPrice, EasySaveManager::UNLOCKED_VELG, velgBtns, activeItemID,
                &LobbyBusManager::ChooseVelg))
        AdvanceAccessories();
}

void LobbyBusManager::BuyKlakson() {
    BuyItem(LobbyManager::klaksonPrice, EasySaveManager::UNLOCKED_KLAKSON, klaksonBtns, activeItemID,
            &LobbyBusManager::ChooseKlakson);
}

void LobbyBusManager::BuyBimbaro() {
    if (!BuyItem(LobbyManager::klaksonPrice, EasySaveManager::UNLOCKED_BIMBARO, bimbaroBtns, activeItemID,
                 &LobbyBusManager::ChooseBimbaro))
        return;
    UpdateUnlockedBimbaroLabel();
    Advance({&GPGSIds::achievement_bimbaro_mania});
}

void LobbyBusManager::BuyFBumper() {
    // The button list runs one ahead of the item numbers: buying item 2 stores "fBumper-2" but
    // unlocks the button at index 3. The rear bumpers and the strobes are shifted in the same way.
    if (BuyItem(LobbyManager::bumperPrice, EasySaveManager::UNLOCKED_F_BUMPER, fBumpBtns, activeItemID + 1,
                &LobbyBusManager::ChooseFBumper))
        AdvanceAccessories();
}

void LobbyBusManager::BuyRBumper() {
    if (BuyItem(LobbyManager::bumperPrice, EasySaveManager::UNLOCKED_R_BUMPER, rBumpBtns, activeItemID + 1,
                &LobbyBusManager::ChooseRBumper))
        AdvanceAccessories();
}

void LobbyBusManager::BuyStrobo() {
    BuyItem(LobbyManager::stroboPrice, EasySaveManager::UNLOCKED_STROBO, stroboBtns, activeItemID + 1,
            &LobbyBusManager::ChooseStrobo);
}

void LobbyBusManager::BuySDD() {
    Purchase(LobbyManager::sddPrice, EasySaveManager::SDD_UNLOCKED,
             [] { EasySaveManager::SetSDD_Unlocked(true); });
    CheckSDDLocked();
    ChooseSDD();
}

void LobbyBusManager::UpgradeSHD() {
    if (!Purchase(LobbyManager::upgradeSHD, EasySaveManager::SHD_UPGRADED,
                  [] { EasySaveManager::SetSHD_Upgraded(true); }))
        return;
    // Passes on the stored body choice, so buying the upgrade does not itself pick a body.
    SetSDD(EasySaveManager::IsSDD());
}
