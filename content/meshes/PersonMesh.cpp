#include "content/meshes/PersonMesh.h"

#include "content/meshes/MeshBuilder.h"

namespace content {

using engine::Matrix4;
using engine::Vector3;
namespace Math = engine::Math;

namespace {

MeshData Limb(const engine::Color& color, float length, float top, float bottom) {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetColor(color);
    MeshBuilder::Cylinder c;
    c.center = Vector3(0, -length * 0.5f, 0);
    c.length = length;
    c.radiusStart = bottom;
    c.radiusEnd = top;
    c.segments = 6;
    b.AddCylinder(c);
    return mesh;
}

Matrix4 Pose(const Vector3& at, const Vector3& euler) {
    return glm::translate(Matrix4(1.f), at) * glm::mat4_cast(Math::Euler(euler));
}

} // namespace

MeshData PersonMesh::Head(const PersonLook& look) {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetColor(look.skin);
    b.Box(Vector3(0, 0.05f, 0), Vector3(0.09f, 0.1f, 0.09f), Math::Identity()); // neck
    b.Ball(Vector3(0, 0.2f, 0.01f), Vector3(0.1f, 0.125f, 0.11f), 8, 5);
    b.SetColor(look.hair);
    b.Ball(Vector3(0, 0.255f, -0.012f), Vector3(0.108f, 0.085f, 0.112f), 8, 4);
    return mesh;
}

MeshData PersonMesh::Torso(const PersonLook& look) {
    MeshData mesh;
    MeshBuilder b(mesh);
    b.SetColor(look.trousers);
    b.Box(Vector3(0, 0.06f, 0), Vector3(0.34f, 0.14f, 0.2f), Math::Identity());
    b.SetColor(look.shirt);
    MeshBuilder::Cylinder body;
    body.center = Vector3(0, 0.34f, 0);
    body.length = 0.44f;
    body.radiusStart = 0.16f;
    body.radiusEnd = 0.2f;
    body.segments = 7;
    b.AddCylinder(body);
    b.Box(Vector3(0, 0.54f, 0), Vector3(0.42f, 0.08f, 0.2f), Math::Identity()); // shoulders
    return mesh;
}

MeshData PersonMesh::UpperArm(const PersonLook& look) {
    return Limb(look.shirt, 0.3f, 0.055f, 0.048f);
}

MeshData PersonMesh::LowerArm(const PersonLook& look) {
    MeshData mesh = Limb(look.skin, 0.27f, 0.045f, 0.038f);
    MeshBuilder b(mesh);
    b.SetColor(look.skin);
    b.Box(Vector3(0, -0.31f, 0), Vector3(0.06f, 0.09f, 0.035f), Math::Identity()); // hand
    return mesh;
}

MeshData PersonMesh::UpperLeg(const PersonLook& look) {
    return Limb(look.trousers, 0.44f, 0.085f, 0.065f);
}

MeshData PersonMesh::LowerLeg(const PersonLook& look) {
    MeshData mesh = Limb(look.trousers, 0.42f, 0.06f, 0.05f);
    MeshBuilder b(mesh);
    b.SetColor(look.shoes);
    b.Box(Vector3(0, -0.45f, 0.05f), Vector3(0.1f, 0.07f, 0.24f), Math::Identity());
    return mesh;
}

MeshData PersonMesh::SeatedDriver() {
    PersonLook look;
    MeshData mesh;
    const Vector3 hips(0, 0.04f, -0.05f);
    mesh.Append(Torso(look), Pose(hips, {-8.f, 0, 0}));
    mesh.Append(Head(look), Pose(hips + Vector3(0, 0.6f, -0.06f), {-4.f, 0, 0}));
    for (float side : {-1.f, 1.f}) {
        // Arms forward and up to the rim of the wheel.
        const Vector3 shoulder = hips + Vector3(side * 0.21f, 0.52f, -0.07f);
        mesh.Append(UpperArm(look), Pose(shoulder, {-42.f, 0, side * -12.f}));
        const Vector3 elbow = shoulder + Math::Euler(-42.f, 0, side * -12.f) * Vector3(0, -0.3f, 0);
        mesh.Append(LowerArm(look), Pose(elbow, {-112.f, 0, side * -18.f}));
        // Thighs along the cushion, shins down to the pedals.
        const Vector3 hip = hips + Vector3(side * 0.1f, 0.04f, 0.02f);
        mesh.Append(UpperLeg(look), Pose(hip, {-86.f, 0, 0}));
        const Vector3 knee = hip + Math::Euler(-86.f, 0, 0) * Vector3(0, -0.44f, 0);
        mesh.Append(LowerLeg(look), Pose(knee, {-18.f, 0, 0}));
    }
    return mesh;
}

} // namespace content
