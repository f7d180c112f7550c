/*
 * Turns generated bus geometry into engine meshes and builds scene objects from them. Meshes are
 * made once per body kind and shared, while each call to Materials::Create gives a new set of
 * materials, so a change of livery or lamp on one set leaves the others alone. The build functions
 * join the two, hang the parts under the parent they are given and return the objects that the
 * caller goes on to use.
 */
#include "content/prefabs/BusModel.h"

#include "content/bus/GarageCatalogue.h"
#include "content/meshes/BusMeshes.h"
#include "content/meshes/BusTextures.h"
#include "content/meshes/MeshUpload.h"
#include "content/meshes/PersonMesh.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace content {

using engine::Color;
using engine::Material;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Makes the whole set for one body in one go. The seat, wiper, strobe and driver take no shape,
// yet each body's set holds its own upload of them.
BusModel::Meshes MakeMeshes(const BusShape& s) {
    BusModel::Meshes a;
    a.shell = MeshUpload::ToMesh(BusMeshes::Shell(s), "Bus shell");
    a.interior = MeshUpload::ToMesh(BusMeshes::Interior(s), "Bus interior");
    a.seat = MeshUpload::ToMesh(BusMeshes::Seat(), "Bus seat");
    a.door = MeshUpload::ToMesh(BusMeshes::DoorLeaf(s), "Bus door");
    MeshData wheelLeft = BusMeshes::Tyre(s), wheelRight = BusMeshes::Tyre(s);
    // The wheels differ only in the sign given to the rim face, -1 for left and 1 for right. The
    // closing 1 matches the rim's place in BuildWheel's materials, where trim comes first and velg
    // second.
    wheelLeft.Append(BusMeshes::RimFace(s, -1.f), engine::Matrix4(1.f), 1);
    wheelRight.Append(BusMeshes::RimFace(s, 1.f), engine::Matrix4(1.f), 1);
    a.wheelLeft = MeshUpload::ToMesh(wheelLeft, "Bus wheel left");
    a.wheelRight = MeshUpload::ToMesh(wheelRight, "Bus wheel right");
    a.headLamps = MeshUpload::ToMesh(BusMeshes::HeadLamps(s), "Bus head lamps");
    a.tailLamps = MeshUpload::ToMesh(BusMeshes::TailLamps(s), "Bus tail lamps");
    a.brakeHalo = MeshUpload::ToMesh(BusMeshes::BrakeHalo(s), "Bus brake halo");
    // The needle is kept shorter than the dial's radius: a dial of 0.05 gets a needle of 0.04.
    a.needle =
        MeshUpload::ToMesh(BusMeshes::GaugeNeedle(BusMeshes::Gauges(s).dialRadius * 0.8f), "Bus needle");
    a.signalLenses = MeshUpload::ToMesh(BusMeshes::SignalLenses(s), "Bus signal lenses");
    a.signalLeft = MeshUpload::ToMesh(BusMeshes::SignalLamps(s, true), "Bus signal left");
    a.signalRight = MeshUpload::ToMesh(BusMeshes::SignalLamps(s, false), "Bus signal right");
    a.glowLeft = MeshUpload::ToMesh(BusMeshes::SignalGlow(s, true), "Bus signal glow left");
    a.glowRight = MeshUpload::ToMesh(BusMeshes::SignalGlow(s, false), "Bus signal glow right");
    a.flareLeft = MeshUpload::ToMesh(BusMeshes::LampFlare(s, true), "Bus flare left");
    a.flareRight = MeshUpload::ToMesh(BusMeshes::LampFlare(s, false), "Bus flare right");
    a.mirrors = MeshUpload::ToMesh(BusMeshes::CabinMirrors(s), "Bus cabin mirrors");
    a.wiper = MeshUpload::ToMesh(BusMeshes::WiperArm(), "Bus wiper");
    a.strobeHousing = MeshUpload::ToMesh(BusMeshes::StrobeHousing(), "Bus strobe housing");
    a.strobeLeft = MeshUpload::ToMesh(BusMeshes::StrobeLamps(true), "Bus strobe left");
    a.strobeRight = MeshUpload::ToMesh(BusMeshes::StrobeLamps(false), "Bus strobe right");
    // Only the roof that suits the shape is made; BuildBody picks the object's name by the same
    // test.
    a.roof = s.DoubleDeck() ? MeshUpload::ToMesh(BusMeshes::DoubleDeckRoof(s), "Bus double-deck roof")
                            : MeshUpload::ToMesh(BusMeshes::HighDeckRoof(s), "Bus high deck");
    a.driver = MeshUpload::ToMesh(PersonMesh::SeatedDriver(), "Bus driver");
    // List order is kept, so a bumper has the same index here as in BusMeshes.
    for (const auto& m : BusMeshes::FrontBumpers(s))
        a.frontBumpers.push_back(MeshUpload::ToMesh(m, "Front bumper"));
    for (const auto& m : BusMeshes::RearBumpers(s))
        a.rearBumpers.push_back(MeshUpload::ToMesh(m, "Rear bumper"));
    return a;
}

