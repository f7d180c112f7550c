#pragma once
// The intercity coach in low-poly pieces, each in the bus's ground frame
// (see BusShape), for either body: the high-deck and the double-decker
// differ by their shapes. Submeshes of the shell: the livery (which also carries
// the glass, both sampling one livery picture, see BusTextures), and dark
// trim drawn with vertex colours. The cabin, seats and dashboard are one
// vertex-coloured interior mesh.

#include "content/meshes/BusShape.h"
#include "content/meshes/MeshData.h"

#include <vector>

namespace content {

class BusMeshes {
public:
    // Submeshes of Shell() and DoorLeaf().
    static constexpr int LIVERY = 0;
    static constexpr int GLASS = 1;
    static constexpr int TRIM = 2;

    // Livery picture regions, as (u, v, width, height).
    static engine::Vector4 SideRegion() { return {0.f, 0.f, 1.f, 0.5f}; }
    static engine::Vector4 FrontRegion() { return {0.f, 0.5f, 0.25f, 0.25f}; }
    static engine::Vector4 RearRegion() { return {0.25f, 0.5f, 0.25f, 0.25f}; }
    static engine::Vector4 RoofRegion() { return {0.5f, 0.5f, 0.5f, 0.25f}; }
    static engine::Vector4 VisorRegion() { return {0.f, 0.75f, 0.25f, 0.25f}; }
    static engine::Vector4 WindscreenRegion() { return {0.25f, 0.75f, 0.25f, 0.25f}; }
    static engine::Vector4 RearGlassRegion() { return {0.5f, 0.75f, 0.25f, 0.25f}; }

    // Where a point on a side lands in the livery picture. Each side reads
    // from the front on the left and from the rear on the right, so that
    // writing on the livery reads the right way round from both sides.
    // Heights go through the side's layers (BusShape::SideLayers), so that
    // a double-decker wears the same pictures as the high-deck.
    static engine::Vector2 SideUv(const BusShape& shape, const BusShape::SideLayer& layer, float z, float y,
                                  bool leftSide);
    static engine::Vector2 SideUv(const BusShape& shape, float z, float y, bool leftSide);

    // The body: sides with wheel arches and the door opening on the left,
    // the bevelled roof, visor, windscreen, front and rear, the underside,
    // wheel houses, and the mirrors on their arms.
    static MeshData Shell(const BusShape& shape);
    // Inside: floors, walls, ceiling with luggage racks, the steps at the
    // door, the dashboard and steering wheel; the seats are SeatMesh.
    static MeshData Interior(const BusShape& shape);
    // The driver's instruments, in the ground frame: the centres of the
    // speed dial (left) and the engine dial (right), the small screen
    // between them, and the way the cluster faces (its +z looks away from
    // the driver, as dial needles and world text expect). The interior
    // draws the dial faces with their ticks; needles and the screen's
    // figures are the prefab's, so that they can move.
    struct CabinGauges {
        engine::Vector3 speedDial{0.f}, rpmDial{0.f}, screen{0.f};
        engine::Quaternion face{1.f, 0.f, 0.f, 0.f};
        float dialRadius = 0.f;
    };
    static CabinGauges Gauges(const BusShape& shape);
    // A dial's needle: from its pivot at the origin up along +y, lying in
    // the z = 0 plane a hair in front of the dial.
    static MeshData GaugeNeedle(float length);
    // One passenger seat standing on its origin, facing +z (cushion top at y = 0).
    static MeshData Seat();
    // The door leaf in its closed place, relative to its hinge at the
    // opening's front edge.
    static MeshData DoorLeaf(const BusShape& shape);
    // A tyre around the x axis; the rim is RimFace.
    static MeshData Tyre(const BusShape& shape);
    // The rim's face on the outside of the tyre (`outward` +1 right, -1
    // left), its texture coordinates in the first cell of the rim atlas.
    static MeshData RimFace(const BusShape& shape, float outward);
    // Head-lamp glass on the front face; texture v from 0 to 0.44, so
    // that an offset of 0.56 shows the lit half of the lamp picture.
    static MeshData HeadLamps(const BusShape& shape);
    static MeshData TailLamps(const BusShape& shape);
    // Red glow quads just behind the tail lamps, shown while the bus brakes
    // (texture coordinates 0..1 for the soft spot of an additive material).
    static MeshData BrakeHalo(const BusShape& shape);
    // The signal lamps' amber lenses on both sides (front corners, side
    // repeaters, rear corners) as they look when out; part of the body.
    static MeshData SignalLenses(const BusShape& shape);
    // One side's lenses lit, lying just over the unlit ones, and the glow
    // around them (quads with texture coordinates 0..1, for a soft halo).
    static MeshData SignalLamps(const BusShape& shape, bool leftSide);
    static MeshData SignalGlow(const BusShape& shape, bool leftSide);
    // Glow quads in front of the head lamps, for the lit look from outside.
    static MeshData LampFlare(const BusShape& shape, bool leftSide);
    // Inner side mirrors seen from the driver's seat.
    static MeshData CabinMirrors(const BusShape& shape);
    // One wiper arm lying on the windscreen's foot, pivot at the origin.
    static MeshData WiperArm();
    // The strobe-light bar, in its own frame (lamps in a row along x,
    // facing +z): the housing with its dark lenses, and the lamps of one
    // half (left or right) as they flash. StrobeMount is where a body
    // carries it.
    struct Pose {
        engine::Vector3 position{0.f};
        engine::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    };
    static Pose StrobeMount(const BusShape& shape);
    static MeshData StrobeHousing();
    static MeshData StrobeLamps(bool leftSide);
    // Where each strobe lamp sits, from the left-hand end to the right-hand one.
    static std::vector<engine::Vector3> StrobeLampCentres();
    // The high-deck roof pod: air conditioning and a rear spoiler.
    static MeshData HighDeckRoof(const BusShape& shape);
    // The double-decker's roof: a flat air-conditioning unit and a hatch.
    static MeshData DoubleDeckRoof(const BusShape& shape);
    // Bumper styles by number, front and rear: plain black, chrome, sport,
    // and the chrome bar with corner horns at the front or the step at
    // the rear. Each wraps round the body's corners.
    static std::vector<MeshData> FrontBumpers(const BusShape& shape);
    static std::vector<MeshData> RearBumpers(const BusShape& shape);
};

} // namespace content
