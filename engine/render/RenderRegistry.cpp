/*
 * Holds one list of enabled components per kind. Each list is a static inside its function, built
 * on the first call, so it exists whenever a component first asks for it.
 */
#include "engine/render/RenderRegistry.h"

namespace engine {

std::vector<Camera*>& RenderRegistry::Cameras() {
    static std::vector<Camera*> list;
    return list;
}
std::vector<MeshRenderer*>& RenderRegistry::Renderers() {
    static std::vector<MeshRenderer*> list;
    return list;
}
std::vector<Light*>& RenderRegistry::Lights() {
    static std::vector<Light*> list;
    return list;
}
std::vector<Projector*>& RenderRegistry::Projectors() {
    static std::vector<Projector*> list;
    return list;
}
std::vector<ParticleSystem*>& RenderRegistry::ParticleSystems() {
    static std::vector<ParticleSystem*> list;
    return list;
}

} // namespace engine
