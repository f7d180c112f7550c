#pragma once
// Street furniture as vertex-coloured low-poly meshes in one submesh, so a
// whole cell of them draws with one material: shade trees, palms and
// street lamps. Each stands on its origin (ground at y = 0) facing +z,
// which is the road side for lamps.

#include "content/meshes/MeshData.h"

namespace content {

class PropMeshes {
public:
    // A shade tree; `variant` picks its shape and greens.
    static MeshData Tree(int variant);
    static MeshData Palm(int variant);
    // A lamp post whose arm reaches `reach` metres over the road (+z);
    // `both` gives a second arm backwards (a median post).
    static MeshData StreetLamp(float reach, bool both);
    // Where the light of StreetLamp(reach, ...) comes out, in its frame.
    static engine::Vector3 LampHead(float reach);
};

} // namespace content
