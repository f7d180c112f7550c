/*
 * Wires a LobbyBusManager by hand under one inactive root, so that it stays asleep while a test
 * prepares the save. A test first stores any choices or unlocks, then calls MakeGarage, which
 * stores the balance and connects the parts, and then Wake, which activates the root. The item
 * buttons come from prefab factories that build a separate object tree for each copy. MakeGarage
 * leaves the manager's button lists empty, so the helpers that read locks and tap buttons are for
 * use after Wake.
 */
#pragma once
// A garage as the lobby builds it, small: three liveries, three rims, two
// bumpers each way, three horns, four tunes and two strobe patterns, with
// plain item buttons, the buy buttons and the body objects, and a wallet.

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/Bus/StroboController.h"
#include "game/Manager/LobbyBusManager.h"
#include "game/Manager/MoneyManager.h"
#include "game/Widgets/AccesoryButton.h"
#include "game/Widgets/OutlineElement.h"
#include "tests/game/Bus/DriveFixture.h"

#include <memory>
#include <string>

namespace gametest {

class GarageFixture : public DriveFixture {
protected:
    using Obj = engine::Ref<engine::SceneObject>;

    // Hidden unless asked otherwise, so a test that finds such a part showing knows the garage
    // switched it on.
    static engine::SceneObject* Part(const std::string& name, engine::SceneObject* parent,
                                     bool shown = false) {
        engine::SceneObject* o = engine::SceneObject::Create(name, parent);
        o->SetActive(shown);
        return o;
    }

    // The factory captures the name by value because it can run long after this function has
    // returned. Label, lock and mesh hang below the button's own object, so no two tiles share
    // them.
    static Prefab<AccesoryButton> Tile(const std::string& name) {
        return Prefab<AccesoryButton>(name, [name] {
            engine::SceneObject* o = engine::SceneObject::Create(name);
            auto* b = o->AddComponent<AccesoryButton>();
            b->btn = o->AddComponent<engine::Button>();
            b->label = engine::SceneObject::Create("Label", o)->AddComponent<engine::TextLabel>();
            b->lockGO = engine::SceneObject::Create("Lock", o);
            b->meshFilter = engine::SceneObject::Create("Mesh", o)->AddComponent<engine::MeshFilter>();
            b->outlineElement = o->AddComponent<OutlineElement>();
            return b;
        });
    }

