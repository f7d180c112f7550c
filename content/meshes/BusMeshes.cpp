#include "content/meshes/BusMeshes.h"

#include "content/meshes/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
namespace Math = engine::Math;

namespace {

const Color TRIM_BLACK(0.06f, 0.06f, 0.07f);
const Color RUBBER(0.09f, 0.09f, 0.1f);
const Color CHROME(0.72f, 0.74f, 0.78f);

Vector2 InRegion(const Vector4& r, float u, float v) {
    // A hair inside the region so that filtering never reaches a neighbour.
    u = std::clamp(u, 0.004f, 0.996f);
    v = std::clamp(v, 0.004f, 0.996f);
    return Vector2(r.x + r.z * u, r.y + r.w * v);
}

struct Sections {
    float rear, front, visorStart, screenTop;
};

Sections SectionsOf(const BusShape& s) {
    Sections k;
    k.rear = s.Rear();
    k.front = s.Front();
    k.screenTop = k.front - s.windscreenSlant;
    k.visorStart = k.screenTop - s.visor;
    return k;
}

float BevelAt(const BusShape& s, float z) {
    const Sections k = SectionsOf(s);
    if (z <= k.rear) return 0.f;
    if (z < k.rear + 0.2f) return s.bevel * (z - k.rear) / 0.2f;
    if (z <= k.visorStart) return s.bevel;
    if (z < k.screenTop) return s.bevel * (1.f - (z - k.visorStart) / (k.screenTop - k.visorStart));
    return 0.f;
}

std::vector<float> Stations(const BusShape& s) {
    const Sections k = SectionsOf(s);
    std::vector<float> z;
    for (float v = k.rear; v < k.front; v += 0.4f)
        z.push_back(v);
    for (float axle : {s.frontAxle, s.rearAxle})
        for (float d = -s.archRadius; d <= s.archRadius + 1e-4f; d += s.archRadius / 8.f)
            z.push_back(axle + d);
    for (float v : {k.rear + 0.2f, k.visorStart, k.screenTop, k.front, s.doorRear, s.doorFront})
        z.push_back(v);
    std::sort(z.begin(), z.end());
    std::vector<float> out;
    for (float v : z)
        if (v >= k.rear - 1e-4f && v <= k.front + 1e-4f && (out.empty() || v - out.back() > 0.02f))
            out.push_back(v);
    if (out.back() < k.front - 1e-4f)
        out.push_back(k.front);
    else
        out.back() = k.front;
    return out;
}

void Band(MeshBuilder& b, const BusShape& s, const BusShape::SideLayer& layer, bool left, float z0, float z1,
          float y00, float y01, float y10, float y11) {
    // A strip of the side between two stations within one layer: lower
    // edge y00 (at z0) to y10 (at z1), upper edge y01 to y11.
    if (y01 - y00 < 0.005f && y11 - y10 < 0.005f) return;
    const float x = left ? -s.HalfWidth() : s.HalfWidth();
    const Vector3 facing(left ? -1.f : 1.f, 0, 0);
    auto Uv = [&](float z, float y) { return BusMeshes::SideUv(s, layer, z, y, left); };
    b.QuadFacing(Vector3(x, y00, z0), Vector3(x, y01, z0), Vector3(x, y11, z1), Vector3(x, y10, z1), facing,
                 Uv(z0, y00), Uv(z0, y01), Uv(z1, y11), Uv(z1, y10));
}

void Segment(MeshBuilder& b, const Vector3& a, const Vector3& c, float thickness) {
    // A square bar from a to c.
    const Vector3 d = c - a;
    const float len = glm::length(d);
    if (len < 1e-4f) return;
    b.Box((a + c) * 0.5f, Vector3(thickness, thickness, len), Math::LookRotation(d / len));
}

// One piece drawn by `draw` into a mesh of its own.
template <class Draw> MeshData Piece(Draw draw) {
    MeshData mesh;
    MeshBuilder b(mesh);
    draw(b);
    return mesh;
}

} // namespace

Vector2 BusMeshes::SideUv(const BusShape& s, const BusShape::SideLayer& layer, float z, float y,
                          bool leftSide) {
    const float along = leftSide ? (s.Front() - z) / s.length : (z - s.Rear()) / s.length;
    return InRegion(SideRegion(), along, layer.PictureAt(y) / BusShape::PICTURE_HEIGHT);
}

Vector2 BusMeshes::SideUv(const BusShape& s, float z, float y, bool leftSide) {
    return SideUv(s, s.LayerAt(s.SideLayers(), y), z, y, leftSide);
}

