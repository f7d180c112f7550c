/*
 * Paints the icons and nine-slice panels into one 1024 px sheet and hands out sprites cut from it.
 * The first call to Get runs the constructor, which walks eIcon and then ePanel by number, gives
 * each value a grid cell and a VectorPainter of its own, and lets DrawIcon or DrawPanel pick the
 * shapes. The icon helpers work in a 100 by 100 design square with y pointing up, and paint in
 * order, so later shapes lie over earlier ones. Helpers that switch the painter to Erase put it
 * back to Over before they return.
 */
#include "content/ui/IconAtlas.h"

#include "engine/ui/VectorPainter.h"

#include <cmath>
#include <vector>

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using engine::VectorPainter;
using Blend = VectorPainter::eBlend;

// Eight 128 px cells fill a 1024 px row, so COLUMNS, SHEET and ICON_SIZE must change together. The
// sheet is eight rows high as well; icons take five of them and panels one.
constexpr int COLUMNS = 8;
constexpr int SHEET = 1024;
constexpr int MARGIN = 10; // empty pixels round each icon, so mipmaps never mix neighbours

const Color WHITE = Color::White();
const Color GREEN = Color::FromBytes(61, 220, 110);
const Color RED = Color::FromBytes(255, 77, 77);
const Color AMBER = Color::FromBytes(255, 184, 28);

// Angles run counter-clockwise from the right, since y points up: Polar({50, 50}, 43, 90) is about
// (50, 93), the top of the circle.
Vector2 Polar(const Vector2& c, float r, float degrees) {
    const float a = degrees * engine::Math::DEG2RAD;
    return c + r * Vector2(std::cos(a), std::sin(a));
}

// Flips a shape about x = 50, the middle of the design square. The list comes in by value, so the
// caller's points stay as they were. Points keep their order, which reverses the winding.
std::vector<Vector2> Mirror(std::vector<Vector2> points) {
    for (Vector2& p : points)
        p.x = 100.f - p.x;
    return points;
}

// The points describe the left arrow with its tip at x = 10; the right one is the mirror image
// with its tip at x = 90, so the two signals cannot drift apart.
void Arrow(VectorPainter& p, bool right, const Color& c) {
    std::vector<Vector2> arrow = {{10, 50}, {46, 84}, {46, 64}, {90, 64}, {90, 36}, {46, 36}, {46, 16}};
    p.FillPolygon(right ? Mirror(arrow) : arrow, c);
}

void DoorFrame(VectorPainter& p) {
    p.StrokeRoundedRect({26, 10}, {74, 90}, 6, 6, WHITE);
}

void DoorOpen(VectorPainter& p) {
    DoorFrame(p);
    // Both leaves swung out, seen edge-on at the sides.
    p.FillPolygon({{26, 12}, {8, 22}, {8, 80}, {26, 88}}, Color(1, 1, 1, 0.9f));
    p.FillPolygon({{74, 12}, {92, 22}, {92, 80}, {74, 88}}, Color(1, 1, 1, 0.9f));
    // The leaves part: arrows from the middle outwards.
    p.FillPolygon({{30, 50}, {46, 64}, {46, 36}}, WHITE);
    p.FillPolygon({{70, 50}, {54, 64}, {54, 36}}, WHITE);
}

void DoorClosed(VectorPainter& p) {
    DoorFrame(p);
    // One leaf ends at 48.5 and the other starts at 51.5, which leaves a 3-unit slit where they
    // meet.
    p.FillRoundedRect({31, 15}, {48.5f, 85}, 3, WHITE);
    p.FillRoundedRect({51.5f, 15}, {69, 85}, 3, WHITE);
    // Erase cuts the windows out of what is already painted, so it has to come after the leaves.
    p.SetBlend(Blend::Erase);
    p.FillRoundedRect({35, 52}, {44.5f, 80}, 2, WHITE);
    p.FillRoundedRect({55.5f, 52}, {65, 80}, 2, WHITE);
    p.SetBlend(Blend::Over);
}

