/*
 * Logs the name and tag of whatever enters the zone, and raises onTrigger on each entry whose tag
 * matches.
 */
#include "game/Tutorial/TutorialTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

void TutorialTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& object = other.Owner();
    engine::Log::Info(object.Name(), " ", object.Tag());
    if (object.CompareTag(triggerTag)) onTrigger.Invoke();
}
