/*
 * Builds the body pieces of a cut, the palette pictures and looks that colour them, and a seated
 * driver merged into one mesh. Both kinds of body go through Build, which calls one function per
 * piece, and those draw through Painter. A null look makes Painter write palette coordinates,
 * while a given look puts its colours into the vertices. For palette bodies, PaletteUv and Palette
 * have to agree on which cell belongs to which part. Piece coordinates are relative to the piece's
 * own joint, so the lengths drawn here must fit the joint constants in the header.
 */
#include "content/meshes/PersonMesh.h"

#include "content/meshes/MeshBuilder.h"

#include <functional>

namespace content {

using engine::Color;
using engine::Matrix4;
using engine::Vector2;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

// Builds pieces part by part: each part is drawn into a scratch mesh,
// painted (palette coordinates, or its look's colour in the vertices) and
// appended, squashed if asked, to the piece.
class Painter {
public:
    // Holds a reference and a pointer, so the piece and the look must outlive the painter. A null
    // `baked` selects palette coordinates.
    Painter(MeshData& piece, const PersonLook* baked) : piece_(piece), baked_(baked) {}

    // `shape` is applied while appending, so `draw` works in unsquashed coordinates and the parts
    // already in the piece are not affected.
    void Part(ePersonPart part, const std::function<void(MeshBuilder&)>& draw,
              const Matrix4& shape = Matrix4(1.f)) {
        // A separate mesh per part lets the loop below overwrite every coordinate in it without
        // touching parts painted earlier.
        MeshData scratch;
        MeshBuilder b(scratch);
        b.SetColor(baked_ ? baked_->Of(part) : Color::White());
        draw(b);
        // Whatever coordinates the builder wrote are replaced by one point, so the whole part
        // samples a single cell.
        if (!baked_)
            for (auto& uv : scratch.uvs)
                uv = PersonMesh::PaletteUv(part);
        piece_.Append(scratch, shape);
    }

private:
    MeshData& piece_;
    const PersonLook* baked_;
};

// The matrices act from right to left: `about` moves to the origin, the scale is applied, and it
// moves back, so that point stays fixed. With `about` at zero and a z scale of 0.72, a point at z
// 0.172 ends at about 0.124.
Matrix4 Squash(const Vector3& about, const Vector3& scale) {
    return glm::translate(Matrix4(1.f), about) * glm::scale(Matrix4(1.f), scale) *
           glm::translate(Matrix4(1.f), -about);
}

// `top` is the height of the upper end relative to the joint, and the limb runs down from there.
// Limb(0.02, 0.3, ...) is centred at y -0.13 and spans 0.02 to -0.28. A top slightly above zero
// makes the limb overlap its neighbour, which hides the gap when the joint bends.
MeshBuilder::Cylinder Limb(float top, float length, float radiusTop, float radiusBottom, int segments = 7) {
    MeshBuilder::Cylinder c;
    c.center = Vector3(0, top - length * 0.5f, 0);
    c.length = length;
    c.radiusStart = radiusBottom; // the axis points up: start is the lower end
    c.radiusEnd = radiusTop;
    c.segments = segments;
    return c;
}

// This one test also decides the tunic, the handbag, the long sleeves and the wider hips and legs,
// so a change here alters most pieces of a cut.
bool Hijab(eBodyCut cut) {
    return cut == eBodyCut::Woman;
}

// ---- pieces ----

MeshData Hips(eBodyCut cut, const PersonLook* baked) {
    MeshData mesh;
    Painter p(mesh, baked);
    const float wide = Hijab(cut) ? 0.34f : 0.31f;
    p.Part(ePersonPart::Bottom,
           [&](MeshBuilder& b) { b.Ball(Vector3(0, 0.0f, 0), Vector3(wide * 0.5f, 0.1f, 0.11f), 8, 4); });
    if (!Hijab(cut)) // a belt; a tunic hides it
        p.Part(ePersonPart::Features, [&](MeshBuilder& b) {
            // The belt is narrower than the ball at its widest, but at y 0.07 the ball has shrunk
            // to roughly 0.71 of its width, so the belt still stands out around it.
            b.Box(Vector3(0, 0.07f, 0), Vector3(wide - 0.02f, 0.028f, 0.2f), Math::Identity());
        });
    return mesh;
}

MeshData Torso(eBodyCut cut, const PersonLook* baked) {
    MeshData mesh;
    Painter p(mesh, baked);
    const float front = 0.72f; // torsos are flatter front to back than side to side
    const bool tunic = Hijab(cut);
    // The spine joint is 0.08 above the hips, so the tunic's edge at -0.2 hangs 0.12 below the hip
    // joint, while a shirt ends just under the spine joint.
    const float bottom = tunic ? -0.2f : -0.02f;
    const Matrix4 flat = Squash(Vector3(0.f), Vector3(1.f, 1.f, front));
    p.Part(
        ePersonPart::Top,
        [&](MeshBuilder& b) {
            MeshBuilder::Cylinder body;
            // Centre and length both follow from the ends `bottom` and 0.37, so changing `bottom`
            // leaves the shoulders in place. A tunic gets centre 0.085 and length 0.57, a shirt
            // 0.175 and 0.39.
            body.center = Vector3(0, (bottom + 0.37f) * 0.5f, 0);
            body.length = 0.37f - bottom;
            body.radiusStart = tunic ? 0.2f : 0.148f;
            body.radiusEnd = 0.172f;
            body.segments = 8;
            // Half of the 45 degree step between eight segments, which swaps the places of edges
            // and flat sides. The hem uses the same phase so that its corners line up with the
            // body's.
            body.phaseDegrees = 22.5f;
            b.AddCylinder(body);
            b.Ball(Vector3(0, 0.37f, 0), Vector3(0.205f, 0.065f, 0.16f), 8, 4); // shoulders
        },
        flat);
    // The details below are drawn without `flat`, so they need the depth after squashing: 0.172 *
    // 0.72, about 0.124. Using the plain radius would leave them floating in front of the shirt.
    const float chest = 0.172f * front; // how far the shirt's front stands out
    if (!tunic) {
        p.Part(ePersonPart::TopAccent, [&](MeshBuilder& b) {
            // A collar either side of the neck and a breast pocket.
            for (float side : {-1.f, 1.f})
                b.Box(Vector3(side * 0.04f, 0.4f, chest - 0.01f), Vector3(0.06f, 0.035f, 0.03f),
                      Math::Euler(0.f, 0.f, side * 30.f));
            b.Box(Vector3(-0.075f, 0.27f, chest + 0.004f), Vector3(0.06f, 0.06f, 0.012f), Math::Identity());
        });
        p.Part(ePersonPart::White, [&](MeshBuilder& b) {
            // The body widens upwards, so higher buttons are set slightly further out: y 0.26 adds
            // 0.0052 to the depth, y 0.08 only 0.0016.
            for (float y : {0.08f, 0.17f, 0.26f})
                b.Box(Vector3(0, y, chest - 0.003f + y * 0.02f), Vector3(0.014f, 0.014f, 0.012f),
                      Math::Identity());
        });
    } else {
        p.Part(
            ePersonPart::TopAccent,
            [&](MeshBuilder& b) {
                // The tunic's hem and cuff band.
                MeshBuilder::Cylinder hem;
                hem.center = Vector3(0, bottom + 0.02f, 0);
                hem.length = 0.04f;
                // A little more than the body's lower radius of 0.2, so the band lies outside the
                // cloth instead of in the same surface. It takes the same squash as the body to
                // keep that margin all round.
                hem.radiusStart = hem.radiusEnd = 0.203f;
                hem.segments = 8;
                hem.phaseDegrees = 22.5f;
                hem.capStart = hem.capEnd = false;
                b.AddCylinder(hem);
            },
            flat);
    }
    if (cut == eBodyCut::Pupil)
        p.Part(ePersonPart::Bag, [&](MeshBuilder& b) {
            // The satchel reaches from z -0.22 to -0.11, and its inner face sinks slightly into
            // the back, which leaves no gap.
            b.Box(Vector3(0, 0.2f, -0.165f), Vector3(0.27f, 0.32f, 0.11f), Math::Identity()); // satchel
            for (float side : {-1.f, 1.f})
                b.Box(Vector3(side * 0.085f, 0.3f, chest - 0.01f), Vector3(0.035f, 0.2f, 0.02f),
                      Math::Euler(-8.f, 0.f, 0.f));
        });
    // The turn of -33 degrees leans the strap's upper end towards +x: its ends lie near (0.14,
    // 0.41) and (-0.14, -0.01). The bag at x -0.2 therefore has to stay on the -x side, beside the
    // lower end.
    if (tunic)
        p.Part(ePersonPart::Bag, [&](MeshBuilder& b) {
            // A handbag on a strap from the right shoulder to the left hip.
            b.Box(Vector3(0.0f, 0.2f, chest + 0.004f), Vector3(0.03f, 0.5f, 0.012f),
                  Math::Euler(0.f, 0.f, -33.f));
            b.Box(Vector3(-0.2f, -0.04f, 0.03f), Vector3(0.07f, 0.17f, 0.22f), Math::Identity());
        });
    // A conductor has no tunic, so he already has the collar, pocket and buttons from above. The
    // vest panels start 0.04 either side of the middle, and the buttons show in the opening
    // between them.
    if (cut == eBodyCut::Conductor) {
        p.Part(ePersonPart::TopAccent, [&](MeshBuilder& b) {
            // An open vest: two front panels and the back.
            for (float side : {-1.f, 1.f})
                b.Box(Vector3(side * 0.1f, 0.2f, chest - 0.005f), Vector3(0.12f, 0.36f, 0.025f),
                      Math::Euler(0.f, side * 8.f, 0.f));
            b.Box(Vector3(0, 0.2f, -chest + 0.005f), Vector3(0.3f, 0.36f, 0.025f), Math::Identity());
        });
        p.Part(ePersonPart::White, [&](MeshBuilder& b) {
            // The towel over his right shoulder.
            b.Box(Vector3(0.13f, 0.41f, 0.0f), Vector3(0.12f, 0.03f, 0.3f), Math::Identity());
            b.Box(Vector3(0.14f, 0.3f, 0.14f), Vector3(0.11f, 0.22f, 0.025f), Math::Euler(-10.f, 0.f, 0.f));
        });
    }
    return mesh;
}

// The face sits on the head (or in the hijab's opening) at `front`.
void Face(Painter& p, float front, float eyes) {
    // Depths are staggered around `front` so that the layers don't share a surface: the whites end
    // 0.001 behind it and the pupils 0.004 before it.
    p.Part(ePersonPart::White, [&](MeshBuilder& b) {
        for (float side : {-1.f, 1.f})
            b.Box(Vector3(side * 0.034f, eyes, front - 0.006f), Vector3(0.028f, 0.016f, 0.01f),
                  Math::Identity());
    });
    p.Part(ePersonPart::Features, [&](MeshBuilder& b) {
        for (float side : {-1.f, 1.f})
            b.Box(Vector3(side * 0.033f, eyes, front), Vector3(0.013f, 0.015f, 0.008f), Math::Identity());
    });
    p.Part(ePersonPart::Hair, [&](MeshBuilder& b) {
        // Multiplying the tilt by `side` mirrors the brows, with the outer ends lower on both.
        for (float side : {-1.f, 1.f})
            b.Box(Vector3(side * 0.036f, eyes + 0.024f, front - 0.008f), Vector3(0.036f, 0.009f, 0.012f),
                  Math::Euler(0.f, 0.f, side * -6.f));
    });
    p.Part(ePersonPart::Skin, [&](MeshBuilder& b) {
        // The negative turn about x brings the lower end of the nose forward.
        b.Box(Vector3(0, eyes - 0.026f, front + 0.004f), Vector3(0.022f, 0.04f, 0.026f),
              Math::Euler(-14.f, 0.f, 0.f));
    });
    p.Part(ePersonPart::Lips, [&](MeshBuilder& b) {
        b.Box(Vector3(0, eyes - 0.064f, front - 0.01f), Vector3(0.04f, 0.011f, 0.012f), Math::Identity());
    });
}

MeshData Head(eBodyCut cut, const PersonLook* baked) {
    MeshData mesh;
    Painter p(mesh, baked);
    p.Part(ePersonPart::Skin, [&](MeshBuilder& b) {
        b.AddCylinder(Limb(0.1f, 0.11f, 0.048f, 0.054f, 6)); // neck
    });
    // This branch returns early because the headwear takes the place of hair and ears. The neck
    // above is common to both kinds of head.
    if (Hijab(cut)) {
        p.Part(ePersonPart::Headwear, [&](MeshBuilder& b) {
            b.Ball(Vector3(0, 0.165f, -0.01f), Vector3(0.108f, 0.13f, 0.114f), 10, 6);
            // The drape over the neck and the tops of the shoulders.
            MeshBuilder::Cylinder drape;
            drape.center = Vector3(0, 0.03f, -0.01f);
            drape.length = 0.14f;
            drape.radiusStart = 0.19f;
            drape.radiusEnd = 0.1f;
            drape.segments = 10;
            b.AddCylinder(drape);
        });
        // The face ball reaches z 0.116 and the headwear ball only 0.104, so the face comes
        // through the cloth in front. It is narrower than the cloth, 0.07 against 0.108, which
        // leaves a rim around it. Moving either ball changes the size of that opening.
        p.Part(
            ePersonPart::Skin,
            [&](MeshBuilder& b) { b.Ball(Vector3(0, 0.158f, 0.046f), Vector3(0.07f, 0.085f, 0.07f), 10, 6); },
            Matrix4(1.f));
        Face(p, 0.112f, 0.172f);
        return mesh;
    }
    p.Part(ePersonPart::Skin, [&](MeshBuilder& b) {
        b.Ball(Vector3(0, 0.16f, 0.01f), Vector3(0.092f, 0.115f, 0.103f), 10, 6);
        for (float side : {-1.f, 1.f})
            b.Ball(Vector3(side * 0.09f, 0.155f, 0.0f), Vector3(0.016f, 0.03f, 0.022f), 5, 3); // ears
    });
    p.Part(ePersonPart::Hair, [&](MeshBuilder& b) {
        // Set higher and further back than the skull, the hair covers the crown and the back (z
        // -0.12 against -0.093) but stops at 0.084 in front, short of the face.
        b.Ball(Vector3(0, 0.212f, -0.018f), Vector3(0.098f, 0.078f, 0.102f), 10, 5);
        if (cut == eBodyCut::Conductor) // a little fuller on top
            b.Ball(Vector3(0, 0.262f, 0.02f), Vector3(0.07f, 0.03f, 0.07f), 8, 3);
    });
    // The skull's foremost point is at z 0.113, but at the eyes, 0.034 off the middle, its surface
    // has curved back to about 0.105. The value 0.106 therefore lays the eyes on the skin.
    Face(p, 0.106f, 0.172f);
    return mesh;
}

MeshData UpperArm(eBodyCut cut, const PersonLook* baked) {
    MeshData mesh;
    Painter p(mesh, baked);
    if (Hijab(cut)) {
        // The sleeve ends at -0.28, just past the elbow at -UPPER_ARM, where the forearm's sleeve
        // takes over.
        p.Part(ePersonPart::Top, [&](MeshBuilder& b) { b.AddCylinder(Limb(0.02f, 0.3f, 0.058f, 0.047f)); });
        return mesh;
    }
    // The sleeve ends at -0.14 and the skin starts at -0.13 with a smaller radius, so the arm
    // comes out of the sleeve without a gap.
    p.Part(ePersonPart::Top, [&](MeshBuilder& b) { b.AddCylinder(Limb(0.02f, 0.16f, 0.06f, 0.055f)); });
    p.Part(ePersonPart::Skin, [&](MeshBuilder& b) { b.AddCylinder(Limb(-0.13f, 0.16f, 0.045f, 0.041f)); });
    return mesh;
}

MeshData Forearm(eBodyCut cut, const PersonLook* baked) {
    MeshData mesh;
    Painter p(mesh, baked);
    p.Part(Hijab(cut) ? ePersonPart::Top : ePersonPart::Skin,
           [&](MeshBuilder& b) { b.AddCylinder(Limb(0.01f, 0.22f, 0.044f, 0.036f)); });
    p.Part(ePersonPart::Skin, [&](MeshBuilder& b) {
        b.Box(Vector3(0, -0.255f, 0.006f), Vector3(0.05f, 0.085f, 0.03f), Math::Identity()); // hand
        b.Box(Vector3(0.022f, -0.235f, 0.02f), Vector3(0.016f, 0.045f, 0.018f), Math::Euler(20.f, 0.f, 0.f));
    });
    return mesh;
}

MeshData Thigh(eBodyCut cut, const PersonLook* baked) {
    MeshData mesh;
    Painter p(mesh, baked);
    const float wide = Hijab(cut) ? 1.14f : 1.f;
    p.Part(ePersonPart::Bottom, [&](MeshBuilder& b) {
        // Starting 0.02 above the hip, the leg ends at -0.45, which is 0.01 below the knee. The
        // shin starts 0.02 above the knee, so the two overlap by 0.03 and the joint stays covered
        // as it bends.
        b.AddCylinder(Limb(0.02f, PersonMesh::THIGH + 0.03f, 0.08f * wide, 0.06f * wide));
    });
    return mesh;
}

MeshData Shin(eBodyCut cut, const PersonLook* baked) {
    MeshData mesh;
    Painter p(mesh, baked);
    const float wide = Hijab(cut) ? 1.35f : 1.f;
    // THIGH and SHIN add up to JOINT_HIPS (0.44 + 0.46 = 0.9), which puts the soles on the ground
    // when the legs hang straight.
    const float sole = PersonMesh::SHIN;
    p.Part(ePersonPart::Bottom,
           [&](MeshBuilder& b) { b.AddCylinder(Limb(0.02f, sole - 0.06f, 0.058f * wide, 0.046f * wide)); });
    if (cut == eBodyCut::Pupil)
        p.Part(ePersonPart::White,
               [&](MeshBuilder& b) { b.AddCylinder(Limb(-sole + 0.12f, 0.07f, 0.043f, 0.042f)); });
    p.Part(ePersonPart::Shoes, [&](MeshBuilder& b) {
        // Half the shoe's height above the sole, so its underside lies exactly at -SHIN. The
        // offset in z makes it stick out further at the toe than at the heel.
        b.Box(Vector3(0, -sole + 0.035f, 0.045f), Vector3(0.095f, 0.07f, 0.24f), Math::Identity());
    });
    return mesh;
}

BodyPieces Build(eBodyCut cut, const PersonLook* baked) {
    // The order must match the members of BodyPieces. They share one type, so the compiler would
    // accept two swapped pieces without complaint.
    return {Hips(cut, baked),    Torso(cut, baked), Head(cut, baked), UpperArm(cut, baked),
            Forearm(cut, baked), Thigh(cut, baked), Shin(cut, baked)};
}

// The piece turns about its own joint first and then moves to `at`. The other order would swing it
// around the mesh's origin.
Matrix4 Pose(const Vector3& at, const Vector3& euler) {
    return glm::translate(Matrix4(1.f), at) * glm::mat4_cast(Math::Euler(euler));
}

Color Rgb(int r, int g, int b) {
    return Color::FromBytes(r, g, b);
}

} // namespace