void Power(VectorPainter& p, const Color& c) {
    // Counted upwards like the other arcs, 120 to 60 runs 300 degrees round and leaves a 60-degree
    // gap at the top for the stem.
    p.Arc({50, 46}, 30, 120, 60, 10, c);
    p.Line({50, 50}, {50, 88}, 10, c);
}

// T scales a point from the horn's own units and then shifts it. Corner radii do not pass through
// T, so they are multiplied by scale by hand. With scale 0.85 at (4, 7), the corner (68, 86) lands
// on (61.8, 80.1).
void Horn(VectorPainter& p, float scale, const Vector2& at) {
    auto T = [&](float x, float y) { return at + Vector2(x, y) * scale; };
    p.FillRoundedRect(T(0, 42), T(18, 58), 3 * scale, WHITE);
    p.FillPolygon({T(16, 42), T(60, 20), T(60, 80), T(16, 58)}, WHITE);
    p.FillRoundedRect(T(57, 14), T(68, 86), 4 * scale, WHITE);
}

void SingleHorn(VectorPainter& p) {
    Horn(p, 0.85f, {4, 7});
    p.Arc({60, 50}, 26, -35, 35, 6, WHITE);
    p.Arc({60, 50}, 38, -35, 35, 6, WHITE);
}

void MultiToneHorn(VectorPainter& p) {
    // At scale 0.62 the horn ends at x = 44.2, which leaves the right half free for the notes.
    Horn(p, 0.62f, {2, 6});
    // Two beamed notes: the horn plays tunes.
    p.FillEllipse({58, 30}, 9, 7, WHITE);
    p.FillEllipse({84, 36}, 9, 7, WHITE);
    p.Line({66, 31}, {66, 80}, 5, WHITE);
    p.Line({92, 37}, {92, 86}, 5, WHITE);
    // The beam rises 6 units from left to right, just as the heads (30 to 36) and the stems do, so
    // it stays parallel to them.
    p.FillPolygon({{63.5f, 70}, {94.5f, 76}, {94.5f, 89}, {63.5f, 83}}, WHITE);
}

void Lights(VectorPainter& p) {
    // A headlamp seen from the side, its beam to the left.
    p.FillShape(
        {50, 18}, {94, 82},
        [](Vector2 q) {
            const Vector2 c(54, 50);
            // Dividing by the radii turns the ellipse into a unit circle; multiplying by 32 brings
            // the result back to roughly design units. At (94, 50) it gives 0, which is the edge.
            const float round = (glm::length((q - c) / Vector2(40, 32)) - 1.f) * 32.f;
            // Values are negative inside, so max keeps only what lies inside both shapes. At (50,
            // 50) the ellipse gives -28.8 but the cut at x = 54 gives 4, so the point is outside.
            return std::max(round, 54.f - q.x);
        },
        WHITE);
    for (int i = 0; i < 4; ++i) {
        const float y = 28.f + static_cast<float>(i) * 15.f;
        p.Line({10, y - 4}, {40, y}, 7, WHITE);
    }
}

void Hazard(VectorPainter& p) {
    p.Polyline({{50, 88}, {10, 16}, {90, 16}}, 9, RED, true);
    p.Polyline({{50, 64}, {30, 28}, {70, 28}}, 7, RED, true);
}

void Wiper(VectorPainter& p) {
    // The sweep covers 52 degrees on either side of straight up and shares its centre with the
    // arm's pivot.
    p.Arc({50, 14}, 70, 38, 142, 6, WHITE);
    p.Line({50, 14}, {18, 66}, 7, WHITE);
    p.FillCircle({50, 14}, 8, WHITE);
    // Raindrops.
    for (const Vector2 d : {Vector2(62, 48), Vector2(78, 36), Vector2(74, 62)}) {
        p.FillCircle(d, 5, WHITE);
        // The tip of the drop. Its base corners lie almost on the circle of radius 5 (4.6 squared
        // plus 2 squared is about 25.2), so the sides meet the round part without a step.
        p.FillPolygon({d + Vector2(-4.6f, 2), d + Vector2(0, 13), d + Vector2(4.6f, 2)}, WHITE);
    }
}

