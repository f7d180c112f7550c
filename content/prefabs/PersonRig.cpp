/*
 * Builds a person's body as a tree of joints and keeps the meshes and clothing materials it draws
 * with. Meshes and Clothes each fill a table for all cuts on their first call and afterwards
 * return references into it, so people of one cut share the same GPU resources. Build takes the
 * cut's meshes, hangs each joint under its parent and gives every piece the one material passed
 * in. The joint names it uses have to agree with the PATH_ constants, since the clips find joints
 * by those paths.
 */
#include "content/prefabs/PersonRig.h"

#include "content/meshes/MeshUpload.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <array>

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

// Must equal the number of eBodyCut values, which have to run from 0 without gaps: the loops cast
// 0 to 3 into cuts, and Slot uses a cut as an array index without a range check.
constexpr int CUTS = 4;

std::size_t Slot(eBodyCut cut) {
    return static_cast<std::size_t>(cut);
}

// Creates one joint with its renderer. The position is relative to the parent, so turning a parent
// carries everything below it along.
SceneObject* Joint(const char* name, SceneObject* parent, const Vector3& at,
                   const std::shared_ptr<engine::Mesh>& mesh,
                   const std::shared_ptr<engine::Material>& clothes) {
    SceneObject* joint = SceneObject::Create(name, parent);
    joint->GetTransform().SetLocalPosition(at);
    auto* renderer = joint->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->materials = {clothes};
    return joint;
}

} // namespace

const BodyMeshes& PersonRig::Meshes(eBodyCut cut) {
    static const std::array<BodyMeshes, CUTS> all = [] {
        std::array<BodyMeshes, CUTS> made;
        // Listed in the numeric order of eBodyCut, because i picks both the name and the cut.
        const char* names[CUTS] = {"man", "woman", "pupil", "conductor"};
        for (int i = 0; i < CUTS; ++i) {
            const BodyPieces p = PersonMesh::Pieces(static_cast<eBodyCut>(i));
            const std::string n = std::string("Person ") + names[i];
            // The values fill BodyMeshes by position, so their order must follow the order of its
            // fields.
            made[static_cast<std::size_t>(i)] = {MeshUpload::ToMesh(p.hips, n + " hips"),
                                                 MeshUpload::ToMesh(p.torso, n + " torso"),
                                                 MeshUpload::ToMesh(p.head, n + " head"),
                                                 MeshUpload::ToMesh(p.upperArm, n + " upper arm"),
                                                 MeshUpload::ToMesh(p.forearm, n + " forearm"),
                                                 MeshUpload::ToMesh(p.thigh, n + " thigh"),
                                                 MeshUpload::ToMesh(p.shin, n + " shin")};
        }
        return made;
    }();
    return all[Slot(cut)];
}

const std::vector<std::shared_ptr<engine::Material>>& PersonRig::Clothes(eBodyCut cut) {
    static const std::array<std::vector<std::shared_ptr<engine::Material>>, CUTS> all = [] {
        std::array<std::vector<std::shared_ptr<engine::Material>>, CUTS> made;
        for (int i = 0; i < CUTS; ++i) {
            int n = 0;
            for (const PersonLook& look : PersonMesh::Wardrobe(static_cast<eBodyCut>(i))) {
                // One pixel a part: sampled at the pixels' centres, never blended.
                auto palette = engine::Texture::FromImage(PersonMesh::Palette(look), false);
                palette->SetFilterMode(engine::eFilterMode::Point);
                palette->SetWrapMode(engine::eWrapMode::Clamp);
                auto material = engine::Material::Create("Lit");
                // The name is the cut's number and the look's place in the wardrobe: the third
                // look of cut 0 becomes "Clothes 0.2".
                material->name = "Clothes " + std::to_string(i) + "." + std::to_string(n++);
                material->SetTexture("_MainTex", palette);
                made[static_cast<std::size_t>(i)].push_back(material);
            }
        }
        return made;
    }();
    return all[Slot(cut)];
}

SceneObject* PersonRig::Build(SceneObject& person, eBodyCut cut,
                              const std::shared_ptr<engine::Material>& clothes) {
    const BodyMeshes& m = Meshes(cut);
    SceneObject* body = SceneObject::Create(BODY, &person);
    SceneObject* hips = Joint("Hips", body, Vector3(0, PersonMesh::JOINT_HIPS, 0), m.hips, clothes);
    SceneObject* spine = Joint("Spine", hips, Vector3(0, PersonMesh::JOINT_SPINE, 0), m.torso, clothes);
    Joint("Head", spine, Vector3(0, PersonMesh::JOINT_NECK, 0), m.head, clothes);
    for (int side = 0; side < 2; ++side) {
        // Left is negative x and right is positive; the same sign places both the shoulder and the
        // hip of a side.
        const float x = side == 0 ? -1.f : 1.f;
        SceneObject* arm = Joint(side == 0 ? "ArmL" : "ArmR", spine,
                                 Vector3(x * PersonMesh::JOINT_SHOULDER_X, PersonMesh::JOINT_SHOULDER_Y, 0),
                                 m.upperArm, clothes);
        // The elbow lies one upper arm's length below the shoulder; the knee further down is
        // placed from the hip in the same way, by the thigh's length.
        Joint(side == 0 ? "ForearmL" : "ForearmR", arm, Vector3(0, -PersonMesh::UPPER_ARM, 0), m.forearm,
              clothes);
        SceneObject* leg = Joint(side == 0 ? "LegL" : "LegR", hips,
                                 Vector3(x * PersonMesh::JOINT_HIP_X, 0, 0), m.thigh, clothes);
        Joint(side == 0 ? "ShinL" : "ShinR", leg, Vector3(0, -PersonMesh::THIGH, 0), m.shin, clothes);
    }
    return body;
}

} // namespace content
