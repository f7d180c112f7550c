// The bus's equipment: the garage look, read from the save store whenever
// the bus wakes, picks only what exists whatever number the file holds;
// the cabin view shows the side mirror the settings ask for, no lamp
// flares, and leaves the driver's own body out of the picture.

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"
#include "game/Essentials/GameLayers.h"
#include "game/Manager/EasySaveManager.h"
#include "tests/game/Bus/DriveFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <vector>

using namespace gametest;

namespace {

// Dress gives a bus short lists, so that numbers just past the end are easy to name, and records
// each painting in a vector the tests compare.
class BusEquipmentTest : public DriveFixture {
protected:
    // Three liveries, two rims, two bumpers each way.
    void Dress(BusElementAssistant& bus) {
        bus.liveryMaterial = engine::Material::Create("Lit");
        bus.kacaMaterial = engine::Material::Create("Lit");
        bus.velgMaterial = engine::Material::Create("Lit");
        for (int i = 0; i < 3; ++i)
            bus.livery.push_back(engine::Texture::FromImage(engine::Image(1, 1)));
        // The two offsets differ, so wearing the wrong rim shows up in the material's texture
        // offset.
        bus.velgOffset = {{0.f, 0.f}, {0.25f, 0.5f}};
        for (int i = 0; i < 2; ++i) {
            // The meshes are empty; the tests compare them by pointer, so each entry only has to
            // be a distinct object.
            bus.bumperFront.push_back(std::make_shared<engine::Mesh>());
            bus.bumperRear.push_back(std::make_shared<engine::Mesh>());
        }
        bus.frontBumperMeshFilter =
            engine::SceneObject::Create("Front bumper", &bus.Owner())->AddComponent<engine::MeshFilter>();
        bus.rearBumperMeshFilter =
            engine::SceneObject::Create("Rear bumper", &bus.Owner())->AddComponent<engine::MeshFilter>();
        // The real painting is replaced by a note of the livery number. The callback captures the
        // fixture, and it must be set before the bus wakes or the first painting goes unrecorded.
        bus.paintLivery = [this](engine::Texture&, int number) { painted.push_back(number); };
        bus.bodySHD = engine::SceneObject::Create("Body SHD", &bus.Owner());
        bus.bodySDD = engine::SceneObject::Create("Body SDD", &bus.Owner());
    }
    std::vector<int> painted;
};

struct LookCase {
    // Printed with each failed check, since all rows run inside one test.
    const char* what;
    // What the garage stored; nothing for a fresh install.
    std::optional<int> livery, velg, front, rear;
    bool sdd;
    int wornLivery, wornVelg, frontMesh, rearMesh; // -1: slot empty
};

// The bus is put to sleep before it is dressed, so the look is chosen with the lists already
// filled. After that each row stores its numbers, wakes the bus, checks, and puts it to sleep
// again for the next row.
TEST_F(BusEquipmentTest, TheStoredGarageLookIsWornAsTheBusWakesPickingOnlyWhatExists) {
    Bus b = MakeBus();
    b.root->SetActive(false);
    Dress(*b.bus);
    // The fresh install has to come first: its empty values write nothing, while the other rows
    // overwrite all four numbers. Liveries and rims out of range fall back to entry 0, so livery 3
    // of three wears 0. Bumpers out of range leave the slot empty, so front 2 of two gives -1.
    const LookCase cases[] = {
        {"a fresh install", {}, {}, {}, {}, false, 0, 0, -1, -1},
        {"every number in range", 2, 1, 1, 0, false, 2, 1, 1, 0},
        {"the double-decker body", 1, 0, -1, -1, true, 1, 0, -1, -1},
        {"numbers past the lists", 3, 2, 2, 9, false, 0, 0, -1, -1},
        {"negative numbers from a damaged save", -5, -1, -2, 1, false, 0, 0, -1, 1},
        {"the int range's ends", INT_MIN, INT_MAX, INT_MAX, INT_MIN, false, 0, 0, -1, -1},
    };
    for (const LookCase& c : cases) {
        if (c.livery) EasySaveManager::SetLivery(*c.livery);
        if (c.velg) EasySaveManager::SetVelg(*c.velg);
        if (c.front) EasySaveManager::SetFRONT_BUMPER(*c.front);
        if (c.rear) EasySaveManager::SetREAR_BUMPER(*c.rear);
        EasySaveManager::SetIsSDD(c.sdd);
        // Emptied before the wake, so the comparison below sees the paintings of this row alone.
        painted.clear();
        b.root->SetActive(true);
        // Indexing is valid because every row's expected livery lies between 0 and 2.
        const auto& livery = b.bus->livery[static_cast<std::size_t>(c.wornLivery)];
        EXPECT_EQ(b.bus->liveryMaterial->GetTexture("_MainTex"), livery) << c.what;
        EXPECT_EQ(b.bus->kacaMaterial->GetTexture("_MainTex"), livery) << c.what;
        // Comparing with a one-element vector checks both the number and that a wake paints
        // exactly once.
        EXPECT_EQ(painted, std::vector<int>{c.wornLivery})
            << c.what << ": the livery worn is painted, no other";
        EXPECT_EQ(b.bus->velgMaterial->GetTextureOffset("_MainTex"),
                  b.bus->velgOffset[static_cast<std::size_t>(c.wornVelg)])
            << c.what;
        // Pairs each bumper slot with its own list, so front and rear go through the same checks.
        // The lists are held by reference, which keeps the mesh pointers those of the bus.
        const struct {
            engine::MeshFilter* slot;
            const std::vector<std::shared_ptr<engine::Mesh>>& meshes;
            int expected;
        } slots[] = {{b.bus->frontBumperMeshFilter.Get(), b.bus->bumperFront, c.frontMesh},
                     {b.bus->rearBumperMeshFilter.Get(), b.bus->bumperRear, c.rearMesh}};
        for (const auto& slot : slots) {
            EXPECT_EQ(slot.slot->Owner().ActiveSelf(), slot.expected >= 0) << c.what;
            // An empty slot has no mesh to compare, and -1 turned into an unsigned index would
            // reach far outside the list.
            if (slot.expected < 0) continue;
            EXPECT_EQ(slot.slot->sharedMesh, slot.meshes[static_cast<std::size_t>(slot.expected)]) << c.what;
        }
        EXPECT_EQ(b.bus->bodySHD->ActiveSelf(), !c.sdd) << c.what;
        EXPECT_EQ(b.bus->bodySDD->ActiveSelf(), c.sdd) << c.what << ": one body or the other, never both";
        b.root->SetActive(false);
    }
}

TEST_F(BusEquipmentTest, AnUndressedBusTakesAnyLook) {
    Bus b = MakeBus();
    // Dress is not called here, so index 1 is past the end of each list and the result is simply
    // that the call returns with nothing added.
    b.bus->ApplyLook(1, 1, 1, 1); // no lists, materials or slots: nothing to pick, nothing to break
    EXPECT_TRUE(b.bus->livery.empty());
}

TEST_F(BusEquipmentTest, TheCabinViewLeavesTheDriversBodyOut) {
    Bus b = MakeBus();
    GameLayers::Define();
    // The camera hangs below the rig's owner rather than on it, so the mask has to reach cameras
    // among the rig's children.
    auto* camera = engine::SceneObject::Create("Eye", &b.cam->Owner())->AddComponent<engine::Camera>();
    const engine::LayerMask driver = engine::Layers::Bit(GameLayers::DRIVER);
    const engine::LayerMask others = engine::Layers::ALL & ~driver;
    // A new camera must draw the driver to begin with, or the checks below would prove nothing
    // about removing him.
    ASSERT_EQ(camera->cullingMask & driver, driver);

    b.cam->SwitchView(engine::VehicleCamera::VIEW_CABIN);
    EXPECT_EQ(camera->cullingMask, others) << "the driver out, everything else still drawn";
    b.cam->SwitchView(engine::VehicleCamera::VIEW_SIDE);
    EXPECT_EQ(camera->cullingMask, engine::Layers::ALL) << "every view outside brings him back";
    // Goes back into the cabin first, so that the top view is tested as a way out of it and not
    // just as a step from the side view.
    b.cam->SwitchView(engine::VehicleCamera::VIEW_CABIN);
    b.cam->SwitchView(engine::VehicleCamera::VIEW_TOP);
    EXPECT_EQ(camera->cullingMask, engine::Layers::ALL);

    // A rig that picked the cabin before the bus woke (a drive started in
    // the driver's seat) is set right when the bus wakes.
    b.root->SetActive(false);
    // The rig changes its view while the bus is inactive, so the mask stays as it was until the
    // bus wakes and looks at the current view.
    b.cam->SwitchView(engine::VehicleCamera::VIEW_CABIN);
    EXPECT_EQ(camera->cullingMask, engine::Layers::ALL) << "a sleeping bus hears no views";
    b.root->SetActive(true);
    EXPECT_EQ(camera->cullingMask, others);
}

TEST_F(BusEquipmentTest, TheCabinViewShowsTheSideMirrorTheSettingsAskForAndNoFlares) {
    Bus b = MakeBus();
    b.bus->sideMirror = engine::SceneObject::Create("Side mirror", b.root);
    b.bus->lightFlare1 = engine::SceneObject::Create("Flare 1", b.root);
    b.bus->lightFlare2 = engine::SceneObject::Create("Flare 2", b.root);
    // Each row walks through its views in order and checks only where it ends. With the mirror
    // wanted, "CT" ends outside, so the mirror is hidden and the flares are back; "CSC" ends
    // inside with the mirror unwanted, so all three are off.
    const struct {
        const char* views; // T top, C cabin, S side, in order
        bool spion;
        bool mirror, flares;
    } cases[] = {
        {"C", false, false, false}, {"C", true, true, false}, {"CT", true, false, true},
        {"CS", true, false, true},  {"T", true, false, true}, {"CSC", false, false, false},
    };
    for (const auto& c : cases) {
        EasySaveManager::SetSpion(c.spion);
        // Starts each row outside the cabin with the setting already saved, because the setting is
        // read on entering. Without this, a row could begin in the cabin its predecessor ended in.
        b.cam->SwitchView(engine::VehicleCamera::VIEW_TOP);
        // Any letter other than C or S counts as the top view.
        for (const char* v = c.views; *v; ++v)
            b.cam->SwitchView(*v == 'C'   ? engine::VehicleCamera::VIEW_CABIN
                              : *v == 'S' ? engine::VehicleCamera::VIEW_SIDE
                                          : engine::VehicleCamera::VIEW_TOP);
        const std::string what = std::string(c.views) + (c.spion ? " with the mirror wanted" : "");
        EXPECT_EQ(b.bus->sideMirror->ActiveSelf(), c.mirror) << what;
        EXPECT_EQ(b.bus->lightFlare1->ActiveSelf(), c.flares) << what;
        EXPECT_EQ(b.bus->lightFlare2->ActiveSelf(), c.flares) << what;
    }

    // The setting changed from the pause menu while in the cabin shows on
    // the next visit.
    EasySaveManager::SetSpion(false);
    b.cam->SwitchView(engine::VehicleCamera::VIEW_CABIN);
    EasySaveManager::SetSpion(true);
    // Saving the setting does not touch the mirror by itself; it stays hidden until the cabin is
    // left and entered again.
    EXPECT_FALSE(b.bus->sideMirror->ActiveSelf());
    b.cam->SwitchView(engine::VehicleCamera::VIEW_TOP);
    b.cam->SwitchView(engine::VehicleCamera::VIEW_CABIN);
    EXPECT_TRUE(b.bus->sideMirror->ActiveSelf());
}

} // namespace
