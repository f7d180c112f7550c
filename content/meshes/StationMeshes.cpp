/*
 * Builds the bus shelter, the terminal and their kerb paint and marker from coloured boxes and one
 * cylinder. Shelter and Terminal share the Bench helper, and Terminal also calls KerbPaint and
 * moves the result out to its kerb. Only Terminal takes a StationLayout; the shelter has fixed
 * sizes. Box is used in two forms: two corners for upright boxes, and a centre, full size and
 * rotation for tilted ones.
 */
#include "content/meshes/StationMeshes.h"

#include "content/meshes/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Color;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

const Color STEEL(0.62f, 0.64f, 0.67f);
const Color HALTE_BLUE(0.1f, 0.32f, 0.66f);
const Color PANEL(0.86f, 0.86f, 0.83f);
const Color WOOD(0.56f, 0.36f, 0.2f);
const Color YELLOW(0.95f, 0.78f, 0.1f);
const Color BLACK(0.08f, 0.08f, 0.09f);
const Color WHITE(0.95f, 0.95f, 0.93f);

void Bench(MeshBuilder& b, float x, float z, float length) {
    b.SetColor(WOOD);
    for (int slat = 0; slat < 3; ++slat) {
        // Three 0.13 wide slats at a pitch of 0.155 leave gaps of 0.025 and span exactly x - 0.22
        // to x + 0.22, so the seat stays centred on x.
        const float x0 = x - 0.22f + static_cast<float>(slat) * 0.155f;
        b.Box(Vector3(x0, StationMeshes::BENCH_HEIGHT - 0.04f, z - length * 0.5f),
              Vector3(x0 + 0.13f, StationMeshes::BENCH_HEIGHT, z + length * 0.5f));
    }
    b.SetColor(STEEL);
    for (float end : {-1.f, 1.f}) {
        const float zl = z + end * (length * 0.5f - 0.2f);
        b.Box(Vector3(x - 0.2f, 0.f, zl - 0.03f),
              Vector3(x + 0.2f, StationMeshes::BENCH_HEIGHT - 0.04f, zl + 0.03f));
    }
}

// A blue bus-stop sign facing -z (the buses coming): a white coach on it.
void Sign(MeshBuilder& b, float x, float z) {
    b.SetColor(STEEL);
    b.Box(Vector3(x - 0.04f, 0.f, z - 0.04f), Vector3(x + 0.04f, 3.f, z + 0.04f));
    b.SetColor(HALTE_BLUE);
    // The layers step towards -z: plate to z - 0.07, coach to z - 0.08, windows and wheels to z -
    // 0.085. Swapping depths would bury the picture in the plate.
    b.Box(Vector3(x - 0.36f, 2.2f, z - 0.07f), Vector3(x + 0.36f, 2.92f, z - 0.04f));
    b.SetColor(WHITE);
    b.Box(Vector3(x - 0.24f, 2.44f, z - 0.08f), Vector3(x + 0.24f, 2.7f, z - 0.07f));
    b.SetColor(HALTE_BLUE);
    b.Box(Vector3(x - 0.2f, 2.56f, z - 0.085f), Vector3(x + 0.2f, 2.65f, z - 0.075f)); // windows
    b.SetColor(BLACK);
    for (float w : {-0.14f, 0.14f})
        b.Box(Vector3(x + w - 0.04f, 2.38f, z - 0.085f), Vector3(x + w + 0.04f, 2.46f, z - 0.075f));
}

} // namespace

MeshData StationMeshes::Shelter() {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float half = SHELTER_LENGTH * 0.5f;
    b.SetColor(STEEL);
    for (float x : {-1.05f, 0.75f})
        for (float z : {-half + 0.2f, half - 0.2f})
            b.Box(Vector3(x - 0.05f, 0.f, z - 0.05f), Vector3(x + 0.05f, 2.72f, z + 0.05f));
    b.SetColor(HALTE_BLUE);
    // Tilted by 4 degrees about its own middle at x = -0.15, so it spans roughly x = -1.3 to 1.0
    // and the fascia at 0.95 hangs just inside its road edge.
    b.Box(Vector3(-0.15f, 2.8f, 0.f), Vector3(2.3f, 0.14f, SHELTER_LENGTH + 0.3f),
          Math::AngleAxis(-4.f, Math::FORWARD));
    b.SetColor(WHITE); // the fascia that carries the stop's name
    b.Box(Vector3(0.93f, 2.56f, -half - 0.1f), Vector3(0.97f, 2.82f, half + 0.1f));
    b.SetColor(PANEL);
    b.Box(Vector3(-1.12f, 0.45f, -half + 0.15f), Vector3(-1.06f, 2.4f, half - 0.15f));
    b.SetColor(Color(0.9f, 0.45f, 0.15f)); // a poster
    b.Box(Vector3(-1.055f, 0.95f, 0.5f), Vector3(-1.045f, 2.05f, 1.85f));
    b.SetColor(Color(0.12f, 0.55f, 0.55f));
    b.Box(Vector3(-1.05f, 1.5f, 0.6f), Vector3(-1.04f, 1.95f, 1.75f));
    Bench(b, BENCH_X, 0.f, 3.6f);
    // A bin at the far end and the sign at the near one.
    b.SetColor(Color(0.95f, 0.55f, 0.1f));
    MeshBuilder::Cylinder bin;
    // Half its length above the ground, so it stands on y = 0 with the cylinder's default axis
    // upright. Bin and sign both lie beyond the roof's ends.
    bin.center = Vector3(0.45f, 0.4f, half + 0.5f);
    bin.length = 0.8f;
    bin.radiusStart = 0.2f;
    bin.radiusEnd = 0.23f;
    bin.segments = 8;
    b.AddCylinder(bin);
    Sign(b, 0.85f, -half - 0.9f);
    return mesh;
}

