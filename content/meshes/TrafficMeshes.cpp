/*
 * Builds vehicle bodies and wheels out of boxes and extruded side profiles. Body picks a builder
 * function by kind; these work through Parts, which wraps the MeshBuilder and splits the shapes
 * between submesh 0 for paint and submesh 1 for details, so the two can take different materials.
 * Length runs along z with the front at +z, and `bottom` lifts the body off the ground. Body adds
 * no wheels: those come from Wheel as a mesh of its own.
 */
#include "content/meshes/TrafficMeshes.h"

#include "content/meshes/MeshBuilder.h"

#include <algorithm>
#include <vector>

namespace content {

using engine::Color;
using engine::Vector3;

namespace {

// White leaves a colour multiplied onto the paint submesh unchanged.
const Color PAINT = Color::White();
const Color GLASS = Color::FromBytes(38, 52, 66);
const Color TRIM = Color::FromBytes(28, 28, 30);
const Color HEAD = Color::FromBytes(250, 246, 220);
const Color TAIL = Color::FromBytes(200, 24, 20);
const Color CHROME = Color::FromBytes(170, 172, 176);

// Paint and Detail switch the builder's submesh and colour together, and that choice lasts until
// the next call. Lamps and Bumpers both leave Detail selected, so Paint has to be called again
// before adding more bodywork.
struct Parts {
    MeshBuilder& b;
    float w; // half width