void Strobe(VectorPainter& p) {
    p.FillRoundedRect({26, 14}, {74, 28}, 4, WHITE);
    // A disc of radius 22 round (50, 28), cut off below y = 28, makes a half dome standing on the
    // top edge of the housing.
    p.FillShape(
        {30, 26}, {70, 62},
        [](Vector2 q) { return std::max(glm::length(q - Vector2(50, 28)) - 22.f, 28.f - q.y); }, WHITE);
    const Color colours[] = {RED, Color::FromBytes(64, 140, 255), RED, Color::FromBytes(64, 140, 255), RED};
    for (int i = 0; i < 5; ++i) {
        // The rays stand at 20, 55, 90, 125 and 160 degrees, an even fan about the vertical.
        const float a = 20.f + 35.f * static_cast<float>(i);
        p.Line(Polar({50, 34}, 32, a), Polar({50, 34}, 46, a), 7, colours[i]);
    }
}

void Camera(VectorPainter& p) {
    p.FillRoundedRect({34, 66}, {60, 82}, 4, WHITE);
    p.FillRoundedRect({10, 22}, {90, 74}, 10, WHITE);
    // The lens is built in layers: a hole of radius 20, then a disc of 13 inside it, which leaves
    // a clear ring 7 units wide. Erasing after the disc would wipe it out.
    p.SetBlend(Blend::Erase);
    p.FillCircle({50, 48}, 20, WHITE);
    p.SetBlend(Blend::Over);
    p.FillCircle({50, 48}, 13, WHITE);
    p.SetBlend(Blend::Erase);
    p.FillCircle({76, 64}, 4, WHITE);
    p.SetBlend(Blend::Over);
}

void Pedal(VectorPainter& p, const Vector2& mn, const Vector2& mx, int ridges) {
    p.Shadow(mn + Vector2(2, -3), mx + Vector2(2, -3), 10, 5, Color(0, 0, 0, 0.45f));
    p.FillRoundedRectGradient(mn, mx, 10, Color::FromBytes(70, 76, 86), Color::FromBytes(178, 186, 198));
    p.StrokeRoundedRect(mn, mx, 10, 3, Color::FromBytes(40, 44, 52));
    // Dividing by ridges + 1 leaves an equal gap at both ends too. The brake pedal is 56 high with
    // 4 ridges, so the gap is 11.2 and the first ridge lies at y = 33.2.
    const float h = (mx.y - mn.y) / static_cast<float>(ridges + 1);
    for (int i = 1; i <= ridges; ++i) {
        const float y = mn.y + h * static_cast<float>(i);
        p.Line({mn.x + 8, y}, {mx.x - 8, y}, 4.5f, Color::FromBytes(38, 42, 50));
        // A thin pale line just above each dark ridge reads as its lit edge.
        p.Line({mn.x + 8, y + 2.5f}, {mx.x - 8, y + 2.5f}, 1.5f, Color(1, 1, 1, 0.35f));
    }
}

void SteeringWheel(VectorPainter& p) {
    p.Ring({50, 50}, 38, 11, WHITE);
    p.FillCircle({50, 50}, 12, WHITE);
    // The spokes end about 36 units from the centre, where the rim covers their ends, so no gap
    // shows between the two.
    p.Line({14, 54}, {50, 50}, 10, WHITE);
    p.Line({86, 54}, {50, 50}, 10, WHITE);
    p.Line({50, 50}, {50, 14}, 10, WHITE);
}

// Makes two corners per point, outer on even i and inner on odd, 180 / points degrees apart. Five
// points give ten corners in steps of 36 degrees, and the default rotation puts the first tip at
// the top.
std::vector<Vector2> Star(const Vector2& c, float outer, float inner, int points, float rotation = 90.f) {
    std::vector<Vector2> star;
    for (int i = 0; i < points * 2; ++i)
        star.push_back(Polar(c, i % 2 ? inner : outer,
                             rotation + 180.f * static_cast<float>(i) / static_cast<float>(points)));
    return star;
}

