/*
 * Builds the toll plaza, traffic signal, level crossing and train pieces in code from simple
 * solids and flat faces. A method makes an empty MeshData, lets a MeshBuilder write into it and
 * returns it by value, so calls share nothing but constants. Colour is state in the builder:
 * SetColor holds for the shapes added after it, so moving a shape past one recolours it. Details
 * laid on a surface stand slightly proud of it, which keeps two faces from fighting for the same
 * depth.
 */
#include "content/meshes/RoadRuleMeshes.h"

#include "content/meshes/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace content {

using engine::Color;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

const Color RED(0.82f, 0.08f, 0.07f);
const Color WHITE(0.94f, 0.94f, 0.92f);
const Color BLACK(0.06f, 0.06f, 0.07f);
const Color YELLOW(0.96f, 0.76f, 0.08f);
const Color CONCRETE(0.7f, 0.69f, 0.66f);
const Color STEEL(0.55f, 0.57f, 0.6f);
const Color POLE_GREEN(0.16f, 0.3f, 0.22f);
const Color GLASS(0.12f, 0.2f, 0.3f);
const Color TOLL_BLUE(0.06f, 0.24f, 0.55f);
const Color BALLAST(0.42f, 0.39f, 0.35f);
const Color SLEEPER(0.6f, 0.59f, 0.56f);
const Color RAIL(0.5f, 0.46f, 0.42f);
const Color BOGIE(0.12f, 0.12f, 0.13f);
const Color LIVERY_BLUE(0.1f, 0.22f, 0.55f);
const Color LIVERY_ORANGE(0.95f, 0.45f, 0.08f);
const Color ROOF(0.46f, 0.47f, 0.5f);
const Color SILVER(0.8f, 0.82f, 0.84f);

// A post along y of square section `w`.
void Post(MeshBuilder& b, float x, float z, float w, float from, float to) {
    b.Box(Vector3(x - w * 0.5f, from, z - w * 0.5f), Vector3(x + w * 0.5f, to, z + w * 0.5f));
}

// The wheel's centre is as high as its radius, so it touches y = 0. Track tops its rails at 0.2 in
// its own frame, so a train standing on them is placed that much higher.
void Wheelset(MeshBuilder& b, float z, float halfGauge) {
    b.SetColor(BOGIE);
    for (float side : {-1.f, 1.f}) {
        MeshBuilder::Cylinder wheel;
        wheel.center = Vector3(side * halfGauge, 0.46f, z);
        wheel.axis = Vector3(1.f, 0.f, 0.f);
        wheel.length = 0.14f;
        wheel.radiusStart = wheel.radiusEnd = 0.46f;
        wheel.segments = 10;
        b.AddCylinder(wheel);
    }
}

// A two-axle bogie frame under a car body, centred at z.
void Bogie(MeshBuilder& b, float z, int axles) {
    const float half = RoadRuleMeshes::RAIL_GAUGE * 0.5f;
    const float spacing = 2.f;
    // Axles are spread evenly about z: with 3 the wheelsets land at -2, 0 and +2, with 2 at -1 and
    // +1.
    const float first = -spacing * static_cast<float>(axles - 1) * 0.5f;
    for (int i = 0; i < axles; ++i)
        Wheelset(b, z + first + spacing * static_cast<float>(i), half + 0.05f);
    b.SetColor(BOGIE);
    const float len = spacing * static_cast<float>(axles - 1) + 1.4f;
    b.Box(Vector3(-1.f, 0.55f, z - len * 0.5f), Vector3(1.f, 1.05f, z + len * 0.5f));
}

// Windows along both sides of a body between z0 and z1.
void WindowBand(MeshBuilder& b, float halfWidth, float z0, float z1, float y0, float y1, float pitch) {
    b.SetColor(GLASS);
    // A pane fills 70 % of the pitch and is added only if it fits whole before z1. Cart's band
    // from -7.8 to 7.8 with pitch 1.6 gets ten panes, the last ending at 7.72. The pitch has to be
    // positive for the loop to end.
    for (float z = z0; z + pitch * 0.7f <= z1; z += pitch)
        for (float side : {-1.f, 1.f}) {
            const float x = side * (halfWidth + 0.01f);
            b.Box(Vector3(x - 0.02f, y0, z), Vector3(x + 0.02f, y1, z + pitch * 0.7f));
        }
}

} // namespace

