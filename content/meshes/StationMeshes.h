#pragma once
// Bus stops and terminals in vertex-coloured low poly, each in the frame
// of its prefab: the ground (the sidewalk's top) at y = 0, +z the way the
// buses it serves drive, +x towards the road; the kerb edge lies `kerb`
// metres out along +x and the road `kerbHeight` below.

#include "content/meshes/MeshData.h"

namespace content {

struct StationLayout {
    float kerb = 3.f;         // from the station's origin out to the kerb edge
    float kerbHeight = 0.15f; // the sidewalk above the road
    float laneWidth = 3.5f;   // the kerb lane, where buses stop
};

class StationMeshes {
public:
    static constexpr float BENCH_HEIGHT = 0.42f; // the seat's top
    static constexpr float BENCH_X = -0.55f;     // under a sitting passenger's hips
    static constexpr float SHELTER_LENGTH = 5.f;

    // The halte: a roof on four posts, a back wall with a poster, a bench,
    // a bin and the blue sign on its pole.
    static MeshData Shelter();
    // Yellow and black paint along `length` metres of kerb centred on z = 0,
    // standing on the kerb at x = 0: where buses pull in.
    static MeshData KerbPaint(float length, float kerbHeight);
    // The terminal: a hall behind the sidewalk, a platform canopy out to
    // the kerb with benches under it, and two bays painted on the kerb lane.
    static MeshData Terminal(const StationLayout& layout);
    // A chevron pointing down, hovering over a terminal's bays.
    static MeshData Marker();
    // Where the terminal hall's doors are, in its frame.
    static engine::Vector3 TerminalEntrance();
    static constexpr float TERMINAL_LENGTH = 40.f;
};

} // namespace content
