#pragma once
// The buildings a city is known by, each in its own frame: the origin on
// the ground in the middle of its plot, +z the way its front faces. Low-poly
// and vertex-coloured on the props material, like the street furniture, so
// they cost no material of their own: the national monument (a stepped
// plaza, the cup, the tapering column and its gilded flame), a great
// mosque (the prayer hall under a dome, a porch, two minarets) and an old
// government hall (a long two-storey front with a central tower under a
// tiered roof).

#include "content/city/MapData.h"
#include "content/meshes/MeshData.h"

namespace content {

class LandmarkMeshes {
public:
    static MeshData Build(eLandmark shape);
    // Half the plot, across (x) and along the front (z): what the city keeps
    // clear of its other buildings, trees and lamps.
    static engine::Vector2 HalfPlot(eLandmark shape);
    // The body's box (x, z half sizes and height) that the camera keeps out
    // of and the bus bumps into; spires and the flame above it aside.
    static engine::Vector3 Body(eLandmark shape);
};

} // namespace content
