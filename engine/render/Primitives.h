#pragma once
// Simple meshes built in code: what test scenes, props and placeholders use.
// All are centred on the origin, with normals, texture coordinates and
// triangles wound clockwise seen from outside.

#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class Primitives {
public:
    // Each face maps the whole texture.
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1));
    // Flat on the ground (x, z), facing up; the texture repeats uvRepeat times.
    static std::shared_ptr<Mesh> Plane(float width, float depth, const Vector2& uvRepeat = Vector2(1));
    // Facing -z (towards a camera that looks along +z), for sprites and labels.
    static std::shared_ptr<Mesh> Quad(float width = 1.f, float height = 1.f);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Upright along y, capped.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 24);
    // Turns every triangle of `mesh` so it faces away from the origin.
    static void WindOutwards(Mesh& mesh);
};

} // namespace engine
