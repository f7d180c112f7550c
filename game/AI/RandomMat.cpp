/*
 * Draws one index per enabling and shares that material across the renderers; an empty list leaves
 * their present materials alone.
 */
#include "game/AI/RandomMat.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

void RandomMat::OnEnable() {
    if (mats.empty()) return;
    const auto& paint =
        mats[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(mats.size())))];
    for (auto& renderer : rend)
        if (engine::MeshRenderer* r = renderer.Get()) r->SetMaterial(paint);
}
