/*
 * Resets the render settings, builds the whole room as one mesh of coloured boxes drawn with a
 * single material, and adds one directional light and three point lights. A colour holds for the
 * boxes that follow it until the next SetColor, so the order of these calls decides what is
 * painted how. The room is centred on the origin, with the floor's top at y = 0.
 */
#include "content/lobby/LobbyRoom.h"

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshUpload.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

void LobbyRoom::Build() {
    // The reset comes first; after the ambient colour it would wipe it out.
    engine::RenderSettings::Reset();
    engine::RenderSettings::ambientLight = Color(0.42f, 0.44f, 0.5f);

    MeshData room;
    MeshBuilder b(room);
    // Floor, in tiles of two shades, and the turntable's ring round the bus.
    // Wide enough that the orbiting camera never leaves the room.
    constexpr int TILES = 13; // each way, of 2 m
    // 13 tiles of 2 m give 26 m each way. The lobby camera starts about 17 m from the middle,
    // measured along the floor.
    constexpr float HALF = TILES * 2.f;
    for (int x = -TILES; x < TILES; ++x)
        for (int z = -TILES; z < TILES; ++z) {
            // x + z goes below zero, where an odd sum leaves -1 and not 1. Comparing with 0 keeps
            // the chequered pattern unbroken across the middle.
            b.SetColor((x + z) % 2 == 0 ? Color::FromBytes(58, 62, 70) : Color::FromBytes(50, 54, 61));
            b.Box(Vector3(x * 2.f, -0.1f, z * 2.f), Vector3(x * 2.f + 2.f, 0.f, z * 2.f + 2.f));
        }
    b.SetColor(Color::FromBytes(34, 36, 42));
    b.Box(Vector3(-4.f, 0.f, -7.5f), Vector3(4.f, 0.04f, 7.5f));
    b.SetColor(Color::FromBytes(255, 176, 32));
    for (float side : {-1.f, 1.f}) {
        // The edging rises to 0.05, a centimetre above the platform's 0.04, so the two tops don't
        // lie in one plane and flicker.
        b.Box(Vector3(side * 4.f - 0.08f, 0.f, -7.5f), Vector3(side * 4.f + 0.08f, 0.05f, 7.5f));
        b.Box(Vector3(-4.f, 0.f, side * 7.5f - 0.08f), Vector3(4.f, 0.05f, side * 7.5f + 0.08f));
    }
    // Walls with light panels, and a dark ceiling.
    b.SetColor(Color::FromBytes(86, 92, 104));
    b.Box(Vector3(-HALF, 0.f, -HALF - 0.2f), Vector3(HALF, 9.f, -HALF));
    b.Box(Vector3(HALF, 0.f, -HALF), Vector3(HALF + 0.2f, 9.f, HALF));
    b.Box(Vector3(-HALF - 0.2f, 0.f, -HALF), Vector3(-HALF, 9.f, HALF));
    b.Box(Vector3(-HALF, 0.f, HALF), Vector3(HALF, 9.f, HALF + 0.2f));
    b.SetColor(Color::FromBytes(30, 32, 38));
    b.Box(Vector3(-HALF, 9.f, -HALF), Vector3(HALF, 9.2f, HALF));
    b.SetColor(Color::FromBytes(120, 128, 140));
    // Seven panels to a wall, starting at -22, -15 and so on up to 20; the last ends at 23.5,
    // short of the corner at 26. They stand 0.1 proud of the wall so that their faces are not
    // hidden in it.
    for (float along = -HALF + 4.f; along < HALF - 4.f; along += 7.f) {
        b.Box(Vector3(HALF - 0.1f, 1.2f, along), Vector3(HALF, 6.f, along + 3.5f));
        b.Box(Vector3(-HALF, 1.2f, along), Vector3(-HALF + 0.1f, 6.f, along + 3.5f));
        b.Box(Vector3(along, 1.2f, HALF - 0.1f), Vector3(along + 3.5f, 6.f, HALF));
        b.Box(Vector3(along, 1.2f, -HALF), Vector3(along + 3.5f, 6.f, -HALF + 0.1f));
    }
    SceneObject* object = SceneObject::Create("Garage room");
    object->AddComponent<engine::MeshFilter>()->sharedMesh = MeshUpload::ToMesh(room, "Garage room");
    auto material = engine::Material::Create("Lit");
    material->name = "Garage";
    object->AddComponent<engine::MeshRenderer>()->materials = {material};

    // A key light from above the front, and lamps along the ceiling.
    SceneObject* key = SceneObject::Create("Key light");
    auto* sun = key->AddComponent<engine::Light>();
    sun->type = engine::eLightType::Directional;
    sun->intensity = 0.9f;
    sun->color = Color::FromBytes(255, 244, 228);
    key->GetTransform().SetEulerAngles({50.f, -35.f, 0.f});
    // The lamps hang 1.5 below the ceiling and 6 apart, so with a range of 14 their light overlaps
    // along the bus.
    for (float z : {-6.f, 0.f, 6.f}) {
        SceneObject* lamp = SceneObject::Create("Ceiling lamp");
        lamp->GetTransform().SetPosition({0.f, 7.5f, z});
        auto* light = lamp->AddComponent<engine::Light>();
        light->type = engine::eLightType::Point;
        light->range = 14.f;
        light->intensity = 0.8f;
    }
}

} // namespace content