    void Paint() { b.SetSubmesh(0).SetColor(PAINT); }
    void Detail(const Color& c) { b.SetSubmesh(1).SetColor(c); }
    void Box(float x0, float y0, float z0, float x1, float y1, float z1) {
        b.Box({x0, y0, z0}, {x1, y1, z1});
    }
    // A cabin: a side profile (z, y) going round clockwise seen from the
    // right, drawn across the whole width less `inset` each side.
    void Prism(const std::vector<engine::Vector2>& profile, float inset) {
        // A profile point's x becomes z here and its y stays y. The two outlines are closed as
        // flat sides, then one quad per profile edge joins them, the modulo linking the last point
        // to the first. The profile has to be convex, for Side and for FacingOut.
        const float x = w - inset;
        std::vector<Vector3> right, left;
        for (const auto& p : profile) {
            right.push_back({x, p.y, p.x});
            left.push_back({-x, p.y, p.x});
        }
        Side(right, {1.f, 0.f, 0.f});
        Side(left, {-1.f, 0.f, 0.f});
        for (std::size_t i = 0; i < profile.size(); ++i) {
            const std::size_t j = (i + 1) % profile.size();
            b.QuadFacing(right[i], right[j], left[j], left[i], FacingOut(profile, i, j), {0, 0}, {1, 0},
                         {1, 1}, {0, 1});
        }
    }
    // A flat side facing `outward`, whichever way its corners go round.
    void Side(std::vector<Vector3> corners, const Vector3& outward) {
        // The first three corners give the winding's normal, so they must not lie on one line. If
        // it points against `outward` the order is reversed, on a copy, since `corners` is taken
        // by value.
        const Vector3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
        if (glm::dot(n, outward) < 0.f) std::reverse(corners.begin(), corners.end());
        b.ConvexPolygon(corners);
    }
    static Vector3 FacingOut(const std::vector<engine::Vector2>& p, std::size_t i, std::size_t j) {
        engine::Vector2 centre(0.f);
        for (const auto& q : p)
            centre += q;
        centre /= static_cast<float>(p.size());
        const engine::Vector2 edge = p[j] - p[i];
        // The edge turned by 90 degrees, then flipped if it points towards the mean of the
        // corners. For a top edge from (0, 1) to (2, 1) with the mean at (1, 0.5) it is (0, 2),
        // which becomes {0, 2, 0} in the mesh. It is not of unit length.
        engine::Vector2 normal(-edge.y, edge.x);
        const engine::Vector2 mid = (p[i] + p[j]) * 0.5f;
        if (glm::dot(normal, mid - centre) < 0.f) normal = -normal;
        return {0.f, normal.y, normal.x};
    }
    void Lamps(float y, float zFront, float zRear, float lampWidth, float lampHeight) {
        for (float side : {-1.f, 1.f}) {
            // x0 is the lamp's lower x edge, so the lamp's own width comes off only on the +x
            // side. With w = 0.9 and a 0.3 wide lamp that gives 0.5 to 0.8 and -0.8 to -0.5.
            const float x0 = side > 0 ? w - 0.1f - lampWidth : -w + 0.1f;
            Detail(HEAD);
            Box(x0, y, zFront, x0 + lampWidth, y + lampHeight, zFront + 0.04f);
            Detail(TAIL);
            Box(x0, y, zRear - 0.04f, x0 + lampWidth, y + lampHeight, zRear);
        }
    }
    void Bumpers(float y, float zFront, float zRear) {
        Detail(TRIM);
        // Bumpers reach 0.08 past either end, so the finished body is 0.16 longer than its nominal
        // size.
        Box(-w, y, zFront - 0.1f, w, y + 0.22f, zFront + 0.08f);
        Box(-w, y, zRear - 0.08f, w, y + 0.22f, zRear + 0.1f);
    }
};

void Saloon(Parts& p, const Vector3& s, float bottom, bool hatch) {
    const float l = s.z * 0.5f, belt = bottom + s.y * 0.5f, top = bottom + s.y;
    p.Paint();
    p.Box(-p.w, bottom + 0.12f, -l, p.w, belt, l);
    // Both shapes put a thin painted roof over a glass cabin. The hatchback's glass starts 0.05
    // from the tail, while the saloon's starts at 62 % of the half length and leaves a boot: with
    // l = 2.2, at -2.15 against -1.36.
    if (hatch) {
        p.Detail(GLASS);
        p.Prism({{-l + 0.05f, belt}, {-l + 0.15f, top - 0.06f}, {0.05f, top - 0.06f}, {l * 0.45f, belt}},
                0.06f);
        p.Paint();
        p.Prism({{-l + 0.15f, top - 0.06f}, {-l + 0.2f, top}, {0.f, top}, {0.05f, top - 0.06f}}, 0.07f);
    } else {
        p.Detail(GLASS);
        p.Prism({{-l * 0.62f, belt}, {-l * 0.4f, top - 0.06f}, {l * 0.12f, top - 0.06f}, {l * 0.45f, belt}},
                0.06f);
        p.Paint();
        p.Prism({{-l * 0.4f, top - 0.06f}, {-l * 0.38f, top}, {l * 0.1f, top}, {l * 0.12f, top - 0.06f}},
                0.07f);
    }
    p.Lamps(belt - 0.2f, l, -l, 0.3f, 0.12f);
    p.Bumpers(bottom + 0.1f, l, -l);
    // A grille between the headlamps.
    p.Detail(TRIM);
    // The headlamps' inner edges lie at w - 0.4, so the grille clears them from a half width of
    // 0.75 up.
    p.Box(-0.35f, belt - 0.2f, l - 0.02f, 0.35f, belt - 0.06f, l + 0.03f);
}

void Pickup(Parts& p, const Vector3& s, float bottom) {
    const float l = s.z * 0.5f, belt = bottom + s.y * 0.5f, top = bottom + s.y;
    p.Paint();
    p.Box(-p.w, bottom + 0.12f, -l, p.w, belt, l);
    // The cab over the front half, the bed behind it, open at the top.
    const float cabRear = -l * 0.1f;
    p.Detail(GLASS);
    p.Prism({{cabRear, belt}, {cabRear, top - 0.06f}, {l * 0.3f, top - 0.06f}, {l * 0.5f, belt}}, 0.06f);
    p.Paint();
    p.Prism({{cabRear, top - 0.06f}, {cabRear, top}, {l * 0.28f, top}, {l * 0.3f, top - 0.06f}}, 0.07f);
    const float rail = belt + 0.32f;
    // Four walls 0.08 thick stand on the body's flat top and form the bed, ending 0.1 behind the
    // cab. The dark sheet below lies inside them as its floor.
    p.Box(-p.w, belt, -l, -p.w + 0.08f, rail, cabRear - 0.1f);
    p.Box(p.w - 0.08f, belt, -l, p.w, rail, cabRear - 0.1f);
    p.Box(-p.w, belt, -l, p.w, rail, -l + 0.08f);
    p.Box(-p.w, belt, cabRear - 0.18f, p.w, rail, cabRear - 0.1f);
    p.Detail(TRIM);
    p.Box(-p.w + 0.08f, belt, -l + 0.08f, p.w - 0.08f, belt + 0.02f, cabRear - 0.18f);
    p.Lamps(belt - 0.22f, l, -l, 0.28f, 0.14f);
    p.Bumpers(bottom + 0.1f, l, -l);
}

void Angkot(Parts& p, const Vector3& s, float bottom) {
    const float l = s.z * 0.5f, belt = bottom + s.y * 0.45f, top = bottom + s.y;
    p.Paint();
    p.Box(-p.w, bottom + 0.1f, -l, p.w, belt, l);
    p.Detail(GLASS);
    // The fifth point makes a short upright edge under the sloping windscreen, which begins 0.7
    // behind the nose.
    p.Prism({{-l, belt}, {-l, top - 0.12f}, {l - 0.7f, top - 0.12f}, {l, belt + 0.15f}, {l, belt}}, 0.04f);
    p.Paint();
    p.Box(-p.w, top - 0.12f, -l, p.w, top, l - 0.65f);
    // Pillars between the side windows, the open door on the left behind
    // the driver, a contrasting stripe and the route sign over the cab.
    for (float z = -l + 0.02f; z < l - 0.8f; z += 0.9f)
        p.Box(-p.w, belt, z, p.w, top - 0.12f, z + 0.1f);
    p.Detail(TRIM);
    p.Box(-p.w - 0.01f, bottom + 0.25f, 0.1f, -p.w + 0.02f, top - 0.15f, 0.95f);
    p.Detail(Color::FromBytes(250, 250, 250));
    p.Box(-p.w - 0.005f, belt - 0.18f, -l, p.w + 0.005f, belt - 0.08f, l);
    p.Detail(Color::FromBytes(240, 200, 40));
    p.Box(-0.45f, top, l - 1.2f, 0.45f, top + 0.22f, l - 0.95f);
    p.Lamps(belt - 0.25f, l, -l, 0.25f, 0.15f);
    p.Bumpers(bottom + 0.05f, l, -l);
}

void CityBus(Parts& p, const Vector3& s, float bottom) {
    const float l = s.z * 0.5f, top = bottom + s.y;
    // Fractions of the height set the bands: with s.y = 3 and bottom = 0.3, skirt is 1.26, sill
    // 1.56 and head 2.85 under a top of 3.3.
    const float skirt = bottom + s.y * 0.32f, sill = bottom + s.y * 0.42f, head = bottom + s.y * 0.85f;
    p.Paint();
    p.Box(-p.w, bottom, -l, p.w, sill, l);
    p.Box(-p.w, head, -l, p.w, top, l);
    p.Detail(GLASS);
    p.Box(-p.w + 0.03f, sill, -l + 0.02f, p.w - 0.03f, head, l - 0.02f);
    p.Paint();
    // The pillars stand 0.03 proud of the glass. With l = 6 there are eight, from -5.9 to 4.6.
    for (float z = -l + 0.1f; z < l - 0.5f; z += 1.5f)
        p.Box(-p.w, sill, z, p.w, head, z + 0.12f);
    // The livery: a broad orange band under the windows and a blue one over
    // the skirt, nothing like the player's coach.
    p.Detail(Color::FromBytes(235, 120, 30));
    // Both livery bands are boxes 0.01 larger than the body, so they wrap all four sides. Doors
    // stand out 0.02 and lamps 0.04 to stay visible over them.
    p.Box(-p.w - 0.01f, skirt, -l - 0.01f, p.w + 0.01f, sill, l + 0.01f);
    p.Detail(Color::FromBytes(30, 70, 150));
    p.Box(-p.w - 0.01f, bottom + 0.2f, -l - 0.01f, p.w + 0.01f, skirt, l + 0.01f);
    // Doors on the left, the route board over the windscreen.
    p.Detail(TRIM);
    for (float z : {l - 2.2f, -0.6f})
        p.Box(-p.w - 0.02f, bottom + 0.2f, z, -p.w + 0.01f, head - 0.05f, z + 1.1f);
    p.Box(-p.w * 0.7f, head + 0.05f, l, p.w * 0.7f, head + 0.3f, l + 0.03f);
    p.Detail(Color::FromBytes(255, 170, 40));
    p.Box(-p.w * 0.65f, head + 0.09f, l + 0.03f, p.w * 0.65f, head + 0.26f, l + 0.04f);
    p.Lamps(bottom + 0.45f, l, -l, 0.35f, 0.2f);
    p.Bumpers(bottom + 0.1f, l, -l);
}

void Motorcycle(Parts& p, const Vector3& s, float bottom) {
    // Only the length follows `s`; widths and heights are fixed, the heights counted from
    // `bottom`, so a larger size stretches the machine and its rider along z alone.
    const float l = s.z * 0.5f;
    p.Paint();
    p.Box(-0.18f, bottom + 0.35f, -l * 0.5f, 0.18f, bottom + 0.7f, l * 0.55f);
    p.Box(-0.12f, bottom + 0.7f, -l * 0.55f, 0.12f, bottom + 0.8f, l * 0.1f); // the seat's base
    p.Detail(TRIM);
    p.Box(-0.14f, bottom + 0.8f, -l * 0.5f, 0.14f, bottom + 0.86f, l * 0.05f);
    p.Box(-0.32f, bottom + 1.0f, l * 0.5f, 0.32f, bottom + 1.04f, l * 0.55f); // handlebar
    p.Box(-0.03f, bottom + 0.35f, l * 0.55f, 0.03f, bottom + 1.02f, l * 0.62f);
    p.Detail(HEAD);
    p.Box(-0.08f, bottom + 0.85f, l * 0.62f, 0.08f, bottom + 0.95f, l * 0.66f);
    // The rider: jacket, arms to the bars, a helmet.
    p.Detail(Color::FromBytes(70, 80, 60));
    p.Box(-0.2f, bottom + 0.86f, -l * 0.3f, 0.2f, bottom + 1.45f, l * 0.05f);
    p.Box(-0.3f, bottom + 1.1f, -l * 0.1f, -0.2f, bottom + 1.35f, l * 0.5f);
    p.Box(0.2f, bottom + 1.1f, -l * 0.1f, 0.3f, bottom + 1.35f, l * 0.5f);
    p.Detail(Color::FromBytes(40, 40, 60));
    p.Box(-0.17f, bottom + 0.5f, -l * 0.2f, -0.07f, bottom + 0.9f, l * 0.25f);
    p.Box(0.07f, bottom + 0.5f, -l * 0.2f, 0.17f, bottom + 0.9f, l * 0.25f);
    p.Detail(Color::FromBytes(200, 30, 30));
    // Goes straight to the builder, as Parts has no ball, and lands in submesh 1 because Detail
    // was the last call.
    p.b.Ball({0.f, bottom + 1.6f, -l * 0.1f}, {0.16f, 0.17f, 0.18f}, 8, 4);
}

} // namespace

MeshData TrafficMeshes::Body(eTrafficKind kind, const Vector3& size, float bottom) {
    MeshData mesh;
    MeshBuilder b(mesh);
    // Parts only refers to `b`, which writes into `mesh`, so both have to outlive it. A kind
    // without a case returns an empty mesh.
    Parts p{b, size.x * 0.5f};
    switch (kind) {
    case eTrafficKind::Sedan:
        Saloon(p, size, bottom, false);
        break;
    case eTrafficKind::Hatchback:
        Saloon(p, size, bottom, true);
        break;
    case eTrafficKind::Pickup:
        Pickup(p, size, bottom);
        break;
    case eTrafficKind::Angkot:
        Angkot(p, size, bottom);
        break;
    case eTrafficKind::CityBus:
        CityBus(p, size, bottom);
        break;
    case eTrafficKind::Motorcycle:
        Motorcycle(p, size, bottom);
        break;
    }
    return mesh;
}

MeshData TrafficMeshes::Wheel(float radius, float width) {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetSubmesh(0).SetColor(TRIM);
    MeshBuilder::Cylinder tyre;
    // The axle lies along x through the origin, so the wheel turns about its own middle and has to
    // be raised by `radius` to touch the ground.
    tyre.axis = {1.f, 0.f, 0.f};
    tyre.length = width;
    tyre.radiusStart = tyre.radiusEnd = radius;
    tyre.segments = 10;
    b.AddCylinder(tyre);
    b.SetColor(CHROME);
    // The hub discs lie 5 mm outside the tyre's ends, on both sides, so one mesh serves left and
    // right.
    for (float side : {-1.f, 1.f})
        b.Disc({side * (width * 0.5f + 0.005f), 0.f, 0.f}, {side, 0.f, 0.f}, radius * 0.55f, 8);
    return mesh;
}

} // namespace content