// The arm is centred on the x axis, not stood on the ground, so turning it about z at the origin
// lifts it and lowers the counterweight behind the hinge.
MeshData RoadRuleMeshes::StripedArm(float length, float thickness) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float h = thickness * 0.5f;
    const float stripe = 0.5f;
    int i = 0;
    for (float x = 0.f; x < length; x += stripe, ++i) {
        b.SetColor(i % 2 ? WHITE : RED);
        // The last stripe is cut to the arm's length: 4.2 m gives nine stripes, the ninth red and
        // only 0.2 m long.
        b.Box(Vector3(x, -h, -h), Vector3(std::min(x + stripe, length), h, h));
    }
    // The counterweight behind the hinge and a red disc halfway out.
    b.SetColor(CONCRETE);
    b.Box(Vector3(-0.6f, -h * 1.6f, -h * 1.3f), Vector3(0.f, h * 1.6f, h * 1.3f));
    b.SetColor(RED);
    b.Disc(Vector3(length * 0.5f, 0.f, h + 0.01f), Vector3(0.f, 0.f, 1.f), 0.22f, 12);
    b.Disc(Vector3(length * 0.5f, 0.f, -h - 0.01f), Vector3(0.f, 0.f, -1.f), 0.22f, 12);
    return mesh;
}

MeshData RoadRuleMeshes::BarrierPost(float height) {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetColor(YELLOW);
    Post(b, 0.f, 0.f, 0.36f, 0.f, height - 0.15f);
    b.SetColor(BLACK);
    // The bands stand 5 mm outside the shaft. The limit lets a band run at most 0.03 into the cap,
    // which is wider and hides it; a height of 1 m gives two bands, at 0.2 and 0.6.
    for (float y = 0.2f; y < height - 0.3f; y += 0.4f)
        b.Box(Vector3(-0.185f, y, -0.185f), Vector3(0.185f, y + 0.18f, 0.185f));
    b.SetColor(STEEL);
    b.Box(Vector3(-0.22f, height - 0.15f, -0.22f), Vector3(0.22f, height + 0.12f, 0.22f));
    return mesh;
}

MeshData RoadRuleMeshes::TollBooth() {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float hw = ISLAND_WIDTH * 0.5f, hl = ISLAND_LENGTH * 0.5f;
    // The island: a raised kerb with a striped nose at each end.
    b.SetColor(CONCRETE);
    b.OpenBox(Vector3(-hw, 0.f, -hl + 1.2f), Vector3(hw, 0.25f, hl - 1.2f));
    for (float end : {-1.f, 1.f})
        for (int i = 0; i < 3; ++i) {
            b.SetColor(i % 2 ? BLACK : YELLOW);
            // Three 0.4 m stripes fill the 1.2 m the kerb leaves at its end, from 3.3 to 4.5. At
            // the -z end the sign turns z0 and z1 round, hence the min and max below.
            const float z0 = end * (hl - 1.2f + 0.4f * static_cast<float>(i));
            const float z1 = end * (hl - 0.8f + 0.4f * static_cast<float>(i));
            b.OpenBox(Vector3(-hw, 0.f, std::min(z0, z1)), Vector3(hw, 0.25f, std::max(z0, z1)));
        }
    // The booth: white walls, a window band all round, a red roof.
    const float bw = 0.6f, bl = BOOTH_LENGTH * 0.5f;
    b.SetColor(WHITE);
    b.Box(Vector3(-bw, 0.25f, -bl), Vector3(bw, 1.15f, bl));
    b.Box(Vector3(-bw, 2.05f, -bl), Vector3(bw, 2.55f, bl));
    // The posts' centres lie half their width inside the corners, so their outer faces are flush
    // with the walls; the glass is set 0.03 back and leaves them showing.
    for (float z : {-bl + 0.08f, bl - 0.08f})
        for (float x : {-bw + 0.08f, bw - 0.08f})
            Post(b, x, z, 0.16f, 1.15f, 2.05f);
    b.SetColor(GLASS);
    b.Box(Vector3(-bw + 0.03f, 1.15f, -bl + 0.03f), Vector3(bw - 0.03f, 2.05f, bl - 0.03f));
    b.SetColor(RED);
    b.Box(Vector3(-bw - 0.15f, 2.55f, -bl - 0.2f), Vector3(bw + 0.15f, 2.7f, bl + 0.2f));
    // The pay window's sill and a small green "open" lamp over it.
    b.SetColor(STEEL);
    b.Box(Vector3(bw, 1.1f, -0.5f), Vector3(bw + 0.25f, 1.16f, 0.5f));
    b.SetColor(Color(0.1f, 0.75f, 0.25f));
    b.Box(Vector3(bw + 0.01f, 2.2f, -0.15f), Vector3(bw + 0.05f, 2.4f, 0.15f));
    return mesh;
}

