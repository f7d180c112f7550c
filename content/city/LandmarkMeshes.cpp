#include "content/city/LandmarkMeshes.h"

#include "content/meshes/MeshBuilder.h"

namespace content {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace {

const Color STONE(0.86f, 0.84f, 0.78f);
const Color MARBLE(0.94f, 0.93f, 0.9f);
const Color GOLD(0.93f, 0.74f, 0.24f);
const Color PAVING(0.62f, 0.6f, 0.56f);
const Color GREEN_DOME(0.25f, 0.55f, 0.45f);
const Color TILE_ROOF(0.62f, 0.3f, 0.22f);
const Color DARK(0.22f, 0.22f, 0.24f);

MeshBuilder::Cylinder Column(float bottom, float top, float radiusBottom, float radiusTop, int sides) {
    MeshBuilder::Cylinder c;
    c.center = Vector3(0.f, (bottom + top) * 0.5f, 0.f);
    c.length = top - bottom;
    c.radiusStart = radiusBottom;
    c.radiusEnd = radiusTop;
    c.segments = sides;
    c.capStart = false;
    return c;
}

// A square column narrowing as it rises, in floors of its own.
void Obelisk(MeshBuilder& b, float bottom, float top, float wideBottom, float wideTop) {
    const int pieces = 6;
    for (int i = 0; i < pieces; ++i) {
        const float t0 = static_cast<float>(i) / pieces, t1 = static_cast<float>(i + 1) / pieces;
        const float w = wideBottom + (wideTop - wideBottom) * (t0 + t1) * 0.5f;
        const float y0 = bottom + (top - bottom) * t0, y1 = bottom + (top - bottom) * t1;
        b.Box(Vector3(-w * 0.5f, y0, -w * 0.5f), Vector3(w * 0.5f, y1, w * 0.5f));
    }
}

void Monument(MeshBuilder& b) {
    // The plaza steps.
    b.SetColor(PAVING);
    b.Box(Vector3(-22.f, 0.f, -22.f), Vector3(22.f, 0.4f, 22.f));
    b.SetColor(STONE);
    b.Box(Vector3(-14.f, 0.4f, -14.f), Vector3(14.f, 1.6f, 14.f));
    b.Box(Vector3(-11.f, 1.6f, -11.f), Vector3(11.f, 2.8f, 11.f));
    // The cup: a wide platform on a narrower waist.
    b.SetColor(MARBLE);
    b.Box(Vector3(-6.f, 2.8f, -6.f), Vector3(6.f, 9.f, 6.f));
    b.Box(Vector3(-12.f, 9.f, -12.f), Vector3(12.f, 11.f, 12.f));
    b.SetColor(DARK);
    b.Box(Vector3(-12.2f, 10.4f, -12.2f), Vector3(12.2f, 10.7f, 12.2f)); // the railing's shadow line
    // The column, and the viewing deck and gilded flame at its top.
    b.SetColor(MARBLE);
    Obelisk(b, 11.f, 66.f, 6.f, 3.2f);
    b.Box(Vector3(-3.f, 66.f, -3.f), Vector3(3.f, 68.f, 3.f));
    b.SetColor(GOLD);
    b.AddCylinder(Column(68.f, 70.f, 1.6f, 1.2f, 8));
    b.AddCylinder(Column(70.f, 77.f, 1.4f, 0.f, 8));
}

void Mosque(MeshBuilder& b) {
    b.SetColor(PAVING);
    b.Box(Vector3(-26.f, 0.f, -22.f), Vector3(26.f, 0.3f, 26.f));
    // The prayer hall and its porch towards the front.
    b.SetColor(MARBLE);
    b.Box(Vector3(-16.f, 0.3f, -16.f), Vector3(16.f, 11.f, 16.f));
    b.SetColor(STONE);
    b.Box(Vector3(-12.f, 0.3f, 16.f), Vector3(12.f, 7.f, 22.f));
    b.SetColor(DARK);
    for (float x : {-8.f, 0.f, 8.f}) // arched openings
        b.Box(Vector3(x - 2.f, 0.3f, 21.9f), Vector3(x + 2.f, 5.f, 22.1f));
    // The drum and the dome, the crescent's finial on top.
    b.SetColor(MARBLE);
    b.AddCylinder(Column(11.f, 14.f, 10.f, 10.f, 16));
    b.SetColor(GREEN_DOME);
    b.Ball(Vector3(0.f, 14.f, 0.f), Vector3(10.f, 9.f, 10.f), 16, 8);
    b.SetColor(GOLD);
    b.AddCylinder(Column(22.5f, 26.f, 0.4f, 0.1f, 6));
    // Two minarets at the front corners, balconies and caps.
    for (float x : {-22.f, 22.f}) {
        const Vector3 at(x, 0.f, 20.f);
        b.SetColor(MARBLE);
        MeshBuilder::Cylinder shaft = Column(0.3f, 36.f, 1.6f, 1.2f, 8);
        shaft.center += at;
        b.AddCylinder(shaft);
        MeshBuilder::Cylinder balcony = Column(28.f, 29.f, 2.2f, 2.2f, 8);
        balcony.center += at;
        b.AddCylinder(balcony);
        b.SetColor(GREEN_DOME);
        MeshBuilder::Cylinder cap = Column(36.f, 41.f, 1.5f, 0.f, 8);
        cap.center += at;
        b.AddCylinder(cap);
    }
}

void Hall(MeshBuilder& b) {
    b.SetColor(PAVING);
    b.Box(Vector3(-38.f, 0.f, -14.f), Vector3(38.f, 0.3f, 18.f));
    // The long front, two storeys under a hipped tile roof.
    b.SetColor(Color(0.96f, 0.95f, 0.9f));
    b.Box(Vector3(-34.f, 0.3f, -9.f), Vector3(34.f, 10.f, 9.f));
    b.SetColor(DARK);
    for (int i = -7; i <= 7; ++i) {
        if (i == 0) continue;
        const float x = static_cast<float>(i) * 4.4f;
        for (float y : {2.f, 6.4f}) // two rows of tall windows on the front
            b.Box(Vector3(x - 0.9f, y, 9.f), Vector3(x + 0.9f, y + 2.4f, 9.1f));
    }
    b.SetColor(TILE_ROOF);
    b.Box(Vector3(-35.f, 10.f, -10.f), Vector3(35.f, 11.f, 10.f));
    b.Box(Vector3(-32.f, 11.f, -7.f), Vector3(32.f, 12.5f, 7.f));
    // The central tower rising through the roof, its roof in tiers and the
    // finial on top: the hall is known by it from down the street.
    b.SetColor(Color(0.96f, 0.95f, 0.9f));
    b.Box(Vector3(-6.f, 0.3f, -6.f), Vector3(6.f, 18.f, 10.f));
    b.SetColor(TILE_ROOF);
    b.Box(Vector3(-7.f, 18.f, -7.f), Vector3(7.f, 19.5f, 11.f));
    b.Box(Vector3(-5.f, 19.5f, -5.f), Vector3(5.f, 23.f, 9.f));
    b.Box(Vector3(-3.f, 23.f, -3.f), Vector3(3.f, 26.f, 7.f));
    b.SetColor(GOLD);
    MeshBuilder::Cylinder finial = Column(26.f, 31.f, 0.5f, 0.05f, 6);
    finial.center.z = 2.f;
    b.AddCylinder(finial);
}

} // namespace

MeshData LandmarkMeshes::Build(eLandmark shape) {
    MeshData mesh;
    MeshBuilder b(mesh);
    switch (shape) {
    case eLandmark::Monument:
        Monument(b);
        break;
    case eLandmark::Mosque:
        Mosque(b);
        break;
    case eLandmark::Hall:
        Hall(b);
        break;
    }
    return mesh;
}

Vector2 LandmarkMeshes::HalfPlot(eLandmark shape) {
    switch (shape) {
    case eLandmark::Monument:
        return {23.f, 23.f};
    case eLandmark::Mosque:
        return {27.f, 27.f};
    case eLandmark::Hall:
        return {39.f, 19.f};
    }
    return {0.f, 0.f};
}

Vector3 LandmarkMeshes::Body(eLandmark shape) {
    switch (shape) {
    case eLandmark::Monument:
        return {12.f, 12.f, 66.f};
    case eLandmark::Mosque:
        return {16.f, 16.f, 23.f};
    case eLandmark::Hall:
        return {34.f, 9.f, 12.f};
    }
    return {0.f, 0.f, 0.f};
}

} // namespace content
