/*
 * Maps clip numbers to animator state names. Play and CrossFade both look the name up through
 * StateAt, and do nothing without an animator or a valid index.
 */
#include "game/HumanNPC/NPCAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

NPCAnimation::NPCAnimation() {
    RegisterOperation("Play", &NPCAnimation::Play);
}

void NPCAnimation::OnCreate() {
    // Must be found before OnEnable, which plays the default clip through it.
    anim = GetComponent<engine::Animator>();
}

void NPCAnimation::OnEnable() {
    if (anim) Play(defaultClip);
}

const std::string* NPCAnimation::StateAt(int index) const {
    // The size is cast to int so that a negative index compares as negative and is refused.
    if (index >= 0 && index < static_cast<int>(clipName.size()))
        return &clipName[static_cast<std::size_t>(index)];
    engine::Log::Warning("\"", Owner().Name(), "\": no animation ", index, " among ", clipName.size());
    return nullptr;
}

void NPCAnimation::Play(int index) {
    engine::Animator* animator = anim.Get();
    if (!animator) return;
    if (const std::string* state = StateAt(index)) animator->Play(*state);
}

void NPCAnimation::CrossFade(int index, float duration) {
    engine::Animator* animator = anim.Get();
    if (!animator) return;
    if (const std::string* state = StateAt(index)) animator->CrossFade(*state, duration);
}
