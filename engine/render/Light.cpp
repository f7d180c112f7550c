/*
 * Keeps a light in RenderRegistry's list of lights from OnEnable() until OnDisable().
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void Light::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Lights(), this);
}
void Light::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Lights(), this);
}

} // namespace engine
