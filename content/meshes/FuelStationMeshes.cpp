#include "content/meshes/FuelStationMeshes.h"

#include "content/meshes/MeshBuilder.h"

namespace content {

using engine::Color;
using engine::Vector3;

namespace {

const Color CONCRETE(0.6f, 0.61f, 0.6f);
const Color CONCRETE_DARK(0.46f, 0.47f, 0.46f);
const Color WHITE(0.95f, 0.95f, 0.93f);
const Color RED(0.86f, 0.12f, 0.12f);
const Color BLUE(0.1f, 0.32f, 0.7f);
const Color GREEN(0.1f, 0.55f, 0.3f);
const Color DARK(0.12f, 0.13f, 0.15f);
const Color GLASS(0.35f, 0.55f, 0.65f);
const Color AMBER(1.f, 0.72f, 0.2f);

// A dispenser: a white cabinet with a red top band, a dark display on each
// face along the road and a nozzle holster on the lane side.
void Dispenser(MeshBuilder& b, float x, float z) {
    b.SetColor(WHITE);
    b.Box(Vector3(x - 0.35f, 0.2f, z - 0.5f), Vector3(x + 0.35f, 1.85f, z + 0.5f));
    b.SetColor(RED);
    b.Box(Vector3(x - 0.37f, 1.85f, z - 0.52f), Vector3(x + 0.37f, 2.15f, z + 0.52f));
    b.SetColor(DARK);
    for (float side : {-1.f, 1.f}) {
        const float face = z + side * 0.505f;
        b.Box(Vector3(x - 0.25f, 1.25f, face - 0.01f), Vector3(x + 0.25f, 1.65f, face + 0.01f));
    }
    b.SetColor(AMBER);
    for (float side : {-1.f, 1.f}) {
        const float face = z + side * 0.52f;
        b.Box(Vector3(x - 0.2f, 1.45f, face - 0.01f), Vector3(x + 0.2f, 1.58f, face + 0.01f));
    }
    // The nozzles hang on the lane side, their hoses looping down.
    b.SetColor(DARK);
    for (float dz : {-0.25f, 0.25f}) {
        b.Box(Vector3(x + 0.35f, 0.9f, z + dz - 0.06f), Vector3(x + 0.5f, 1.2f, z + dz + 0.06f));
        b.Box(Vector3(x + 0.42f, 0.35f, z + dz - 0.03f), Vector3(x + 0.48f, 0.9f, z + dz + 0.03f));
    }
    b.SetColor(GREEN);
    b.Box(Vector3(x + 0.355f, 0.5f, z - 0.45f), Vector3(x + 0.37f, 0.8f, z + 0.45f));
}

} // namespace

Vector3 FuelStationMeshes::PylonBoard(const StationLayout& layout) {
    return Vector3(layout.kerb - 0.6f + 0.23f, 5.6f, LENGTH * 0.5f - 1.5f);
}

Vector3 FuelStationMeshes::Fascia(const StationLayout& layout) {
    return Vector3(layout.kerb + 0.36f, CANOPY_HEIGHT + 0.6f, 0.f);
}

MeshData FuelStationMeshes::Station(const StationLayout& layout) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float half = LENGTH * 0.5f;
    const float kerb = layout.kerb;
    const float back = kerb - DEPTH;

    // The forecourt: concrete just proud of the sidewalk, in slabs with
    // dark joints, out to the kerb.
    b.SetColor(CONCRETE);
    b.Box(Vector3(back, 0.f, -half), Vector3(kerb - 0.02f, 0.02f, half));
    b.SetColor(CONCRETE_DARK);
    for (float z = -half + 4.f; z < half; z += 4.f)
        b.Box(Vector3(back, 0.02f, z - 0.04f), Vector3(kerb - 0.02f, 0.025f, z + 0.04f));

    // The pump island: a raised kerb in yellow and black with two dispensers.
    const float islandX = kerb - ISLAND_INSET;
    const float islandHalf = ISLAND_LENGTH * 0.5f;
    for (int i = 0; i < 9; ++i) {
        b.SetColor(i % 2 ? DARK : AMBER);
        const float z = -islandHalf + static_cast<float>(i) * ISLAND_LENGTH / 9.f;
        b.Box(Vector3(islandX - 0.55f, 0.f, z), Vector3(islandX + 0.55f, 0.2f, z + ISLAND_LENGTH / 9.f));
    }
    Dispenser(b, islandX, -2.2f);
    Dispenser(b, islandX, 2.2f);
    // Bollards guarding the island's ends.
    b.SetColor(RED);
    for (float z : {-islandHalf - 0.4f, islandHalf + 0.4f}) {
        MeshBuilder::Cylinder post;
        post.center = Vector3(islandX, 0.55f, z);
        post.length = 1.1f;
        post.radiusStart = post.radiusEnd = 0.12f;
        b.AddCylinder(post);
    }