void Coin(VectorPainter& p) {
    p.FillCircle({50, 47}, 43, Color::FromBytes(190, 120, 10));
    // The face sits higher than the dark disc beneath: its lower edge is at y = 10 against 4, so 6
    // units of dark rim show at the bottom and give the coin thickness.
    p.FillShape(
        {7, 7}, {93, 93}, [](Vector2 q) { return glm::length(q - Vector2(50, 52)) - 42.f; },
        Color::FromBytes(255, 205, 60));
    p.Ring({50, 51}, 33, 4, Color::FromBytes(214, 150, 20));
    p.FillPolygon(Star({50, 51}, 22, 9.5f, 5), Color::FromBytes(226, 160, 24));
    p.Arc({50, 52}, 38, 110, 160, 4, Color(1, 1, 1, 0.7f));
}

void Lock(VectorPainter& p) {
    p.Arc({50, 56}, 19, 0, 180, 10, WHITE);
    // The legs start where the half circle ends, at 50 - 19 = 31 and 50 + 19 = 69, and run down
    // into the body, whose top is at y = 56.
    p.Line({31, 56}, {31, 50}, 10, WHITE);
    p.Line({69, 56}, {69, 50}, 10, WHITE);
    p.FillRoundedRect({20, 10}, {80, 56}, 8, WHITE);
    p.SetBlend(Blend::Erase);
    p.FillCircle({50, 38}, 7, WHITE);
    p.FillRoundedRect({46.5f, 20}, {53.5f, 36}, 2, WHITE);
    p.SetBlend(Blend::Over);
}

void Settings(VectorPainter& p) {
    std::vector<Vector2> gear;
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        const float a = 360.f * static_cast<float>(i) / teeth;
        const float step = 360.f / teeth;
        // Five corners make one tooth: two in the valley at radius 31, two at the tip at 43, and
        // one back down. For the first tooth the angles are -22.5, -9.9, -6.3, 6.3 and 9.9. The
        // next tooth begins at 22.5, so the valley's end needs no corner of its own here.
        gear.push_back(Polar({50, 50}, 31, a - step * 0.5f));
        gear.push_back(Polar({50, 50}, 31, a - step * 0.22f));
        gear.push_back(Polar({50, 50}, 43, a - step * 0.14f));
        gear.push_back(Polar({50, 50}, 43, a + step * 0.14f));
        gear.push_back(Polar({50, 50}, 31, a + step * 0.22f));
    }
    p.FillPolygon(gear, WHITE);
    p.SetBlend(Blend::Erase);
    p.FillCircle({50, 50}, 13, WHITE);
    p.SetBlend(Blend::Over);
}

void Pause(VectorPainter& p) {
    p.FillRoundedRect({26, 16}, {43, 84}, 5, WHITE);
    p.FillRoundedRect({57, 16}, {74, 84}, 5, WHITE);
}

void Play(VectorPainter& p) {
    p.FillPolygon({{30, 14}, {84, 50}, {30, 86}}, WHITE);
    // Stroking the outline of the same triangle in the same colour makes it a little larger than
    // the fill alone.
    p.Polyline({{30, 14}, {84, 50}, {30, 86}}, 8, WHITE, true);
}

void Close(VectorPainter& p) {
    p.Line({22, 22}, {78, 78}, 13, WHITE);
    p.Line({22, 78}, {78, 22}, 13, WHITE);
}

void Check(VectorPainter& p) {
    p.Polyline({{16, 52}, {40, 28}, {86, 76}}, 13, WHITE);
}

void Home(VectorPainter& p) {
    p.Polyline({{10, 50}, {50, 88}, {90, 50}}, 10, WHITE);
    p.FillPolygon({{22, 50}, {50, 77}, {78, 50}, {78, 12}, {22, 12}}, WHITE);
    p.SetBlend(Blend::Erase);
    p.FillRoundedRect({42, 12}, {58, 40}, 3, WHITE);
    p.SetBlend(Blend::Over);
}

// Shared by SoundOn and SoundOff; it stops at x = 50 so that the waves or the cross have the right
// half.
void Speaker(VectorPainter& p) {
    p.FillRoundedRect({8, 36}, {28, 64}, 3, WHITE);
    p.FillPolygon({{24, 36}, {50, 14}, {50, 86}, {24, 64}}, WHITE);
}