MeshData RoadRuleMeshes::TollCanopy(float width, float depth, const std::vector<float>& columns) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float hw = width * 0.5f, hd = depth * 0.5f;
    const float y0 = CANOPY_HEIGHT;
    b.SetColor(Color(0.9f, 0.9f, 0.88f));
    b.Box(Vector3(-hw, y0, -hd), Vector3(hw, y0 + 0.5f, hd));
    // The fascia on both faces: a blue band with a white rule.
    for (float side : {-1.f, 1.f}) {
        const float z = side * (hd + 0.02f);
        b.SetColor(TOLL_BLUE);
        // Going outwards from the slab come a 0.02 gap, the blue band and then the white rule on
        // its face. Which depth is the lower depends on the side, so min and max sort them.
        b.Box(Vector3(-hw, y0 - 0.1f, std::min(z, z + side * 0.08f)),
              Vector3(hw, y0 + 1.2f, std::max(z, z + side * 0.08f)));
        b.SetColor(WHITE);
        b.Box(Vector3(-hw, y0 + 0.95f, std::min(z + side * 0.08f, z + side * 0.1f)),
              Vector3(hw, y0 + 1.02f, std::max(z + side * 0.08f, z + side * 0.1f)));
    }
    b.SetColor(Color(0.25f, 0.27f, 0.3f));
    b.Box(Vector3(-hw - 0.3f, y0 + 1.2f, -hd - 0.3f), Vector3(hw + 0.3f, y0 + 1.35f, hd + 0.3f));
    b.SetColor(CONCRETE);
    // Columns start at 0.25, the top of TollBooth's island, and would float over bare road. An
    // empty list gives a roof without supports.
    for (float x : columns)
        Post(b, x, 0.f, 0.45f, 0.25f, y0);
    return mesh;
}

MeshData RoadRuleMeshes::SignalHead() {
    MeshData mesh;
    MeshBuilder b(mesh);
    // The yellow-rimmed back board, the black housing, a visor over each lamp.
    b.SetColor(YELLOW);
    // From back to front: the yellow board, a black one 0.03 smaller all round that leaves the
    // rim, and the housing out to HEAD_FRONT. Their depths overlap, so no slit shows between them.
    b.Box(Vector3(-0.3f, -0.56f, -0.12f), Vector3(0.3f, 0.56f, -0.1f));
    b.SetColor(BLACK);
    b.Box(Vector3(-0.27f, -0.53f, -0.11f), Vector3(0.27f, 0.53f, -0.095f));
    b.Box(Vector3(-0.18f, -0.5f, -0.1f), Vector3(0.18f, 0.5f, HEAD_FRONT));
    const Color dark[3] = {Color(0.22f, 0.04f, 0.03f), Color(0.24f, 0.16f, 0.02f),
                           Color(0.03f, 0.17f, 0.07f)};
    for (int i = 0; i < 3; ++i) {
        // i = 0, 1, 2 gives y = 0.32, 0 and -0.32, so the red entry of `dark` comes out on top.
        const float y = LAMP_SPACING * static_cast<float>(1 - i);
        b.SetColor(dark[i]);
        b.Disc(Vector3(0.f, y, HEAD_FRONT + 0.005f), Vector3(0.f, 0.f, 1.f), LAMP_RADIUS, 12);
        b.SetColor(BLACK);
        b.Box(Vector3(-0.15f, y + LAMP_RADIUS, HEAD_FRONT),
              Vector3(0.15f, y + LAMP_RADIUS + 0.025f, HEAD_FRONT + 0.2f));
        for (float side : {-1.f, 1.f})
            b.Box(Vector3(side * 0.15f - 0.0125f, y - 0.02f, HEAD_FRONT),
                  Vector3(side * 0.15f + 0.0125f, y + LAMP_RADIUS + 0.025f, HEAD_FRONT + 0.16f));
    }
    return mesh;
}

