#pragma once
// People in low poly: a body made of jointed pieces (head, torso, upper and
// lower arms and legs), each in its own frame so that a rig can turn them,
// and ready-posed meshes built from them, such as the driver at the wheel.

#include "content/meshes/MeshData.h"

namespace content {

struct PersonLook {
    engine::Color skin{0.72f, 0.52f, 0.38f};
    engine::Color shirt{0.92f, 0.92f, 0.94f};
    engine::Color trousers{0.12f, 0.14f, 0.2f};
    engine::Color hair{0.08f, 0.07f, 0.06f};
    engine::Color shoes{0.06f, 0.06f, 0.06f};
};

class PersonMesh {
public:
    // Pieces hang from their joint at the origin (limbs downwards along -y).
    static MeshData Head(const PersonLook& look);
    static MeshData Torso(const PersonLook& look); // hips at the origin, shoulders at y = 0.55
    static MeshData UpperArm(const PersonLook& look);
    static MeshData LowerArm(const PersonLook& look);
    static MeshData UpperLeg(const PersonLook& look);
    static MeshData LowerLeg(const PersonLook& look);

    // The driver in a white uniform shirt, sitting with hands on the wheel;
    // the origin is the seat's cushion top, facing +z.
    static MeshData SeatedDriver();
};

} // namespace content
