/*
 * Appends vertices and index triples for low-poly shapes to the MeshData the builder refers to.
 * Boxes, flat cylinder sides and balls go through Quad or Triangle, which drop faces without area
 * and give each face its own vertices and a single normal. Smooth cylinder sides and discs write
 * to the mesh directly, since they need a normal per corner or share vertices between triangles.
 * Colour, submesh and texture scale are state that applies to whatever is added next, so set them
 * before the shape. A face's normal comes from cross(b - a, c - a), so corner order decides which
 * way it faces.
 */
#include "content/meshes/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace content {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
namespace Math = engine::Math;

namespace {

// No area, or so thin (two corners all but together) that moving it far
// from the origin would round it to nothing.
bool Degenerate(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Both tests are needed: with two corners 0.00005 apart and the third 1 m away, the cross
    // product is about 5e-5 and passes the area limit, but the shortest edge is under 1e-4 and
    // rejects the triangle.
    const float ab = glm::length(b - a), ac = glm::length(c - a), bc = glm::length(c - b);
    const float shortest = std::min({ab, ac, bc});
    return glm::length(glm::cross(b - a, c - a)) < 1e-9f || shortest < 1e-4f;
}

// Points to the side from which a, b, c run clockwise; swapping two corners reverses it. Corners
// in one line give no direction, so up is the fallback.
Vector3 FaceNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    return Math::SafeNormalize(glm::cross(b - a, c - a), Vector3(0, 1, 0));
}

// Two unit vectors across `axis`, forming a right-handed turn about it.
void Basis(const Vector3& axis, Vector3& u, Vector3& v) {
    // The helper must not be nearly parallel to the axis, or the cross product would shrink
    // towards zero and could not be normalized. For axis (0, 1, 0) the helper is +x, which gives u
    // = +z and v = +x.
    const Vector3 helper = std::abs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    u = glm::normalize(glm::cross(helper, axis));
    v = glm::cross(axis, u);
}

} // namespace

// Negative numbers become 0. The mesh grows at once, so a submesh that is selected but never drawn
// into still exists as an empty list.
MeshBuilder& MeshBuilder::SetSubmesh(int submesh) {
    submesh_ = submesh < 0 ? 0 : submesh;
    mesh_.EnsureSubmeshes(submesh_ + 1);
    return *this;
}

// Stored in each vertex as it is added; vertices already in the mesh keep their colour.
MeshBuilder& MeshBuilder::SetColor(const Color& color) {
    color_ = color;
    return *this;
}

MeshBuilder& MeshBuilder::SetUvScale(float scale) {
    uvScale_ = scale;
    return *this;
}

// Coordinates come from the position in the mesh, not from the face's own corner, so neighbouring
// faces in one plane continue the same texture. With scale 0.5, the floor point (3, 0, 5) maps to
// (1.5, 2.5).
Vector2 MeshBuilder::PlanarUv(const Vector3& p, const Vector3& normal) const {
    // Project on the plane the face mostly faces, so textures keep their
    // size in metres on walls and floors alike.
    const Vector3 n = glm::abs(normal);
    // Ties go to y first, then to x, so a slope at exactly 45 degrees is mapped like a floor.
    if (n.y >= n.x && n.y >= n.z) return Vector2(p.x, p.z) * uvScale_;
    if (n.x >= n.z) return Vector2(p.z, p.y) * uvScale_;
    return Vector2(p.x, p.y) * uvScale_;
}

// All three corners are projected with the same normal; choosing a plane per corner could tear the
// texture across the face.
void MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 n = FaceNormal(a, b, c);
    Triangle(a, b, c, PlanarUv(a, n), PlanarUv(b, n), PlanarUv(c, n));
}

void MeshBuilder::Triangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector2& ua,
                           const Vector2& ub, const Vector2& uc) {
    // Slivers with no area light and collide as nothing but trouble.
    if (Degenerate(a, b, c)) return;
    const Vector3 n = FaceNormal(a, b, c);
    // Vertices are never shared with neighbouring triangles, because a vertex holds one normal and
    // sharing would blur the facets.
    const auto ia = mesh_.AddVertex(a, n, ua, color_);
    const auto ib = mesh_.AddVertex(b, n, ub, color_);
    const auto ic = mesh_.AddVertex(c, n, uc, color_);
    mesh_.AddTriangle(ia, ib, ic, submesh_);
}