    // The garage, asleep until Wake(); `money` is the stored balance.
    LobbyBusManager* MakeGarage(int money = 10000) {
        // The balance goes into the store before the wallet is added, so it is there whenever the
        // wallet first reads it.
        engine::SaveStore::SaveInt(MoneyManager::MONEY_KEY, money);
        root = engine::SceneObject::Create("Garage");
        // Must come before the components are added: on an active object they could wake while the
        // lists and references below are still unset.
        root->SetActive(false);
        wallet = root->AddComponent<MoneyManager>();
        LobbyBusManager* g = root->AddComponent<LobbyBusManager>();
        g->liveryBtnPrefab = Tile("Livery");
        g->velgBtnPrefab = Tile("Velg");
        g->klaksonBtnPrefab = Tile("Klakson");
        g->bimbaroBtnPrefab = Tile("Bimbaro");
        g->bumperPrefab = Tile("Bumper");
        g->stroboBtnPrefab = Tile("Strobo");
        for (Obj* list : {&g->liveryList, &g->velgList, &g->klaksonList, &g->bimbaroList, &g->fBumperList,
                          &g->rBumperList, &g->stroboList})
            *list = Part("List", root, true);
        for (Obj* frame : {&g->liveryOutline, &g->velgOutline, &g->klaksonOutline, &g->bimbaroOutline,
                           &g->fBumpOutline, &g->rBumpOutline, &g->stroboOutline})
            *frame = Part("Frame", root);
        for (Obj* o : {&g->stroboObject, &g->sddLockedGO, &g->sddBuyGO, &g->liveryBuyGO, &g->velgBuyGo,
                       &g->fBumperBuyGO, &g->rBumperBuyGO, &g->klaksonBuyGO, &g->bimbaroBuyGO,
                       &g->stroboBuyGO, &g->bimbaroSetGO, &g->bimbaroIndex1, &g->bimbaroIndex2, &g->shdInfo,
                       &g->shdBInfo, &g->sddInfo, &g->shdTicket, &g->sddTicket, &g->buttonSHDUpgrade})
            *o = Part("Part", root);
        g->bodySHD = Part("Body SHD", root, true);
        g->bodySDD = Part("Body SDD", root);
        // Each mount hangs below its body, so a strobe bar placed on it disappears together with
        // that body.
        g->shdStroboMount = Part("Strobo mount", g->bodySHD.Get(), true);
        g->sddStroboMount = Part("Strobo mount", g->bodySDD.Get(), true);
        g->liveryMat = engine::Material::Create("Lit");
        g->kacaMat = engine::Material::Create("Lit");
        g->velgMat = engine::Material::Create("Lit");
        // The three rims get offsets of 0, 0.25 and 0.5, and each livery its own texture, so a
        // test can tell which item is applied.
        for (int i = 0; i < 3; ++i) {
            g->livery.push_back(engine::Texture::FromImage(engine::Image(1, 1)));
            g->velgOffset.push_back(engine::Vector2(0.25f * static_cast<float>(i), 0.f));
        }
        // The meshes are empty; tests tell them apart by pointer, so each needs its own
        // allocation.
        for (int i = 0; i < 2; ++i) {
            g->bumperFront.push_back(std::make_shared<engine::Mesh>());
            g->bumperRear.push_back(std::make_shared<engine::Mesh>());
        }
        g->frontBumper = Part("Front bumper", root)->AddComponent<engine::MeshFilter>();
        g->rearBumper = Part("Rear bumper", root)->AddComponent<engine::MeshFilter>();
        g->klaksonsCount = 3;
        g->bimbarosCount = 4;
        g->stroboCount = 2;
        engine::SceneObject* shd = Part("SHD", root, true);
        engine::SceneObject* sdd = Part("SDD", root, true);
        // Both body buttons share this one frame, so it can mark only one of them at a time.
        engine::SceneObject* bodyFrame = Part("Body frame", root);
        g->shdButton = shd->AddComponent<OutlineElement>();
        g->sddButton = sdd->AddComponent<OutlineElement>();
        g->shdButton->outline = bodyFrame;
        g->sddButton->outline = bodyFrame;
        g->unlockedBus = Part("Unlocked bus", root, true)->AddComponent<engine::TextLabel>();
        g->unlockedBimbaro = Part("Unlocked tunes", root, true)->AddComponent<engine::TextLabel>();
        // Needs stroboObject, which the loop over the hidden parts above has created.
        g->stroboController = g->stroboObject->AddComponent<StroboController>();
        garage = g;
        return g;
    }

    void Wake() { root->SetActive(true); }
    // Leaving the garage and coming back.
    void Reopen() {
        // The same objects go off and on again and the save is untouched, so any difference
        // afterwards comes from what the garage does on being disabled and enabled.
        root->SetActive(false);
        root->SetActive(true);
    }

    // Reads the object's own flag, not its parents': a part can count as shown while the root is
    // off. An unset reference counts as not shown.
    static bool Shown(const Obj& o) { return o && o->ActiveSelf(); }
    static bool Locked(const std::vector<engine::Ref<AccesoryButton>>& list, std::size_t index) {
        // at() throws for a button that is not there, so a list that came out too short fails the
        // test instead of being read past its end.
        return list.at(index)->lockGO->ActiveSelf();
    }
    // Goes through the button's click, so the test also covers the handler the garage attached to
    // it.
    static void Tap(const std::vector<engine::Ref<AccesoryButton>>& list, std::size_t index) {
        list.at(index)->btn->Click();
    }

    // These stay null until MakeGarage runs, so Wake and Reopen cannot come before it.
    engine::SceneObject* root = nullptr;
    MoneyManager* wallet = nullptr;
    LobbyBusManager* garage = nullptr;
};

} // namespace gametest
