/*
 * Works the garage through its item buttons and buy methods, and compares what shows on screen
 * with what the save and the wallet hold. Tapping a locked item only previews it; buying then acts
 * on the item tapped last, so the purchase tests that go through a list tap first. Parameterized
 * cases carry pointers to members of LobbyBusManager, which lets one test body serve lists with
 * different buttons, buy buttons and stored values. The bumper and strobe lists begin with a
 * "None" button, so item 1 is button 2 there and button 1 in the other lists.
 */
#include "engine/storage/SaveStore.h"
#include "game/Essentials/GPGSIds.h"
#include "game/Essentials/GooglePlayGameServices.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/LobbyManager.h"
#include "tests/game/Manager/GarageKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gametest;

namespace {

using Buttons = std::vector<engine::Ref<AccesoryButton>>;
using Obj = engine::Ref<engine::SceneObject>;

class GarageTest : public GarageFixture {};

// One flag for each button in list order, so comparing with an expected vector also checks how
// many buttons were built.
std::vector<bool> Locks(const Buttons& list) {
    std::vector<bool> locks;
    for (const auto& b : list)
        locks.push_back(b->lockGO->ActiveSelf());
    return locks;
}

TEST_F(GarageTest, AFreshSaveShowsTheFreeItemsChosenAndEverythingElseLocked) {
    LobbyBusManager* g = MakeGarage();
    Wake();
    EXPECT_EQ(Locks(g->liveryBtns), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Locks(g->velgBtns), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Locks(g->klaksonBtns), (std::vector<bool>{false, true, true}));
    // Two tunes are free, not one, because a fresh save has a tune in each of its two slots.
    EXPECT_EQ(Locks(g->bimbaroBtns), (std::vector<bool>{false, false, true, true}));
    // The "None" button first, never locked.
    EXPECT_EQ(Locks(g->fBumpBtns), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Locks(g->rBumpBtns), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(Locks(g->stroboBtns), (std::vector<bool>{false, true, true}));
    // Livery labels count from 1 with two digits, so item 2 reads "03". The strobe label follows
    // the same count: button 2 is item 1, and reads "Strobo-2".
    EXPECT_EQ(g->liveryBtns[0]->label->text, "Livery\n01");
    EXPECT_EQ(g->liveryBtns[2]->label->text, "Livery\n03");
    EXPECT_EQ(g->fBumpBtns[0]->label->text, "None");
    EXPECT_EQ(g->stroboBtns[0]->label->text, "None");
    EXPECT_EQ(g->stroboBtns[2]->label->text, "Strobo-2");
    EXPECT_EQ(g->klaksonBtns[1]->label->text, "2");

    // The frames sit on the stored choices, the tunes' markers on slots A and B.
    EXPECT_EQ(g->liveryOutline->Parent(), &g->liveryBtns[0]->Owner());
    EXPECT_EQ(g->fBumpOutline->Parent(), &g->fBumpBtns[0]->Owner());
    EXPECT_EQ(g->stroboOutline->Parent(), &g->stroboBtns[0]->Owner());
    EXPECT_EQ(g->bimbaroIndex1->Parent(), &g->bimbaroBtns[0]->Owner());
    EXPECT_EQ(g->bimbaroIndex2->Parent(), &g->bimbaroBtns[1]->Owner());
    // No single tune is the chosen one; the two markers show the slots in use, so this frame has
    // nothing to mark yet.
    EXPECT_FALSE(Shown(g->bimbaroOutline));

    EXPECT_EQ(g->unlockedBus->text, "1/3");
    // Agrees with the ownership flags checked below: two ones in a list of four.
    EXPECT_EQ(g->unlockedBimbaro->text, "2/4");
    EXPECT_TRUE(Shown(g->bodySHD));
    EXPECT_FALSE(g->frontBumper->Owner().ActiveSelf());
    EXPECT_FALSE(Shown(g->stroboObject));
    for (const Obj* buy :
         {&g->liveryBuyGO, &g->velgBuyGo, &g->fBumperBuyGO, &g->rBumperBuyGO, &g->stroboBuyGO, &g->sddBuyGO})
        EXPECT_FALSE(Shown(*buy));
    EXPECT_EQ(g->liveryMat->GetTexture("_MainTex"), g->livery[0]);
    EXPECT_EQ(LobbyBusManager::Liveries(), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(LobbyBusManager::Bimbaro(), (std::vector<int>{1, 1, 0, 0}));
    // Two entries against three buttons: "None" is a button but not an item, so it has no
    // ownership flag.
    EXPECT_EQ(LobbyBusManager::FrontBumpers(), (std::vector<int>{0, 0}));
}

// One category's locked item: the list, the button index of item 1, the
// buy button that shows, and the stored choice that must not change.
struct LockedCase {
    const char* name;
    // A pointer to a member, not a list: the case is created before any garage exists, and the
    // test applies it to the garage it has just built.
    Buttons LobbyBusManager::*list;
    std::size_t index;
    Obj LobbyBusManager::*buy;
    // A getter, so that the stored choice is read after the tap and not when the case is made.
    int (*stored)();
    // 0 where a fresh save has the first item chosen, -1 where it has none fitted.
    int storedBefore;
};

class LockedItemTest : public GarageFixture, public ::testing::WithParamInterface<LockedCase> {};

TEST_P(LockedItemTest, TappingALockedItemPreviewsItAndShowsItsBuyButtonButStoresNothing) {
    const LockedCase& c = GetParam();
    LobbyBusManager* g = MakeGarage();
    Wake();
    Tap(g->*c.list, c.index);
    // The id is that of the item, not of the button: tapping button 2 of a bumper list must also
    // give 1, because "None" is left out of the count.
    EXPECT_EQ(g->activeItemID, 1);
    EXPECT_TRUE(Shown(g->*c.buy));
    EXPECT_EQ(c.stored(), c.storedBefore);
    // The tile's outline is the list's shared frame, so its parent shows that it moved to the
    // tapped button.
    EXPECT_EQ((g->*c.list)[c.index]->outlineElement->outline->Parent(), &(g->*c.list)[c.index]->Owner());
}

// The tunes are left out because they are stored in two slots instead of one choice; they have a
// test of their own.
INSTANTIATE_TEST_SUITE_P(
    EachList, LockedItemTest,
    ::testing::Values(LockedCase{"livery", &LobbyBusManager::liveryBtns, 1, &LobbyBusManager::liveryBuyGO,
                                 &EasySaveManager::Livery, 0},
                      LockedCase{"velg", &LobbyBusManager::velgBtns, 1, &LobbyBusManager::velgBuyGo,
                                 &EasySaveManager::Velg, 0},
                      LockedCase{"klakson", &LobbyBusManager::klaksonBtns, 1, &LobbyBusManager::klaksonBuyGO,
                                 &EasySaveManager::Klakson, 0},
                      LockedCase{"fbumper", &LobbyBusManager::fBumpBtns, 2, &LobbyBusManager::fBumperBuyGO,
                                 &EasySaveManager::FRONT_BUMPER, -1},
                      LockedCase{"rbumper", &LobbyBusManager::rBumpBtns, 2, &LobbyBusManager::rBumperBuyGO,
                                 &EasySaveManager::REAR_BUMPER, -1},
                      LockedCase{"strobo", &LobbyBusManager::stroboBtns, 2, &LobbyBusManager::stroboBuyGO,
                                 &EasySaveManager::USED_STROBO, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageTest, APreviewedLockedLookGoesBackToTheStoredOneOnReturning) {
    LobbyBusManager* g = MakeGarage();
    Wake();
    Tap(g->liveryBtns, 2);
    Tap(g->fBumpBtns, 1); // bumper 0, locked
    // The preview has reached the material and the bumper by now, so the checks after reopening
    // prove a real change back.
    EXPECT_EQ(g->liveryMat->GetTexture("_MainTex"), g->livery[2]);
    EXPECT_TRUE(g->frontBumper->Owner().ActiveSelf());
    Reopen();
    EXPECT_EQ(g->liveryMat->GetTexture("_MainTex"), g->livery[0]);
    // Both materials carry the livery's texture, so both have to return to the stored one.
    EXPECT_EQ(g->kacaMat->GetTexture("_MainTex"), g->livery[0]);
    EXPECT_FALSE(g->frontBumper->Owner().ActiveSelf());
    EXPECT_FALSE(Shown(g->liveryBuyGO));
    // The lists are built once: coming back brings the same buttons.
    EXPECT_EQ(g->liveryBtns.size(), 3u);
    EXPECT_EQ(g->liveryOutline->Parent(), &g->liveryBtns[0]->Owner());
}

TEST_F(GarageTest, ChoosingNoneForABumperStoresMinusOneAndHidesItAtOnce) {
    // The bumper is owned and chosen before the garage wakes, so it is fitted at the start and its
    // removal can be seen.
    EasySaveManager::SetFBumperUnlocked(1);
    EasySaveManager::SetFRONT_BUMPER(1);
    LobbyBusManager* g = MakeGarage();
    Wake();
    EXPECT_TRUE(g->frontBumper->Owner().ActiveSelf());
    EXPECT_EQ(g->frontBumper->sharedMesh, g->bumperFront[1]);
    Tap(g->fBumpBtns, 0);
    EXPECT_EQ(EasySaveManager::FRONT_BUMPER(), -1);
    // Checked without reopening: the tap itself has to update the bus as well as the save.
    EXPECT_FALSE(g->frontBumper->Owner().ActiveSelf());
}

TEST_F(GarageTest, StoredNumbersTheListsDoNotHoldShowTheFirstItemOrNone) {
    // 99 lies past the three liveries and -5 before the first rim, so both fall back to item 0.
    // For the bumpers 7 falls back to none instead, since those lists offer that choice.
    engine::SaveStore::SaveInt(EasySaveManager::LIVERY, 99);
    engine::SaveStore::SaveInt(EasySaveManager::VELG, -5);
    engine::SaveStore::SaveInt(EasySaveManager::BUMPER_FRONT, 7);
    // In range, unlike the numbers above, so this case shows that a stored choice also has to be
    // unlocked before it is fitted.
    engine::SaveStore::SaveInt(EasySaveManager::STROBO, 1); // not owned
    LobbyBusManager* g = MakeGarage();
    Wake();
    EXPECT_EQ(g->liveryMat->GetTexture("_MainTex"), g->livery[0]);
    EXPECT_EQ(g->velgMat->GetTextureOffset("_MainTex"), g->velgOffset[0]);
    EXPECT_FALSE(g->frontBumper->Owner().ActiveSelf());
    EXPECT_FALSE(Shown(g->stroboObject));
    EXPECT_EQ(g->stroboOutline->Parent(), &g->stroboBtns[0]->Owner());
}

TEST_F(GarageTest, TuneSlots) {
    // Makes tune 2 owned but used in neither slot, as a fresh save has tune 0 in slot A and tune 1
    // in slot B.
    EasySaveManager::SetBimbaroUnlocked(2);
    LobbyBusManager* g = MakeGarage();
    Wake();
    // A tune already on a button offers no slot.
    Tap(g->bimbaroBtns, 1);
    EXPECT_FALSE(Shown(g->bimbaroSetGO));
    // An owned tune on neither does, on its tile; choosing stores nothing.
    Tap(g->bimbaroBtns, 2);
    EXPECT_TRUE(Shown(g->bimbaroSetGO));
    EXPECT_EQ(g->bimbaroSetGO->Parent(), &g->bimbaroBtns[2]->Owner());
    EXPECT_EQ(EasySaveManager::BimbaroA(), 0);
    // Puts the tapped tune into slot B, where it replaces tune 1, while slot A keeps tune 0. The
    // marker for B moves to the new tile and the offer closes.
    g->SetBimbaro(2);
    EXPECT_EQ(EasySaveManager::BimbaroB(), 2);
    EXPECT_EQ(EasySaveManager::BimbaroA(), 0);
    EXPECT_EQ(g->bimbaroIndex2->Parent(), &g->bimbaroBtns[2]->Owner());
    EXPECT_FALSE(Shown(g->bimbaroSetGO));
    // A locked tune offers its purchase instead.
    Tap(g->bimbaroBtns, 3);
    // The offer to buy moves to the tapped tile, and the offer of a slot stays away until the tune
    // is owned.
    EXPECT_TRUE(Shown(g->bimbaroBuyGO));
    EXPECT_EQ(g->bimbaroBuyGO->Parent(), &g->bimbaroBtns[3]->Owner());
    EXPECT_FALSE(Shown(g->bimbaroSetGO));
}

// ---- buying ----

struct BuyCase {
    const char* name;
    Buttons LobbyBusManager::*list;
    std::size_t index;       // of item 1's button
    std::size_t stillLocked; // another item's button
    // Takes no item number: it buys whatever the last tap made active, so a tap has to come first.
    void (LobbyBusManager::*buy)();
    std::string_view prefix;
    // Also used as the starting balance. Being a plain number, it catches a changed price both
    // ways: a dearer item would be refused, and a cheaper one would leave coins over.
    int price;
    int (*stored)();
    // Left empty for the lists where the test checks no achievement.
    std::vector<std::string> achievements;
};

class BuyTest : public GarageFixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTest, BuyingSpendsUnlocksChoosesAndCountsTheAchievements) {
    const BuyCase& c = GetParam();
    LobbyBusManager* g = MakeGarage(c.price);
    Wake();
    Tap(g->*c.list, c.index);
    // Taken after the tap, so that only commits made by the purchase can raise the count.
    const auto commits = engine::SaveStore::CommitCount();
    (g->*c.buy)();
    EXPECT_EQ(MoneyManager::Money(), 0) << "exactly the price leaves nothing";
    EXPECT_TRUE(EasySaveManager::IsUnlocked(c.prefix, 1));
    EXPECT_FALSE(Locked(g->*c.list, c.index));
    // True only for the bumper and strobe cases. Button 0 is "None" there, and unlocking an item
    // must not lock it.
    if (c.index > 1) {
        EXPECT_FALSE(Locked(g->*c.list, 0));
    }
    EXPECT_TRUE(Locked(g->*c.list, c.stillLocked)) << "only the bought item unlocks";
    // Buying also chooses the item: the stored number becomes 1 without a second tap.
    EXPECT_EQ(c.stored(), 1);
    for (const std::string& id : c.achievements)
        EXPECT_EQ(GooglePlayGameServices::AchievementSteps(id), 1) << id;
    EXPECT_GT(engine::SaveStore::CommitCount(), commits);
}

// For the bumpers and strobes the two button numbers are 2 and 1: item 1 is bought at button 2
// while item 0 stays locked at button 1. In the other lists item 1 is button 1, and item 2 at
// button 2 stays locked.
INSTANTIATE_TEST_SUITE_P(
    EachList, BuyTest,
    ::testing::Values(
        BuyCase{"livery",
                &LobbyBusManager::liveryBtns,
                1,
                2,
                &LobbyBusManager::BuyLivery,
                EasySaveManager::UNLOCKED_LIVERY,
                100000,
                &EasySaveManager::Livery,
                {GPGSIds::achievement_bus_enthusiast, GPGSIds::achievement_bus_mania}},
        BuyCase{"velg",
                &LobbyBusManager::velgBtns,
                1,
                2,
                &LobbyBusManager::BuyVelg,
                EasySaveManager::UNLOCKED_VELG,
                50000,
                &EasySaveManager::Velg,
                {GPGSIds::achievement_accessories_enthusiast, GPGSIds::achievement_accessories_mania}},
        BuyCase{"klakson",
                &LobbyBusManager::klaksonBtns,
                1,
                2,
                &LobbyBusManager::BuyKlakson,
                EasySaveManager::UNLOCKED_KLAKSON,
                20000,
                &EasySaveManager::Klakson,
                {}},
        BuyCase{"fbumper",
                &LobbyBusManager::fBumpBtns,
                2,
                1,
                &LobbyBusManager::BuyFBumper,
                EasySaveManager::UNLOCKED_F_BUMPER,
                50000,
                &EasySaveManager::FRONT_BUMPER,
                {GPGSIds::achievement_accessories_enthusiast, GPGSIds::achievement_accessories_mania}},
        BuyCase{"rbumper",
                &LobbyBusManager::rBumpBtns,
                2,
                1,
                &LobbyBusManager::BuyRBumper,
                EasySaveManager::UNLOCKED_R_BUMPER,
                50000,
                &EasySaveManager::REAR_BUMPER,
                {GPGSIds::achievement_accessories_enthusiast, GPGSIds::achievement_accessories_mania}},
        BuyCase{"strobo",
                &LobbyBusManager::stroboBtns,
                2,
                1,
                &LobbyBusManager::BuyStrobo,
                EasySaveManager::UNLOCKED_STROBO,
                1000000,
                &EasySaveManager::USED_STROBO,
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GarageTest, BuyingTheTuneOnTheBimbaroListActsOnTheTunesNotTheHorns) {
    // Tune 1 is free, so buy tune 2 (the third button); a horn costs the same.
    LobbyBusManager* g = MakeGarage(LobbyManager::klaksonPrice);
    Wake();
    EXPECT_EQ(LobbyManager::klaksonPrice, 20000);
    Tap(g->bimbaroBtns, 2);
    g->BuyBimbaro();
    EXPECT_TRUE(EasySaveManager::IsBimbaroUnlocked(2));
    // Number 2 exists among the horns too, so an unlock written under the wrong key would show up
    // here.
    EXPECT_FALSE(EasySaveManager::IsKlaksonUnlocked(2));
    // Up from the 2/4 of a fresh save, so the counter is refreshed by the purchase itself.
    EXPECT_EQ(g->unlockedBimbaro->text, "3/4");
    EXPECT_TRUE(Shown(g->bimbaroSetGO)) << "a bought tune is offered a slot";
    EXPECT_EQ(EasySaveManager::BimbaroA(), 0) << "and stored nowhere until it gets one";
    EXPECT_EQ(EasySaveManager::BimbaroB(), 1);
    EXPECT_EQ(GooglePlayGameServices::AchievementSteps(GPGSIds::achievement_bimbaro_mania), 1);
    EXPECT_FALSE(Locked(g->bimbaroBtns, 2));
}

TEST_F(GarageTest, ARefusedPurchaseChangesNothing) {
    // One coin short, 99999 against a price of 100000: the highest balance that still has to be
    // refused.
    LobbyBusManager* g = MakeGarage(LobbyManager::liveryPrice - 1);
    Wake();
    Tap(g->liveryBtns, 1);
    g->BuyLivery();
    EXPECT_EQ(MoneyManager::Money(), LobbyManager::liveryPrice - 1);
    EXPECT_FALSE(EasySaveManager::IsLiveryUnlocked(1));
    EXPECT_TRUE(Locked(g->liveryBtns, 1));
    // The offer stays open after a refusal, and the item stays active for another try.
    EXPECT_TRUE(Shown(g->liveryBuyGO));
    EXPECT_EQ(EasySaveManager::Livery(), 0);
    EXPECT_EQ(g->liveryMat->GetTexture("_MainTex"), g->livery[1]) << "the preview stays";
}

TEST_F(GarageTest, APurchaseIsOneWriteOfCoinsAndUnlock) {
    MakeGarage(500000);
    Wake();
    const auto commits = engine::SaveStore::CommitCount();
    // Called directly, without a tap or a buy method, to count the commits of the payment alone.
    // BuyLivery also stores the choice, so the test of the buy methods only asks for more commits
    // than before.
    EXPECT_TRUE(LobbyBusManager::Purchase(100000, EasySaveManager::UNLOCKED_LIVERY, 2));
    // With exactly one commit, the coins and the unlock reach the store together, and neither can
    // be saved without the other.
    EXPECT_EQ(engine::SaveStore::CommitCount(), commits + 1);
    EXPECT_EQ(MoneyManager::Money(), 400000);
    // The spent total rises by the same 100000 that took the balance from 500000 to 400000.
    EXPECT_EQ(EasySaveManager::MoneySpent(), 100000);
    EXPECT_TRUE(EasySaveManager::IsLiveryUnlocked(2));
}

// ---- bodies ----

TEST_F(GarageTest, PreviewingTheDoubleDeckerBeforeBuyingIt) {
    LobbyBusManager* g = MakeGarage();
    Wake();
    // One body at a time, with the strobe bar (a fitted one stays lit) on it.
    auto ShowsBody = [&](bool sdd) {
        EXPECT_EQ(Shown(g->bodySHD), !sdd);
        EXPECT_EQ(Shown(g->bodySDD), sdd);
        // The bar has to change mounts with the body, or it would stay on the hidden one.
        EXPECT_EQ(g->stroboObject->Parent(), (sdd ? g->sddStroboMount : g->shdStroboMount).Get());
    };
    ShowsBody(false);
    g->SetSDD(true);
    // Stored at once although the body is not owned. The choice therefore has to be taken back
    // later, either on returning to the garage or by ResetSDD, and both ways are checked below.
    EXPECT_TRUE(EasySaveManager::IsSDD());
    EXPECT_TRUE(Shown(g->sddBuyGO));
    ShowsBody(true);
    EXPECT_EQ(g->sddButton->outline->Parent(), &g->sddButton->Owner());
    // Coming back shows the high-deck: the double-decker is not bought.
    Reopen();
    ShowsBody(false);
    EXPECT_FALSE(EasySaveManager::IsSDD());
    g->SetSDD(true);
    g->ResetSDD();
    EXPECT_FALSE(EasySaveManager::IsSDD());
    ShowsBody(false);
    EXPECT_FALSE(Shown(g->sddBuyGO));
}

TEST_F(GarageTest, BuyingTheDoubleDecker) {
    // One coin short, so the first attempt is refused and has to leave both the lock and the offer
    // showing.
    LobbyBusManager* g = MakeGarage(LobbyManager::sddPrice - 1);
    Wake();
    g->SetSDD(true);
    g->BuySDD();
    EXPECT_TRUE(Shown(g->sddLockedGO)) << "refused";
    EXPECT_TRUE(Shown(g->sddBuyGO));
    // Adds to the balance. It now equals the price exactly, so the second attempt succeeds and
    // leaves 0.
    MoneyManager::GetMoney(1);
    g->BuySDD();
    EXPECT_TRUE(EasySaveManager::SDD_Unlocked());
    EXPECT_FALSE(Shown(g->sddLockedGO));
    EXPECT_FALSE(Shown(g->sddBuyGO));
    // The preview was already on when the purchase went through, so the double-decker stays on
    // view without another SetSDD.
    EXPECT_FALSE(Shown(g->bodySHD));
    EXPECT_TRUE(Shown(g->bodySDD));
    EXPECT_EQ(MoneyManager::Money(), 0);
    EXPECT_TRUE(GooglePlayGameServices::AchievementUnlocked(GPGSIds::achievement_big_spender));
}

TEST_F(GarageTest, UpgradingTheHighDeckSwitchesItsInfoAndHidesTheUpgrade) {
    // Exactly the price of the upgrade, the lowest balance that lets it pass.
    LobbyBusManager* g = MakeGarage(LobbyManager::upgradeSHD);
    Wake();
    // The kit creates both of these hidden, so seeing them here proves that waking the garage
    // turned them on.
    EXPECT_TRUE(Shown(g->shdInfo));
    EXPECT_TRUE(Shown(g->buttonSHDUpgrade));
    g->UpgradeSHD();
    EXPECT_TRUE(EasySaveManager::SHD_Upgraded());
    // The two info panels trade places, so only one of them describes the high-deck at a time.
    EXPECT_FALSE(Shown(g->shdInfo));
    EXPECT_TRUE(Shown(g->shdBInfo));
    EXPECT_FALSE(Shown(g->buttonSHDUpgrade));
}

} // namespace
