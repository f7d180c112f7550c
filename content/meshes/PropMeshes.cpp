/*
 * Builds trees, palms and street lamps, each as one mesh with its colours in the vertices,
 * standing at the origin with y up. The builder keeps the current colour until the next SetColor,
 * so every colour is set just before the shapes it is meant for. Variants are computed from the
 * number passed in, so the same number gives the same shape again.
 */
#include "content/meshes/PropMeshes.h"

#include "content/meshes/MeshBuilder.h"

#include <cmath>

namespace content {

using engine::Color;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

Color Shade(const Color& c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

} // namespace

MeshData PropMeshes::Tree(int variant) {
    MeshData mesh;
    MeshBuilder b(mesh);
    // Brings any integer, negative ones included, into 0 to 3, since it indexes `greens` below: -1
    // becomes 3.
    const int v = ((variant % 4) + 4) % 4;
    const float trunkHeight = 3.4f + 0.5f * static_cast<float>(v % 2);
    b.SetColor(Color(0.36f, 0.26f, 0.17f));
    MeshBuilder::Cylinder trunk;
    trunk.center = Vector3(0, trunkHeight * 0.5f, 0);
    trunk.length = trunkHeight;
    trunk.radiusStart = 0.22f;
    trunk.radiusEnd = 0.14f;
    trunk.segments = 6;
    // The lower end stands on the ground, where a cap would not be seen.
    trunk.capStart = false;
    b.AddCylinder(trunk);
    static const Color greens[4] = {Color(0.20f, 0.42f, 0.16f), Color(0.26f, 0.48f, 0.18f),
                                    Color(0.17f, 0.37f, 0.19f), Color(0.30f, 0.46f, 0.15f)};
    const Color leaf = greens[v];
    // A broad canopy of a few overlapping balls, like the rain trees that
    // shade Jakarta's sidewalks.
    const float spread = 1.7f + 0.25f * static_cast<float>(v);
    b.SetColor(leaf);
    // The centre is 1.4 above the trunk's top with a vertical radius of 1.6, so the ball dips 0.2
    // below it and hides the trunk's end.
    b.Ball(Vector3(0, trunkHeight + 1.4f, 0), Vector3(spread, 1.6f, spread), 7, 4);
    b.SetColor(Shade(leaf, 1.12f));
    b.Ball(Vector3(0.9f, trunkHeight + 2.2f, 0.4f), Vector3(spread * 0.6f, 1.2f, spread * 0.6f), 6, 3);
    b.SetColor(Shade(leaf, 0.9f));
    b.Ball(Vector3(-0.8f, trunkHeight + 1.9f, -0.6f), Vector3(spread * 0.55f, 1.1f, spread * 0.55f), 6, 3);
    return mesh;
}

MeshData PropMeshes::Palm(int variant) {
    MeshData mesh;
    MeshBuilder b(mesh);
    // Gives heights of 6.5, 7.3 or 8.1, also for negative variants.
    const float height = 6.5f + static_cast<float>(((variant % 3) + 3) % 3) * 0.8f;
    b.SetColor(Color(0.50f, 0.42f, 0.32f));
    // The trunk in three slightly leaning pieces.
    Vector3 base(0, 0, 0);
    const Vector3 lean(0.12f, 1.f, 0.05f);
    for (int i = 0; i < 3; ++i) {
        const float len = height / 3.f;
        // Each piece leans a little more than the last, which bends the trunk. Normalising keeps a
        // piece exactly `len` long, as the step to the next base relies on.
        const Vector3 dir = glm::normalize(lean + Vector3(0.04f * static_cast<float>(i), 0, 0));
        MeshBuilder::Cylinder piece;
        piece.center = base + dir * (len * 0.5f);
        piece.axis = dir;
        piece.length = len;
        piece.radiusStart = 0.2f - 0.03f * static_cast<float>(i);
        // Equals the next piece's starting radius (0.17, then 0.14), so the trunk tapers without a
        // step.
        piece.radiusEnd = 0.17f - 0.03f * static_cast<float>(i);
        piece.segments = 6;
        piece.capStart = i == 0 ? false : true;
        b.AddCylinder(piece);
        base += dir * len;
    }
    const Vector3 crown = base;
    const int fronds = 9;
    for (int i = 0; i < fronds; ++i) {
        // Nine fronds stand 40 degrees apart, and an odd variant turns the whole crown by 0.3 of
        // that, 12 degrees.
        const float a =
            (static_cast<float>(i) + 0.3f * static_cast<float>(variant % 2)) / fronds * 2.f * Math::PI;
        const Vector3 out(std::cos(a), 0, std::sin(a));
        const Vector3 side(-out.z, 0, out.x);
        const Vector3 mid = crown + out * 1.6f + Vector3(0, 0.35f, 0);
        const Vector3 tip = crown + out * 3.1f + Vector3(0, -0.9f, 0);
        b.SetColor(i % 2 ? Color(0.24f, 0.50f, 0.17f) : Color(0.20f, 0.44f, 0.15f));
        // Both quads use the same two points at `mid`, so the frond folds there without a gap,
        // rising first and then drooping to the tip.
        b.DoubleQuad(crown + side * 0.15f, mid + side * 0.55f, mid - side * 0.55f, crown - side * 0.15f);
        b.DoubleQuad(mid + side * 0.55f, tip + side * 0.1f, tip - side * 0.1f, mid - side * 0.55f);
    }
    b.SetColor(Color(0.42f, 0.33f, 0.2f));
    b.Ball(crown, Vector3(0.35f), 5, 3);
    return mesh;
}

Vector3 PropMeshes::LampHead(float reach) {
    // Lies 0.02 below the middle of the bright panel on StreetLamp's +z arm, so the two must
    // change together. A reach of 2 gives (0, 8.6, 1.7).
    return Vector3(0, 8.6f, reach - 0.3f);
}

MeshData PropMeshes::StreetLamp(float reach, bool both) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const Color steel(0.55f, 0.58f, 0.6f);
    b.SetColor(Shade(steel, 0.8f));
    b.Box(Vector3(-0.22f, 0.f, -0.22f), Vector3(0.22f, 0.5f, 0.22f)); // footing
    b.SetColor(steel);
    MeshBuilder::Cylinder pole;
    pole.center = Vector3(0, 4.5f, 0);
    pole.length = 9.f;
    pole.radiusStart = 0.12f;
    pole.radiusEnd = 0.07f;
    pole.segments = 6;
    pole.capStart = false;
    b.AddCylinder(pole);
    auto Arm = [&](float sign) {
        // `sign` mirrors the arm along z. The position uses the signed `r`, but a box's size needs
        // the absolute value.
        const float r = reach * sign;
        // The arm rises out of the pole and bends over the road.
        b.SetColor(steel);
        b.Box(Vector3(0, 8.75f, r * 0.5f), Vector3(0.08f, 0.08f, std::abs(r)), Math::Identity());
        b.Box(Vector3(0, 8.4f, r * 0.15f), Vector3(0.06f, 0.7f, 0.06f),
              Math::AngleAxis(40.f * sign, Vector3(1, 0, 0)));
        b.SetColor(Color(0.25f, 0.26f, 0.28f));
        b.Box(Vector3(0, 8.7f, r - 0.3f * sign), Vector3(0.38f, 0.14f, 0.75f), Math::Identity());
        b.SetColor(Color(1.0f, 0.95f, 0.8f));
        // z0 stays below z1 for either sign. The panel at 8.62 sits 0.01 under the housing's
        // bottom at 8.63, which keeps the two surfaces apart.
        const float z0 = r - 0.3f * sign - 0.3f, z1 = r - 0.3f * sign + 0.3f;
        b.QuadFacing(Vector3(-0.15f, 8.62f, z0), Vector3(0.15f, 8.62f, z0), Vector3(0.15f, 8.62f, z1),
                     Vector3(-0.15f, 8.62f, z1), Vector3(0, -1, 0), {0, 0}, {1, 0}, {1, 1}, {0, 1});
    };
    Arm(1.f);
    if (both) Arm(-1.f);
    return mesh;
}

} // namespace content
