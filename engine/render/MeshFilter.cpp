/*
 * Clones the shared mesh on first use, and again whenever something else also holds it.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::OwnMesh() {
    if (!sharedMesh) return nullptr;
    if (!owned_ || sharedMesh.use_count() > 1) {
        sharedMesh = sharedMesh->Clone();
        owned_ = true;
    }
    return sharedMesh;
}

} // namespace engine