std::shared_ptr<Material> Lit(const char* name) {
    auto m = Material::Create("Lit");
    m->name = name;
    return m;
}

} // namespace

// The first shape of each kind fixes that kind's meshes, and later calls only choose between the
// two sets. Shapes of one kind must therefore share their dimensions. The sets are static, so the
// returned reference stays valid while the program runs.
const BusModel::Meshes& BusModel::Of(const BusShape& shape) {
    // Two bodies; each made the first time a bus wears it.
    if (shape.DoubleDeck()) {
        static const Meshes doubleDeck = MakeMeshes(shape);
        return doubleDeck;
    }
    static const Meshes highDeck = MakeMeshes(shape);
    return highDeck;
}

// The rim and lamp textures are made once and shared between sets. That works because a rim is
// chosen, or a lamp lit, by a texture offset on the set's own material.
BusModel::Materials BusModel::Materials::Create() {
    static const auto rims = [] {
        auto t = engine::Texture::FromImage(BusTextures::RimAtlas());
        // Repeat lets an offset run past the edge: 0.75 + 0.5 = 1.25 samples the atlas at 0.25.
        t->SetWrapMode(engine::eWrapMode::Repeat);
        return t;
    }();
    static const auto lampGlass = engine::Texture::FromImage(BusTextures::LampGlass());
    Materials m;
    // The catalogue must hold at least one livery, as front() on an empty list is undefined. Paint
    // and glass both start from this texture, and BusKit::ApplyLook later changes them together.
    const auto& firstLivery = GarageCatalogue::Liveries().front();
    m.livery = Lit("Livery");
    m.livery->SetTexture("_MainTex", firstLivery);
    m.glass = Lit("Glass");
    m.glass->SetTexture("_MainTex", firstLivery);
    m.glass->renderMode = engine::eRenderMode::Transparent;
    // Panes are drawn from both sides, so they show from the cabin as well as from the street.
    m.glass->doubleSided = true;
    m.trim = Lit("Trim");
    m.interior = Lit("Interior");
    // The cabin's own lamps and the light through the windows: without it
    // the roof's shadow would leave the dashboard black.
    m.interior->SetColor("_EmissionColor", Color(0.16f, 0.16f, 0.17f));
    m.lamp = Lit("Lamp");
    m.lamp->SetTexture("_MainTex", lampGlass);
    m.velg = Lit("Velg");
    m.velg->SetTexture("_MainTex", rims);
    m.tail = Lit("Tail lamp");
    // A faint red glow of the lamp's own, so the lens still reads as red in the dark.
    m.tail->SetColor("_EmissionColor", Color(0.35f, 0.02f, 0.02f));
    // Lit lamps shine whatever the light around them.
    m.strobeLamps = Material::Create("Unlit");
    m.strobeLamps->name = "Strobo lamps";
    return m;
}

