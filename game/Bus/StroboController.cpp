#include "game/Bus/StroboController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

void StroboController::SetVariation(int id) {
    if (id < 0) return;
    for (const auto& unit : stroboAnim) {
        engine::Animator* animator = unit.Get();
        if (!animator) continue;
        animator->SetInteger(VARIATION, id);
        engine::Log::Info("strobo variation ", animator->GetInteger(VARIATION));
    }
    if (id >= static_cast<int>(strobeListColor.size())) {
        // The number comes from the garage's save: a strobe sold later than
        // this bus was built must not index past its colours.
        engine::Log::Warning("strobo variation ", id, " has no colour; the lamps keep theirs");
        return;
    }
    if (strobeListMat) strobeListMat->SetColor(strobeListColor[static_cast<std::size_t>(id)]);
}