MeshData RoadRuleMeshes::SignalPole(float height, float reach) {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetColor(CONCRETE);
    b.Box(Vector3(-0.25f, 0.f, -0.25f), Vector3(0.25f, 0.3f, 0.25f));
    b.SetColor(POLE_GREEN);
    // No axis is set, so the pole relies on the cylinder's default running along y; centred at
    // half its height, it then stands on y = 0.
    MeshBuilder::Cylinder pole;
    pole.center = Vector3(0.f, height * 0.5f, 0.f);
    pole.length = height;
    pole.radiusStart = 0.11f;
    pole.radiusEnd = 0.08f;
    pole.segments = 8;
    b.AddCylinder(pole);
    // A reach of zero or less gives a plain pole. The arm's middle is 0.15 below the top, which
    // matters to whatever hangs from it.
    if (reach > 0.f) {
        MeshBuilder::Cylinder arm;
        arm.center = Vector3(reach * 0.5f, height - 0.15f, 0.f);
        arm.axis = Vector3(1.f, 0.f, 0.f);
        arm.length = reach;
        arm.radiusStart = 0.07f;
        arm.radiusEnd = 0.05f;
        arm.segments = 6;
        b.AddCylinder(arm);
        // A brace from the pole to the arm.
        b.Box(Vector3(0.2f, height - 0.95f, -0.03f), Vector3(0.26f, height - 0.15f, 0.03f));
    }
    return mesh;
}

MeshData RoadRuleMeshes::LampDisc(float radius) {
    MeshData mesh;
    MeshBuilder b(mesh);
    // No colour is set, so the mesh itself carries no lamp's hue and the vertices keep the
    // builder's starting colour.
    b.Disc(Vector3(0.f), Vector3(0.f, 0.f, 1.f), radius, 14);
    return mesh;
}

MeshData RoadRuleMeshes::GlowQuad(float size) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float h = size * 0.5f;
    b.QuadFacing(Vector3(-h, -h, 0.f), Vector3(-h, h, 0.f), Vector3(h, h, 0.f), Vector3(h, -h, 0.f),
                 Vector3(0.f, 0.f, 1.f), {0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f});
    return mesh;
}

MeshData RoadRuleMeshes::CrossingPost(float hingeHeight) {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetColor(CONCRETE);
    b.Box(Vector3(-0.3f, 0.f, -0.3f), Vector3(0.3f, 0.25f, 0.3f));
    // The striped post with the arm's hinge box.
    for (int i = 0; i * 0.4f < 3.2f; ++i) {
        b.SetColor(i % 2 ? WHITE : BLACK);
        Post(b, 0.f, 0.f, 0.14f, 0.25f + 0.4f * static_cast<float>(i),
             0.25f + 0.4f * static_cast<float>(i + 1));
    }
    b.SetColor(Color(0.3f, 0.3f, 0.32f));
    b.Box(Vector3(-0.3f, hingeHeight - 0.35f, -0.25f), Vector3(0.3f, hingeHeight + 0.35f, 0.25f));
    // The lamp board: black, a socket for each lamp on both faces.
    b.SetColor(BLACK);
    b.Box(Vector3(-0.62f, LAMP_HEIGHT - 0.2f, -0.04f), Vector3(0.62f, LAMP_HEIGHT + 0.2f, 0.04f));
    b.SetColor(Color(0.25f, 0.03f, 0.03f));
    for (float x : {-LAMP_OFFSET, LAMP_OFFSET})
        for (float side : {-1.f, 1.f})
            b.Disc(Vector3(x, LAMP_HEIGHT, side * 0.05f), Vector3(0.f, 0.f, side), 0.13f, 12);
    // The warning cross above it: white boards with red edges.
    for (float angle : {35.f, -35.f}) {
        const engine::Quaternion q = Math::AngleAxis(angle, Math::FORWARD);
        b.SetColor(RED);
        // With a rotation, Box takes a centre and a full size instead of two corners. The white
        // board is 0.08 smaller in length and height, leaving a 0.04 red edge, and 0.03 thicker,
        // so it covers the red from front and back.
        b.Box(Vector3(0.f, 3.05f, 0.f), Vector3(1.3f, 0.26f, 0.05f), q);
        b.SetColor(WHITE);
        b.Box(Vector3(0.f, 3.05f, 0.f), Vector3(1.22f, 0.18f, 0.08f), q);
    }
    // The bell on top.
    b.SetColor(Color(0.75f, 0.6f, 0.2f));
    b.Ball(Vector3(0.f, 3.55f, 0.f), Vector3(0.16f, 0.12f, 0.16f), 8, 4);
    return mesh;
}