// The normal of a, b, c picks the projection for all four corners, d included.
void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    const Vector3 n = FaceNormal(a, b, c);
    Quad(a, b, c, d, PlanarUv(a, n), PlanarUv(b, n), PlanarUv(c, n), PlanarUv(d, n));
}

void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                       const Vector2& ua, const Vector2& ub, const Vector2& uc, const Vector2& ud) {
    // One normal for the face even when it is slightly warped: flat shading.
    // The diagonals' cross product is the average of both triangles' normals.
    const Vector3 normal = Math::SafeNormalize(glm::cross(c - a, d - b), FaceNormal(a, b, c));
    // The quad is split along a-c and each half is judged alone. If d coincides with c, only a, b,
    // c is written, so a quad may shrink to a triangle.
    const bool first = !Degenerate(a, b, c), second = !Degenerate(a, c, d);
    if (!first && !second) return;
    const auto ia = mesh_.AddVertex(a, normal, ua, color_);
    const auto ic = mesh_.AddVertex(c, normal, uc, color_);
    // b and d are added only with their own half, so a dropped half leaves no unused vertex
    // behind. The vertices therefore land in the order a, c, b, d.
    if (first) mesh_.AddTriangle(ia, mesh_.AddVertex(b, normal, ub, color_), ic, submesh_);
    if (second) mesh_.AddTriangle(ia, ic, mesh_.AddVertex(d, normal, ud, color_), submesh_);
}

void MeshBuilder::QuadFacing(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                             const Vector3& facing, const Vector2& ua, const Vector2& ub, const Vector2& uc,
                             const Vector2& ud) {
    // The same diagonal product gives Quad its normal, so this test predicts the way the face will
    // point. Reversing all four corners negates it, and each texture coordinate travels with its
    // corner. A quad edge-on to `facing` keeps the given order.
    if (glm::dot(glm::cross(c - a, d - b), facing) >= 0.f)
        Quad(a, b, c, d, ua, ub, uc, ud);
    else
        Quad(d, c, b, a, ud, uc, ub, ua);
}

// The back needs its own four vertices because its normals are opposite. On a flat quad both sides
// get the same texture coordinates at the same corners, so the texture reads mirrored from behind.
void MeshBuilder::DoubleQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    Quad(a, b, c, d);
    Quad(d, c, b, a);
}

// `mn` must hold the smaller value on each axis: swapping a single axis gives a negative size,
// which reverses the winding and turns the box inside out.
void MeshBuilder::Box(const Vector3& mn, const Vector3& mx) {
    Box((mn + mx) * 0.5f, mx - mn, Math::Identity());
}

// P takes corner signs of -1 or 1, scales them by the half size, then rotates about the centre.
// With size (2, 4, 6) and no rotation, P(1, 1, -1) is center + (1, 2, -3). Each corner is written
// once for each of its three faces, since each face needs its own normal: 24 vertices in all.
void MeshBuilder::Box(const Vector3& center, const Vector3& size, const Quaternion& rotation) {
    const Vector3 h = size * 0.5f;
    auto P = [&](float x, float y, float z) {
        return center + rotation * Vector3(x * h.x, y * h.y, z * h.z);
    };
    // Each face clockwise seen from outside.
    Quad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1));     // top
    Quad(P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1)); // bottom
    Quad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1));     // right
    Quad(P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1)); // left
    Quad(P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1));     // front
    Quad(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1)); // back
}

// Corners are picked straight from `mn` and `mx`, and the five faces keep the corner order used in
// Box. The same rule holds: `mn` is the smaller on each axis.
void MeshBuilder::OpenBox(const Vector3& mn, const Vector3& mx) {
    auto P = [&](float x, float y, float z) {
        return Vector3(x < 0 ? mn.x : mx.x, y < 0 ? mn.y : mx.y, z < 0 ? mn.z : mx.z);
    };
    Quad(P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1));
    Quad(P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1));
    Quad(P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1));
    Quad(P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1));
    Quad(P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1));
}

