/*
 * Registers Disable under its name at creation, so it can be called by that name.
 */
#include "game/Essentials/DisablingObject.h"

#include "engine/core/SceneObject.h"

void DisablingObject::OnCreate() {
    RegisterOperation("Disable", &DisablingObject::Disable);
}

void DisablingObject::Disable() {
    Owner().SetActive(false);
}