Color PersonLook::Of(ePersonPart part) const {
    // There is no default label, so a compiler can warn when a new part has no case here. White,
    // Count and any value outside the enum end at the return below.
    switch (part) {
    case ePersonPart::Skin:
        return skin;
    case ePersonPart::Hair:
        return hair;
    case ePersonPart::Top:
        return shirt;
    case ePersonPart::TopAccent:
        return accent;
    case ePersonPart::Bottom:
        return trousers;
    case ePersonPart::Shoes:
        return shoes;
    case ePersonPart::Features:
        return features;
    case ePersonPart::Lips:
        return lips;
    case ePersonPart::Headwear:
        return headwear;
    case ePersonPart::Bag:
        return bag;
    case ePersonPart::White:
    case ePersonPart::Count:
        break;
    }
    return white;
}

// The half cell aims at the middle of a texel, so filtering the full-size picture doesn't mix in
// neighbouring colours. Shoes, number 5, falls in column 1, row 1 and gets (0.375, 0.375).
Vector2 PersonMesh::PaletteUv(ePersonPart part) {
    const int cell = static_cast<int>(part);
    const float size = static_cast<float>(PALETTE_SIZE);
    return Vector2((static_cast<float>(cell % PALETTE_SIZE) + 0.5f) / size,
                   (static_cast<float>(cell / PALETTE_SIZE) + 0.5f) / size);
}