void SoundOn(VectorPainter& p) {
    Speaker(p);
    p.Arc({52, 50}, 16, -45, 45, 7, WHITE);
    p.Arc({52, 50}, 32, -45, 45, 7, WHITE);
}

void SoundOff(VectorPainter& p) {
    Speaker(p);
    p.Line({64, 36}, {90, 64}, 8, WHITE);
    p.Line({64, 64}, {90, 36}, 8, WHITE);
}

void Eye(VectorPainter& p) {
    p.FillShape(
        {6, 22}, {94, 78},
        [](Vector2 q) {
            // The overlap of two discs of radius 50 centred 30 below and 30 above the middle. It
            // runs from y = 30 to 70, and its corners lie at x = 10 and 90, since the root of 2500
            // - 900 is 40.
            return std::max(glm::length(q - Vector2(50, 20)) - 50.f, glm::length(q - Vector2(50, 80)) - 50.f);
        },
        WHITE);
    p.SetBlend(Blend::Erase);
    p.FillCircle({50, 50}, 19, WHITE);
    p.SetBlend(Blend::Over);
    p.FillCircle({50, 50}, 12, WHITE);
}

void MirrorIcon(VectorPainter& p) {
    // The arm starts at (66, 52), inside the housing, so the two join without a gap.
    p.Line({66, 52}, {90, 26}, 9, WHITE);
    p.FillRoundedRect({10, 34}, {70, 82}, 16, WHITE);
    p.SetBlend(Blend::Erase);
    p.Line({24, 48}, {40, 68}, 5, WHITE);
    p.SetBlend(Blend::Over);
}

void Bell(VectorPainter& p) {
    p.FillCircle({50, 13}, 9, WHITE);
    p.FillShape(
        {14, 20}, {86, 86},
        [](Vector2 q) {
            const float dome = glm::length((q - Vector2(50, 58)) / Vector2(26, 28)) - 1.f;
            // The skirt widens downwards: its half-width is 26 at y = 58, where it meets the
            // dome's own 26, and 35 at y = 38.
            const float skirt = std::max(std::fabs(q.x - 50.f) - (26.f + (58.f - q.y) * 0.45f),
                                         std::max(q.y - 58.f, 24.f - q.y));
            // Taking the min joins dome and skirt into one shape. The dome's value is a ratio, so
            // times 26 puts it on about the same scale as the skirt's.
            return std::min(dome * 26.f, skirt);
        },
        WHITE);
    p.FillRoundedRect({12, 20}, {88, 28}, 4, WHITE);
    p.FillCircle({50, 88}, 5, WHITE);
}

void Tree(VectorPainter& p) {
    p.FillRect({44, 8}, {56, 30}, WHITE);
    // Each tier starts below the tip of the one under it (50 against 62, 70 against 80), so the
    // overlaps leave no gaps up the tree.
    p.FillPolygon({{14, 28}, {50, 62}, {86, 28}}, WHITE);
    p.FillPolygon({{20, 50}, {50, 80}, {80, 50}}, WHITE);
    p.FillPolygon({{28, 70}, {50, 94}, {72, 70}}, WHITE);
}

void Fuel(VectorPainter& p) {
    p.FillRoundedRect({14, 10}, {62, 88}, 7, WHITE);
    p.SetBlend(Blend::Erase);
    p.FillRoundedRect({22, 56}, {54, 80}, 3, WHITE);
    p.SetBlend(Blend::Over);
    p.Polyline({{62, 70}, {76, 70}, {80, 64}, {80, 26}, {86, 20}}, 6, WHITE);
    p.FillRoundedRect({80, 70}, {90, 86}, 3, WHITE);
}