MeshData StationMeshes::KerbPaint(float length, float kerbHeight) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float stripe = 0.5f;
    // Whole stripes only, and at least one, so the painted length can differ from `length`: 5.2 m
    // rounds to ten stripes, 5 m in all, from -2.5 to 2.5.
    const int count = std::max(1, static_cast<int>(std::round(length / stripe)));
    const float start = -static_cast<float>(count) * stripe * 0.5f;
    for (int i = 0; i < count; ++i) {
        b.SetColor(i % 2 ? BLACK : YELLOW);
        const float z = start + static_cast<float>(i) * stripe;
        // Just proud of the city's own kerb, so that the paint wins the depth test.
        b.Box(Vector3(-0.25f, -kerbHeight, z), Vector3(0.012f, 0.006f, z + stripe));
    }
    return mesh;
}

Vector3 StationMeshes::TerminalEntrance() {
    // 0.2 in front of the hall's face at x = -1.2, so the point lies clear of the door panel. Move
    // it together with `front` in Terminal.
    return Vector3(-1.f, 0.f, 0.f);
}

MeshData StationMeshes::Terminal(const StationLayout& layout) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float half = TERMINAL_LENGTH * 0.5f;
    const float front = -1.2f; // the hall's face, set back from the origin
    // The hall.
    b.SetColor(Color(0.9f, 0.86f, 0.76f));
    b.OpenBox(Vector3(-15.f, 0.f, -half), Vector3(front, 7.f, half));
    b.SetColor(Color(0.7f, 0.66f, 0.58f));
    b.Box(Vector3(-15.2f, 7.f, -half - 0.2f), Vector3(front + 0.2f, 7.6f, half + 0.2f)); // parapet
    b.SetColor(Color(0.2f, 0.3f, 0.38f));
    b.Box(Vector3(front, 2.9f, -half + 1.f), Vector3(front + 0.05f, 5.5f, half - 1.f)); // the glass band
    b.SetColor(Color(0.12f, 0.14f, 0.16f));
    b.Box(Vector3(front, 0.f, -2.6f), Vector3(front + 0.06f, 3.2f, 2.6f)); // the entrance
    b.SetColor(WHITE);
    b.Box(Vector3(front, 5.8f, -7.f), Vector3(front + 0.08f, 6.9f, 7.f)); // the name board
    // The platform canopy from the hall out to the kerb, on posts.
    const float out = std::max(0.6f, layout.kerb - 0.3f);
    b.SetColor(Color(0.72f, 0.24f, 0.16f));
    b.Box(Vector3((front + out) * 0.5f, 4.75f, 0.f), Vector3(out - front, 0.22f, TERMINAL_LENGTH),
          Math::AngleAxis(-3.f, Math::FORWARD));
    b.SetColor(STEEL);
    // Seven posts from -18 to 18. The extra 0.01 keeps the last one if the repeated additions
    // round slightly past the limit.
    for (float z = -half + 2.f; z <= half - 2.f + 0.01f; z += 6.f)
        b.Box(Vector3(out - 0.3f, 0.f, z - 0.1f), Vector3(out - 0.1f, 4.7f, z + 0.1f));
    for (float z : {-9.f, 9.f})
        Bench(b, -0.4f, z, 3.f);
    // Two bays painted on the kerb lane, and the kerb where buses pull in.
    const float road = -layout.kerbHeight + 0.012f;
    const float inner = layout.kerb + 0.2f, outer = layout.kerb + layout.laneWidth - 0.2f;
    b.SetColor(YELLOW);
    // Bays run from -18 to -2 and from 2 to 18. Three lines bound each one; the kerb side has
    // none, since the kerb paint marks it.
    for (float z0 : {-half + 2.f, 2.f}) {
        const float z1 = z0 + 16.f;
        b.Box(Vector3(inner, road, z0), Vector3(outer, road + 0.005f, z0 + 0.15f));
        b.Box(Vector3(inner, road, z1 - 0.15f), Vector3(outer, road + 0.005f, z1));
        b.Box(Vector3(outer - 0.15f, road, z0), Vector3(outer, road + 0.005f, z1));
    }
    MeshData kerb = KerbPaint(TERMINAL_LENGTH, layout.kerbHeight);
    // KerbPaint is built with the kerb at x = 0, so it is shifted out to layout.kerb here.
    mesh.Append(kerb, glm::translate(engine::Matrix4(1.f), Vector3(layout.kerb, 0.f, 0.f)));
    return mesh;
}

MeshData StationMeshes::Marker() {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetColor(Color(0.2f, 0.95f, 0.35f));
    // The bars lean 40 degrees opposite ways. Half of 0.95 times sin 40 is about 0.305, nearly the
    // 0.32 offset, so two of their ends meet at x = 0 and form the point.
    for (float side : {-1.f, 1.f})
        b.Box(Vector3(side * 0.32f, 0.35f, 0.f), Vector3(0.22f, 0.95f, 0.22f),
              Math::AngleAxis(side * 40.f, Math::FORWARD));
    return mesh;
}

} // namespace content
