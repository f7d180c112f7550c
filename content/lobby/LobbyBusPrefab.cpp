#include "content/lobby/LobbyBusPrefab.h"

#include "content/bus/GarageCatalogue.h"
#include "content/meshes/BusMeshes.h"
#include "content/meshes/BusTextures.h"
#include "content/meshes/MeshUpload.h"
#include "content/prefabs/BusPrefab.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/Bus/StroboController.h"
#include "game/Manager/LobbyBusManager.h"

namespace content {
namespace {

using engine::Material;
using engine::SceneObject;
using engine::Vector3;

struct ShowroomArt {
    std::shared_ptr<engine::Texture> rims, lamp;
    std::shared_ptr<engine::Mesh> shell, interior, door, wheelLeft, wheelRight, headLamps, tailLamps,
        highDeck, strobeHousing, strobeLeft, strobeRight, mirrors;
    std::vector<std::shared_ptr<engine::Mesh>> frontBumpers, rearBumpers;
};

const ShowroomArt& Art() {
    static const ShowroomArt art = [] {
        ShowroomArt a;
        const BusShape& s = BusPrefab::Shape();
        a.rims = engine::Texture::FromImage(BusTextures::RimAtlas());
        a.rims->SetWrapMode(engine::eWrapMode::Repeat);
        a.lamp = engine::Texture::FromImage(BusTextures::LampGlass());
        a.shell = MeshUpload::ToMesh(BusMeshes::Shell(s), "Lobby bus shell");
        a.interior = MeshUpload::ToMesh(BusMeshes::Interior(s), "Lobby bus interior");
        a.door = MeshUpload::ToMesh(BusMeshes::DoorLeaf(s), "Lobby bus door");
        MeshData left = BusMeshes::Tyre(s), right = BusMeshes::Tyre(s);
        left.Append(BusMeshes::RimFace(s, -1.f), engine::Matrix4(1.f), 1);
        right.Append(BusMeshes::RimFace(s, 1.f), engine::Matrix4(1.f), 1);
        a.wheelLeft = MeshUpload::ToMesh(left, "Lobby wheel left");
        a.wheelRight = MeshUpload::ToMesh(right, "Lobby wheel right");
        a.headLamps = MeshUpload::ToMesh(BusMeshes::HeadLamps(s), "Lobby head lamps");
        a.tailLamps = MeshUpload::ToMesh(BusMeshes::TailLamps(s), "Lobby tail lamps");
        a.highDeck = MeshUpload::ToMesh(BusMeshes::HighDeckRoof(s), "Lobby high deck");
        a.strobeHousing = MeshUpload::ToMesh(BusMeshes::StrobeHousing(s), "Lobby strobe housing");
        a.strobeLeft = MeshUpload::ToMesh(BusMeshes::StrobeLamps(s, true), "Lobby strobe left");
        a.strobeRight = MeshUpload::ToMesh(BusMeshes::StrobeLamps(s, false), "Lobby strobe right");
        a.mirrors = MeshUpload::ToMesh(BusMeshes::CabinMirrors(s), "Lobby mirrors");
        for (const auto& m : BusMeshes::FrontBumpers(s))
            a.frontBumpers.push_back(MeshUpload::ToMesh(m, "Front bumper"));
        for (const auto& m : BusMeshes::RearBumpers(s))
            a.rearBumpers.push_back(MeshUpload::ToMesh(m, "Rear bumper"));
        return a;
    }();
    return art;
}

std::shared_ptr<Material> Lit(const char* name) {
    auto m = Material::Create("Lit");
    m->name = name;
    return m;
}

SceneObject* Drawn(const char* name, SceneObject* parent, std::shared_ptr<engine::Mesh> mesh,
                   std::vector<std::shared_ptr<Material>> materials, const Vector3& at = Vector3(0.f)) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->GetTransform().SetLocalPosition(at);
    object->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    object->AddComponent<engine::MeshRenderer>()->materials = std::move(materials);
    return object;
}

} // namespace

Vector3 LobbyBusPrefab::Centre() {
    const BusShape& s = BusPrefab::Shape();
    return Vector3(0.f, s.height * 0.45f, 0.f);
}

SceneObject* LobbyBusPrefab::Build(LobbyBusManager& garage) {
    const BusShape& s = BusPrefab::Shape();
    const ShowroomArt& art = Art();
    SceneObject* root = SceneObject::Create("Lobby bus");
    auto livery = Lit("Livery");
    auto glass = Lit("Glass");
    glass->renderMode = engine::eRenderMode::Transparent;
    glass->doubleSided = true;
    auto trim = Lit("Trim");
    auto interior = Lit("Interior");
    interior->SetColor("_EmissionColor", engine::Color(0.16f, 0.16f, 0.17f));
    auto lamp = Lit("Lamp");
    lamp->SetTexture("_MainTex", art.lamp);
    auto velg = Lit("Velg");
    velg->SetTexture("_MainTex", art.rims);
    auto tail = Lit("Tail lamp");
    tail->SetColor("_EmissionColor", engine::Color(0.35f, 0.02f, 0.02f));

    Drawn("Shell", root, art.shell, {livery, glass, trim});
    Drawn("Interior", root, art.interior, {interior});
    Drawn("Door", root, art.door, {livery, glass, trim}, Vector3(-s.HalfWidth(), 0.f, s.doorFront));
    Drawn("Head lamps", root, art.headLamps, {lamp});
    Drawn("Tail lamps", root, art.tailLamps, {tail});
    Drawn("Mirrors", root, art.mirrors, {trim});
    for (float z : {s.frontAxle, s.rearAxle})
        for (float side : {-1.f, 1.f})
            Drawn("Wheel", root, side < 0.f ? art.wheelLeft : art.wheelRight, {trim, velg},
                  Vector3(side * s.track * 0.5f, s.wheelRadius, z));

    SceneObject* strobe = SceneObject::Create("Strobo", root);
    Drawn("Housing", strobe, art.strobeHousing, {trim});
    auto strobeLamps = Material::Create("Unlit");
    strobeLamps->name = "Strobo lamps";
    Drawn("Left", strobe, art.strobeLeft, {strobeLamps});
    Drawn("Right", strobe, art.strobeRight, {strobeLamps});
    auto* strobes = strobe->AddComponent<StroboController>();
    strobes->strobeListMat = strobeLamps;
    strobes->strobeListColor = BusPrefab::StroboColors();
    strobeLamps->SetColor(strobes->strobeListColor.front());
    strobe->SetActive(false);

    SceneObject* highDeck = Drawn("Body SHD", root, art.highDeck, {trim});
    SceneObject* front = Drawn("Front bumper", root, nullptr, {trim});
    SceneObject* rear = Drawn("Rear bumper", root, nullptr, {trim});

    garage.liveryMat = livery;
    garage.kacaMat = glass;
    garage.velgMat = velg;
    garage.livery = GarageCatalogue::Liveries();
    garage.paintLivery = GarageCatalogue::PaintLivery;
    garage.velgOffset = GarageCatalogue::RimOffsets();
    garage.bumperFront = art.frontBumpers;
    garage.bumperRear = art.rearBumpers;
    garage.frontBumper = front->GetComponent<engine::MeshFilter>();
    garage.rearBumper = rear->GetComponent<engine::MeshFilter>();
    garage.klaksonsCount = GarageCatalogue::KlaksonCount();
    garage.bimbarosCount = GarageCatalogue::BimbaroCount();
    garage.stroboCount = GarageCatalogue::StroboCount();
    garage.stroboObject = strobe;
    garage.stroboController = strobes;
    garage.bodySHD = highDeck;
    return root;
}

} // namespace content