engine::Image PersonMesh::Palette(const PersonLook& look) {
    // Cells beyond the last part keep this white. The grid holds 16 cells, and a part numbered
    // higher would get a negative row below.
    engine::Image image(PALETTE_SIZE, PALETTE_SIZE, engine::Color32::From(look.white));
    for (int cell = 0; cell < static_cast<int>(ePersonPart::Count); ++cell) {
        // Rows count from the top of the picture, texture coordinates from its bottom.
        const int x = cell % PALETTE_SIZE, y = PALETTE_SIZE - 1 - cell / PALETTE_SIZE;
        // The row is flipped to match PaletteUv: Shoes, in row 1 from the bottom, is written at x
        // 1, y 2.
        image.Set(x, y, engine::Color32::From(look.Of(static_cast<ePersonPart>(cell))));
    }
    return image;
}

BodyPieces PersonMesh::Pieces(eBodyCut cut) {
    return Build(cut, nullptr);
}

std::vector<PersonLook> PersonMesh::Wardrobe(eBodyCut cut) {
    // Skin tones and hair of the archipelago, clothes of a weekday.
    const Color skins[] = {Rgb(222, 172, 130), Rgb(190, 136, 98), Rgb(160, 110, 76), Rgb(122, 82, 56)};
    const Color hairs[] = {Rgb(20, 17, 15), Rgb(40, 28, 20), Rgb(28, 24, 22), Rgb(150, 148, 145)};
    std::vector<PersonLook> looks;
    // `n` picks skin and hair together and wraps after four, so it must not be negative. Headwear,
    // bag, features and white keep PersonLook's defaults unless the caller sets them afterwards.
    auto Look = [&](int n, Color top, Color accent, Color bottom, Color shoes) {
        PersonLook l;
        l.skin = skins[n % 4];
        l.hair = hairs[n % 4];
        l.shirt = top;
        l.accent = accent;
        l.trousers = bottom;
        l.shoes = shoes;
        // Lips are derived from the skin, with red reduced least: a skin of (222, 172, 130) gives
        // about (160, 86, 65).
        l.lips = Color(l.skin.r * 0.72f, l.skin.g * 0.5f, l.skin.b * 0.5f);
        return l;
    };
    switch (cut) {
    case eBodyCut::Man:
        looks.push_back(Look(0, Rgb(52, 82, 140), Rgb(40, 62, 110), Rgb(40, 40, 44), Rgb(30, 22, 16)));
        looks.push_back(Look(1, Rgb(150, 40, 38), Rgb(118, 30, 28), Rgb(70, 64, 52), Rgb(20, 20, 20)));
        looks.push_back(Look(2, Rgb(224, 214, 180), Rgb(176, 150, 96), Rgb(36, 44, 70), Rgb(90, 60, 36)));
        looks.push_back(Look(3, Rgb(60, 120, 84), Rgb(40, 90, 60), Rgb(150, 132, 100), Rgb(24, 24, 24)));
        looks.push_back(
            Look(1, Rgb(122, 74, 40), Rgb(214, 178, 96), Rgb(30, 30, 32), Rgb(40, 26, 18))); // batik
        looks.push_back(Look(2, Rgb(230, 232, 236), Rgb(200, 204, 210), Rgb(96, 98, 104), Rgb(20, 20, 22)));
        break;
    case eBodyCut::Woman: {
        const Color hijabs[] = {Rgb(220, 150, 170), Rgb(236, 226, 200), Rgb(40, 54, 96),
                                Rgb(70, 120, 100),  Rgb(130, 40, 60),   Rgb(150, 190, 214)};
        const Color tunics[] = {Rgb(240, 236, 228), Rgb(150, 110, 80), Rgb(180, 196, 220),
                                Rgb(230, 214, 170), Rgb(60, 60, 66),   Rgb(120, 60, 110)};
        const Color skirts[] = {Rgb(40, 40, 48), Rgb(70, 50, 40),  Rgb(30, 36, 60),
                                Rgb(96, 80, 60), Rgb(140, 40, 60), Rgb(50, 50, 56)};
        // The loop bound must match the length of the three colour arrays, as one index reads all
        // of them. The hijab's colour is also the accent, so the tunic's hem matches it.
        for (int i = 0; i < 6; ++i) {
            PersonLook l = Look(i, tunics[i], hijabs[i], skirts[i], Rgb(60, 40, 30));
            l.headwear = hijabs[i];
            l.bag = i % 2 ? Rgb(30, 28, 26) : Rgb(140, 90, 60);
            looks.push_back(l);
        }
        break;
    }
    case eBodyCut::Pupil: {
        // White shirts over the colours of the school levels.
        const Color bottoms[] = {Rgb(160, 30, 36), Rgb(36, 50, 96), Rgb(110, 112, 118), Rgb(160, 30, 36)};
        for (int i = 0; i < 4; ++i) {
            PersonLook l = Look(i, Rgb(240, 240, 242), Rgb(225, 225, 228), bottoms[i], Rgb(22, 22, 24));
            // Taking the remainder by three leaves out the grey fourth hair colour. Only the last
            // pupil is affected, going from entry 3 to entry 0.
            l.hair = hairs[i % 3];
            l.bag = i % 2 ? Rgb(40, 90, 160) : Rgb(200, 90, 40);
            looks.push_back(l);
        }
        break;
    }
    case eBodyCut::Conductor:
        looks.push_back(ConductorLook());
        break;
    }
    return looks;
}

