#pragma once
// People in low poly: a body of jointed pieces (hips, torso, head, upper
// and lower arms and legs), each built round its own joint so that an
// animator can turn it, in four cuts (a man, a woman in a hijab, a school
// pupil with a satchel, the bus's conductor with a towel on his shoulder).
//
// The pieces carry no colour of their own: each part of a piece (skin,
// hair, shirt, trousers, ...) samples its cell of a small palette picture,
// so a clothing variant is a material with another palette and every
// person of a cut shares the same meshes. The driver at the wheel is built
// from the same pieces with the colours baked into the vertices instead.
//
// Joints, in metres, the person facing +z with the feet at the origin:
// the hips JOINT_HIPS up, the spine above them, the neck at the top of the
// torso, the shoulders either side of it; limbs hang along -y from their
// joints. Turning a joint about +x swings its limb backwards.

#include "content/meshes/MeshData.h"
#include "engine/render/Image.h"

#include <vector>

namespace content {

// What a part of a piece is made of; each is one cell of the palette.
enum class ePersonPart {
    Skin,
    Hair,
    Top,       // shirt, tunic, uniform
    TopAccent, // collar, pocket, vest
    Bottom,    // trousers, skirt
    Shoes,
    Features, // eyes, brows, belt
    Lips,
    Headwear, // hijab
    Bag,
    White, // eye whites, buttons, socks, the towel
    Count
};

struct PersonLook {
    engine::Color skin{0.72f, 0.52f, 0.38f};
    engine::Color shirt{0.92f, 0.92f, 0.94f};
    engine::Color trousers{0.12f, 0.14f, 0.2f};
    engine::Color hair{0.08f, 0.07f, 0.06f};
    engine::Color shoes{0.06f, 0.06f, 0.06f};
    engine::Color accent{0.7f, 0.7f, 0.72f};
    engine::Color features{0.05f, 0.04f, 0.04f};
    engine::Color lips{0.5f, 0.25f, 0.24f};
    engine::Color headwear{0.85f, 0.82f, 0.78f};
    engine::Color bag{0.3f, 0.22f, 0.16f};
    engine::Color white{0.95f, 0.95f, 0.93f};

    engine::Color Of(ePersonPart part) const;
};

enum class eBodyCut { Man, Woman, Pupil, Conductor };

// One cut's pieces; arms and legs serve both sides.
struct BodyPieces {
    MeshData hips, torso, head, upperArm, forearm, thigh, shin;
};

class PersonMesh {
public:
    static constexpr int PALETTE_SIZE = 4; // cells across and up
    static constexpr float JOINT_HIPS = 0.9f;
    static constexpr float JOINT_SPINE = 0.08f;      // above the hips
    static constexpr float JOINT_NECK = 0.42f;       // above the spine
    static constexpr float JOINT_SHOULDER_Y = 0.38f; // above the spine
    static constexpr float JOINT_SHOULDER_X = 0.185f;
    static constexpr float JOINT_HIP_X = 0.095f;
    static constexpr float UPPER_ARM = 0.27f; // shoulder to elbow
    static constexpr float THIGH = 0.44f;     // hip to knee
    static constexpr float SHIN = 0.46f;      // knee to the sole

    // The pieces of a cut with palette texture coordinates.
    static BodyPieces Pieces(eBodyCut cut);
    // A palette picture of PALETTE_SIZE x PALETTE_SIZE cells of one pixel.
    static engine::Image Palette(const PersonLook& look);
    // Where a part samples the palette.
    static engine::Vector2 PaletteUv(ePersonPart part);
    // The clothes a cut comes in, one look each.
    static std::vector<PersonLook> Wardrobe(eBodyCut cut);
    static PersonLook ConductorLook();

    // The driver in a white uniform shirt, sitting with hands on the wheel,
    // in vertex colours; the origin is the seat's cushion top, facing +z.
    static MeshData SeatedDriver();
};

} // namespace content