MeshData RoadRuleMeshes::Track(float halfLength, float gap) {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float rail = RAIL_GAUGE * 0.5f;
    // One pass for each side of the road. `gap` is measured from the middle, so the opening is
    // twice as wide, and it has to stay below halfLength or `from` passes `to`.
    for (float side : {-1.f, 1.f}) {
        const float from = side < 0.f ? -halfLength : gap;
        const float to = side < 0.f ? -gap : halfLength;
        b.SetColor(BALLAST);
        b.OpenBox(Vector3(from, -0.12f, -1.7f), Vector3(to, 0.05f, 1.7f));
        b.SetColor(SLEEPER);
        // x is a sleeper's lower edge, and its middle has to fall before `to`. With halfLength 10
        // and gap 4 the first side gets seven, starting at -9.7 and ending with the one at -4.3.
        for (float x = from + 0.3f; x + 0.12f < to; x += 0.9f)
            b.Box(Vector3(x, 0.05f, -1.1f), Vector3(x + 0.24f, 0.13f, 1.1f));
    }
    // The rails run on across the road, set into it.
    b.SetColor(RAIL);
    for (float z : {-rail, rail}) {
        // A single box from end to end, with no break at `gap`, topping the sleepers by 0.07. The
        // gauge is measured between the rails' middles.
        b.Box(Vector3(-halfLength, 0.f, z - 0.04f), Vector3(halfLength, 0.2f, z + 0.04f));
    }
    return mesh;
}

MeshData RoadRuleMeshes::Locomotive() {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float hl = LOCOMOTIVE_LENGTH * 0.5f, hw = 1.4f;
    Bogie(b, -hl + 3.f, 3);
    Bogie(b, hl - 3.f, 3);
    // Frame and fuel tank.
    b.SetColor(BOGIE);
    // The body is stacked in layers whose heights must meet: frame to 1.35, skirt to 2.0, stripe
    // to 2.2, walls to 3.85, roof to 4.2. Changing one means moving its neighbours.
    b.Box(Vector3(-hw, 1.05f, -hl), Vector3(hw, 1.35f, hl));
    b.Box(Vector3(-1.f, 0.7f, -3.f), Vector3(1.f, 1.05f, 3.f));
    // The body: white, a blue skirt and an orange stripe, a grey roof.
    b.SetColor(LIVERY_BLUE);
    b.Box(Vector3(-hw, 1.35f, -hl + 0.2f), Vector3(hw, 2.f, hl - 0.2f));
    b.SetColor(LIVERY_ORANGE);
    b.Box(Vector3(-hw - 0.005f, 2.f, -hl + 0.2f), Vector3(hw + 0.005f, 2.2f, hl - 0.2f));
    b.SetColor(WHITE);
    b.Box(Vector3(-hw, 2.2f, -hl + 0.2f), Vector3(hw, 3.85f, hl - 0.2f));
    b.SetColor(ROOF);
    b.Box(Vector3(-hw + 0.15f, 3.85f, -hl + 2.6f), Vector3(hw - 0.15f, 4.2f, hl - 2.6f));
    // The cab's windscreens at both ends, side windows and headlamps.
    for (float end : {-1.f, 1.f}) {
        const float z = end * (hl - 0.2f);
        b.SetColor(GLASS);
        b.Box(Vector3(-hw + 0.15f, 2.75f, std::min(z, z + end * 0.03f)),
              Vector3(hw - 0.15f, 3.55f, std::max(z, z + end * 0.03f)));
        b.SetColor(Color(1.f, 0.95f, 0.7f));
        for (float x : {-0.8f, 0.8f})
            b.Box(Vector3(x - 0.15f, 1.6f, std::min(z, z + end * 0.04f)),
                  Vector3(x + 0.15f, 1.8f, std::max(z, z + end * 0.04f)));
    }
    // The pitch equals the band's length, so just one pane of 0.98 m fits at either cab.
    WindowBand(b, hw, -hl + 0.8f, -hl + 2.2f, 2.75f, 3.45f, 1.4f);
    WindowBand(b, hw, hl - 2.2f, hl - 0.8f, 2.75f, 3.45f, 1.4f);
    // Louvres along the engine room.
    b.SetColor(Color(0.7f, 0.72f, 0.74f));
    for (float z = -hl + 3.f; z < hl - 3.f; z += 1.2f)
        for (float side : {-1.f, 1.f})
            b.Box(Vector3(side * hw - 0.01f, 2.6f, z), Vector3(side * hw + 0.01f, 3.3f, z + 0.8f));
    return mesh;
}

