/*
 * Assembles a preview coach from two bodies, four shared wheels, two bumper slots and one strobe
 * under a single root, then hands the pieces to the garage manager. One set of materials is
 * created per build and used for both bodies, and its livery, glass and rim materials also go to
 * the manager, so a change to one of them reaches either body.
 */
#include "content/lobby/LobbyBusPrefab.h"

#include "content/bus/BusBody.h"
#include "content/bus/GarageCatalogue.h"
#include "content/prefabs/BusModel.h"
#include "content/prefabs/BusPrefab.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "game/Bus/StroboController.h"
#include "game/Manager/LobbyBusManager.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

Vector3 LobbyBusPrefab::Centre() {
    // The high-deck's middle: the double-decker's is a little higher, but a
    // camera that moved with the body would jump as the player switches.
    const BusShape& s = BusBody::HighDeck().shape;
    // Only the height is worked out, as the coach stands at the origin: a body 4 high would give a
    // point at 1.8.
    return Vector3(0.f, s.height * 0.45f, 0.f);
}

SceneObject* LobbyBusPrefab::Build(LobbyBusManager& garage) {
    const BusModel::Materials look = BusModel::Materials::Create();
    SceneObject* root = SceneObject::Create("Lobby bus");
    // Both bodies on the one chassis; the garage shows the one chosen.
    const BusShape& highDeck = BusBody::HighDeck().shape;
    const BusShape& doubleDeck = BusBody::DoubleDecker().shape;
    const BusModel::Body shd = BusModel::BuildBody(*root, "Body SHD", highDeck, look);
    const BusModel::Body sdd = BusModel::BuildBody(*root, "Body SDD", doubleDeck, look);
    for (const auto& [body, shape] : {std::pair{shd, &highDeck}, std::pair{sdd, &doubleDeck}})
        BusModel::Drawn("Mirrors", *body.root, BusModel::Of(*shape).mirrors, {look.trim});
    // Hidden from the start, so the high-deck is the body first seen, in step with the strobe,
    // which is built on the high-deck's mount.
    sdd.root->SetActive(false);

    const BusShape& chassis = highDeck;
    // Four wheels: side -1 gives x = -track / 2 and passes true for the flag. A height of
    // wheelRadius lets the tyres touch y = 0.
    for (float z : {chassis.frontAxle, chassis.rearAxle})
        for (float side : {-1.f, 1.f})
            BusModel::BuildWheel(*root, "Wheel", chassis, side < 0.f,
                                 Vector3(side * chassis.track * 0.5f, chassis.wheelRadius, z), look);

    SceneObject* strobe = BusModel::BuildStrobe(*shd.strobeMount, chassis, look);
    auto* strobes = strobe->AddComponent<StroboController>();
    strobes->strobeListMat = look.strobeLamps;
    strobes->strobeListColor = BusPrefab::StroboColors();
    // The lamps start on the list's first colour. front() needs at least one entry, so the colour
    // list must not be empty.
    look.strobeLamps->SetColor(strobes->strobeListColor.front());

    garage.liveryMat = look.livery;
    garage.kacaMat = look.glass;
    garage.velgMat = look.velg;
    garage.livery = GarageCatalogue::Liveries();
    garage.paintLivery = GarageCatalogue::PaintLivery;
    garage.velgOffset = GarageCatalogue::RimOffsets();
    // The chassis's ends are the same under both bodies, so one pair of slots serves.
    garage.bumperFront = BusModel::Of(chassis).frontBumpers;
    garage.bumperRear = BusModel::Of(chassis).rearBumpers;
    garage.frontBumper = BusModel::BuildBumperSlot(*root, "Front bumper", look);
    garage.rearBumper = BusModel::BuildBumperSlot(*root, "Rear bumper", look);
    garage.klaksonsCount = GarageCatalogue::KlaksonCount();
    garage.bimbarosCount = GarageCatalogue::BimbaroCount();
    garage.stroboCount = GarageCatalogue::StroboCount();
    garage.stroboObject = strobe;
    garage.stroboController = strobes;
    garage.bodySHD = shd.root;
    garage.bodySDD = sdd.root;
    garage.shdStroboMount = shd.strobeMount;
    garage.sddStroboMount = sdd.strobeMount;
    return root;
}

} // namespace content