    // The canopy: columns on the island and behind it, the roof out to the
    // kerb (the lane beyond is the street's), with a white and red fascia.
    const float roofIn = kerb - 9.f;
    const float roofOut = kerb + 0.3f;
    const float roofHalf = 9.f;
    b.SetColor(WHITE);
    for (float z : {-islandHalf + 0.6f, islandHalf - 0.6f}) {
        b.Box(Vector3(islandX - 0.2f, 0.2f, z - 0.2f), Vector3(islandX + 0.2f, CANOPY_HEIGHT, z + 0.2f));
        b.Box(Vector3(roofIn + 1.f, 0.f, z - 0.2f), Vector3(roofIn + 1.4f, CANOPY_HEIGHT, z + 0.2f));
    }
    b.SetColor(Color(0.85f, 0.86f, 0.88f));
    b.Box(Vector3(roofIn, CANOPY_HEIGHT, -roofHalf), Vector3(roofOut, CANOPY_HEIGHT + 0.25f, roofHalf));
    b.SetColor(WHITE);
    b.Box(Vector3(roofIn - 0.05f, CANOPY_HEIGHT + 0.25f, -roofHalf - 0.05f),
          Vector3(roofOut + 0.05f, CANOPY_HEIGHT + 0.95f, roofHalf + 0.05f));
    b.SetColor(RED);
    b.Box(Vector3(roofIn - 0.06f, CANOPY_HEIGHT + 0.05f, -roofHalf - 0.06f),
          Vector3(roofOut + 0.06f, CANOPY_HEIGHT + 0.3f, roofHalf + 0.06f));
    b.SetColor(BLUE);
    b.Box(Vector3(roofIn - 0.07f, CANOPY_HEIGHT + 0.85f, -roofHalf - 0.07f),
          Vector3(roofOut + 0.07f, CANOPY_HEIGHT + 1.f, roofHalf + 0.07f));
    // Lamps under the roof.
    b.SetColor(Color(1.f, 0.98f, 0.85f));
    for (float x = roofIn + 1.5f; x < roofOut - 0.5f; x += 3.f)
        for (float z = -roofHalf + 2.f; z < roofHalf; z += 4.f)
            b.Box(Vector3(x - 0.5f, CANOPY_HEIGHT - 0.04f, z - 0.15f),
                  Vector3(x + 0.5f, CANOPY_HEIGHT, z + 0.15f));

    // The kiosk behind the forecourt: a white box with a glass front to the road.
    const float kioskFront = back + 6.f;
    b.SetColor(WHITE);
    b.OpenBox(Vector3(back + 0.5f, 0.f, 5.f), Vector3(kioskFront, 3.4f, 14.f));
    b.SetColor(RED);
    b.Box(Vector3(back + 0.4f, 3.4f, 4.9f), Vector3(kioskFront + 0.1f, 3.9f, 14.1f));
    b.SetColor(GLASS);
    b.Box(Vector3(kioskFront, 0.4f, 6.f), Vector3(kioskFront + 0.03f, 2.8f, 13.f));
    b.SetColor(DARK);
    b.Box(Vector3(kioskFront + 0.03f, 0.f, 8.8f), Vector3(kioskFront + 0.05f, 2.4f, 10.2f));

    // The price pylon near the road at the entrance: a blue column with a
    // white board (its lettering is the prefab's) over a red base.
    const float pylonX = kerb - 0.6f;
    const float pylonZ = half - 1.5f;
    b.SetColor(RED);
    b.Box(Vector3(pylonX - 0.5f, 0.f, pylonZ - 1.f), Vector3(pylonX + 0.5f, 1.f, pylonZ + 1.f));
    b.SetColor(BLUE);
    b.Box(Vector3(pylonX - 0.22f, 1.f, pylonZ - 1.2f), Vector3(pylonX + 0.22f, 7.6f, pylonZ + 1.2f));
    b.SetColor(WHITE);
    b.Box(Vector3(pylonX - 0.23f, 4.1f, pylonZ - 1.05f), Vector3(pylonX + 0.23f, 7.1f, pylonZ + 1.05f));
    b.SetColor(RED);
    b.Box(Vector3(pylonX - 0.24f, 6.3f, pylonZ - 1.05f), Vector3(pylonX + 0.24f, 7.1f, pylonZ + 1.05f));
    return mesh;
}

} // namespace content
