/*
 * Adds an anchored rectangle at creation when the object has none yet.
 */
#include "engine/ui/RectClip.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/AnchoredRect.h"

namespace engine {

void RectClip::OnCreate() {
    if (!Owner().GetComponent<AnchoredRect>()) Owner().AddComponent<AnchoredRect>();
}

} // namespace engine