MeshData BusMeshes::Shell(const BusShape& s) {
    MeshData mesh;
    mesh.EnsureSubmeshes(3);
    MeshBuilder b(mesh);
    const Sections k = SectionsOf(s);
    const float hw = s.HalfWidth();
    const auto z = Stations(s);

    // ---- sides: paint and glass in layers from the skirt up ----
    const auto layers = s.SideLayers();
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        for (std::size_t i = 0; i + 1 < z.size(); ++i) {
            const float z0 = z[i], z1 = z[i + 1];
            const float b0 = s.SkirtAt(z0), b1 = s.SkirtAt(z1);
            const float t0 = s.TopAt(z0) - BevelAt(s, z0), t1 = s.TopAt(z1) - BevelAt(s, z1);
            // The door's opening leaves only what is above its top.
            const bool door = left && z0 >= s.doorRear - 1e-4f && z1 <= s.doorFront + 1e-4f;
            const float from0 = door ? s.doorTop : b0, from1 = door ? s.doorTop : b1;
            for (const BusShape::SideLayer& layer : layers) {
                const float lo0 = std::max(layer.bottom, from0), lo1 = std::max(layer.bottom, from1);
                const float hi0 = std::min(layer.top, t0), hi1 = std::min(layer.top, t1);
                if (hi0 <= lo0 && hi1 <= lo1) continue;
                // The strip over the door's top is the door frame's paint.
                const bool frame = door && layer.bottom < s.doorTop;
                b.SetSubmesh(layer.glass && !frame ? GLASS : LIVERY);
                Band(b, s, layer, left, z0, z1, std::min(lo0, hi0), hi0, std::min(lo1, hi1), hi1);
            }
        }
    }

    // ---- roof, visor and windscreen ----
    for (std::size_t i = 0; i + 1 < z.size(); ++i) {
        const float z0 = z[i], z1 = z[i + 1];
        const float T0 = s.TopAt(z0), T1 = s.TopAt(z1);
        const float e0 = BevelAt(s, z0), e1 = BevelAt(s, z1);
        const float mid = (z0 + z1) * 0.5f;
        const bool roof = mid <= k.visorStart;
        const bool visor = !roof && mid <= k.screenTop;
        const float xs0[4] = {-hw, -hw + e0, hw - e0, hw};
        const float ys0[4] = {T0 - e0, T0, T0, T0 - e0};
        const float xs1[4] = {-hw, -hw + e1, hw - e1, hw};
        const float ys1[4] = {T1 - e1, T1, T1, T1 - e1};
        if (!roof && !visor) continue; // the windscreen, below
        // A double-decker's cap over its upper screen is plain roof paint:
        // its destination sign is on the belt.
        const bool sign = visor && !s.DoubleDeck();
        auto Uv = [&](float x, float zz) {
            if (!sign) return InRegion(RoofRegion(), (zz - k.rear) / s.length, (x + hw) / s.width);
            // Upright: the sign's top is the visor's edge with the roof.
            return InRegion(VisorRegion(), (hw - x) / s.width, 1.f - (zz - k.visorStart) / s.visor);
        };
        b.SetSubmesh(LIVERY);
        for (int p = 0; p < 3; ++p) {
            const Vector3 a(xs0[p], ys0[p], z0), c(xs0[p + 1], ys0[p + 1], z0);
            const Vector3 d(xs1[p + 1], ys1[p + 1], z1), e(xs1[p], ys1[p], z1);
            if (glm::length(c - a) < 1e-3f && glm::length(d - e) < 1e-3f) continue;
            const Vector3 facing(p == 0 ? -1.f : (p == 2 ? 1.f : 0.f), 1.f, roof ? 0.f : 0.6f);
            b.QuadFacing(a, e, d, c, facing, Uv(a.x, z0), Uv(e.x, z1), Uv(d.x, z1), Uv(c.x, z0));
        }
    }
    // ---- windscreen: one pane, or on a double-decker the upper saloon's
    // panorama and the driver's screen with the belt between them ----
    {
        auto At = [&](float x, float y) {
            const float t = (s.windscreenTop - y) / (s.windscreenTop - s.windscreenBottom);
            return Vector3(x, y, k.screenTop + s.windscreenSlant * t);
        };
        struct Pane {
            float top, bottom;
            bool glass;
        };
        std::vector<Pane> panes{{s.windscreenTop, s.windscreenBottom, true}};
        if (s.DoubleDeck())
            panes = {{s.windscreenTop, s.beltTop, true},
                     {s.beltTop, s.beltBottom, false},
                     {s.beltBottom, s.windscreenBottom, true}};
        const Vector3 facing(0.f, 1.f, 0.6f);
        for (const Pane& pane : panes) {
            auto Uv = [&](float x, float y) {
                const float v = (y - pane.bottom) / (pane.top - pane.bottom);
                // The belt wears the destination sign, upright as the front's paint.
                if (!pane.glass) return InRegion(VisorRegion(), (hw - x) / s.width, v);
                return InRegion(WindscreenRegion(), (hw - x) / s.width, v);
            };
            b.SetSubmesh(pane.glass ? GLASS : LIVERY);
            const Vector3 a = At(-hw, pane.top), c = At(hw, pane.top);
            const Vector3 d = At(hw, pane.bottom), e = At(-hw, pane.bottom);
            b.QuadFacing(a, e, d, c, facing, Uv(a.x, a.y), Uv(e.x, e.y), Uv(d.x, d.y), Uv(c.x, c.y));
        }
    }

    // ---- front face, below the windscreen ----
    {
        const float zf = k.front, y0 = s.bottom, y1 = s.windscreenBottom;
        auto Uv = [&](float x, float y) {
            return InRegion(FrontRegion(), (hw - x) / s.width, (y - y0) / (y1 - y0));
        };
        b.SetSubmesh(LIVERY);
        b.QuadFacing(Vector3(-hw, y0, zf), Vector3(-hw, y1, zf), Vector3(hw, y1, zf), Vector3(hw, y0, zf),
                     Vector3(0, 0, 1), Uv(-hw, y0), Uv(-hw, y1), Uv(hw, y1), Uv(hw, y0));
    }
    // ---- rear face with its window ----
    {
        const float zr = k.rear, y0 = s.bottom, top = s.TopAt(zr);
        const float g0 = s.rearWindowBottom;
        const float g1 = std::min(s.DoubleDeck() ? s.upperWindowTop : s.windowTop, top - 0.05f);
        auto Rear = [&](float ya, float yb, bool glass) {
            b.SetSubmesh(glass ? GLASS : LIVERY);
            auto Uv = [&](float x, float y) {
                if (glass) return InRegion(RearGlassRegion(), (x + hw) / s.width, (y - g0) / (g1 - g0));
                return InRegion(RearRegion(), (x + hw) / s.width, (y - y0) / (top - y0));
            };
            b.QuadFacing(Vector3(hw, ya, zr), Vector3(hw, yb, zr), Vector3(-hw, yb, zr), Vector3(-hw, ya, zr),
                         Vector3(0, 0, -1), Uv(hw, ya), Uv(hw, yb), Uv(-hw, yb), Uv(-hw, ya));
        };
        Rear(y0, g0, false);
        Rear(g0, g1, true);
        Rear(g1, top, false);
    }

    // ---- underside, wheel houses ----
    b.SetSubmesh(TRIM).SetColor(TRIM_BLACK);
    {
        std::vector<std::pair<float, float>> spans{{k.rear, s.rearAxle - s.archRadius},
                                                   {s.rearAxle + s.archRadius, s.frontAxle - s.archRadius},
                                                   {s.frontAxle + s.archRadius, k.front}};
        for (const auto& [za, zb] : spans)
            b.QuadFacing(Vector3(-hw, s.bottom, za), Vector3(-hw, s.bottom, zb), Vector3(hw, s.bottom, zb),
                         Vector3(hw, s.bottom, za), Vector3(0, -1, 0), {}, {}, {}, {});
        const float depth = 0.55f;
        const float theta0 = std::asin(std::clamp((s.bottom - s.wheelRadius) / s.archRadius, -1.f, 1.f));
        const int steps = 12;
        for (float axle : {s.frontAxle, s.rearAxle})
            for (float side : {-1.f, 1.f}) {
                const float xo = side * hw, xi = side * (hw - depth);
                std::vector<Vector3> rim;
                for (int st = 0; st <= steps; ++st) {
                    const float th = theta0 + (Math::PI - 2.f * theta0) * static_cast<float>(st) / steps;
                    rim.push_back(Vector3(0, s.wheelRadius + s.archRadius * std::sin(th),
                                          axle + s.archRadius * std::cos(th)));
                }
                const Vector3 centre(0, s.wheelRadius, axle);
                for (int st = 0; st < steps; ++st) {
                    const Vector3 p = rim[static_cast<std::size_t>(st)],
                                  q = rim[static_cast<std::size_t>(st + 1)];
                    const Vector3 inward = centre - (p + q) * 0.5f;
                    b.QuadFacing(Vector3(xo, p.y, p.z), Vector3(xi, p.y, p.z), Vector3(xi, q.y, q.z),
                                 Vector3(xo, q.y, q.z), Vector3(0, inward.y, inward.z), {}, {}, {}, {});
                    // The inner wall of the wheel house.
                    const Vector3 w0(xi, centre.y, centre.z), w1(xi, p.y, p.z), w2(xi, q.y, q.z);
                    if (glm::dot(glm::cross(w1 - w0, w2 - w0), Vector3(side * -1.f, 0, 0) * -1.f) > 0.f)
                        b.Triangle(w0, w1, w2);
                    else
                        b.Triangle(w0, w2, w1);
                }
            }
    }

    // ---- the coach's mirrors: long arms from the roof's front corners ----
    for (float side : {-1.f, 1.f}) {
        const Vector3 root(side * (hw - 0.1f), s.mirrorRoot, std::min(k.visorStart + 0.1f, k.front - 0.3f));
        const Vector3 elbow(side * (hw + 0.12f), s.mirrorRoot + 0.05f, k.front + 0.35f);
        const Vector3 hand(side * (hw + 0.16f), s.mirrorHand, k.front + 0.5f);
        b.SetColor(TRIM_BLACK);
        Segment(b, root, elbow, 0.05f);
        Segment(b, elbow, hand, 0.05f);
        b.Box(hand + Vector3(0, -0.18f, 0), Vector3(0.26f, 0.42f, 0.1f), Math::Euler(0.f, side * 18.f, 0.f));
        b.SetColor(Color(0.55f, 0.62f, 0.7f));
        b.Box(hand + Vector3(0, -0.18f, -0.055f), Vector3(0.22f, 0.38f, 0.02f),
              Math::Euler(0.f, side * 18.f, 0.f));
    }
    // The windscreen's frame: corner pillars following its slant, a
    // rubber strip along its foot, and the pillar behind the door.
    b.SetColor(TRIM_BLACK);
    for (float side : {-1.f, 1.f}) {
        const Vector3 top(side * (hw - 0.05f), s.windscreenTop - 0.02f, k.screenTop + 0.01f);
        const Vector3 foot(side * (hw - 0.05f), s.windscreenBottom + 0.02f, k.front + 0.01f);
        Segment(b, top, foot, 0.08f);
        b.Box(Vector3(side * (hw - 0.02f), (s.sill + s.windowTop) * 0.5f, s.doorFront + 0.12f),
              Vector3(0.06f, s.windowTop - s.sill, 0.16f), Math::Identity());
    }
    Segment(b, Vector3(-hw + 0.05f, s.windscreenBottom + 0.03f, k.front + 0.01f),
            Vector3(hw - 0.05f, s.windscreenBottom + 0.03f, k.front + 0.01f), 0.07f);
    // Grille bar and badge plate on the front, a little proud of it.
    b.SetColor(CHROME);
    b.Box(Vector3(-0.5f, 0.62f, k.front), Vector3(0.5f, 0.66f, k.front + 0.03f));
    b.Box(Vector3(-0.5f, 0.74f, k.front), Vector3(0.5f, 0.78f, k.front + 0.03f));
    return mesh;
}

