/*
 * Shows the popup at start when an app id is set, the player has not declined it and the app is
 * not installed; the id doubles as the settings key and the end of the store link.
 */
#include "game/Essentials/CrossPromotionManager.h"

#include "engine/core/SceneObject.h"
#include "engine/services/PlatformLinks.h"
#include "engine/storage/StoredSettings.h"
#include "game/Essentials/CheckAppInstalled.h"

void CrossPromotionManager::OnStart() {
    if (bundleIDs.empty()) return;
    if (engine::StoredSettings::GetString(bundleIDs, "") == NEVER) return;
    if (CheckAppInstalled::IsAppInstalled(bundleIDs)) return;
    if (engine::SceneObject* popup = promotionPopup.Get()) popup->SetActive(true);
}

void CrossPromotionManager::GoToStore() {
    engine::PlatformLinks::Get().OpenUrl(playstoreLink + bundleIDs);
}

// Passing false overwrites "never", so a later start can show the popup again.
void CrossPromotionManager::NeverShow(bool b) {
    if (!bundleIDs.empty()) engine::StoredSettings::SetString(bundleIDs, b ? NEVER : "");
}
