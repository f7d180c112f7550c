/*
 * Keeps one open-or-closed flag and plays a single swing in either direction to match it. A
 * request for the state the door already has is ignored, so sound and swing don't restart.
 */
#include "content/prefabs/BusDoor.h"

#include "engine/anim/Animator.h"
#include "engine/audio/SoundToolkit.h"

namespace content {

void BusDoor::OnCreate() { RegisterOperation("ToggleDoor", &BusDoor::Toggle); }

void BusDoor::Open() {
    if (open_) return;
    engine::SoundToolkit::Play(SOUND);
    if (engine::Animator* a = doorAnim.Get()) {
        a->SetFloat(SPEED, 1.f);
        a->Play(STATE, 0, 0.f);
    }
    // Set at once, so IsOpen is already true while the leaf still swings.
    open_ = true;
}

void BusDoor::Close() {
    if (!open_) return;
    engine::SoundToolkit::Play(SOUND);
    if (engine::Animator* a = doorAnim.Get()) {
        // The same swing backwards from its end.
        a->SetFloat(SPEED, -1.f);
        a->Play(STATE, 0, 1.f);
    }
    open_ = false;
}

void BusDoor::Toggle() {
    if (open_) Close();
    else Open();
}

} // namespace content
