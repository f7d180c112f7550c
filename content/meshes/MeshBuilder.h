#pragma once
// Writes low-poly shapes into a MeshData: flat-shaded faces (one normal per
// face, which is what gives the faceted look), a current colour and
// submesh, and texture coordinates either given or taken from the face's
// size in metres times `uvScale`.
//
// Winding: a face is seen from the side its normal points to; its corners
// run clockwise as seen from there, which the renderer treats as the front.

#include "content/meshes/MeshData.h"

#include <vector>

namespace content {

class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& mesh) : mesh_(mesh) {}

    MeshBuilder& SetSubmesh(int submesh);
    MeshBuilder& SetColor(const engine::Color& color);
    // Metres to texture units for faces given no texture coordinates.
    MeshBuilder& SetUvScale(float scale);
    int Submesh() const { return submesh_; }
    const engine::Color& CurrentColor() const { return color_; }
    MeshData& Mesh() { return mesh_; }

    void Triangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c);
    void Triangle(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                  const engine::Vector2& ua, const engine::Vector2& ub, const engine::Vector2& uc);
    // Corners clockwise seen from the front. Texture coordinates from the
    // face's own size (a along u, d along v) unless given.
    void Quad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
              const engine::Vector3& d);
    void Quad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
              const engine::Vector3& d, const engine::Vector2& ua, const engine::Vector2& ub,
              const engine::Vector2& uc, const engine::Vector2& ud);
    // A quad wound so that it faces `facing`, whichever order the corners
    // came in (they must still go round the quad, not across it).
    void QuadFacing(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                    const engine::Vector3& d, const engine::Vector3& facing, const engine::Vector2& ua,
                    const engine::Vector2& ub, const engine::Vector2& uc, const engine::Vector2& ud);
    // Both sides of a quad (a sign, a leaf).
    void DoubleQuad(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                    const engine::Vector3& d);

    // An axis-aligned box between two corners.
    void Box(const engine::Vector3& min, const engine::Vector3& max);
    // A box centred on `center`, turned by `rotation`.
    void Box(const engine::Vector3& center, const engine::Vector3& size, const engine::Quaternion& rotation);
    // A box without its bottom face (buildings, kerbs standing on the ground).
    void OpenBox(const engine::Vector3& min, const engine::Vector3& max);

    // A prism around `axis` (unit) through `center`: `segments` sides, flat
    // or smooth shaded, with or without end caps. Radii may differ at the
    // two ends (a cone when one is zero).
    struct Cylinder {
        engine::Vector3 center{0.f};
        engine::Vector3 axis{0, 1, 0};
        float length = 1.f;
        float radiusStart = 0.5f;
        float radiusEnd = 0.5f;
        int segments = 8;
        bool capStart = true;
        bool capEnd = true;
        bool smooth = false;
        float phaseDegrees = 0.f;
    };
    void AddCylinder(const Cylinder& cylinder);
    // A flat disc facing `normal`, texture coordinates mapped to `uvRect`
    // (x, y: the corner; z, w: the size), so a rim picks its cell of an atlas.
    void Disc(const engine::Vector3& center, const engine::Vector3& normal, float radius, int segments,
              const engine::Vector4& uvRect = engine::Vector4(0, 0, 1, 1));
    // A faceted ball: `rings` bands of `segments` faces, squashed by `scale`.
    void Ball(const engine::Vector3& center, const engine::Vector3& scale, int segments, int rings);
    // A fan over a convex polygon given in order, clockwise from the front.
    void ConvexPolygon(const std::vector<engine::Vector3>& corners);

private:
    engine::Vector2 PlanarUv(const engine::Vector3& p, const engine::Vector3& normal) const;

    MeshData& mesh_;
    int submesh_ = 0;
    engine::Color color_ = engine::Color::White();
    float uvScale_ = 1.f;
};

} // namespace content
