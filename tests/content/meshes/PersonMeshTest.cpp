// People's pieces: sound meshes of a person's size, each part sampling the
// palette cell that holds its colour, and the wardrobes they come in.

#include "content/meshes/PersonMesh.h"
#include "content/meshes/StationMeshes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using content::BodyPieces;
using content::eBodyCut;
using content::ePersonPart;
using content::PersonMesh;
using engine::Vector3;

const eBodyCut CUTS[] = {eBodyCut::Man, eBodyCut::Woman, eBodyCut::Pupil, eBodyCut::Conductor};

std::vector<std::pair<const char*, const content::MeshData*>> Named(const BodyPieces& p) {
    return {{"hips", &p.hips},       {"torso", &p.torso}, {"head", &p.head}, {"upper arm", &p.upperArm},
            {"forearm", &p.forearm}, {"thigh", &p.thigh}, {"shin", &p.shin}};
}

TEST(PersonMesh, EveryPieceOfEveryCutIsSoundAndSamplesOnlyPaletteCells) {
    std::set<std::pair<float, float>> cells;
    for (int part = 0; part < static_cast<int>(ePersonPart::Count); ++part) {
        const engine::Vector2 uv = PersonMesh::PaletteUv(static_cast<ePersonPart>(part));
        cells.insert({uv.x, uv.y});
    }
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(ePersonPart::Count))
        << "a cell of its own for each part";
    for (eBodyCut cut : CUTS) {
        const BodyPieces pieces = PersonMesh::Pieces(cut);
        for (const auto& [name, mesh] : Named(pieces)) {
            EXPECT_GT(mesh->TriangleCount(), 0u) << name;
            const auto problems = mesh->Problems();
            EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front());
            for (const auto& uv : mesh->uvs)
                EXPECT_TRUE(cells.count({uv.x, uv.y})) << name << " samples (" << uv.x << ", " << uv.y << ")";
            for (const auto& c : mesh->colors)
                EXPECT_EQ(c, engine::Color::White()) << name << ": the palette gives the colour";
        }
    }
}

TEST(PersonMesh, ThePaletteHoldsEachPartsColourWhereThePartSamplesIt) {
    content::PersonLook look;
    look.skin = engine::Color::FromBytes(200, 150, 110);
    look.hair = engine::Color::FromBytes(10, 20, 30);
    look.headwear = engine::Color::FromBytes(220, 120, 160);
    look.trousers = engine::Color::FromBytes(30, 40, 200);
    const engine::Image palette = PersonMesh::Palette(look);
    ASSERT_EQ(palette.Width(), PersonMesh::PALETTE_SIZE);
    for (ePersonPart part :
         {ePersonPart::Skin, ePersonPart::Hair, ePersonPart::Headwear, ePersonPart::Bottom}) {
        const engine::Vector2 uv = PersonMesh::PaletteUv(part);
        // Texture coordinates count from the picture's bottom row.
        const int x = static_cast<int>(uv.x * static_cast<float>(palette.Width()));
        const int y = palette.Height() - 1 - static_cast<int>(uv.y * static_cast<float>(palette.Height()));
        EXPECT_EQ(palette.At(x, y), engine::Color32::From(look.Of(part))) << static_cast<int>(part);
    }
}

TEST(PersonMesh, AStandingBodyIsOfAPersonsSize) {
    // The pieces at their joints, standing: the soles on the ground, the
    // top of the head at a grown-up's height, the hands at the hips.
    for (eBodyCut cut : CUTS) {
        const BodyPieces p = PersonMesh::Pieces(cut);
        const float hips = PersonMesh::JOINT_HIPS;
        const float neck = hips + PersonMesh::JOINT_SPINE + PersonMesh::JOINT_NECK;
        const float shoulder = hips + PersonMesh::JOINT_SPINE + PersonMesh::JOINT_SHOULDER_Y;
        const float sole = hips - PersonMesh::THIGH + p.shin.Min().y;
        const float top = neck + p.head.Max().y;
        const float hand = shoulder - PersonMesh::UPPER_ARM + p.forearm.Min().y;
        EXPECT_NEAR(sole, 0.f, 0.02f) << static_cast<int>(cut);
        EXPECT_GT(top, 1.55f) << static_cast<int>(cut);
        EXPECT_LT(top, 1.8f) << static_cast<int>(cut);
        EXPECT_NEAR(hand, hips - 0.15f, 0.1f) << "hands hang by the hips";
        EXPECT_GT(p.head.Max().z, 0.09f) << "a face in front";
    }
}

TEST(PersonMesh, WardrobesComeInSeveralDifferentLooks) {
    for (eBodyCut cut : {eBodyCut::Man, eBodyCut::Woman, eBodyCut::Pupil}) {
        const auto looks = PersonMesh::Wardrobe(cut);
        EXPECT_GE(looks.size(), 4u);
        std::set<std::tuple<float, float, float>> tops;
        for (const auto& l : looks)
            tops.insert(
                {cut == eBodyCut::Pupil ? l.trousers.r : l.shirt.r, l.shirt.g + l.trousers.g, l.skin.b});
        EXPECT_GE(tops.size(), 4u) << "told apart at a glance";
    }
    EXPECT_EQ(PersonMesh::Wardrobe(eBodyCut::Conductor).size(), 1u) << "the conductor wears his uniform";
}

TEST(PersonMesh, TheDriverIsSoundInVertexColours) {
    const content::MeshData driver = PersonMesh::SeatedDriver();
    EXPECT_TRUE(driver.Problems().empty());
    std::set<std::tuple<float, float, float>> colours;
    for (const auto& c : driver.colors)
        colours.insert({c.r, c.g, c.b});
    EXPECT_GT(colours.size(), 5u) << "skin, hair, shirt, trousers, shoes...";
}

// ---- stops and terminals ----

TEST(StationMeshes, TheShelterOpensToTheRoadWithItsBenchAtSittingHeight) {
    const content::MeshData shelter = content::StationMeshes::Shelter();
    EXPECT_TRUE(shelter.Problems().empty());
    EXPECT_LT(shelter.Min().x, -1.f) << "the back wall away from the road";
    EXPECT_LT(shelter.Max().x, 1.5f) << "nothing out over the kerb of a stop standing back from it";
    EXPECT_NEAR(shelter.Min().y, 0.f, 1e-4f) << "standing on the sidewalk";
    // The bench's slats: the highest faces under the sitting hips.
    float bench = 0.f;
    for (const Vector3& v : shelter.positions)
        if (std::abs(v.x - content::StationMeshes::BENCH_X) < 0.25f && v.y < 1.f)
            bench = std::max(bench, v.y);
    EXPECT_NEAR(bench, content::StationMeshes::BENCH_HEIGHT, 0.01f);
}

TEST(StationMeshes, TheTerminalsBaysLieOnItsKerbLane) {
    content::StationLayout layout;
    layout.kerb = 3.f;
    layout.kerbHeight = 0.15f;
    layout.laneWidth = 3.5f;
    const content::MeshData terminal = content::StationMeshes::Terminal(layout);
    EXPECT_TRUE(terminal.Problems().empty());
    EXPECT_NEAR(terminal.Max().x, layout.kerb + layout.laneWidth - 0.2f, 0.01f) << "the bays' outer line";
    EXPECT_NEAR(terminal.Min().y, -layout.kerbHeight, 1e-3f) << "painted down on the road";
    EXPECT_LT(terminal.Min().x, -10.f) << "the hall behind the sidewalk";
}

} // namespace