void MeshBuilder::AddCylinder(const Cylinder& c) {
    // Fewer than three sides would enclose no volume.
    const int segments = c.segments < 3 ? 3 : c.segments;
    const Vector3 axis = Math::SafeNormalize(c.axis, Vector3(0, 1, 0));
    Vector3 u, v;
    Basis(axis, u, v);
    // The centre is the middle of the length, not the base: a post with its centre at y = 0.55 and
    // length 1.1 stands from 0 to 1.1.
    const Vector3 start = c.center - axis * (c.length * 0.5f);
    const Vector3 end = c.center + axis * (c.length * 0.5f);
    auto Dir = [&](float i) {
        const float a = (i / static_cast<float>(segments)) * 2.f * Math::PI + c.phaseDegrees * Math::DEG2RAD;
        return u * std::cos(a) + v * std::sin(a);
    };
    // Going round u -> v turns clockwise seen from `end`'s side when
    // (u, v, axis) is right-handed; sides are wound to face outwards.
    for (int i = 0; i < segments; ++i) {
        // The last side asks for the direction at i + 1 = segments, a full turn, and so closes on
        // the first side.
        const Vector3 d0 = Dir(static_cast<float>(i));
        const Vector3 d1 = Dir(static_cast<float>(i + 1));
        const Vector3 a = start + d0 * c.radiusStart;
        const Vector3 b = end + d0 * c.radiusEnd;
        const Vector3 cc = end + d1 * c.radiusEnd;
        const Vector3 d = start + d1 * c.radiusStart;
        // u runs once round the sides and v from start to end; with 8 segments, side 2 spans u
        // from 0.25 to 0.375.
        const float u0 = static_cast<float>(i) / static_cast<float>(segments);
        const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        if (c.smooth) {
            // Tilts the normal along the axis to stay square to a tapering side: radii 1 and 0
            // over length 2 add 0.5 of the axis. A zero length divides by 1 instead.
            const Vector3 slope = axis * (c.radiusStart - c.radiusEnd) / (c.length > 0.f ? c.length : 1.f);
            const Vector3 n0 = Math::SafeNormalize(d0 + slope);
            const Vector3 n1 = Math::SafeNormalize(d1 + slope);
            // Outward sides: check the winding against the outward normal.
            const bool flip = glm::dot(glm::cross(b - a, cc - a), d0 + d1) < 0.f;
            // Neighbouring sides repeat the same normal at their common edge, which makes the
            // shading smooth. The vertices are still separate, so u can reach 1 at the seam
            // instead of wrapping back to 0.
            const auto ia = mesh_.AddVertex(a, n0, {u0, 0}, color_);
            const auto ib = mesh_.AddVertex(b, n0, {u0, 1}, color_);
            const auto ic = mesh_.AddVertex(cc, n1, {u1, 1}, color_);
            const auto id = mesh_.AddVertex(d, n1, {u1, 0}, color_);
            auto Add = [&](std::uint32_t p, std::uint32_t q, std::uint32_t r) {
                // A zero radius makes two corners coincide, and the triangle holding both is
                // dropped here.
                if (!Degenerate(mesh_.positions[p], mesh_.positions[q], mesh_.positions[r]))
                    mesh_.AddTriangle(p, q, r, submesh_);
            };
            if (flip) {
                Add(ia, ic, ib);
                Add(ia, id, ic);
            } else {
                Add(ia, ib, ic);
                Add(ia, ic, id);
            }
        } else {
            const bool flip = glm::dot(glm::cross(b - a, cc - a), d0 + d1) < 0.f;
            // With a zero end radius, b and cc are the same point, so one triangle covers the
            // side. The winding product is then zero and `flip` false, which selects a, d, b, the
            // order facing outwards.
            if (c.radiusEnd <= 0.f) {
                if (flip)
                    Triangle(a, b, d, {u0, 0}, {u0, 1}, {u1, 0});
                else
                    Triangle(a, d, b, {u0, 0}, {u1, 0}, {u0, 1});
                continue;
            }
            if (c.radiusStart <= 0.f) {
                if (flip)
                    Triangle(a, b, cc, {u0, 0}, {u0, 1}, {u1, 1});
                else
                    Triangle(a, cc, b, {u0, 0}, {u1, 1}, {u0, 1});
                continue;
            }
            if (flip)
                Quad(a, d, cc, b, {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1});
            else
                Quad(a, b, cc, d, {u0, 0}, {u0, 1}, {u1, 1}, {u1, 0});
        }
    }
    // Disc does not filter out empty triangles, so the radius is checked here. Caps bring their
    // own vertices, which keeps the edge to the sides sharp.
    if (c.capEnd && c.radiusEnd > 0.f) Disc(end, axis, c.radiusEnd, segments);
    if (c.capStart && c.radiusStart > 0.f) Disc(start, -axis, c.radiusStart, segments);
}

