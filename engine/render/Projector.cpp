/*
 * Keeps each enabled projector in RenderRegistry's list, from which the renderer takes its spot
 * lights.
 */
#include "engine/render/Projector.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void Projector::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Projectors(), this);
}
void Projector::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Projectors(), this);
}

} // namespace engine
