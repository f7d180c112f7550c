// Shapes come out whole and facing the right way: every triangle's winding
// agrees with its stored normal (the renderer culls by winding, lighting
// reads the normal), closed shapes face outwards, and the data is sound.

#include "content/meshes/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using content::MeshBuilder;
using content::MeshData;
using engine::Vector3;

// Fraction of triangles whose winding normal points along their vertex normal.
float AgreeingWinding(const MeshData& m) {
    int agree = 0, total = 0;
    for (const auto& list : m.submeshes)
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const Vector3 a = m.positions[list[i]], b = m.positions[list[i + 1]],
                          c = m.positions[list[i + 2]];
            const Vector3 n = m.normals[list[i]] + m.normals[list[i + 1]] + m.normals[list[i + 2]];
            ++total;
            if (glm::dot(glm::cross(b - a, c - a), n) > 0.f) ++agree;
        }
    return total ? static_cast<float>(agree) / static_cast<float>(total) : 0.f;
}

// Fraction of triangles facing away from `centre`.
float FacingOut(const MeshData& m, const Vector3& centre) {
    int out = 0, total = 0;
    for (const auto& list : m.submeshes)
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const Vector3 a = m.positions[list[i]], b = m.positions[list[i + 1]],
                          c = m.positions[list[i + 2]];
            ++total;
            if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.f - centre) > 0.f) ++out;
        }
    return total ? static_cast<float>(out) / static_cast<float>(total) : 0.f;
}

struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    Vector3 centre;
    bool closed;
};

class Shapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, AreSoundWoundToTheirNormalsAndFaceOutwards) {
    MeshData mesh;
    MeshBuilder b(mesh);
    GetParam().build(b);
    ASSERT_GT(mesh.TriangleCount(), 0u);
    EXPECT_TRUE(mesh.Problems().empty()) << mesh.Problems().front();
    EXPECT_FLOAT_EQ(AgreeingWinding(mesh), 1.f);
    if (GetParam().closed) {
        EXPECT_FLOAT_EQ(FacingOut(mesh, GetParam().centre), 1.f);
    }
}

MeshBuilder::Cylinder Tilted(float r0, float r1) {
    MeshBuilder::Cylinder c;
    c.center = Vector3(1, 2, 3);
    c.axis = glm::normalize(Vector3(1, 1, 0));
    c.length = 2.f;
    c.radiusStart = r0;
    c.radiusEnd = r1;
    c.segments = 7;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Builder, Shapes,
    ::testing::Values(
        ShapeCase{"box", [](MeshBuilder& b) { b.Box(Vector3(-1, 0, -2), Vector3(1, 3, 2)); },
                  Vector3(0, 1.5f, 0), true},
        ShapeCase{"turned box",
                  [](MeshBuilder& b) {
                      b.Box(Vector3(4, 1, 0), Vector3(2, 1, 3), engine::Math::Euler(20, 70, 10));
                  },
                  Vector3(4, 1, 0), true},
        ShapeCase{"prism", [](MeshBuilder& b) { b.AddCylinder(Tilted(0.5f, 0.5f)); }, Vector3(1, 2, 3), true},
        ShapeCase{"smooth tapered prism",
                  [](MeshBuilder& b) {
                      auto c = Tilted(0.8f, 0.3f);
                      c.smooth = true;
                      b.AddCylinder(c);
                  },
                  Vector3(1, 2, 3), true},
        ShapeCase{"cone", [](MeshBuilder& b) { b.AddCylinder(Tilted(0.6f, 0.f)); }, Vector3(1, 2, 3), true},
        ShapeCase{"ball", [](MeshBuilder& b) { b.Ball(Vector3(0, 5, 0), Vector3(2, 1, 3), 7, 4); },
                  Vector3(0, 5, 0), true},
        ShapeCase{"disc facing down",
                  [](MeshBuilder& b) { b.Disc(Vector3(0, 1, 0), Vector3(0, -1, 0), 2.f, 9); },
                  Vector3(0, 2, 0), true},
        ShapeCase{"quad given backwards",
                  [](MeshBuilder& b) {
                      b.QuadFacing(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 1), Vector3(0, 0, 1),
                                   Vector3(0, 1, 0), {}, {}, {}, {});
                  },
                  Vector3(0.5f, -1, 0.5f), true}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(MeshData, AppendMovesTheOtherMeshAndKeepsItsTrianglesAndSubmeshes) {
    MeshData a, b;
    MeshBuilder(a).Box(Vector3(0), Vector3(1));
    MeshBuilder(b).SetSubmesh(1).Box(Vector3(0), Vector3(1));
    const auto before = a.VertexCount();
    a.Append(b, glm::translate(engine::Matrix4(1.f), Vector3(10, 0, 0)), 2);
    ASSERT_EQ(a.submeshes.size(), 4u);
    EXPECT_EQ(a.submeshes[3].size(), b.submeshes[1].size()) << "submesh 1 lands in 1 + offset";
    for (std::uint32_t index : a.submeshes[3]) {
        EXPECT_GE(index, before) << "indices are shifted past the first mesh's vertices";
        EXPECT_GE(a.positions[index].x, 10.f);
    }
    EXPECT_TRUE(a.Problems().empty());
    EXPECT_FLOAT_EQ(AgreeingWinding(a), 1.f);
}

TEST(MeshData, MirroringTransformKeepsNormalsUnitLength) {
    MeshData m;
    MeshBuilder(m).Box(Vector3(0), Vector3(1));
    m.Transform(glm::scale(engine::Matrix4(1.f), Vector3(2, 1, 1)));
    for (const Vector3& n : m.normals)
        EXPECT_NEAR(glm::length(n), 1.f, 1e-5f);
}

TEST(MeshData, ProblemsNameEachKindOfFault) {
    struct Fault {
        const char* expected;
        std::function<void(MeshData&)> spoil;
    };
    const Fault faults[] = {
        {"points past the vertices", [](MeshData& m) { m.submeshes[0].back() = 9999; }},
        {"normals do not match", [](MeshData& m) { m.normals.pop_back(); }},
        {"not made of whole triangles", [](MeshData& m) { m.submeshes[0].pop_back(); }},
        {"no area", [](MeshData& m) { m.positions[m.submeshes[0][1]] = m.positions[m.submeshes[0][0]]; }},
        {"not a finite number", [](MeshData& m) { m.positions[0].x = std::nanf(""); }},
    };
    for (const Fault& f : faults) {
        MeshData m;
        MeshBuilder(m).Box(Vector3(0), Vector3(1));
        ASSERT_TRUE(m.Problems().empty());
        f.spoil(m);
        const auto problems = m.Problems();
        bool found = false;
        for (const auto& p : problems)
            found |= p.find(f.expected) != std::string::npos;
        EXPECT_TRUE(found) << "expected a problem saying \"" << f.expected << "\"";
    }
}

} // namespace