MeshData BusMeshes::Seat() {
    MeshData mesh;
    MeshBuilder b(mesh);
    const Color fabric(0.46f, 0.1f, 0.14f), trim(0.18f, 0.18f, 0.2f), cover(0.86f, 0.84f, 0.8f);
    b.SetColor(trim);
    b.Box(Vector3(0, -0.27f, 0.0f), Vector3(0.34f, 0.34f, 0.3f), Math::Identity()); // frame
    b.SetColor(fabric);
    b.Box(Vector3(0, -0.05f, 0.02f), Vector3(0.44f, 0.12f, 0.46f), Math::Identity());             // cushion
    b.Box(Vector3(0, 0.36f, -0.24f), Vector3(0.44f, 0.72f, 0.12f), Math::Euler(-12.f, 0.f, 0.f)); // back
    b.SetColor(cover);
    b.Box(Vector3(0, 0.7f, -0.31f), Vector3(0.4f, 0.16f, 0.13f), Math::Euler(-12.f, 0.f, 0.f)); // head cloth
    b.SetColor(trim);
    b.Box(Vector3(0.24f, 0.1f, 0.0f), Vector3(0.05f, 0.05f, 0.38f), Math::Identity()); // arm rest
    return mesh;
}

namespace {

// A double-decker's upstairs: the floor (the lower deck's ceiling under
// it) with the stairwell's opening, the walls round the upper window band,
// the ceiling with its racks and duct, and the stairs up from beside the
// door with their rails.
void UpperDeck(MeshBuilder& b, const BusShape& s) {
    const Sections k = SectionsOf(s);
    const float hw = s.HalfWidth() - 0.05f;
    const float back = k.rear + 0.25f, front = k.screenTop - 0.1f;
    const float floorY = s.upperDeck, under = s.LowerCeiling(), top = s.height - 0.22f;
    const Color carpet(0.16f, 0.18f, 0.24f), panel(0.78f, 0.74f, 0.66f), roof(0.86f, 0.85f, 0.82f);
    const Color step(0.32f, 0.32f, 0.34f), stripe(0.9f, 0.75f, 0.1f), rail(0.75f, 0.76f, 0.8f);
    const BusShape::Stair st = s.Stairs();
    const float stairRear = st.front - st.run * static_cast<float>(st.steps);
    const float holeRear = stairRear, holeFront = st.front + 0.05f;

    // The floor and the ceiling under it, round the opening.
    const struct {
        float x0, x1, z0, z1;
    } pieces[] = {{-hw, hw, back, holeRear}, {-hw, hw, holeFront, front}, {st.x1, hw, holeRear, holeFront}};
    for (const auto& p : pieces) {
        b.SetColor(carpet);
        b.QuadFacing(Vector3(p.x0, floorY, p.z0), Vector3(p.x0, floorY, p.z1), Vector3(p.x1, floorY, p.z1),
                     Vector3(p.x1, floorY, p.z0), Vector3(0, 1, 0), {}, {}, {}, {});
        b.SetColor(roof);
        b.QuadFacing(Vector3(p.x0, under, p.z0), Vector3(p.x1, under, p.z0), Vector3(p.x1, under, p.z1),
                     Vector3(p.x0, under, p.z1), Vector3(0, -1, 0), {}, {}, {}, {});
    }
    // The walls upstairs, the back wall, the ceiling.
    for (float side : {-1.f, 1.f}) {
        const float x = side * hw;
        const Vector3 inward(-side, 0, 0);
        b.SetColor(panel);
        b.QuadFacing(Vector3(x, floorY, back), Vector3(x, s.upperSill, back), Vector3(x, s.upperSill, front),
                     Vector3(x, floorY, front), inward, {}, {}, {}, {});
        b.SetColor(roof);
        b.QuadFacing(Vector3(x, s.upperWindowTop, back), Vector3(x, top, back), Vector3(x, top, front),
                     Vector3(x, s.upperWindowTop, front), inward, {}, {}, {}, {});
        b.SetColor(Color(0.7f, 0.7f, 0.72f));
        b.Box(Vector3(side * (hw - 0.2f), s.upperWindowTop + 0.04f, (back + front) * 0.5f),
              Vector3(0.4f, 0.07f, front - back - 0.6f), Math::Identity());
    }
    b.SetColor(panel);
    b.QuadFacing(Vector3(-hw, floorY, back), Vector3(-hw, top, back), Vector3(hw, top, back),
                 Vector3(hw, floorY, back), Vector3(0, 0, 1), {}, {}, {}, {});
    b.SetColor(roof);
    b.QuadFacing(Vector3(-hw, top, back), Vector3(-hw, top, front), Vector3(hw, top, front),
                 Vector3(hw, top, back), Vector3(0, -1, 0), {}, {}, {}, {});
    b.SetColor(Color(0.8f, 0.8f, 0.78f));
    b.Box(Vector3(0, top - 0.06f, (back + front) * 0.5f), Vector3(0.5f, 0.12f, front - back),
          Math::Identity());
    // A rail across the front screen, at the height of a child's hands.
    b.SetColor(rail);
    Segment(b, Vector3(-hw, s.beltTop + 0.25f, front - 0.05f), Vector3(hw, s.beltTop + 0.25f, front - 0.05f),
            0.04f);

    // The stairs, climbing towards the rear, their noses painted yellow.
    for (int i = 0; i < st.steps; ++i) {
        const float z1 = st.front - st.run * static_cast<float>(i), z0 = z1 - st.run;
        const float y = s.deck + st.rise * static_cast<float>(i + 1);
        b.SetColor(step);
        b.Box(Vector3(st.x0, y - st.rise, z0), Vector3(st.x1, y, z1));
        b.SetColor(stripe);
        b.Box(Vector3(st.x0, y, z1 - 0.04f), Vector3(st.x1, y + 0.005f, z1));
    }
    // The wheel houses stand up into the low lower deck: boxed in, dark as
    // the houses are from outside, where the arches show them.
    b.SetColor(TRIM_BLACK);
    for (float axle : {s.frontAxle, s.rearAxle})
        for (float side : {-1.f, 1.f})
            b.Box(Vector3(side > 0 ? hw - 0.6f : -hw, s.deck, axle - s.archRadius - 0.05f),
                  Vector3(side > 0 ? hw : -hw + 0.6f, s.wheelRadius + s.archRadius + 0.01f,
                          axle + s.archRadius + 0.05f));
    // Rails: up beside the stairs, and round the opening upstairs.
    b.SetColor(rail);
    Segment(b, Vector3(st.x1, s.deck + 0.9f, st.front), Vector3(st.x1, floorY + 0.9f, stairRear), 0.04f);
    Segment(b, Vector3(st.x1, floorY + 0.9f, stairRear), Vector3(st.x1, floorY + 0.9f, holeFront), 0.04f);
    Segment(b, Vector3(st.x0, floorY + 0.9f, holeFront), Vector3(st.x1, floorY + 0.9f, holeFront), 0.04f);
    for (float z : {stairRear, holeFront})
        Segment(b, Vector3(st.x1, floorY, z), Vector3(st.x1, floorY + 0.9f, z), 0.04f);
}

} // namespace