void Passenger(VectorPainter& p) {
    p.FillCircle({50, 70}, 17, WHITE);
    p.FillShape(
        {16, 8}, {84, 50},
        [](Vector2 q) {
            // The upper half of an ellipse centred on its own base line. It peaks at y = 50 while
            // the head ends at 70 - 17 = 53, which keeps 3 units clear as a neck line.
            return std::max(glm::length((q - Vector2(50, 8)) / Vector2(34, 42)) - 1.f, 8.f - q.y) * 34.f;
        },
        WHITE);
}

void Cart(VectorPainter& p) {
    p.Polyline({{6, 84}, {20, 84}, {32, 34}, {80, 34}}, 7, WHITE);
    p.FillPolygon({{24, 70}, {90, 70}, {82, 40}, {30, 40}}, WHITE);
    p.FillCircle({36, 20}, 8, WHITE);
    p.FillCircle({74, 20}, 8, WHITE);
}

void Chevron(VectorPainter& p, bool right) {
    // Points left as written, with the tip at x = 28; the mirrored one has it at 72.
    std::vector<Vector2> c = {{64, 14}, {28, 50}, {64, 86}};
    p.Polyline(right ? Mirror(c) : c, 14, WHITE);
}

void DashboardIcon(VectorPainter& p) {
    p.Arc({50, 36}, 38, -20, 200, 9, WHITE);
    for (int i = 0; i <= 4; ++i) {
        // Five ticks 55 degrees apart, from 200 down to -20, so the first and last fall on the
        // ends of the dial's arc.
        const float a = 200.f - 55.f * static_cast<float>(i);
        p.Line(Polar({50, 36}, 24, a), Polar({50, 36}, 30, a), 5, WHITE);
    }
    // Drawn before the hub, which then covers the needle's inner end.
    p.Line({50, 36}, Polar({50, 36}, 30, 55), 7, AMBER);
    p.FillCircle({50, 36}, 8, WHITE);
}

void Gift(VectorPainter& p) {
    const Color box = Color::FromBytes(255, 92, 92);
    const Color ribbon = Color::FromBytes(255, 214, 64);
    p.FillRoundedRect({16, 8}, {84, 58}, 5, box);
    p.FillRoundedRect({10, 56}, {90, 72}, 4, box);
    // The ribbon has to follow the box and the lid, or they would paint over it.
    p.FillRect({44, 8}, {56, 72}, ribbon);
    p.Ring({38, 80}, 10, 6, ribbon);
    p.Ring({62, 80}, 10, 6, ribbon);
}

void DrawIcon(eIcon icon, VectorPainter& p) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point to
    // a new eIcon without a drawing. Such an icon would leave its cell unpainted.
    switch (icon) {
    case eIcon::DoorOpen:
        DoorOpen(p);
        break;
    case eIcon::DoorClosed:
        DoorClosed(p);
        break;
    case eIcon::EngineOn:
        Power(p, GREEN);
        break;
    case eIcon::EngineOff:
        Power(p, RED);
        break;
    case eIcon::Horn:
        SingleHorn(p);
        break;
    case eIcon::MultiToneHorn:
        MultiToneHorn(p);
        break;
    case eIcon::Lights:
        Lights(p);
        break;
    case eIcon::SignalLeft:
        Arrow(p, false, GREEN);
        break;
    case eIcon::SignalRight:
        Arrow(p, true, GREEN);
        break;
    case eIcon::Hazard:
        Hazard(p);
        break;
    case eIcon::Wiper:
        Wiper(p);
        break;
    case eIcon::Strobe:
        Strobe(p);
        break;
    case eIcon::Camera:
        Camera(p);
        break;
    case eIcon::GasPedal:
        Pedal(p, {27, 3}, {73, 97}, 6);
        break;
    case eIcon::BrakePedal:
        Pedal(p, {8, 22}, {92, 78}, 4);
        break;
    case eIcon::SteeringWheel:
        SteeringWheel(p);
        break;
    case eIcon::Coin:
        Coin(p);
        break;
    case eIcon::Lock:
        Lock(p);
        break;
    case eIcon::Settings:
        Settings(p);
        break;
    case eIcon::Pause:
        Pause(p);
        break;
    case eIcon::Play:
        Play(p);
        break;
    case eIcon::Close:
        Close(p);
        break;
    case eIcon::Check:
        Check(p);
        break;
    case eIcon::Home:
        Home(p);
        break;
    case eIcon::SoundOn:
        SoundOn(p);
        break;
    case eIcon::SoundOff:
        SoundOff(p);
        break;
    case eIcon::Eye:
        Eye(p);
        break;
    case eIcon::Mirror:
        MirrorIcon(p);
        break;
    case eIcon::Bell:
        Bell(p);
        break;
    case eIcon::Tree:
        Tree(p);
        break;
    case eIcon::Fuel:
        Fuel(p);
        break;
    case eIcon::Passenger:
        Passenger(p);
        break;
    case eIcon::Cart:
        Cart(p);
        break;
    case eIcon::ArrowLeft:
        Chevron(p, false);
        break;
    case eIcon::ArrowRight:
        Chevron(p, true);
        break;
    case eIcon::Dashboard:
        DashboardIcon(p);
        break;
    case eIcon::Gift:
        Gift(p);
        break;
    case eIcon::Count:
        break;
    }
}

