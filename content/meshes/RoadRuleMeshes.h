#pragma once
// The road rules' furniture as vertex-coloured low-poly meshes: toll
// booths, their canopy and columns, striped barrier arms and posts, traffic
// signal heads and poles, the level crossing's posts, its track, and the
// train's locomotive and carriages. Each stands on its origin (ground at
// y = 0); where a piece faces the traffic it faces +z.

#include "content/meshes/MeshData.h"

namespace content {

class RoadRuleMeshes {
public:
    static constexpr float ARM_THICKNESS = 0.12f;
    // Indonesia's railways run on 1067 mm gauge.
    static constexpr float RAIL_GAUGE = 1.067f;
    static constexpr float BOOTH_LENGTH = 2.4f; // along the lane
    static constexpr float ISLAND_LENGTH = 9.f;
    static constexpr float ISLAND_WIDTH = 1.6f;
    static constexpr float CANOPY_HEIGHT = 5.8f; // its underside
    // A signal head's lamps, from the middle of the head: red on top.
    static constexpr float LAMP_SPACING = 0.32f;
    static constexpr float LAMP_RADIUS = 0.12f;
    static constexpr float HEAD_FRONT = 0.12f; // z of the head's face
    static constexpr float LOCOMOTIVE_LENGTH = 15.f;
    static constexpr float CART_LENGTH = 20.f;
    static constexpr float COUPLING_GAP = 0.8f;

    // A red and white arm along +x from its hinge at the origin.
    static MeshData StripedArm(float length, float thickness = ARM_THICKNESS);
    // The post an arm hinges on, its hinge at `height`.
    static MeshData BarrierPost(float height);
    // The booth on its island, the island along z centred on the origin;
    // the booth's window faces +x.
    static MeshData TollBooth();
    // The plaza's roof over `width` by `depth`, centred on the origin, with
    // a column at each x of `columns`.
    static MeshData TollCanopy(float width, float depth, const std::vector<float>& columns);
    // A three-lamp head with its lamps dark, facing +z, its middle at the origin.
    static MeshData SignalHead();
    // A pole `height` high with an arm reaching `reach` along +x at its top.
    static MeshData SignalPole(float height, float reach);
    // A lamp's lit face (a disc facing +z), and its glow (a square facing +z).
    static MeshData LampDisc(float radius);
    static MeshData GlowQuad(float size);
    // The crossing's post: the cross of warning boards, the lamp board with
    // its two lamp sockets at (+-LAMP_OFFSET, LAMP_HEIGHT) facing +z and -z.
    static constexpr float LAMP_OFFSET = 0.32f;
    static constexpr float LAMP_HEIGHT = 2.3f;
    static MeshData CrossingPost(float hingeHeight);
    // The line along x from -halfLength to +halfLength, its ballast and
    // sleepers left out within `gap` of the middle (where the road is).
    static MeshData Track(float halfLength, float gap);
    // Rolling stock running along +z, the origin under its middle.
    static MeshData Locomotive();
    static MeshData Cart();
};

} // namespace content