MeshData BusMeshes::Interior(const BusShape& s) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float hw = s.HalfWidth() - 0.05f;
    const Sections k = SectionsOf(s);
    const float back = k.rear + 0.25f;
    const float ceiling = s.LowerCeiling();
    const float deckFront = s.doorRear - 0.12f;
    const float cabinFront = k.front - 0.12f;
    const Color carpet(0.16f, 0.18f, 0.24f), panel(0.78f, 0.74f, 0.66f), roof(0.86f, 0.85f, 0.82f);
    const Color dash(0.3f, 0.31f, 0.34f), step(0.32f, 0.32f, 0.34f), stripe(0.9f, 0.75f, 0.1f);
    auto Up = Vector3(0, 1, 0);

    // Floors.
    b.SetColor(carpet);
    b.QuadFacing(Vector3(-hw, s.deck, back), Vector3(-hw, s.deck, deckFront), Vector3(hw, s.deck, deckFront),
                 Vector3(hw, s.deck, back), Up, {}, {}, {}, {});
    b.QuadFacing(Vector3(-hw + 0.5f, s.cabinFloor, deckFront), Vector3(-hw + 0.5f, s.cabinFloor, cabinFront),
                 Vector3(hw, s.cabinFloor, cabinFront), Vector3(hw, s.cabinFloor, deckFront), Up, {}, {}, {},
                 {});
    b.SetColor(step);
    b.QuadFacing(Vector3(-hw, s.cabinFloor, deckFront), Vector3(-hw, s.deck, deckFront),
                 Vector3(hw, s.deck, deckFront), Vector3(hw, s.cabinFloor, deckFront), Vector3(0, 0, 1), {},
                 {}, {}, {});
    // The steps down to the door, their noses painted yellow.
    const float stepY[2] = {s.bottom + (s.cabinFloor - s.bottom) * 0.19f,
                            s.bottom + (s.cabinFloor - s.bottom) * 0.6f};
    for (int i = 0; i < 2; ++i) {
        const float x0 = -hw, x1 = -hw + 0.25f + 0.25f * static_cast<float>(i);
        b.SetColor(step);
        b.Box(Vector3(x0, s.bottom, s.doorRear), Vector3(x1, stepY[i], s.doorFront));
        b.SetColor(stripe);
        b.Box(Vector3(x1 - 0.04f, stepY[i], s.doorRear), Vector3(x1, stepY[i] + 0.005f, s.doorFront));
    }
    b.SetColor(step);
    b.Box(Vector3(-hw, s.bottom, s.doorRear), Vector3(-hw + 0.5f, s.cabinFloor, s.doorRear + 0.02f));

    // Walls below the windows and above them, the back wall, the ceiling.
    for (float side : {-1.f, 1.f}) {
        const float x = side * hw;
        const Vector3 inward(-side, 0, 0);
        b.SetColor(panel);
        b.QuadFacing(Vector3(x, s.deck, back), Vector3(x, s.sill, back), Vector3(x, s.sill, deckFront),
                     Vector3(x, s.deck, deckFront), inward, {}, {}, {}, {});
        if (side > 0)
            b.QuadFacing(Vector3(x, s.cabinFloor, deckFront), Vector3(x, s.sill, deckFront),
                         Vector3(x, s.sill, cabinFront), Vector3(x, s.cabinFloor, cabinFront), inward, {}, {},
                         {}, {});
        b.SetColor(roof);
        b.QuadFacing(Vector3(x, s.windowTop, back), Vector3(x, ceiling, back),
                     Vector3(x, ceiling, k.visorStart), Vector3(x, s.windowTop, k.visorStart), inward, {}, {},
                     {}, {});
        // Luggage rack with a row of reading lights (upstairs on a double-decker).
        if (!s.DoubleDeck()) {
            b.SetColor(Color(0.7f, 0.7f, 0.72f));
            b.Box(Vector3(side * (hw - 0.2f), s.windowTop + 0.05f, (back + deckFront) * 0.5f),
                  Vector3(0.4f, 0.08f, deckFront - back), Math::Identity());
        }
    }
    b.SetColor(panel);
    b.QuadFacing(Vector3(-hw, s.deck, back), Vector3(-hw, ceiling, back), Vector3(hw, ceiling, back),
                 Vector3(hw, s.deck, back), Vector3(0, 0, 1), {}, {}, {}, {});
    if (s.DoubleDeck()) {
        UpperDeck(b, s);
    } else {
        b.SetColor(roof);
        b.QuadFacing(Vector3(-hw, ceiling, back), Vector3(-hw, ceiling, k.visorStart),
                     Vector3(hw, ceiling, k.visorStart), Vector3(hw, ceiling, back), Vector3(0, -1, 0), {},
                     {}, {}, {});
        // Air-conditioning duct down the middle.
        b.SetColor(Color(0.8f, 0.8f, 0.78f));
        b.Box(Vector3(0, ceiling - 0.06f, (back + k.visorStart) * 0.5f),
              Vector3(0.5f, 0.12f, k.visorStart - back), Math::Identity());
    }

    // The dashboard across the front, higher and deeper before the driver.
    const float dashTop = s.windscreenBottom + 0.27f;
    b.SetColor(dash);
    b.Box(Vector3(-hw, s.cabinFloor, k.front - 0.55f), Vector3(hw, dashTop - 0.12f, k.front - 0.02f));
    b.Box(Vector3(0.15f, s.cabinFloor, k.front - 0.75f), Vector3(hw, dashTop, k.front - 0.3f));
    // Instrument cluster: two round dials under a hood.
    const Vector3 seat = s.DriverSeat();
    const CabinGauges gauges = Gauges(s);
    const engine::Quaternion face = gauges.face;
    const float clusterY = dashTop + 0.12f, clusterZ = seat.z + 0.86f;
    b.SetColor(Color(0.05f, 0.05f, 0.06f));
    b.Box(Vector3(0.15f, s.cabinFloor, clusterZ - 0.05f), Vector3(hw, clusterY - 0.14f, k.front - 0.3f));
    b.Box(Vector3(seat.x, clusterY + 0.1f, clusterZ + 0.04f), Vector3(0.62f, 0.03f, 0.16f), face); // hood
    const Vector3 faceCentre =
        (gauges.speedDial + gauges.rpmDial) * 0.5f - face * Vector3(0.f, 0.01f, -0.03f);
    b.Box(faceCentre, Vector3(0.64f, 0.2f, 0.05f), face);
    // Black dial faces with white ticks round their 240 degrees, the last
    // two red, as the HUD's dials have them: read at a glance from the seat.
    const Vector3 towardDriver = face * Vector3(0, 0, -1);
    for (const Vector3& centre : {gauges.speedDial, gauges.rpmDial}) {
        b.SetColor(Color(0.92f, 0.92f, 0.9f));
        b.Disc(centre - towardDriver * 0.001f, towardDriver, gauges.dialRadius, 20);
        b.SetColor(Color(0.03f, 0.03f, 0.04f));
        b.Disc(centre, towardDriver, gauges.dialRadius * 0.92f, 20);
        for (int i = 0; i <= 8; ++i) {
            const float angle =
                120.f - 30.f * static_cast<float>(i); // counter-clockwise from the top, as the driver sees it
            const engine::Quaternion turn = face * Math::Euler(0.f, 0.f, angle);
            b.SetColor(i >= 7 ? Color(0.95f, 0.2f, 0.15f) : Color(0.95f, 0.95f, 0.92f));
            b.Box(centre + turn * Vector3(0.f, gauges.dialRadius * 0.74f, -0.002f),
                  Vector3(0.006f, gauges.dialRadius * 0.22f, 0.002f), turn);
        }
    }
    // The screen between them, where the speed shows in figures.
    b.SetColor(Color(0.02f, 0.04f, 0.06f));
    b.Box(gauges.screen - towardDriver * 0.004f, Vector3(0.122f, 0.075f, 0.006f), face);
    // The steering wheel, leaning back towards the driver.
    const Vector3 hub(seat.x, seat.y + 0.2f, seat.z + 0.62f);
    const engine::Quaternion tilt = Math::Euler(-62.f, 0.f, 0.f);
    b.SetColor(Color(0.16f, 0.16f, 0.17f));
    const int spokes = 16;
    for (int i = 0; i < spokes; ++i) {
        const float a0 = static_cast<float>(i) / spokes * 2.f * Math::PI,
                    a1 = static_cast<float>(i + 1) / spokes * 2.f * Math::PI;
        const Vector3 p0 = hub + tilt * Vector3(std::cos(a0) * 0.24f, std::sin(a0) * 0.24f, 0.f);
        const Vector3 p1 = hub + tilt * Vector3(std::cos(a1) * 0.24f, std::sin(a1) * 0.24f, 0.f);
        Segment(b, p0, p1, 0.03f);
    }
    Segment(b, hub + tilt * Vector3(-0.23f, 0, 0), hub + tilt * Vector3(0.23f, 0, 0), 0.03f);
    Segment(b, hub, hub + tilt * Vector3(0, -0.23f, 0), 0.03f);
    Segment(b, hub + tilt * Vector3(0, 0, 0.02f), hub + Vector3(0, -0.25f, 0.3f), 0.07f); // column
    // Driver's seat.
    MeshData seatMesh = Seat();
    seatMesh.Tint(Color(0.35f, 0.6f, 1.4f));
    mesh.Append(seatMesh, glm::translate(engine::Matrix4(1.f), seat));
    // A partition behind the driver.
    b.SetColor(panel);
    b.Box(Vector3(0.2f, s.cabinFloor, deckFront - 0.04f), Vector3(hw, s.deck + 0.75f, deckFront));
    return mesh;
}

