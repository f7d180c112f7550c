#pragma once
// Holds the mesh of its object for the MeshRenderer beside it: a slot whose
// mesh can be swapped (a bumper) or copied for this object alone (an atlas
// cell written into its texture coordinates).

#include "engine/core/Component.h"

#include <memory>

namespace engine {

class Mesh;

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    // This object's own copy of the mesh, made on first use, so changing it
    // leaves every other user of the shared mesh alone.
    std::shared_ptr<Mesh> OwnMesh();

private:
    bool owned_ = false;
};

} // namespace engine
