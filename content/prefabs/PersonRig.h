#pragma once
// The jointed body of a person as scene objects: "Body" holds the hips,
// the spine above them with the head and arms, and the legs below, each
// joint drawing its piece. The animation clips name the joints by their
// paths from the person's root (PATH_...).

#include "content/meshes/PersonMesh.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class Mesh;
class SceneObject;
} // namespace engine

namespace content {

// A cut's pieces on the GPU, made once and shared by everyone of that cut.
struct BodyMeshes {
    std::shared_ptr<engine::Mesh> hips, torso, head, upperArm, forearm, thigh, shin;
};

class PersonRig {
public:
    static constexpr const char* BODY = "Body";
    static constexpr const char* PATH_HIPS = "Body/Hips";
    static constexpr const char* PATH_SPINE = "Body/Hips/Spine";
    static constexpr const char* PATH_HEAD = "Body/Hips/Spine/Head";
    static constexpr const char* PATH_ARM_L = "Body/Hips/Spine/ArmL";
    static constexpr const char* PATH_ARM_R = "Body/Hips/Spine/ArmR";
    static constexpr const char* PATH_FOREARM_L = "Body/Hips/Spine/ArmL/ForearmL";
    static constexpr const char* PATH_FOREARM_R = "Body/Hips/Spine/ArmR/ForearmR";
    static constexpr const char* PATH_LEG_L = "Body/Hips/LegL";
    static constexpr const char* PATH_LEG_R = "Body/Hips/LegR";
    static constexpr const char* PATH_SHIN_L = "Body/Hips/LegL/ShinL";
    static constexpr const char* PATH_SHIN_R = "Body/Hips/LegR/ShinR";

    static const BodyMeshes& Meshes(eBodyCut cut);
    // One material per look of the cut's wardrobe, made once.
    static const std::vector<std::shared_ptr<engine::Material>>& Clothes(eBodyCut cut);

    // Builds the body under `person`, wearing `clothes`; returns "Body".
    static engine::SceneObject* Build(engine::SceneObject& person, eBodyCut cut,
                                      const std::shared_ptr<engine::Material>& clothes);
};

} // namespace content