BusMeshes::CabinGauges BusMeshes::Gauges(const BusShape& s) {
    const Vector3 seat = s.DriverSeat();
    const float dashTop = s.windscreenBottom + 0.27f;
    const float clusterZ = seat.z + 0.86f, clusterY = dashTop + 0.12f;
    CabinGauges g;
    // Tilted up towards the driver's eyes.
    g.face = Math::Euler(-28.f, 0.f, 0.f);
    const Vector3 faceCentre(seat.x, clusterY - 0.04f, clusterZ + 0.04f);
    // A little in front of the cluster's face.
    const Vector3 front = g.face * Vector3(0.f, 0.01f, -0.03f);
    g.speedDial = faceCentre + g.face * Vector3(-0.15f, 0.f, 0.f) + front;
    g.rpmDial = faceCentre + g.face * Vector3(0.15f, 0.f, 0.f) + front;
    g.screen = faceCentre + front;
    g.dialRadius = 0.085f;
    return g;
}

MeshData BusMeshes::GaugeNeedle(float length) {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetColor(Color(1.f, 0.45f, 0.1f));
    b.Box(Vector3(0.f, length * 0.4f, -0.004f), Vector3(0.007f, length * 1.1f, 0.003f), Math::Identity());
    b.SetColor(Color(0.8f, 0.8f, 0.8f));
    b.Box(Vector3(0.f, 0.f, -0.006f), Vector3(0.016f, 0.016f, 0.004f), Math::Identity()); // hub
    return mesh;
}

MeshData BusMeshes::DoorLeaf(const BusShape& s) {
    // Relative to the hinge at the opening's front edge, on the body's side.
    MeshData mesh;
    mesh.EnsureSubmeshes(3);
    MeshBuilder b(mesh);
    const float hinge = s.doorFront;
    const float x = -s.HalfWidth() - 0.01f;
    auto P = [&](float z, float y) { return Vector3(x + s.HalfWidth(), y, z - hinge); };
    auto Uv = [&](float z, float y) { return SideUv(s, z, y, true); };
    const float z0 = s.doorRear + 0.01f, z1 = s.doorFront - 0.01f;
    const float y0 = s.bottom + 0.02f, yWin = s.sill - 0.35f, yTop = s.doorTop - 0.02f;
    const Vector3 out(-1, 0, 0);
    b.SetSubmesh(LIVERY);
    b.QuadFacing(P(z0, y0), P(z0, yWin), P(z1, yWin), P(z1, y0), out, Uv(z0, y0), Uv(z0, yWin), Uv(z1, yWin),
                 Uv(z1, y0));
    b.SetSubmesh(GLASS);
    b.QuadFacing(P(z0, yWin), P(z0, yTop), P(z1, yTop), P(z1, yWin), out, Uv(z0, s.sill), Uv(z0, s.windowTop),
                 Uv(z1, s.windowTop), Uv(z1, s.sill));
    // The inside of the leaf, and a grab handle.
    b.SetSubmesh(TRIM).SetColor(Color(0.7f, 0.68f, 0.62f));
    const Vector3 in(1, 0, 0);
    auto Q = [&](float z, float y) { return P(z, y) + Vector3(0.03f, 0, 0); };
    b.QuadFacing(Q(z0, y0), Q(z0, yWin), Q(z1, yWin), Q(z1, y0), in, {}, {}, {}, {});
    b.SetColor(CHROME);
    b.Box(P(z0 + 0.12f, 1.3f) + Vector3(0.06f, 0, 0), Vector3(0.03f, 0.6f, 0.03f), Math::Identity());
    return mesh;
}