// Panels are drawn in a 128 px cell, one design unit a pixel.
void DrawPanel(ePanel panel, VectorPainter& p) {
    switch (panel) {
    case ePanel::Panel:
        p.FillRoundedRectGradient({2, 2}, {126, 126}, 26, Color::FromBytes(14, 20, 32, 225),
                                  Color::FromBytes(30, 40, 60, 225));
        p.StrokeRoundedRect({3, 3}, {125, 125}, 25, 2, Color(1, 1, 1, 0.16f));
        break;
    case ePanel::Button:
        p.FillRoundedRect({3, 2}, {125, 122}, 24,
                          Color::FromBytes(150, 150, 150)); // the bevel under the face
        p.FillRoundedRectGradient({3, 9}, {125, 126}, 24, Color::FromBytes(214, 214, 214), Color::White());
        p.StrokeRoundedRect({4, 9.5f}, {124, 125}, 23, 2, Color(1, 1, 1, 0.7f));
        break;
    case ePanel::RoundButton:
        // The dark disc reaches down to y = 2 and the face only to 66 - 59 = 7, so a 5 px bevel
        // shows at the bottom.
        p.FillCircle({64, 62}, 60, Color::FromBytes(150, 150, 150));
        p.FillShape(
            {4, 4}, {124, 124}, [](Vector2 q) { return glm::length(q - Vector2(64, 66)) - 59.f; },
            Color::FromBytes(222, 222, 222));
        p.FillShape(
            {8, 30}, {120, 124}, [](Vector2 q) { return glm::length(q - Vector2(64, 68)) - 55.f; },
            Color::White());
        break;
    case ePanel::Pill:
        // The height of 60 is twice the corner radius of 30, which makes the ends half circles;
        // the stroke does the same with 58 and 29.
        p.FillRoundedRect({2, 34}, {126, 94}, 30, Color::FromBytes(12, 18, 28, 200));
        p.StrokeRoundedRect({3, 35}, {125, 93}, 29, 2, Color(1, 1, 1, 0.18f));
        break;
    case ePanel::Outline:
        p.StrokeRoundedRect({6, 6}, {122, 122}, 22, 6, Color::White());
        break;
    case ePanel::Shadow:
        // The 24 px inset on each side leaves room in the cell for the soft edge to fade.
        p.Shadow({24, 24}, {104, 104}, 22, 18, Color(0, 0, 0, 0.55f));
        break;
    case ePanel::Count:
        break;
    }
}

} // namespace

// A function-local static is built on the first call, even when several threads arrive together,
// so that call bears the cost of painting the whole sheet. The atlas then stays until the program
// ends.
const IconAtlas& IconAtlas::Get() {
    static const IconAtlas atlas;
    return atlas;
}

