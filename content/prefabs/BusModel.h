#pragma once
// The coach's look, built one way for the garage's bus and the drive's:
// the meshes of each body (made once a run and shared by every bus that
// wears it), a bus's own materials, and the pieces both buses wear: the
// body (shell, interior, the door on its hinge, head and tail lamps, the
// roof's fittings, the place of the strobe bar), the wheels, the strobe
// bar and the bumper slots. What only a driven bus has (beams, signals,
// wiper, seats, paths, instruments) is BusPrefab's.

#include "content/meshes/BusShape.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class SceneObject;
class Texture;
} // namespace engine

namespace content {

class BusModel {
public:
    struct Meshes {
        std::shared_ptr<engine::Mesh> shell, interior, seat, door, wheelLeft, wheelRight, headLamps,
            tailLamps, brakeHalo, needle, signalLenses, signalLeft, signalRight, glowLeft, glowRight,
            flareLeft, flareRight, mirrors, wiper, strobeHousing, strobeLeft, strobeRight, roof, driver;
        std::vector<std::shared_ptr<engine::Mesh>> frontBumpers, rearBumpers;
    };
    // The meshes of the body `shape` is one of (the high-deck or the
    // double-decker: one set each, made on first use and kept).
    static const Meshes& Of(const BusShape& shape);

    // Each bus has its own, so that a preview in the garage never repaints
    // another bus; they start in the first livery.
    struct Materials {
        std::shared_ptr<engine::Material> livery, glass, trim, interior, lamp, velg, tail, strobeLamps;
        static Materials Create();
    };

    struct Body {
        engine::SceneObject* root = nullptr;
        engine::SceneObject* hinge = nullptr; // the door; its leaf is the child "Leaf"
        engine::SceneObject* tailLamps = nullptr;
        // The body's own roof fittings: the high-deck's pod, or the
        // double-decker's air conditioning.
        engine::SceneObject* roof = nullptr;
        // Where the strobe bar sits on this body.
        engine::SceneObject* strobeMount = nullptr;
    };
    // The body under `parent` as an object `name`, in the ground frame.
    static Body BuildBody(engine::SceneObject& parent, const char* name, const BusShape& shape,
                          const Materials& materials);
    // The strobe bar (its "Housing" and the halves "Left" and "Right"),
    // switched off, in its own frame under `mount`.
    static engine::SceneObject* BuildStrobe(engine::SceneObject& mount, const BusShape& shape,
                                            const Materials& materials);
    static engine::SceneObject* BuildWheel(engine::SceneObject& parent, const char* name,
                                           const BusShape& shape, bool leftSide, const engine::Vector3& at,
                                           const Materials& materials);
    // An empty slot that shows the bumper the garage puts in it.
    static engine::MeshFilter* BuildBumperSlot(engine::SceneObject& parent, const char* name,
                                               const Materials& materials);
    // Draws `mesh` on a new child of `parent`.
    static engine::SceneObject* Drawn(const char* name, engine::SceneObject& parent,
                                      std::shared_ptr<engine::Mesh> mesh,
                                      std::vector<std::shared_ptr<engine::Material>> materials,
                                      const engine::Vector3& at = engine::Vector3(0.f));
};

} // namespace content