MeshData BusMeshes::Tyre(const BusShape& s) {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetColor(RUBBER);
    MeshBuilder::Cylinder tyre;
    tyre.axis = Vector3(1, 0, 0);
    tyre.length = s.tyreWidth;
    tyre.radiusStart = tyre.radiusEnd = s.wheelRadius;
    tyre.segments = 18;
    tyre.smooth = true;
    tyre.capStart = tyre.capEnd = false;
    b.AddCylinder(tyre);
    // Sidewalls: rings from the tread in to the rim.
    for (float side : {-1.f, 1.f}) {
        const int n = 18;
        const float rIn = s.wheelRadius * 0.68f;
        for (int i = 0; i < n; ++i) {
            const float a0 = static_cast<float>(i) / n * 2.f * Math::PI,
                        a1 = static_cast<float>(i + 1) / n * 2.f * Math::PI;
            const float x = side * s.tyreWidth * 0.5f;
            auto P = [&](float r, float a) { return Vector3(x, std::sin(a) * r, std::cos(a) * r); };
            b.QuadFacing(P(s.wheelRadius, a0), P(rIn, a0), P(rIn, a1), P(s.wheelRadius, a1),
                         Vector3(side, 0, 0), {}, {}, {}, {});
        }
    }
    return mesh;
}

MeshData BusMeshes::RimFace(const BusShape& s, float outward) {
    MeshData mesh;
    MeshBuilder b(mesh);
    // The first cell of a 4 x 2 rim atlas; the rim material's texture
    // offset moves it to another design.
    const float x = outward * (s.tyreWidth * 0.5f - 0.03f);
    b.Disc(Vector3(x, 0, 0), Vector3(outward, 0, 0), s.wheelRadius * 0.7f, 20,
           Vector4(0.f, 0.5f, 0.25f, 0.5f));
    return mesh;
}

MeshData BusMeshes::HeadLamps(const BusShape& s) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float zf = s.Front() + 0.012f;
    for (float side : {-1.f, 1.f}) {
        // A wide lamp cluster under each corner of the windscreen.
        const float xa = side * 0.62f, xb = side * 1.12f;
        const float y0 = s.LampHeight() - 0.12f, y1 = s.LampHeight() + 0.12f;
        const float lo = std::min(xa, xb), hi = std::max(xa, xb);
        // u across the cluster, v in the unlit half of the lamp picture.
        b.QuadFacing(Vector3(lo, y0, zf), Vector3(lo, y1, zf), Vector3(hi, y1, zf), Vector3(hi, y0, zf),
                     Vector3(0, 0, 1), {1, 0}, {1, 0.44f}, {0, 0.44f}, {0, 0});
    }
    return mesh;
}

MeshData BusMeshes::TailLamps(const BusShape& s) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float zr = s.Rear() - 0.012f;
    for (float side : {-1.f, 1.f}) {
        const float x = side * (s.HalfWidth() - 0.2f);
        b.SetColor(Color(0.85f, 0.08f, 0.06f));
        b.QuadFacing(Vector3(x - 0.13f, 0.7f, zr), Vector3(x - 0.13f, 1.55f, zr),
                     Vector3(x + 0.13f, 1.55f, zr), Vector3(x + 0.13f, 0.7f, zr), Vector3(0, 0, -1), {}, {},
                     {}, {});
        b.SetColor(Color(0.95f, 0.95f, 0.9f));
        b.QuadFacing(Vector3(x - 0.13f, 0.55f, zr), Vector3(x - 0.13f, 0.68f, zr),
                     Vector3(x + 0.13f, 0.68f, zr), Vector3(x + 0.13f, 0.55f, zr), Vector3(0, 0, -1), {}, {},
                     {}, {});
    }
    return mesh;
}

MeshData BusMeshes::BrakeHalo(const BusShape& s) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float zr = s.Rear() - 0.04f;
    b.SetColor(Color(1.f, 0.12f, 0.06f, 0.75f));
    for (float side : {-1.f, 1.f}) {
        // Round the red part of each lamp (0.7 to 1.55 m up).
        const Vector3 c(side * (s.HalfWidth() - 0.2f), 1.12f, zr);
        b.QuadFacing(c + Vector3(0.4f, -0.65f, 0), c + Vector3(0.4f, 0.65f, 0), c + Vector3(-0.4f, 0.65f, 0),
                     c + Vector3(-0.4f, -0.65f, 0), Vector3(0, 0, -1), {0, 0}, {0, 1}, {1, 1}, {1, 0});
    }
    return mesh;
}

namespace {

// The signal lamps of one side, as quads facing out: the front corner
// beside the head lamps, the repeater on the side behind the front wheel,
// and the rear corner above the tail lamp. `proud` moves each out along
// its facing, so that a lit lens lies over the unlit one.
struct Lens {
    Vector3 centre;
    Vector2 size; // across, up
    Vector3 facing;
};

std::vector<Lens> SignalLensesOf(const BusShape& s, bool leftSide) {
    const float side = leftSide ? -1.f : 1.f;
    return {
        {Vector3(side * 1.18f, s.LampHeight(), s.Front() + 0.014f), Vector2(0.1f, 0.24f), Vector3(0, 0, 1)},
        {Vector3(side * (s.HalfWidth() + 0.012f), 1.06f, 2.32f), Vector2(0.25f, 0.12f), Vector3(side, 0, 0)},
        {Vector3(side * (s.HalfWidth() - 0.33f), 1.42f, s.Rear() - 0.014f), Vector2(0.1f, 0.25f),
         Vector3(0, 0, -1)},
    };
}

void LensQuad(MeshBuilder& b, const Lens& lens, float proud, float grow) {
    const Vector3 across = std::abs(lens.facing.x) > 0.5f ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
    const Vector3 c = lens.centre + lens.facing * proud;
    const Vector3 u = across * (lens.size.x * 0.5f * grow), v = Vector3(0, lens.size.y * 0.5f * grow, 0);
    b.QuadFacing(c - u - v, c - u + v, c + u + v, c + u - v, lens.facing, {0, 0}, {0, 1}, {1, 1}, {1, 0});
}

} // namespace

MeshData BusMeshes::SignalLenses(const BusShape& s) {
    return Piece([&](MeshBuilder& b) {
        b.SetColor(Color(0.62f, 0.36f, 0.06f));
        for (bool left : {true, false})
            for (const Lens& lens : SignalLensesOf(s, left))
                LensQuad(b, lens, 0.f, 1.f);
    });
}

MeshData BusMeshes::SignalLamps(const BusShape& s, bool leftSide) {
    return Piece([&](MeshBuilder& b) {
        b.SetColor(Color(1.f, 0.5f, 0.05f));
        for (const Lens& lens : SignalLensesOf(s, leftSide))
            LensQuad(b, lens, 0.006f, 1.f);
    });
}

MeshData BusMeshes::SignalGlow(const BusShape& s, bool leftSide) {
    return Piece([&](MeshBuilder& b) {
        // Warm, so that the lens under it stays amber rather than turning yellow.
        b.SetColor(Color(1.f, 0.38f, 0.f, 0.6f));
        for (const Lens& lens : SignalLensesOf(s, leftSide)) {
            Lens halo = lens;
            // Round, whatever the lens's shape.
            halo.size = Vector2(std::max(lens.size.x, lens.size.y));
            LensQuad(b, halo, 0.03f, 2.6f);
        }
    });
}

