// Large meshes cut into pieces of ground: every triangle kept once, each
// piece's bounds round its own triangles, and a shadow that reaches part
// of such a mesh casts that part whole, however the mesh is placed; and
// each draw lit by the lamps that reach it.

#include "RenderFixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshPieces.h"

#include <algorithm>
#include <array>
#include <set>

namespace rendertest {
namespace {

using engine::Vector3;

// A flat floor of `cells` x `cells` squares, `size` metres across, centred
// on the origin, two triangles a square (clockwise from above).
std::shared_ptr<engine::Mesh> Floor(float size, int cells) {
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;
    const float step = size / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            positions.emplace_back(-size / 2 + x * step, 0.f, -size / 2 + z * step);
    const auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            for (std::uint32_t i :
                 {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)})
                indices.push_back(i);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(positions);
    mesh->SetTriangles(indices);
    mesh->RecalculateNormals();
    return mesh;
}

using Triangle = std::array<std::uint32_t, 3>;

std::multiset<Triangle> TrianglesOf(const std::vector<std::uint32_t>& indices, std::size_t from = 0,
                                    std::size_t count = SIZE_MAX) {
    std::multiset<Triangle> out;
    const std::size_t end = std::min(indices.size(), from + std::min(count, indices.size()));
    for (std::size_t i = from; i + 2 < end; i += 3)
        out.insert({indices[i], indices[i + 1], indices[i + 2]});
    return out;
}

TEST(MeshPieces, CutsOnlyLargeMeshesAndKeepsEveryTriangleOnceInsideItsPiece) {
    struct Case {
        const char* what;
        float size;
        int cells;
        std::size_t pieces; // 0: drawn whole
    };
    const Case cases[] = {
        {"a 200 m cell in 50 m pieces", 200.f, 40, 16},
        {"a ragged 130 m floor: three by three, the last row and column short", 130.f, 26, 9},
        {"a small floor stays whole", 40.f, 20, 0},
        {"a large floor of few triangles stays whole", 400.f, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mesh = Floor(c.size, c.cells);
        std::vector<std::uint32_t> indices = mesh->Triangles();
        const auto before = TrianglesOf(indices);
        const std::vector<engine::MeshPiece> pieces = engine::MeshPieces::Cut(mesh->Vertices(), indices);
        EXPECT_EQ(pieces.size(), c.pieces);
        EXPECT_EQ(TrianglesOf(indices), before) << "the same triangles, each once";
        if (pieces.empty()) {
            EXPECT_EQ(indices, mesh->Triangles()) << "a whole mesh keeps its order";
            continue;
        }
        std::size_t next = 0;
        for (const engine::MeshPiece& piece : pieces) {
            EXPECT_EQ(piece.first, next) << "pieces follow each other";
            EXPECT_EQ(piece.count % 3, 0u);
            next = piece.first + piece.count;
            EXPECT_LE(piece.bounds.Size().x, engine::MeshPieces::SIZE + c.size / c.cells + 0.01f);
            for (std::size_t i = piece.first; i < piece.first + piece.count; ++i) {
                const Vector3 p = mesh->Vertices()[indices[i]];
                const Vector3 d = glm::abs(p - piece.bounds.center) - piece.bounds.extents;
                EXPECT_LE(std::max({d.x, d.y, d.z}), 1e-3f) << "a vertex outside its piece's bounds";
            }
        }
        EXPECT_EQ(next, indices.size());
    }
}

// A field of pillars 200 m across, all one mesh, casts into the sun's
// shadow map only the pieces the map reaches: the pillar by the camera
// still throws its whole shadow on the floor, placed and turned as it is.
std::shared_ptr<engine::Mesh> Pillars(float size, int across) {
    auto pillar = engine::Primitives::Box({1, 4, 1});
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;
    const float step = size / static_cast<float>(across);
    for (int z = 0; z < across; ++z)
        for (int x = 0; x < across; ++x) {
            const Vector3 at(-size / 2 + (x + 0.5f) * step, 2.f, -size / 2 + (z + 0.5f) * step);
            const auto base = static_cast<std::uint32_t>(positions.size());
            for (const Vector3& p : pillar->Vertices())
                positions.push_back(p + at);
            for (std::uint32_t i : pillar->Triangles())
                indices.push_back(base + i);
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(positions);
    mesh->SetTriangles(indices);
    mesh->RecalculateNormals();
    return mesh;
}

TEST_F(RenderFixture, ALargeCasterCastsOnlyThePiecesTheShadowReachesAndThoseWhole) {
    struct Case {
        Vector3 position;
        float turn;
    };
    engine::QualitySettings::shadowDistance = 30.f;
    engine::RenderSettings::ambientLight = engine::Color(0.2f, 0.2f, 0.2f);
    for (const Case c : {Case{{0, 0, 0}, 0.f}, Case{{130, 0, -70}, 35.f}}) {
        SCOPED_TRACE(c.turn);
        auto* object = engine::SceneObject::Create("Pillars");
        object->GetTransform().SetPosition(c.position);
        object->GetTransform().SetEulerAngles({0, c.turn, 0});
        auto* pillars = object->AddComponent<engine::MeshRenderer>();
        // 20 by 20 pillars, 10 m apart: one stands at (5, 5) from the middle.
        pillars->SetMesh(Pillars(200.f, 20));
        const Vector3 pillar = object->GetTransform().TransformPoint({5, 0, 5});
        AddBox(pillar + Vector3(0, -0.05f, 0), engine::Color::White(), {9, 0.1f, 9}); // the floor round it
        auto* sun = AddSun({60, 30, 0});
        sun->shadows = true;
        auto* camera = AddCamera(pillar + Vector3(0, 14, -10), {55.f, 0.f, 0.f});
        Render();
        const engine::RenderStats& stats = renderer->Stats();
        EXPECT_GT(stats.shadowTriangles, 0);
        EXPECT_LT(stats.shadowTriangles, pillars->GetMesh()->TriangleCount() / 2);
        // Away from the sun, past the pillar: in its shadow; the other way: lit.
        const Vector3 away = sun->GetTransform().Forward() * Vector3(1, 0, 1);
        const auto FloorAt = [&](const Vector3& world) {
            const Vector3 p = camera->WorldToScreenPoint(world);
            return Brightness(static_cast<int>(p.x), HEIGHT - 1 - static_cast<int>(p.y), 1);
        };
        const Vector3 dir = glm::normalize(away);
        EXPECT_LT(FloorAt(pillar + dir * 1.5f), FloorAt(pillar - dir * 1.5f) * 0.6);
        engine::SceneObject::Destroy(&camera->Owner());
        engine::SceneObject::Destroy(&sun->Owner());
        engine::SceneObject::Destroy(object);
        Render();
    }
}

// Each piece is lit only by the lamps that reach it: two lamps over two
// pieces of a 200 m floor light their own patches, at every level, and the
// ground between them, which neither reaches, stays dark.
TEST_F(RenderFixture, EachLampLightsThePiecesOfALargeFloorItReaches) {
    auto* object = engine::SceneObject::Create("Cell");
    auto* floor = object->AddComponent<engine::MeshRenderer>();
    floor->SetMesh(Floor(200.f, 40));
    floor->SetMaterial(engine::Material::Create("Lit"));
    auto* camera = AddCamera({0, 60, 0}, {90.f, 0.f, 0.f});
    const Vector3 lamps[] = {{-20, 3, -15}, {20, 3, 15}};
    for (const Vector3& at : lamps) {
        auto* lamp = engine::SceneObject::Create("Lamp");
        lamp->GetTransform().SetPosition(at);
        auto* light = lamp->AddComponent<engine::Light>();
        light->type = engine::eLightType::Point;
        light->range = 8.f;
        light->intensity = 3.f;
    }
    const auto GroundAt = [&](const Vector3& world) {
        const Vector3 p = camera->WorldToScreenPoint({world.x, 0.f, world.z});
        return Brightness(static_cast<int>(p.x), HEIGHT - 1 - static_cast<int>(p.y), 1);
    };
    for (int level :
         {engine::QualitySettings::HIGH, engine::QualitySettings::MEDIUM, engine::QualitySettings::LOW}) {
        SCOPED_TRACE(level);
        engine::QualitySettings::SetLevel(level);
        Render();
        for (const Vector3& at : lamps)
            EXPECT_GT(GroundAt(at), 60) << at.x << ", " << at.z;
        EXPECT_LT(GroundAt({0, 0, 0}), 5);
    }
}

} // namespace
} // namespace rendertest
