#pragma once
// What the coach's prefab carries for its equipment, under the names the
// bus's equipment uses: the lamps and beams, the signal lamps, the wiper,
// the strobe bar, the mirrors, the garage's materials and asset lists. The
// prefab fills it; ApplyLook dresses the bus from a garage choice, every
// number checked before it picks anything.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class Material;
class Mesh;
class MeshFilter;
class Projector;
class SceneObject;
class Texture;
} // namespace engine

namespace content {

class BusKit : public engine::Component {
public:
    engine::Ref<engine::SceneObject> lights;        // the head-light beams, off by default
    engine::Ref<engine::SceneObject> lightFlare1, lightFlare2;
    engine::Ref<engine::Projector> lightLeft, lightRight;
    std::shared_ptr<engine::Material> lampMaterial; // "_MainTex" offset (0, 0.56) is lit
    engine::Ref<engine::SceneObject> seinKiri, seinKanan, binarSeinKiri, binarSeinKanan;
    engine::Ref<engine::Animator> wiperAnim;        // bool "BoolOn"
    engine::Ref<engine::SceneObject> strobo;
    engine::Ref<engine::SceneObject> sideMirror;
    engine::Ref<engine::SceneObject> bodySHD;
    std::shared_ptr<engine::Material> liveryMaterial, kacaMaterial, velgMaterial;
    std::vector<std::shared_ptr<engine::Texture>> livery;
    std::vector<engine::Vector2> velgOffset;
    engine::Ref<engine::MeshFilter> frontBumperMeshFilter, rearBumperMeshFilter;
    std::vector<std::shared_ptr<engine::Mesh>> bumperFront, bumperRear;
    engine::Ref<engine::SceneObject> spawnerAdd, spawnerRemove;

    // Out-of-range numbers fall back to the first livery and rim; a bumper
    // number below 0 or past the list leaves that slot empty.
    void ApplyLook(int liveryNumber, int velgNumber, int frontBumper, int rearBumper);
};

} // namespace content