MeshData BusMeshes::LampFlare(const BusShape& s, bool leftSide) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float side = leftSide ? -1.f : 1.f;
    const Vector3 c(side * 0.87f, s.LampHeight(), s.Front() + 0.05f);
    b.SetColor(Color(1.f, 0.95f, 0.8f, 0.8f));
    b.QuadFacing(c + Vector3(-0.45f, -0.25f, 0), c + Vector3(-0.45f, 0.25f, 0), c + Vector3(0.45f, 0.25f, 0),
                 c + Vector3(0.45f, -0.25f, 0), Vector3(0, 0, 1), {0, 0}, {0, 1}, {1, 1}, {1, 0});
    return mesh;
}

MeshData BusMeshes::CabinMirrors(const BusShape& s) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const Sections k = SectionsOf(s);
    for (float side : {-1.f, 1.f}) {
        const Vector3 c(side * (s.HalfWidth() - 0.25f), s.windowTop - 0.05f, k.screenTop - 0.35f);
        b.SetColor(TRIM_BLACK);
        b.Box(c, Vector3(0.3f, 0.12f, 0.05f), Math::Euler(0.f, side * -25.f, 0.f));
        b.SetColor(Color(0.6f, 0.7f, 0.8f));
        b.Box(c + Vector3(0, 0, -0.03f), Vector3(0.27f, 0.1f, 0.01f), Math::Euler(0.f, side * -25.f, 0.f));
    }
    return mesh;
}

MeshData BusMeshes::WiperArm() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetColor(TRIM_BLACK);
    b.Box(Vector3(-0.45f, 0.f, 0.f), Vector3(0.9f, 0.03f, 0.03f), Math::Identity());
    b.Box(Vector3(-0.62f, 0.02f, 0.f), Vector3(0.8f, 0.025f, 0.02f), Math::Identity());
    return mesh;
}

namespace {

// The strobe bar, in its own frame (see StrobeMount): the lamps in a row
// along x.
constexpr int STROBE_LAMPS = 8; // four a side
Vector3 StrobeLampAt(int i) {
    return Vector3(-0.95f + 0.27f * static_cast<float>(i), 0.f, 0.f);
}

} // namespace

BusMeshes::Pose BusMeshes::StrobeMount(const BusShape& s) {
    // Across the visor's top, tilted down to the road ahead.
    const Sections k = SectionsOf(s);
    return {Vector3(0.f, s.height - 0.1f, k.screenTop - 0.1f), Math::Euler(-30.f, 0.f, 0.f)};
}

MeshData BusMeshes::StrobeHousing() {
    MeshData mesh;
    MeshBuilder b(mesh);
    const Vector3 first = StrobeLampAt(0), last = StrobeLampAt(STROBE_LAMPS - 1);
    const Vector3 middle = (first + last) * 0.5f + Vector3(0, 0, -0.03f);
    b.SetColor(TRIM_BLACK);
    b.Box(middle, Vector3(last.x - first.x + 0.3f, 0.09f, 0.1f), Math::Identity());
    // Dark lenses where the lamps sit, seen while they are out.
    b.SetColor(Color(0.22f, 0.22f, 0.26f));
    for (int i = 0; i < STROBE_LAMPS; ++i)
        b.Box(StrobeLampAt(i) + Vector3(0, 0, 0.01f), Vector3(0.2f, 0.06f, 0.06f), Math::Identity());
    return mesh;
}

std::vector<Vector3> BusMeshes::StrobeLampCentres() {
    std::vector<Vector3> centres;
    for (int i = 0; i < STROBE_LAMPS; ++i)
        centres.push_back(StrobeLampAt(i) + Vector3(0, 0, 0.015f));
    return centres;
}

MeshData BusMeshes::StrobeLamps(bool leftSide) {
    MeshData mesh;
    MeshBuilder b(mesh);
    for (int i = 0; i < STROBE_LAMPS; ++i) {
        if ((i < STROBE_LAMPS / 2) != leftSide) continue;
        b.Box(StrobeLampAt(i) + Vector3(0, 0, 0.015f), Vector3(0.21f, 0.065f, 0.06f), Math::Identity());
    }
    return mesh;
}

MeshData BusMeshes::HighDeckRoof(const BusShape& s) {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetColor(Color(0.92f, 0.92f, 0.9f));
    b.Box(Vector3(0, s.height + 0.09f, -0.8f), Vector3(1.7f, 0.18f, 3.6f), Math::Identity());
    b.Box(Vector3(0, s.height + 0.05f, -0.8f), Vector3(1.9f, 0.1f, 3.9f), Math::Identity());
    b.SetColor(Color(0.2f, 0.2f, 0.22f));
    for (float dz : {-1.8f, -0.8f, 0.2f})
        b.Disc(Vector3(0, s.height + 0.185f, dz), Vector3(0, 1, 0), 0.3f, 12);
    // Rear spoiler.
    b.SetColor(Color(0.9f, 0.9f, 0.88f));
    b.Box(Vector3(0, s.height + 0.02f, s.Rear() + 0.25f), Vector3(2.3f, 0.12f, 0.45f),
          Math::Euler(8.f, 0.f, 0.f));
    return mesh;
}

MeshData BusMeshes::DoubleDeckRoof(const BusShape& s) {
    // Low enough to keep the double-decker under the bridges: a flat
    // air-conditioning unit over the rear half and an escape hatch ahead.
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetColor(Color(0.9f, 0.9f, 0.88f));
    b.Box(Vector3(0, s.height + 0.06f, -2.2f), Vector3(1.6f, 0.12f, 3.f), Math::Identity());
    b.SetColor(Color(0.2f, 0.2f, 0.22f));
    for (float dz : {-3.2f, -2.2f, -1.2f})
        b.Disc(Vector3(0, s.height + 0.125f, dz), Vector3(0, 1, 0), 0.26f, 12);
    b.SetColor(Color(0.55f, 0.6f, 0.66f));
    b.Box(Vector3(0, s.height + 0.025f, 2.4f), Vector3(0.7f, 0.05f, 0.7f), Math::Identity());
    return mesh;
}

namespace {

const Color GRAPHITE(0.2f, 0.2f, 0.22f);
const Color SPORT_RED(0.72f, 0.1f, 0.08f);
const Color REFLECTOR(0.85f, 0.08f, 0.05f);

// A bumper bar across one end of the bus (`end` +1 front, -1 rear): the
// straight middle `depth` deep and `height` tall with its top at `top`,
// and a block at each corner turned round to meet the side, so that the
// bar wraps the body instead of ending square in the air.
void Bar(MeshBuilder& b, const BusShape& s, float end, float top, float height, float depth) {
    const float face = end > 0.f ? s.Front() : s.Rear();
    const float hw = s.HalfWidth();
    const float y = top - height * 0.5f;
    b.Box(Vector3(0, y, face + end * depth * 0.5f), Vector3(s.width - 0.42f, height, depth),
          Math::Identity());
    // The corner block turned so that its outer edge meets the side flush.
    constexpr float TURN = 38.f, LENGTH = 0.3f;
    const float reach =
        LENGTH * 0.5f * std::cos((TURN * Math::DEG2RAD)) + depth * 0.5f * std::sin((TURN * Math::DEG2RAD));
    for (float side : {-1.f, 1.f}) {
        const Vector3 corner(side * (hw + 0.01f - reach), y, face + end * (depth * 0.5f - 0.02f));
        b.Box(corner, Vector3(LENGTH, height, depth), Math::Euler(0.f, side * end * TURN, 0.f));
    }
}

// A strip along the bar's face (a rubbing strip, reflectors, a plate).
void OnFace(MeshBuilder& b, const BusShape& s, float end, float depth, const Vector3& centre,
            const Vector3& size) {
    const float face = end > 0.f ? s.Front() : s.Rear();
    b.Box(Vector3(centre.x, centre.y, face + end * (depth + size.z * 0.5f - 0.005f)), size, Math::Identity());
}

void Plate(MeshBuilder& b, const BusShape& s, float end, float depth, float y) {
    b.SetColor(Color(0.92f, 0.92f, 0.9f));
    OnFace(b, s, end, depth, Vector3(0, y, 0), Vector3(0.56f, 0.15f, 0.012f));
    b.SetColor(Color(0.05f, 0.05f, 0.06f));
    OnFace(b, s, end, depth + 0.012f, Vector3(0, y, 0), Vector3(0.5f, 0.1f, 0.006f));
}

void FogLamps(MeshBuilder& b, const BusShape& s, float depth, float y, bool round) {
    for (float x : {-0.86f, 0.86f}) {
        b.SetColor(Color(1.f, 0.97f, 0.86f));
        if (round)
            b.Disc(Vector3(x, y, s.Front() + depth + 0.006f), Vector3(0, 0, 1), 0.075f, 14);
        else
            OnFace(b, s, 1.f, depth, Vector3(x, y, 0), Vector3(0.24f, 0.08f, 0.01f));
    }
}

} // namespace

