#pragma once
// The garage: the bus in the lobby and the catalogue of what it can wear.
// Seven lists of item buttons (liveries, rims, horns, Bimbaro tunes, front
// and rear bumpers, strobe lights) and the two bodies, the high-deck "SHD"
// and the double-decker "SDD". Tapping an item previews it on the lobby
// bus; a free or bought item is chosen and stored at once, a locked one
// shows its buy button and stores nothing until it is bought. The drive's
// bus holds the same ordered lists, so an item number means the same part
// in both.
//
// Sources: .cpp the catalogue (lists, previews, choices, bodies, labels);
// .Buy.cpp the purchases.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/Essentials/GameData.h"
#include "game/Essentials/Prefab.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class SceneObject;
class TextLabel;
class Texture;
} // namespace engine

class AccesoryButton;
class OutlineElement;
class StroboController;
enum class eGroupOutline;

class LobbyBusManager : public engine::Component {
public:
    static inline engine::Ref<LobbyBusManager> _Instance;

    // Button templates; both bumper lists use the same one.
    Prefab<AccesoryButton> liveryBtnPrefab, velgBtnPrefab, klaksonBtnPrefab, bimbaroBtnPrefab, bumperPrefab,
        stroboBtnPrefab;
    // List containers and the highlight frame of each list.
    engine::Ref<engine::SceneObject> liveryList, velgList, klaksonList, bimbaroList, fBumperList, rBumperList,
        stroboList;
    engine::Ref<engine::SceneObject> liveryOutline, velgOutline, klaksonOutline, bimbaroOutline, fBumpOutline,
        rBumpOutline, stroboOutline;
    engine::Ref<engine::SceneObject> stroboObject; // the strobe bar on the lobby bus
    // The double-decker's lock, and the buy button of each kind.
    engine::Ref<engine::SceneObject> sddLockedGO, sddBuyGO, liveryBuyGO, velgBuyGo, fBumperBuyGO,
        rBumperBuyGO, klaksonBuyGO, bimbaroBuyGO, stroboBuyGO;
    // The panel offering to put a tapped tune on Bimbaro button 1 or 2, and
    // the two markers on the tunes the buttons play.
    engine::Ref<engine::SceneObject> bimbaroSetGO, bimbaroIndex1, bimbaroIndex2;
    engine::Ref<engine::SceneObject> bodySHD; // the double-decker shows while it is hidden
    engine::Ref<engine::SceneObject> bodySDD; // shown exactly when bodySHD is hidden
    // Where each body carries the strobe bar: it moves onto the body shown.
    engine::Ref<engine::SceneObject> shdStroboMount, sddStroboMount;

    // What the items look like on the lobby bus, by item number.
    std::shared_ptr<engine::Material> liveryMat, kacaMat, velgMat;
    std::vector<std::shared_ptr<engine::Texture>> livery;
    // Paints a livery's picture the first time it is shown.
    std::function<void(engine::Texture& texture, int number)> paintLivery;
    std::vector<engine::Vector2> velgOffset;
    std::vector<engine::Sprite> velgSprite;
    std::vector<std::shared_ptr<engine::Mesh>> bumperFront, bumperRear;
    engine::Ref<engine::MeshFilter> frontBumper, rearBumper;
    int klaksonsCount = 0;
    int bimbarosCount = 0;
    int stroboCount = 0;

    engine::Ref<OutlineElement> shdButton, sddButton;
    // The buttons of each list in list order: for bumpers and strobes the
    // "None" button comes first, so item id sits at index id + 1.
    std::vector<engine::Ref<AccesoryButton>> liveryBtns, velgBtns, klaksonBtns, bimbaroBtns, fBumpBtns,
        rBumpBtns, stroboBtns;
    int activeItemID = 0; // the item tapped last, whatever its list
    engine::Ref<engine::TextLabel> unlockedBus, unlockedBimbaro;
    engine::Ref<engine::SceneObject> shdInfo, shdBInfo, sddInfo, shdTicket, sddTicket, buttonSHDUpgrade;
    engine::Ref<StroboController> stroboController;

    // Per item number, 1 unlocked and 0 locked (what the cloud copy holds);
    // empty without a garage.
    static std::vector<int> Liveries();
    static std::vector<int> Velgs();
    static std::vector<int> Klakson();
    static std::vector<int> Bimbaro();
    static std::vector<int> FrontBumpers();
    static std::vector<int> RearBumpers();
    static std::vector<int> Strobo();
    // The number of items of each kind.
    GarageSizes Sizes() const;

    void PopulateLivery();
    void PopulateVelg();
    void PopulateKlakson();
    void PopulateBimbaro();
    void PopulateFrontBumper();
    void PopulateRearBumper();
    void PopulateStrobo();

    void ChooseLivery(int id);
    void ChooseVelg(int id);
    void ChooseKlakson(int id);
    void ChooseBimbaro(int id);
    void ChooseFBumper(int id);
    void ChooseRBumper(int id);
    void ChooseStrobo(int id);
    // Puts the tune tapped last on Bimbaro button 1, or for any other slot on button 2.
    void SetBimbaro(int slot);

    void SetSDD(bool sdd);
    void ChooseSDD();
    void CheckSDDLocked();
    // Takes back a preview of the double-decker that was not bought.
    void ResetSDD();
    // Puts the stored choices back on the lobby bus (after previews).
    void ResetLivery();
    void ResetAccesories();

    void UpdateUnlockedBusLabel();
    void UpdateUnlockedBimbaroLabel();
    // The counters and prices again, in the language's number format.
    void RefreshNumbers();

    // ---- purchases (.Buy.cpp); each acts on activeItemID ----
    void BuyLivery();
    void BuyVelg();
    void BuyKlakson();
    void BuyBimbaro();
    void BuyFBumper();
    void BuyRBumper();
    void BuyStrobo();
    void BuySDD();
    void UpgradeSHD();
    // Spends `price` and stores the unlock key of `prefix` and `id` as one
    // write of the save store: after a crash at any moment either both the
    // coins are gone and the item is owned, or neither. False when the
    // wallet refuses or the write did not land.
    static bool Purchase(int price, std::string_view prefix, int id);

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Spends `price` and makes the owning writes `own` in one group.
    static bool Purchase(int price, const std::string& what, const std::function<void()>& own);
    // One list's build: the ids from `first` (-1 for "None") to count - 1.
    struct Category;
    void Populate(const Category& category);
    void Relock(const Category& category);
    Category Of(eGroupOutline group);
    void ShowLivery(int id);
    void ShowVelg(int id);
    void ShowBumper(engine::MeshFilter* slot, const std::vector<std::shared_ptr<engine::Mesh>>& meshes,
                    int id);
    void ShowStrobo(int id);
    // One body shown, the other hidden, the strobe bar on the one shown.
    void ShowBody(bool sdd);
    // Stops whatever horn or tune sounds and plays item `id` of `prefix`.
    void PlayHorn(const char* prefix, int id);
    // The button of `id` in a list, or null.
    static AccesoryButton* ButtonAt(const std::vector<engine::Ref<AccesoryButton>>& list, int index);
    // Buys activeItemID of a list: the coins and the unlock, the lock off
    // its button at `index`, then chosen. False when it was not bought.
    bool BuyItem(int price, std::string_view prefix, const std::vector<engine::Ref<AccesoryButton>>& list,
                 int index, void (LobbyBusManager::*choose)(int));
};
