/*
 * Dresses a bus from four garage numbers by changing its materials and bumper meshes. Liveries and
 * rims fall back to entry 0, while a bad bumper number hides its slot.
 */
#include "content/prefabs/BusKit.h"

#include "content/meshes/BusTextures.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"

namespace content {

namespace {

// An empty list also gives 0, so callers must rule that out before indexing, as ApplyLook does.
template <class T>
int InRange(int number, const std::vector<T>& list) {
    return number >= 0 && number < static_cast<int>(list.size()) ? number : 0;
}

void Slot(engine::MeshFilter* slot, const std::vector<std::shared_ptr<engine::Mesh>>& meshes, int number) {
    if (!slot) return;
    const bool fitted = number >= 0 && number < static_cast<int>(meshes.size());
    // With three meshes, 2 shows the last, while -1 or 3 switches the slot's object off.
    slot->Owner().SetActive(fitted);
    if (fitted) slot->sharedMesh = meshes[static_cast<std::size_t>(number)];
}

} // namespace

void BusKit::ApplyLook(int liveryNumber, int velgNumber, int frontBumper, int rearBumper) {
    if (!livery.empty()) {
        const int number = InRange(liveryNumber, livery);
        // A width of 1 or less marks a livery not yet painted. The image goes into the existing
        // texture object, so its other holders get it too.
        const auto& texture = livery[static_cast<std::size_t>(number)];
        // Liveries are painted the first time they are worn.
        if (texture && texture->Width() <= 1) texture->SetImage(BusTextures::Livery(number));
        if (liveryMaterial) liveryMaterial->SetTexture("_MainTex", texture);
        if (kacaMaterial) kacaMaterial->SetTexture("_MainTex", texture);
    }
    if (velgMaterial && !velgOffset.empty())
        velgMaterial->SetTextureOffset("_MainTex", velgOffset[static_cast<std::size_t>(InRange(velgNumber, velgOffset))]);
    Slot(frontBumperMeshFilter.Get(), bumperFront, frontBumper);
    Slot(rearBumperMeshFilter.Get(), bumperRear, rearBumper);
}

} // namespace content
