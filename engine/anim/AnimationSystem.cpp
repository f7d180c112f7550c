#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

#include <vector>

namespace engine {

void AnimationSystem::OnAnimate(float dt) {
    // Animation events may enable, disable or destroy animators: walk a copy.
    std::vector<Ref<Animator>> animators(Animator::All().begin(), Animator::All().end());
    for (auto& ref : animators) {
        Animator* a = ref.Get();
        if (!a || !a->IsActiveAndEnabled()) continue;
        a->Advance(a->updateMode == eAnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : dt);
    }
}

} // namespace engine
