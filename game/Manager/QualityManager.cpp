/*
 * Turns a graphics level into groups of scene objects switched on or off. Enabling subscribes to
 * the settings' level event and shows the stored level at once; after that each event goes through
 * CheckQuality, which sets the renderer's level before the objects'.
 */
#include "game/Manager/QualityManager.h"

#include "engine/core/SceneObject.h"
#include "engine/render/QualitySettings.h"
#include "game/Manager/EasySaveManager.h"
#include "game/Manager/UIManager.h"

namespace {

void SetAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (const auto& ref : objects)
        if (engine::SceneObject* object = ref.Get()) object->SetActive(active);
}

} // namespace

void QualityManager::OnEnable() {
    UIManager::OnQualitySet.Subscribe(this, &QualityManager::CheckQuality);
    // The renderer took its level when the game started (the stored one,
    // or the command line's); the lists take the stored one now.
    ShowLevel(EasySaveManager::Quality());
}

// Levels chosen while this is disabled are not followed; the next OnEnable reads the stored one
// again.
void QualityManager::OnDisable() {
    UIManager::OnQualitySet.Unsubscribe(this, &QualityManager::CheckQuality);
}

void QualityManager::CheckQuality(int q) {
    engine::QualitySettings::SetLevel(q);
    ShowLevel(q);
}

void QualityManager::ShowLevel(int q) {
    switch (q) {
    // Levels build on each other: high keeps the medium objects on and adds its own.
    case 2:
        ActivateMedium(true);
        ActivateHigh(true);
        break;
    case 1:
        ActivateMedium(true);
        ActivateHigh(false);
        break;
    default:
        ActivateLowOnly(true);
        ActivateMedium(false);
        ActivateHigh(false);
        break;
    }
}

void QualityManager::ActivateLowOnly(bool b) {
    SetAll(lowOnly, b);
}

void QualityManager::ActivateMedium(bool b) {
    SetAll(mediumObjectContainer, b);
}

void QualityManager::ActivateHigh(bool b) {
    SetAll(highObjectContainer, b);
}