MeshData RoadRuleMeshes::Cart() {
    MeshData mesh;
    MeshBuilder b(mesh);
    const float hl = CART_LENGTH * 0.5f, hw = 1.45f;
    Bogie(b, -hl + 2.8f, 2);
    Bogie(b, hl - 2.8f, 2);
    b.SetColor(BOGIE);
    b.Box(Vector3(-hw + 0.1f, 1.05f, -hl), Vector3(hw - 0.1f, 1.3f, hl));
    b.SetColor(SILVER);
    b.Box(Vector3(-hw, 1.3f, -hl + 0.3f), Vector3(hw, 3.8f, hl - 0.3f));
    b.SetColor(LIVERY_BLUE);
    for (float side : {-1.f, 1.f}) {
        const float x = side * (hw + 0.005f);
        b.Box(Vector3(x - 0.01f, 1.55f, -hl + 0.3f), Vector3(x + 0.01f, 1.75f, hl - 0.3f));
    }
    b.SetColor(LIVERY_ORANGE);
    for (float side : {-1.f, 1.f}) {
        const float x = side * (hw + 0.005f);
        b.Box(Vector3(x - 0.01f, 1.8f, -hl + 0.3f), Vector3(x + 0.01f, 1.9f, hl - 0.3f));
    }
    WindowBand(b, hw, -hl + 2.2f, hl - 2.2f, 2.25f, 3.15f, 1.6f);
    // Doors near each end.
    b.SetColor(Color(0.55f, 0.57f, 0.6f));
    // z is a door's lower edge, so 0.8 and 1.7 give mirrored places: -9.2 to -8.3 and 8.3 to 9.2.
    // The doors stand 5 mm further out than the stripes and cover them.
    for (float z : {-hl + 0.8f, hl - 1.7f})
        for (float side : {-1.f, 1.f}) {
            const float x = side * (hw + 0.01f);
            b.Box(Vector3(x - 0.01f, 1.4f, z), Vector3(x + 0.01f, 3.3f, z + 0.9f));
        }
    b.SetColor(ROOF);
    b.Box(Vector3(-hw + 0.1f, 3.8f, -hl + 0.3f), Vector3(hw - 0.1f, 4.05f, hl - 0.3f));
    b.Box(Vector3(-hw + 0.6f, 4.05f, -hl + 0.6f), Vector3(hw - 0.6f, 4.2f, hl - 0.6f));
    // The gangway bellows between cars.
    b.SetColor(BOGIE);
    // The bellows end at 10.4, which is 0.4 beyond the half length. That is half of COUPLING_GAP,
    // so two carts spaced by it meet bellows to bellows.
    for (float end : {-1.f, 1.f})
        b.Box(Vector3(-0.55f, 1.4f, std::min(end * (hl - 0.3f), end * (hl + 0.4f))),
              Vector3(0.55f, 3.5f, std::max(end * (hl - 0.3f), end * (hl + 0.4f))));
    return mesh;
}

} // namespace content