// `materials` must follow the order of the mesh's submeshes, as with livery, glass and trim for
// the shell. `at` is relative to the parent.
SceneObject* BusModel::Drawn(const char* name, SceneObject& parent, std::shared_ptr<engine::Mesh> mesh,
                             std::vector<std::shared_ptr<Material>> materials, const Vector3& at) {
    SceneObject* object = SceneObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(at);
    auto* r = object->AddComponent<engine::MeshRenderer>();
    r->SetMesh(std::move(mesh));
    r->materials = std::move(materials);
    return object;
}

BusModel::Body BusModel::BuildBody(SceneObject& parent, const char* name, const BusShape& s,
                                   const Materials& m) {
    const Meshes& art = Of(s);
    Body body;
    body.root = SceneObject::Create(name, &parent);
    SceneObject& root = *body.root;
    Drawn("Shell", root, art.shell, {m.livery, m.glass, m.trim});
    Drawn("Interior", root, art.interior, {m.interior});
    // The door on its hinge at the opening's front edge.
    body.hinge = SceneObject::Create("Door", &root);
    // The leaf hangs here without an offset of its own, so turning this object swings it about the
    // hinge. The negative x puts the door on the bus's left side.
    body.hinge->GetTransform().SetLocalPosition(Vector3(-s.HalfWidth(), 0.f, s.doorFront));
    Drawn("Leaf", *body.hinge, art.door, {m.livery, m.glass, m.trim});
    Drawn("Head lamps", root, art.headLamps, {m.lamp});
    // The tail lamps, roof, hinge and strobe mount are kept in `body` so the caller can reach
    // them; the other parts are only parented to the root.
    body.tailLamps = Drawn("Tail lamps", root, art.tailLamps, {m.tail});
    body.roof = Drawn(s.DoubleDeck() ? "Roof SDD" : "Roof SHD", root, art.roof, {m.trim});
    // The mount holds both position and rotation, so BuildStrobe can add its parts with no offset.
    const BusMeshes::Pose mount = BusMeshes::StrobeMount(s);
    body.strobeMount = SceneObject::Create("Strobo mount", &root);
    body.strobeMount->GetTransform().SetLocalPosition(mount.position);
    body.strobeMount->GetTransform().SetLocalRotation(mount.rotation);
    return body;
}

// Left and right lamps are separate objects, so each can be switched by itself, though they share
// one material. The bar starts switched off.
SceneObject* BusModel::BuildStrobe(SceneObject& mount, const BusShape& s, const Materials& m) {
    const Meshes& art = Of(s);
    SceneObject* strobe = SceneObject::Create("Strobo", &mount);
    Drawn("Housing", *strobe, art.strobeHousing, {m.trim});
    Drawn("Left", *strobe, art.strobeLeft, {m.strobeLamps});
    Drawn("Right", *strobe, art.strobeRight, {m.strobeLamps});
    strobe->SetActive(false);
    return strobe;
}

SceneObject* BusModel::BuildWheel(SceneObject& parent, const char* name, const BusShape& s, bool leftSide,
                                  const Vector3& at, const Materials& m) {
    const Meshes& art = Of(s);
    return Drawn(name, parent, leftSide ? art.wheelLeft : art.wheelRight, {m.trim, m.velg}, at);
}

// The slot starts without a mesh. The returned filter is what BusKit::ApplyLook needs to fit a
// bumper or to hide the slot's object.
engine::MeshFilter* BusModel::BuildBumperSlot(SceneObject& parent, const char* name, const Materials& m) {
    SceneObject* slot = SceneObject::Create(name, &parent);
    auto* filter = slot->AddComponent<engine::MeshFilter>();
    slot->AddComponent<engine::MeshRenderer>()->materials = {m.trim};
    return filter;
}

} // namespace content