IconAtlas::IconAtlas() : sheet_(std::make_shared<engine::SpriteSheet>(SHEET, SHEET)) {
    for (int i = 0; i < static_cast<int>(eIcon::Count); ++i) {
        const int x = (i % COLUMNS) * ICON_SIZE;
        const int y = (i / COLUMNS) * ICON_SIZE;
        // Icons are painted inside the margin, 108 px for 100 design units, but the sprite below
        // covers the full 128 px cell. Icon 10, for example, has its cell at (256, 128) and is
        // painted from (266, 138).
        VectorPainter painter(*sheet_, x + MARGIN, y + MARGIN, ICON_SIZE - 2 * MARGIN, ICON_SIZE - 2 * MARGIN,
                              100, 100);
        DrawIcon(static_cast<eIcon>(i), painter);
        icons_[static_cast<std::size_t>(i)] =
            engine::Sprite(sheet_, x, y, ICON_SIZE, ICON_SIZE, Name(static_cast<eIcon>(i)));
    }
    // Rounds up so that panels start on a fresh row: 37 icons give (37 + 7) / 8 = 5, which is y =
    // 640. More than 56 icons would push the panels off the sheet.
    const int panelRow = (static_cast<int>(eIcon::Count) + COLUMNS - 1) / COLUMNS;
    // Nine-slice borders in ePanel order, one entry for each; 0 means the sprite is not sliced. A
    // border must reach past the rounded corner, or the curve gets stretched: Panel's corner ends
    // at 2 + 26 = 28, within its 32.
    static constexpr float BORDERS[] = {32, 32, 0, 40, 30, 44};
    for (int i = 0; i < static_cast<int>(ePanel::Count); ++i) {
        const int x = (i % COLUMNS) * ICON_SIZE;
        const int y = (panelRow + i / COLUMNS) * ICON_SIZE;
        VectorPainter painter(*sheet_, x, y, ICON_SIZE, ICON_SIZE, ICON_SIZE, ICON_SIZE);
        DrawPanel(static_cast<ePanel>(i), painter);
        engine::Sprite sprite(sheet_, x, y, ICON_SIZE, ICON_SIZE);
        const float border = BORDERS[i];
        // The pill fills only y 34 to 94 of its cell, so its sprite takes the 64 px band from 32
        // to 96 and leaves out the empty rows.
        if (static_cast<ePanel>(i) == ePanel::Pill)
            sprite = engine::Sprite(sheet_, x, y + 32, ICON_SIZE, 64).WithBorder(border, 30, border, 30);
        else if (border > 0)
            sprite = sprite.WithBorder(border);
        panels_[static_cast<std::size_t>(i)] = sprite;
    }
    // Comes after the last cell is painted, so one call covers the whole sheet.
    sheet_->MarkChanged();
}

// Values outside the range, Count included, get the first icon. A negative value turns into a huge
// size_t and fails the same test, so one comparison is enough.
const engine::Sprite& IconAtlas::Icon(eIcon icon) const {
    const auto i = static_cast<std::size_t>(icon);
    return i < icons_.size() ? icons_[i] : icons_[0];
}

// Falls back to the first panel in the same way as Icon.
const engine::Sprite& IconAtlas::Panel(ePanel panel) const {
    const auto i = static_cast<std::size_t>(panel);
    return i < panels_.size() ? panels_[i] : panels_[0];
}

const char* IconAtlas::Name(eIcon icon) {
    static constexpr const char* NAMES[] = {
        "door_open", "door_closed", "engine_on",    "engine_off",     "horn",        "multi_tone_horn",
        "lights",    "signal_left", "signal_right", "hazard",         "wiper",       "strobe",
        "camera",    "gas_pedal",   "brake_pedal",  "steering_wheel", "coin",        "lock",
        "settings",  "pause",       "play",         "close",          "check",       "home",
        "sound_on",  "sound_off",   "eye",          "mirror",         "bell",        "tree",
        "fuel",      "passenger",   "cart",         "arrow_left",     "arrow_right", "dashboard",
        "gift",
    };
    // Checks the number of names only; their order has to follow eIcon by hand, because the enum
    // value is the index.
    static_assert(std::size(NAMES) == static_cast<std::size_t>(eIcon::Count), "every icon needs its name");
    const auto i = static_cast<std::size_t>(icon);
    return i < std::size(NAMES) ? NAMES[i] : "unknown";
}

} // namespace content