void MeshBuilder::Disc(const Vector3& center, const Vector3& normal, float radius, int segments,
                       const Vector4& uvRect) {
    segments = segments < 3 ? 3 : segments;
    const Vector3 n = Math::SafeNormalize(normal, Vector3(0, 1, 0));
    Vector3 u, v;
    Basis(n, u, v);
    // Maps cosine and sine from -1..1 onto the rectangle: with uvRect.x = 0.5 and uvRect.z = 0.5,
    // cosine -1 gives 0.5 and cosine 1 gives 1.
    auto Corner = [&](int i, Vector2& uv) {
        const float a = static_cast<float>(i) / static_cast<float>(segments) * 2.f * Math::PI;
        const float cu = std::cos(a), cv = std::sin(a);
        uv = Vector2(uvRect.x + (cu * 0.5f + 0.5f) * uvRect.z, uvRect.y + (cv * 0.5f + 0.5f) * uvRect.w);
        return center + (u * cu + v * cv) * radius;
    };
    const Vector2 uvCenter(uvRect.x + uvRect.z * 0.5f, uvRect.y + uvRect.w * 0.5f);
    // The triangles can share the centre and the ring because the disc has one normal throughout,
    // so `segments` triangles need only segments + 1 vertices.
    const auto ic = mesh_.AddVertex(center, n, uvCenter, color_);
    std::vector<std::uint32_t> ring;
    for (int i = 0; i < segments; ++i) {
        Vector2 uv;
        const Vector3 p = Corner(i, uv);
        ring.push_back(mesh_.AddVertex(p, n, uv, color_));
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = ring[static_cast<std::size_t>(i)];
        // The modulo joins the last ring vertex back to the first.
        const auto b = ring[static_cast<std::size_t>((i + 1) % segments)];
        // Face the normal: pick the order whose cross product agrees with it.
        const Vector3 cross = glm::cross(mesh_.positions[a] - center, mesh_.positions[b] - center);
        if (glm::dot(cross, n) > 0.f)
            mesh_.AddTriangle(ic, a, b, submesh_);
        else
            mesh_.AddTriangle(ic, b, a, submesh_);
    }
}

// `scale` holds the radius along each axis, so a y of 0.5 gives a ball 1 high. At least three
// segments and two rings are needed to enclose a volume; two rings give a single equator between
// the poles.
void MeshBuilder::Ball(const Vector3& center, const Vector3& scale, int segments, int rings) {
    segments = segments < 3 ? 3 : segments;
    rings = rings < 2 ? 2 : rings;
    auto P = [&](int ring, int seg) {
        const float theta =
            static_cast<float>(ring) / static_cast<float>(rings) * Math::PI; // 0 top .. pi bottom
        // Odd rings are turned by half a segment, so their corners sit between those of the rings
        // above and below.
        const float phi = static_cast<float>(seg) / static_cast<float>(segments) * 2.f * Math::PI +
                          (ring % 2 ? Math::PI / static_cast<float>(segments) : 0.f);
        // The poles exactly: a rounded pole would leave slivers.
        if (ring == 0) return center + Vector3(0, scale.y, 0);
        if (ring == rings) return center - Vector3(0, scale.y, 0);
        const Vector3 unit(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        return center + unit * scale;
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // In the top band a and b are both the pole, in the bottom band c and d are, so Emit
            // drops one of the two triangles there. With 6 segments and 4 rings, 48 candidates
            // leave 36 triangles.
            const Vector3 a = P(r, s), b = P(r, s + 1), c = P(r + 1, s + 1), d = P(r + 1, s);
            const Vector3 mid = (a + b + c + d) * 0.25f - center;
            auto Emit = [&](const Vector3& p, const Vector3& q, const Vector3& w) {
                if (Degenerate(p, q, w)) return;
                // `mid` points from the ball's centre to the middle of the cell, so it serves as
                // the outward direction for choosing the winding.
                if (glm::dot(glm::cross(q - p, w - p), mid) > 0.f)
                    Triangle(p, q, w);
                else
                    Triangle(p, w, q);
            };
            Emit(a, b, c);
            Emit(a, c, d);
        }
}

void MeshBuilder::ConvexPolygon(const std::vector<Vector3>& corners) {
    // Written as i + 1 < size because size() - 1 would wrap round on an empty list. Fewer than
    // three corners add nothing; five give the triangles 0-1-2, 0-2-3 and 0-3-4.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        Triangle(corners[0], corners[i], corners[i + 1]);
}

} // namespace content
