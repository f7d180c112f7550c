/*
 * Dresses the lobby bus with stored or tapped items and builds the button lists they are tapped
 * in. Of describes a list as a Category; Populate turns that into buttons the first time and
 * merely refreshes their locks afterwards. A tap runs the list's Choose method, which previews the
 * item, toggles the buy button and, in every list but the tunes, stores an owned id; activeItemID
 * then records the tap for methods that take no id. Since a locked item is not stored, the Reset
 * methods can bring back the earlier look. The SDD body differs: SetSDD stores even a preview, and
 * ResetSDD withdraws it.
 */
#include "game/Manager/LobbyBusManager.h"

#include "engine/audio/SoundToolkit.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiImage.h"
#include "game/Bus/StroboController.h"
#include "game/Essentials/ObjectPool.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Widgets/AccesoryButton.h"
#include "game/Widgets/LobbyBuyButton.h"
#include "game/Widgets/OutlineElement.h"

#include <algorithm>
#include <string>

namespace {

using Buttons = std::vector<engine::Ref<AccesoryButton>>;

// Accepts null, so callers can pass an unassigned scene reference straight from Get().
void Show(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// Negative ids, such as -1 for "None", count as outside the list, and an empty list holds no id.
template <class List> bool InList(int id, const List& list) {
    return id >= 0 && static_cast<std::size_t>(id) < list.size();
}

// A stored number the list does not hold is shown as its first entry.
template <class List> int Checked(int id, const List& list, const char* kind) {
    // Returns 0 for an empty list too, where even that is no valid index, so callers test for an
    // empty list first.
    if (InList(id, list)) return id;
    engine::Log::Warning("the garage has no ", kind, " ", id, "; showing the first");
    return 0;
}

// Also switches the label's object on, the opposite of what the rim face does with its label.
void SetLabel(AccesoryButton& button, const std::string& text) {
    if (button.label) {
        button.label->text = text;
        button.label->Owner().SetActive(true);
    }
}

// Re-parents a marker or panel onto a button, as the button's last child.
void Attach(engine::SceneObject* object, AccesoryButton* button) {
    // Without a button the object stays where it was, still visible or hidden as before.
    if (!object || !button) return;
    object->SetParent(&button->Owner(), false);
    // The count is taken after SetParent so that it includes the object itself: joining a button
    // with three children makes four, and the object goes to index 3.
    object->SetSiblingIndex(button->Owner().ChildCount() - 1);
}

// Builds one flag per id from 0 to count - 1. With count 4, alwaysFree 1 and only item 2 bought,
// the result is {1, 0, 1, 0}. The free ids need no key in the save store; a count of 0 gives an
// empty list.
std::vector<int> Unlocked(int count, std::string_view prefix, int alwaysFree) {
    std::vector<int> list;
    for (int id = 0; id < count; ++id)
        list.push_back(id < alwaysFree || EasySaveManager::IsUnlocked(prefix, id) ? 1 : 0);
    return list;
}

} // namespace

// Everything Populate and Relock need to know about one list, so that the seven lists share one
// build. It points into the manager's own members and is made afresh by Of for each call; nothing
// keeps it afterwards.
struct LobbyBusManager::Category {
    eGroupOutline group;
    const Prefab<AccesoryButton>* prefab;
    engine::SceneObject* list;
    engine::SceneObject* outline;
    // Filled by Populate. Its being non-empty is what marks the list as built.
    Buttons* buttons;
    int first; // -1 when the list starts with "None"
    // Real items only; "None" is not counted. A list with first -1 and count 3 gets four buttons,
    // for ids -1, 0, 1 and 2.
    int count;
    int freeBelow; // ids below this (and "None") are free
    std::string_view prefix;
    // Run by a tap with the item's id, which is -1 for "None".
    void (LobbyBusManager::*choose)(int);
    // Gives a freshly spawned button its text, picture or mesh. It must cope with id -1 in the
    // lists that start with "None".
    std::function<void(AccesoryButton&, int)> face;
};

// ---- unlocked lists ----

GarageSizes LobbyBusManager::Sizes() const {
    // Liveries, rims and bumpers are counted from the lists that hold their looks, while strobes,
    // horns and tunes have plain counts. "None" is in none of these numbers.
    GarageSizes sizes;
    sizes.liveries = static_cast<int>(livery.size());
    sizes.velgs = static_cast<int>(velgOffset.size());
    sizes.frontBumpers = static_cast<int>(bumperFront.size());
    sizes.rearBumpers = static_cast<int>(bumperRear.size());
    sizes.strobes = stroboCount;
    sizes.klaksons = klaksonsCount;
    sizes.bimbaros = bimbarosCount;
    return sizes;
}

namespace {
GarageSizes LiveSizes() {
    // The static queries can run while no garage exists, so they fall back to default sizes
    // instead of touching a null instance.
    const LobbyBusManager* garage = LobbyBusManager::_Instance.Get();
    return garage ? garage->Sizes() : GarageSizes{};
}
} // namespace

// The free count passed here, in UpdateUnlockedBusLabel, in Of and in ChooseLivery's id == 0 test
// is the same rule stated four times. Changing one alone would make the flags, counter, locks and
// choice disagree.
std::vector<int> LobbyBusManager::Liveries() {
    return Unlocked(LiveSizes().liveries, EasySaveManager::UNLOCKED_LIVERY, 1);
}
std::vector<int> LobbyBusManager::Velgs() {
    return Unlocked(LiveSizes().velgs, EasySaveManager::UNLOCKED_VELG, 1);
}
std::vector<int> LobbyBusManager::Klakson() {
    return Unlocked(LiveSizes().klaksons, EasySaveManager::UNLOCKED_KLAKSON, 1);
}
// Tunes 0 and 1 are free, which matches freeBelow in Of, the id < 2 test in ChooseBimbaro and the
// counter label.
std::vector<int> LobbyBusManager::Bimbaro() {
    return Unlocked(LiveSizes().bimbaros, EasySaveManager::UNLOCKED_BIMBARO, 2);
}
// No bumper is free, hence 0. "None" has no entry, so index 0 is the first real bumper, although
// its button sits at index 1.
std::vector<int> LobbyBusManager::FrontBumpers() {
    return Unlocked(LiveSizes().frontBumpers, EasySaveManager::UNLOCKED_F_BUMPER, 0);
}
std::vector<int> LobbyBusManager::RearBumpers() {
    return Unlocked(LiveSizes().rearBumpers, EasySaveManager::UNLOCKED_R_BUMPER, 0);
}
std::vector<int> LobbyBusManager::Strobo() {
    return Unlocked(LiveSizes().strobes, EasySaveManager::UNLOCKED_STROBO, 0);
}

// ---- lifecycle ----

void LobbyBusManager::OnCreate() {
    _Instance = this;
}

void LobbyBusManager::OnDestroy() {
    // Clears the instance only while it still points here, so a garage created before this one is
    // destroyed keeps its place.
    if (_Instance.Get() == this) _Instance = nullptr;
}

void LobbyBusManager::OnEnable() {
    // The bus is dressed from the store before the lists are built. Choosing the stored livery
    // also sets its buy button, which ResetAccesories does for rims, strobe and bumpers.
    ChooseLivery(EasySaveManager::Livery());
    ResetAccesories();
    // A stored double-decker counts only if it was bought. A preview left in the store, with IsSDD
    // true and SDD_Unlocked false, gives false here, and SetSDD writes that back.
    SetSDD(EasySaveManager::IsSDD() && EasySaveManager::SDD_Unlocked());
    PopulateLivery();
    PopulateVelg();
    PopulateKlakson();
    PopulateBimbaro();
    PopulateFrontBumper();
    PopulateRearBumper();
    PopulateStrobo();
    UpdateUnlockedBusLabel();
    UpdateUnlockedBimbaroLabel();
}

// ---- the lists ----

LobbyBusManager::Category LobbyBusManager::Of(eGroupOutline group) {
    // The group decides where a list starts and what is free. Lists starting at 0 have free first
    // items; those starting at -1 have "None" as their free choice and freeBelow 0.
    switch (group) {
    case eGroupOutline::LIVERY:
        return {group,
                &liveryBtnPrefab,
                liveryList.Get(),
                liveryOutline.Get(),
                &liveryBtns,
                0,
                static_cast<int>(livery.size()),
                1,
                EasySaveManager::UNLOCKED_LIVERY,
                &LobbyBusManager::ChooseLivery,
                [](AccesoryButton& b, int id) {
                    // Ids count from 0 but the player sees numbers from 1, so id 0 is shown as
                    // number 1.
                    SetLabel(b, "Livery\n" + engine::NumberFormat::Format(id + 1, "D2"));
                }};
    case eGroupOutline::VELG:
        return {group,
                &velgBtnPrefab,
                velgList.Get(),
                velgOutline.Get(),
                &velgBtns,
                0,
                static_cast<int>(velgOffset.size()),
                1,
                EasySaveManager::UNLOCKED_VELG,
                &LobbyBusManager::ChooseVelg,
                [this](AccesoryButton& b, int id) {
                    // A rim is recognised by its picture, so the text is hidden. An id without a
                    // sprite keeps whatever image the button has.
                    if (b.label) b.label->Owner().SetActive(false);
                    if (b.img && InList(id, velgSprite)) {
                        b.img->sprite = velgSprite[static_cast<std::size_t>(id)];
                        b.img->Owner().SetActive(true);
                    }
                }};
    case eGroupOutline::KLAKSON:
        return {group,
                &klaksonBtnPrefab,
                klaksonList.Get(),
                klaksonOutline.Get(),
                &klaksonBtns,
                0,
                klaksonsCount,
                1,
                EasySaveManager::UNLOCKED_KLAKSON,
                &LobbyBusManager::ChooseKlakson,
                [](AccesoryButton& b, int id) { SetLabel(b, engine::NumberFormat::Format(id + 1, "N0")); }};
    case eGroupOutline::BIMBARO:
        return {group,
                &bimbaroBtnPrefab,
                bimbaroList.Get(),
                bimbaroOutline.Get(),
                &bimbaroBtns,
                0,
                bimbarosCount,
                2,
                EasySaveManager::UNLOCKED_BIMBARO,
                &LobbyBusManager::ChooseBimbaro,
                [](AccesoryButton& b, int id) { SetLabel(b, engine::NumberFormat::Format(id + 1, "N0")); }};
    case eGroupOutline::FBUMPER:
    case eGroupOutline::RBUMPER: {
        // Both bumper lists share this description and the button template; front picks the
        // meshes, container, frame, keys and Choose method, which must all be from the same side.
        const bool front = group == eGroupOutline::FBUMPER;
        // A reference to the member list itself, not a copy, so the face function that captures it
        // stays valid after Of returns.
        const auto& meshes = front ? bumperFront : bumperRear;
        return {group,
                &bumperPrefab,
                (front ? fBumperList : rBumperList).Get(),
                (front ? fBumpOutline : rBumpOutline).Get(),
                front ? &fBumpBtns : &rBumpBtns,
                -1,
                static_cast<int>(meshes.size()),
                0,
                front ? EasySaveManager::UNLOCKED_F_BUMPER : EasySaveManager::UNLOCKED_R_BUMPER,
                front ? &LobbyBusManager::ChooseFBumper : &LobbyBusManager::ChooseRBumper,
                [&meshes](AccesoryButton& b, int id) {
                    if (b.meshFilter) {
                        b.meshFilter->Owner().SetActive(id >= 0);
                        // Checked here because id -1 has no mesh; indexing with it would read
                        // outside the list. The mesh object was hidden for "None" just above.
                        if (id >= 0) b.meshFilter->sharedMesh = meshes[static_cast<std::size_t>(id)];
                    }
                    // The lobby's buttons are flat, so a bumper is named by its number.
                    SetLabel(b, id < 0 ? "None" : "Bumper\n" + engine::NumberFormat::Format(id + 1, "D2"));
                }};
    }
    case eGroupOutline::STROBO:
        return {group,
                &stroboBtnPrefab,
                stroboList.Get(),
                stroboOutline.Get(),
                &stroboBtns,
                -1,
                stroboCount,
                0,
                EasySaveManager::UNLOCKED_STROBO,
                &LobbyBusManager::ChooseStrobo,
                [](AccesoryButton& b, int id) {
                    SetLabel(b, id < 0 ? "None" : "Strobo-" + engine::NumberFormat::Format(id + 1, "N0"));
                    // "Strobo-n" keeps to one line on a tile.
                    if (b.label && id >= 0) b.label->fontSize = std::min(b.label->fontSize, 17.f);
                }};
    case eGroupOutline::NONE:
        break;
    }
    // NONE has no list. The null pointers make Populate return at once; Relock does not test for
    // them and must not be given this result.
    return {group, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, {}, nullptr, {}};
}

void LobbyBusManager::Populate(const Category& c) {
    if (!c.buttons || !c.prefab) return;
    // Built once; coming back to the garage brings the same buttons back.
    if (!c.buttons->empty()) {
        // Ownership may have changed since the build, so the locks are recomputed. Saved
        // highlights and tune markers are not placed again on this path.
        Relock(c);
        return;
    }
    // Empty when the group has no saved choice, and then no button is highlighted during the
    // build.
    const std::optional<int> saved = OutlineElement::SavedChoice(c.group);
    for (int id = c.first; id < c.count; ++id) {
        AccesoryButton* button = ObjectPool::Spawn(*c.prefab);
        if (!button) {
            engine::Log::Error("the garage has no button template for its list of ", c.prefix);
            return;
        }
        engine::SceneObject& object = button->Owner();
        object.SetParent(c.list, false);
        object.GetTransform().SetLocalScale(engine::Vector3(1.f));
        c.face(*button, id);
        // The outline learns its frame, group and id before SetActive is called on it below.
        if (OutlineElement* outline = button->outlineElement.Get()) {
            outline->outline = c.outline;
            outline->group = c.group;
            outline->id = id;
        }
        // Appended in id order, since ButtonAt and Relock find a button by its position.
        c.buttons->emplace_back(button);
        if (saved && *saved == id && button->outlineElement) button->outlineElement->SetActive();
        if (button->btn) {
            // The function pointer is copied out because c is a temporary of the PopulateX call
            // and is gone by the time a tap arrives.
            auto choose = c.choose;
            engine::Ref<OutlineElement> outline = button->outlineElement;
            button->btn->onClick.AddListener(this, [this, choose, id, outline] {
                (this->*choose)(id);
                // Kept for SetBimbaro and the purchases, which take no id. It is set after the
                // Choose call, so a Choose method must work from its argument and not from this
                // field.
                activeItemID = id;
                if (outline) outline->SetActive();
            });
        }
    }
    // The locks go on once the whole list stands, as Relock derives ids from positions.
    Relock(c);
    if (c.group == eGroupOutline::BIMBARO) {
        // Tunes are marked by their slots; the first slot wins a tie.
        const int a = EasySaveManager::BimbaroA();
        const int b = EasySaveManager::BimbaroB();
        for (int id = 0; id < c.count; ++id) {
            AccesoryButton* button = ButtonAt(bimbaroBtns, id);
            if (!button) continue;
            if (id == a)
                Attach(bimbaroIndex1.Get(), button);
            else if (id == b)
                Attach(bimbaroIndex2.Get(), button);
        }
        Show(bimbaroOutline.Get(), false);
    }
}

void LobbyBusManager::Relock(const Category& c) {
    for (std::size_t i = 0; i < c.buttons->size(); ++i) {
        AccesoryButton* button = (*c.buttons)[i].Get();
        if (!button) continue;
        // Position back to id. In a bumper list, position 0 is id -1, below freeBelow 0 and so
        // free; position 1 is id 0 and needs its unlock key.
        const int id = static_cast<int>(i) + c.first;
        const bool owned = id < c.freeBelow || EasySaveManager::IsUnlocked(c.prefix, id);
        Show(button->lockGO.Get(), !owned);
    }
}

void LobbyBusManager::PopulateLivery() {
    Populate(Of(eGroupOutline::LIVERY));
}
void LobbyBusManager::PopulateVelg() {
    Populate(Of(eGroupOutline::VELG));
}
void LobbyBusManager::PopulateKlakson() {
    Populate(Of(eGroupOutline::KLAKSON));
}
void LobbyBusManager::PopulateBimbaro() {
    Populate(Of(eGroupOutline::BIMBARO));
}
void LobbyBusManager::PopulateFrontBumper() {
    Populate(Of(eGroupOutline::FBUMPER));
}
void LobbyBusManager::PopulateRearBumper() {
    Populate(Of(eGroupOutline::RBUMPER));
}
void LobbyBusManager::PopulateStrobo() {
    Populate(Of(eGroupOutline::STROBO));
}

// Takes a position in the list, not an item id. The two agree in lists that start at 0; for
// bumpers and strobes a caller must pass id + 1.
AccesoryButton* LobbyBusManager::ButtonAt(const Buttons& list, int index) {
    return InList(index, list) ? list[static_cast<std::size_t>(index)].Get() : nullptr;
}

// ---- previews ----

void LobbyBusManager::ShowLivery(int id) {
    // Without liveries even the fallback entry 0 does not exist, so the materials keep their
    // texture.
    if (livery.empty()) return;
    const auto& texture = livery[static_cast<std::size_t>(Checked(id, livery, "livery"))];
    // The picture is painted before the materials receive it, and the painter gets the checked
    // number, so a stored id past the list paints and shows livery 0.
    if (texture && paintLivery) paintLivery(*texture, Checked(id, livery, "livery"));
    if (liveryMat) liveryMat->SetTexture("_MainTex", texture);
    if (kacaMat) kacaMat->SetTexture("_MainTex", texture);
}

void LobbyBusManager::ShowVelg(int id) {
    // All rims share one texture; a rim is picked by moving the material's offset to that rim's
    // part of it. An id outside the list falls back to rim 0.
    if (velgMat && !velgOffset.empty())
        velgMat->SetTextureOffset("_MainTex",
                                  velgOffset[static_cast<std::size_t>(Checked(id, velgOffset, "rim"))]);
}

void LobbyBusManager::ShowBumper(engine::MeshFilter* slot,
                                 const std::vector<std::shared_ptr<engine::Mesh>>& meshes, int id) {
    if (!slot) return;
    // A stored number past the list fits no bumper.
    const bool fitted = InList(id, meshes);
    // For "None" the slot keeps its old mesh and is just hidden, so there is no fallback to the
    // first bumper as there is for liveries and rims.
    if (fitted) slot->sharedMesh = meshes[static_cast<std::size_t>(id)];
    slot->Owner().SetActive(fitted);
}

void LobbyBusManager::ShowStrobo(int id) {
    // Switched off first for any id. Id -1 stops there; otherwise the bar is on again before the
    // controller is told its variation.
    Show(stroboObject.Get(), false);
    if (id < 0) return;
    Show(stroboObject.Get(), true);
    if (stroboController) stroboController->SetVariation(id);
}

void LobbyBusManager::PlayHorn(const char* play, int id) {
    // Both categories are silenced, so tapping a tune also cuts off a horn that is still sounding,
    // and the reverse.
    engine::SoundToolkit::StopCategory("Klakson");
    engine::SoundToolkit::StopCategory("Bimbaro");
    // Sound names count from 1: "Klakson-" with id 0 plays "Klakson-1". Widening before the
    // addition keeps the largest int from overflowing.
    engine::SoundToolkit::Play(std::string(play) + std::to_string(static_cast<long long>(id) + 1));
}

// ---- choosing ----

void LobbyBusManager::ChooseLivery(int id) {
    // The preview comes before the ownership test because locked liveries are shown as well. The
    // stored id changes only for an owned one, which is what lets ResetLivery undo the preview.
    ShowLivery(id);
    const bool owned = id == 0 || EasySaveManager::IsLiveryUnlocked(id);
    if (owned) EasySaveManager::SetLivery(id);
    Show(liveryBuyGO.Get(), !owned);
}

void LobbyBusManager::ChooseVelg(int id) {
    ShowVelg(id);
    // Rim 0 is free and has no need of an unlock key, as with liveries.
    const bool owned = id == 0 || EasySaveManager::IsVelgUnlocked(id);
    if (owned) EasySaveManager::SetVelg(id);
    Show(velgBuyGo.Get(), !owned);
}

void LobbyBusManager::ChooseKlakson(int id) {
    // Playing the horn is the whole preview, since nothing on the bus changes, and it happens for
    // locked horns too.
    PlayHorn("Klakson-", id);
    if (id == 0 || EasySaveManager::IsKlaksonUnlocked(id)) {
        EasySaveManager::SetKlakson(id);
        Show(klaksonBuyGO.Get(), false);
        return;
    }
    // The horn list has no "None", so the id is also the position. The single buy button is moved
    // onto whichever locked horn was tapped.
    AccesoryButton* button = ButtonAt(klaksonBtns, id);
    if (klaksonBuyGO && button) klaksonBuyGO->SetParent(&button->Owner(), false);
    Show(klaksonBuyGO.Get(), true);
}

void LobbyBusManager::ChooseBimbaro(int id) {
    PlayHorn("Bimbaro-", id);
    AccesoryButton* button = ButtonAt(bimbaroBtns, id);
    if (id < 2 || EasySaveManager::IsBimbaroUnlocked(id)) {
        // Nothing is stored by tapping an owned tune. It has two possible slots, so the set panel
        // asks which, unless the tune is already in one of them.
        const bool inSlot = id == EasySaveManager::BimbaroA() || id == EasySaveManager::BimbaroB();
        if (!inSlot) Attach(bimbaroSetGO.Get(), button);
        Show(bimbaroSetGO.Get(), !inSlot);
        Show(bimbaroBuyGO.Get(), false);
        return;
    }
    if (bimbaroBuyGO && button) bimbaroBuyGO->SetParent(&button->Owner(), false);
    Show(bimbaroBuyGO.Get(), true);
    // A locked tune must not be put in a slot, so the panel left open by an earlier tap is closed.
    Show(bimbaroSetGO.Get(), false);
}

void LobbyBusManager::ChooseFBumper(int id) {
    ShowBumper(frontBumper.Get(), bumperFront, id);
    // Id -1 is "None": it is free, is stored as -1 and takes the bumper off. Bumper 0 has to be
    // bought, unlike livery 0.
    const bool owned = id < 0 || EasySaveManager::IsFBumperUnlocked(id);
    if (owned) EasySaveManager::SetFRONT_BUMPER(id);
    Show(fBumperBuyGO.Get(), !owned);
}

void LobbyBusManager::ChooseRBumper(int id) {
    ShowBumper(rearBumper.Get(), bumperRear, id);
    const bool owned = id < 0 || EasySaveManager::IsRBumperUnlocked(id);
    if (owned) EasySaveManager::SetREAR_BUMPER(id);
    Show(rBumperBuyGO.Get(), !owned);
}

void LobbyBusManager::ChooseStrobo(int id) {
    ShowStrobo(id);
    // The same rule as for bumpers: -1 is free and stored, and it leaves the bar switched off.
    const bool owned = id < 0 || EasySaveManager::IsStroboUnlocked(id);
    if (owned) EasySaveManager::SetUSED_STROBO(id);
    Show(stroboBuyGO.Get(), !owned);
}

void LobbyBusManager::SetBimbaro(int slot) {
    engine::SceneObject* marker = slot == 1 ? bimbaroIndex1.Get() : bimbaroIndex2.Get();
    // activeItemID is used as a tune id and position, so the last tap must have been in the
    // Bimbaro list. Marker and stored slot are changed together to keep them in step.
    Attach(marker, ButtonAt(bimbaroBtns, activeItemID));
    if (slot == 1)
        EasySaveManager::SetBimbaroA(activeItemID);
    else
        EasySaveManager::SetBimbaroB(activeItemID);
    Show(bimbaroSetGO.Get(), false);
}

// ---- restoring the stored look ----

void LobbyBusManager::ResetLivery() {
    // Goes through ShowLivery rather than ChooseLivery, so restoring the look writes nothing to
    // the store.
    ShowLivery(EasySaveManager::Livery());
    Show(liveryBuyGO.Get(), false);
}

void LobbyBusManager::ResetAccesories() {
    // Covers rims, strobe and both bumpers, the parts whose preview changes the bus. Horns and
    // tunes leave nothing to put back.
    ShowVelg(EasySaveManager::Velg());
    Show(velgBuyGo.Get(), false);
    ShowStrobo(EasySaveManager::USED_STROBO());
    Show(stroboBuyGO.Get(), false);
    ShowBumper(frontBumper.Get(), bumperFront, EasySaveManager::FRONT_BUMPER());
    Show(fBumperBuyGO.Get(), false);
    ShowBumper(rearBumper.Get(), bumperRear, EasySaveManager::REAR_BUMPER());
    Show(rBumperBuyGO.Get(), false);
}

// ---- bodies ----

void LobbyBusManager::SetSDD(bool sdd) {
    // Stored before ownership is looked at, so a preview of the double-decker is stored too.
    // ResetSDD has to run before the drive to take an unbought one back.
    EasySaveManager::SetIsSDD(sdd);
    if (sdd) {
        if (sddButton) sddButton->SetActive();
        Show(sddInfo.Get(), true);
        Show(sddTicket.Get(), true);
        Show(shdInfo.Get(), false);
        Show(shdBInfo.Get(), false);
        Show(shdTicket.Get(), false);
        // Shows the buy button while the double-decker is not owned, and hides it otherwise.
        ChooseSDD();
        Show(buttonSHDUpgrade.Get(), false);
    } else {
        if (shdButton) shdButton->SetActive();
        Show(sddBuyGO.Get(), false);
        Show(sddInfo.Get(), false);
        Show(sddTicket.Get(), false);
        // The upgrade decides which of the two SHD panels shows, and an upgraded body no longer
        // offers the upgrade button.
        const bool upgraded = EasySaveManager::SHD_Upgraded();
        Show(shdInfo.Get(), !upgraded);
        Show(shdBInfo.Get(), upgraded);
        Show(buttonSHDUpgrade.Get(), !upgraded);
        Show(shdTicket.Get(), true);
    }
    ShowBody(sdd);
}

void LobbyBusManager::ShowBody(bool sdd) {
    Show(bodySHD.Get(), !sdd);
    Show(bodySDD.Get(), sdd);
    // Without a mount for the shown body, the bar stays under its present parent.
    engine::SceneObject* mount = (sdd ? sddStroboMount : shdStroboMount).Get();
    // The bar keeps its place on the mount, whichever body it came from.
    if (engine::SceneObject* strobe = stroboObject.Get(); strobe && mount && strobe->Parent() != mount)
        strobe->SetParent(mount, false);
}

void LobbyBusManager::ChooseSDD() {
    Show(sddBuyGO.Get(), !EasySaveManager::SDD_Unlocked());
}

void LobbyBusManager::CheckSDDLocked() {
    // While locked, the lock is shown and neither the stored body nor the one on display is
    // touched.
    if (!EasySaveManager::SDD_Unlocked()) {
        Show(sddLockedGO.Get(), true);
        return;
    }
    Show(sddLockedGO.Get(), false);
    SetSDD(EasySaveManager::IsSDD());
}

void LobbyBusManager::ResetSDD() {
    // A bought double-decker is left as stored and loses just its buy button. Otherwise the stored
    // body returns to the SHD.
    if (!EasySaveManager::SDD_Unlocked()) {
        EasySaveManager::SetIsSDD(false);
        if (shdButton) shdButton->SetActive();
        ShowBody(false);
    }
    Show(sddBuyGO.Get(), false);
}

// ---- labels ----

void LobbyBusManager::UpdateUnlockedBusLabel() {
    int count = 0;
    // Adds up the 1 flags, free livery included: ten liveries with three bought read "4/10". It
    // uses this object's own list, so it does not depend on _Instance.
    for (int owned : Unlocked(static_cast<int>(livery.size()), EasySaveManager::UNLOCKED_LIVERY, 1))
        count += owned;
    if (unlockedBus) unlockedBus->text = std::to_string(count) + "/" + std::to_string(livery.size());
}

void LobbyBusManager::UpdateUnlockedBimbaroLabel() {
    int count = 0;
    // The two free tunes are counted, so with at least two tunes the label starts at 2.
    for (int owned : Unlocked(bimbarosCount, EasySaveManager::UNLOCKED_BIMBARO, 2))
        count += owned;
    if (unlockedBimbaro) unlockedBimbaro->text = std::to_string(count) + "/" + std::to_string(bimbarosCount);
}

void LobbyBusManager::RefreshNumbers() {
    UpdateUnlockedBusLabel();
    UpdateUnlockedBimbaroLabel();
    engine::Scene* scene = Owner().GetScene();
    if (!scene) return;
    for (LobbyBuyButton* buy : scene->FindComponents<LobbyBuyButton>(true))
        if (buy->priceLabel && buy->price != 0)
            buy->priceLabel->text = engine::NumberFormat::Format(buy->price, "N0");
}