std::vector<MeshData> BusMeshes::FrontBumpers(const BusShape& s) {
    std::vector<MeshData> all;
    const float end = 1.f;
    // 0: the plain black bar.
    all.push_back(Piece([&](MeshBuilder& b) {
        b.SetColor(Color(0.12f, 0.12f, 0.13f));
        Bar(b, s, end, 0.62f, 0.24f, 0.2f);
        b.SetColor(GRAPHITE);
        OnFace(b, s, end, 0.2f, Vector3(0, 0.55f, 0), Vector3(s.width - 0.5f, 0.05f, 0.012f));
        Plate(b, s, end, 0.212f, 0.45f);
    }));
    // 1: chrome with a black rubbing strip and round fog lamps.
    all.push_back(Piece([&](MeshBuilder& b) {
        b.SetColor(CHROME);
        Bar(b, s, end, 0.62f, 0.26f, 0.22f);
        b.SetColor(Color(0.08f, 0.08f, 0.09f));
        OnFace(b, s, end, 0.22f, Vector3(0, 0.56f, 0), Vector3(s.width - 0.46f, 0.06f, 0.015f));
        FogLamps(b, s, 0.22f, 0.46f, true);
        Plate(b, s, end, 0.235f, 0.45f);
    }));
    // 2: the sport skirt: deep, red, air intakes, a black splitter.
    all.push_back(Piece([&](MeshBuilder& b) {
        b.SetColor(SPORT_RED);
        Bar(b, s, end, 0.64f, 0.36f, 0.18f);
        b.SetColor(Color(0.04f, 0.04f, 0.05f));
        for (float x : {-0.42f, 0.f, 0.42f})
            OnFace(b, s, end, 0.18f, Vector3(x, 0.4f, 0), Vector3(0.3f, 0.08f, 0.01f));
        b.Box(Vector3(0, 0.29f, s.Front() + 0.13f), Vector3(s.width - 0.3f, 0.03f, 0.3f), Math::Identity());
        FogLamps(b, s, 0.18f, 0.54f, false);
        Plate(b, s, end, 0.19f, 0.53f);
    }));
    // 3: chrome with horns rising at both corners.
    all.push_back(Piece([&](MeshBuilder& b) {
        b.SetColor(CHROME);
        Bar(b, s, end, 0.6f, 0.22f, 0.2f);
        for (float side : {-1.f, 1.f}) {
            const Vector3 foot(side * 1.02f, 0.6f, s.Front() + 0.14f);
            const Vector3 knee(side * 1.06f, 0.86f, s.Front() + 0.24f);
            const Vector3 tip(side * 0.98f, 1.04f, s.Front() + 0.2f);
            Segment(b, foot, knee, 0.055f);
            Segment(b, knee, tip, 0.045f);
        }
        FogLamps(b, s, 0.2f, 0.49f, true);
        Plate(b, s, end, 0.212f, 0.45f);
    }));
    return all;
}

std::vector<MeshData> BusMeshes::RearBumpers(const BusShape& s) {
    std::vector<MeshData> all;
    const float end = -1.f;
    auto Reflectors = [&](MeshBuilder& b, float depth, float y) {
        b.SetColor(REFLECTOR);
        for (float x : {-0.92f, 0.92f})
            OnFace(b, s, end, depth, Vector3(x, y, 0), Vector3(0.2f, 0.05f, 0.01f));
    };
    // 0: the plain black bar.
    all.push_back(Piece([&](MeshBuilder& b) {
        b.SetColor(Color(0.12f, 0.12f, 0.13f));
        Bar(b, s, end, 0.62f, 0.24f, 0.18f);
        Reflectors(b, 0.18f, 0.54f);
        Plate(b, s, end, 0.19f, 0.48f);
    }));
    // 1: chrome with a black strip.
    all.push_back(Piece([&](MeshBuilder& b) {
        b.SetColor(CHROME);
        Bar(b, s, end, 0.62f, 0.26f, 0.2f);
        b.SetColor(Color(0.08f, 0.08f, 0.09f));
        OnFace(b, s, end, 0.2f, Vector3(0, 0.57f, 0), Vector3(s.width - 0.46f, 0.05f, 0.015f));
        Reflectors(b, 0.215f, 0.5f);
        Plate(b, s, end, 0.212f, 0.45f);
    }));
    // 2: the sport diffuser: graphite with fins and a reflector band.
    all.push_back(Piece([&](MeshBuilder& b) {
        b.SetColor(GRAPHITE);
        Bar(b, s, end, 0.66f, 0.36f, 0.16f);
        b.SetColor(Color(0.04f, 0.04f, 0.05f));
        for (int i = 0; i < 6; ++i) {
            const float x = -0.75f + 0.3f * static_cast<float>(i);
            b.Box(Vector3(x, 0.37f, s.Rear() - 0.2f), Vector3(0.03f, 0.14f, 0.12f), Math::Identity());
        }
        b.SetColor(REFLECTOR);
        OnFace(b, s, end, 0.16f, Vector3(0, 0.6f, 0), Vector3(s.width - 0.6f, 0.04f, 0.01f));
        Plate(b, s, end, 0.17f, 0.49f);
    }));
    // 3: a step to reach the engine bay, with tow hooks under it.
    all.push_back(Piece([&](MeshBuilder& b) {
        b.SetColor(Color(0.12f, 0.12f, 0.13f));
        Bar(b, s, end, 0.58f, 0.22f, 0.3f);
        b.SetColor(CHROME);
        b.Box(Vector3(0, 0.59f, s.Rear() - 0.17f), Vector3(1.3f, 0.02f, 0.26f), Math::Identity());
        for (int i = 0; i < 7; ++i)
            b.Box(Vector3(-0.6f + 0.2f * static_cast<float>(i), 0.605f, s.Rear() - 0.17f),
                  Vector3(0.1f, 0.012f, 0.24f), Math::Identity());
        b.SetColor(Color(0.7f, 0.55f, 0.1f));
        for (float x : {-0.7f, 0.7f})
            b.Box(Vector3(x, 0.34f, s.Rear() - 0.22f), Vector3(0.08f, 0.06f, 0.14f), Math::Identity());
        Reflectors(b, 0.3f, 0.5f);
        Plate(b, s, end, 0.31f, 0.47f);
    }));
    return all;
}

} // namespace content
