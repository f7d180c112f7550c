/*
 * Builds simple meshes: the flat ones from Face, the round ones from rows of vertices joined by
 * index arithmetic. Vertices are repeated wherever neighbouring faces need another normal or
 * texture coordinate. Face winds its own triangles; Sphere and Cylinder leave that to
 * WindOutwards, which needs the finished mesh with its bounds.
 */
#include "engine/render/Primitives.h"

#include <cmath>

namespace engine {

namespace {
// Add keeps the three vertex arrays at one length, so an index means the same vertex in each. Make
// moves the arrays out, so a Builder serves for one mesh.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(const Vector3& p, const Vector3& n, const Vector2& uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // A quad from its centre, the outward normal and half axes as a viewer
    // outside sees them (right, up): two clockwise triangles.
    void Face(const Vector3& c, const Vector3& n, const Vector3& r, const Vector3& u,
              const Vector2& uvMax = Vector2(1)) {
        // Round the quad as seen from outside: bottom left, top left, top right, bottom right.
        const std::uint32_t a = Add(c - r - u, n, {0, 0});
        const std::uint32_t b = Add(c - r + u, n, {0, uvMax.y});
        const std::uint32_t d = Add(c + r + u, n, uvMax);
        const std::uint32_t e = Add(c + r - u, n, {uvMax.x, 0});
        indices.insert(indices.end(), {a, b, d, a, d, e});
    }
    std::shared_ptr<Mesh> Make(const char* name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = name;
        // Vertices go first: normals and texture coordinates are checked against their count, and
        // triangle indices against their range.
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// Right as seen by someone outside a face looking at it, with the axes'
// handedness (right = up x forward).
Vector3 RightOf(const Vector3& normal, const Vector3& up) {
    // The viewer looks along -normal, which is the forward here. Normal (0, 0, -1) with up (0, 1,
    // 0) gives right (1, 0, 0).
    return glm::cross(up, -normal);
}
} // namespace

std::shared_ptr<Mesh> Primitives::Box(const Vector3& size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            const Vector3 n = axes[axis] * sign;
            // On the top and bottom faces y lies along the normal and would give a right of zero
            // length, so z serves as up.
            const Vector3 up = axis == 1 ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
            const Vector3 r = RightOf(n, up);
            // Multiplying by h picks the half size along each axis: for size (2, 4, 6) the +x face
            // has its centre at (1, 0, 0) and half axes (0, 0, 3) and (0, 2, 0).
            b.Face(n * h, n, r * h, up * h);
        }
    }
    return b.Make("Box");
}

std::shared_ptr<Mesh> Primitives::Plane(float width, float depth, const Vector2& uvRepeat) {
    Builder b;
    const Vector3 n(0, 1, 0), up(0, 0, 1);
    b.Face(Vector3(0), n, RightOf(n, up) * (width * 0.5f), up * (depth * 0.5f), uvRepeat);
    return b.Make("Plane");
}

std::shared_ptr<Mesh> Primitives::Quad(float width, float height) {
    Builder b;
    const Vector3 n(0, 0, -1), up(0, 1, 0);
    b.Face(Vector3(0), n, RightOf(n, up) * (width * 0.5f), up * (height * 0.5f));
    return b.Make("Quad");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    // Fewer than 3 segments or 2 rings would enclose no space.
    segments = segments < 3 ? 3 : segments;
    rings = rings < 2 ? 2 : rings;
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float theta = Math::PI * static_cast<float>(r) / static_cast<float>(rings);
        // Each row has one vertex more than it has segments: the last lies on the first but has u
        // = 1, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.f * Math::PI * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi));
            b.Add(n * radius, n, {static_cast<float>(s) / segments, 1.f - static_cast<float>(r) / rings});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // With 4 segments a row holds 5 vertices, so r = 1, s = 2 gives vertex 7, and the one
            // below it is 12.
            const std::uint32_t a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            b.indices.insert(b.indices.end(), {a, a + 1, a + row, a + 1, a + row + 1, a + row});
        }
    auto mesh = b.Make("Sphere");
    WindOutwards(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    segments = segments < 3 ? 3 : segments;
    Builder b;
    const float h = height * 0.5f;
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2.f * Math::PI * static_cast<float>(s) / static_cast<float>(segments);
        const Vector3 n(std::cos(phi), 0, std::sin(phi));
        const float u = static_cast<float>(s) / segments;
        b.Add(n * radius + Vector3(0, -h, 0), n, {u, 0});
        b.Add(n * radius + Vector3(0, h, 0), n, {u, 1});
    }
    for (int s = 0; s < segments; ++s) {
        // Bottom and top vertices alternate, so a is at the bottom, a + 1 above it, and a + 2 and
        // a + 3 are the next pair.
        const auto a = static_cast<std::uint32_t>(s * 2);
        b.indices.insert(b.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    // The caps have rim vertices of their own, as their normals point up or down instead of
    // sideways.
    for (float sign : {1.f, -1.f}) {
        const Vector3 n(0, sign, 0);
        const std::uint32_t centre = b.Add(n * h, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.f * Math::PI * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 d(std::cos(phi), 0, std::sin(phi));
            b.Add(d * radius + n * h, n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
        }
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
            // Both caps use the same order, so seen from outside they turn opposite ways until
            // WindOutwards has run.
            b.indices.insert(b.indices.end(), {centre, a, a + 1});
        }
    }
    auto mesh = b.Make("Cylinder");
    WindOutwards(*mesh);
    return mesh;
}

// Swaps two corners of each triangle whose normal points towards the centre of the bounds. This
// suits shapes whose whole surface faces away from that centre; a dented one could have good
// triangles turned round. The cross product points outwards for the order Face uses, so both agree
// on the winding. A triangle without area, as at the sphere's top, gives 0 and is left alone.
void Primitives::WindOutwards(Mesh& mesh) {
    const auto& p = mesh.Vertices();
    const Vector3 centre = mesh.GetBounds().center;
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        std::vector<std::uint32_t> indices = mesh.Triangles(s);
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 a = p[indices[i]], b = p[indices[i + 1]], c = p[indices[i + 2]];
            const Vector3 n = glm::cross(b - a, c - a);
            if (glm::dot(n, (a + b + c) / 3.f - centre) < 0) std::swap(indices[i + 1], indices[i + 2]);
        }
        mesh.SetTriangles(std::move(indices), s);
    }
}

} // namespace engine