PersonLook PersonMesh::ConductorLook() {
    PersonLook l;
    l.skin = Rgb(170, 118, 80);
    l.hair = Rgb(22, 18, 16);
    l.shirt = Rgb(200, 190, 160);
    l.accent = Rgb(40, 44, 52);
    l.trousers = Rgb(30, 32, 36);
    l.shoes = Rgb(16, 16, 16);
    // The same factors as in Wardrobe, to be computed after the skin is set, or they would use the
    // default skin.
    l.lips = Color(l.skin.r * 0.72f, l.skin.g * 0.5f, l.skin.b * 0.5f);
    return l;
}

MeshData PersonMesh::SeatedDriver() {
    PersonLook look;
    look.shirt = Rgb(236, 236, 240);
    look.accent = Rgb(40, 50, 90); // epaulettes and collar of the company's uniform
    // The look is a local whose address is only needed while Build runs, because the colours end
    // up in the vertices.
    const BodyPieces body = Build(eBodyCut::Man, &look);
    MeshData mesh;
    // The origin is the cushion's top, so the hips start only 0.04 above it and slightly back.
    // JOINT_HIPS, a standing height, plays no part here.
    const Vector3 hips(0, JOINT_SPINE * 0.5f, -0.06f);
    const Vector3 spine = hips + Vector3(0, JOINT_SPINE, 0);
    mesh.Append(body.hips, Pose(hips, {0.f, 0, 0}));
    mesh.Append(body.torso, Pose(spine, {-8.f, 0, 0}));
    // The neck's offset is turned by the torso's lean, which carries the head about 0.058 back
    // with it. The head's own angle of 4 is measured from the seat's axes, not added to the
    // torso's -8.
    mesh.Append(body.head, Pose(spine + Math::Euler(-8.f, 0, 0) * Vector3(0, JOINT_NECK, 0), {4.f, 0, 0}));
    for (float side : {-1.f, 1.f}) {
        // Arms forward and up to the rim of the wheel.
        const Vector3 shoulder =
            spine + Math::Euler(-8.f, 0, 0) * Vector3(side * JOINT_SHOULDER_X, JOINT_SHOULDER_Y, 0);
        // The turn about x lifts the arm forward. The turn about z changes sign with the side,
        // bringing both elbows inwards.
        const Vector3 arm(-42.f, 0, side * -12.f);
        mesh.Append(body.upperArm, Pose(shoulder, arm));
        // The elbow comes from the same rotation as the upper arm, so a changed arm angle carries
        // the forearm along.
        const Vector3 elbow = shoulder + Math::Euler(arm) * Vector3(0, -UPPER_ARM, 0);
        // Angles are absolute because each piece is placed directly in the mesh, with no parent
        // joint. A turn of -112 points the forearm forward and up, whatever the upper arm does.
        mesh.Append(body.forearm, Pose(elbow, {-112.f, 0, side * -18.f}));
        // Thighs along the cushion, shins down to the pedals.
        const Vector3 hip = hips + Vector3(side * JOINT_HIP_X, 0, 0);
        mesh.Append(body.thigh, Pose(hip, {-86.f, 0, 0}));
        // At -86 degrees the thigh is nearly level: the knee lies about 0.44 ahead of the hip and
        // 0.03 lower.
        const Vector3 knee = hip + Math::Euler(-86.f, 0, 0) * Vector3(0, -THIGH, 0);
        mesh.Append(body.shin, Pose(knee, {-18.f, 0, 0}));
    }
    return mesh;
}

} // namespace content
