/*
 * Each raise of the static tree event flips the container's own active flag. The subscription
 * lasts only while this component is enabled; an unset container is skipped.
 */
#include "game/EnvironmentElement/TreeContainer.h"

#include "engine/core/SceneObject.h"
#include "game/Manager/UIManager.h"

void TreeContainer::OnEnable() {
    UIManager::OnTreeToggle.Subscribe(this, &TreeContainer::Toggle);
}

void TreeContainer::OnDisable() {
    UIManager::OnTreeToggle.Unsubscribe(this, &TreeContainer::Toggle);
}

void TreeContainer::Toggle() {
    if (engine::SceneObject* trees = container.Get()) trees->SetActive(!trees->ActiveSelf());
}
