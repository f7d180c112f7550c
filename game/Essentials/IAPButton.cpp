/*
 * Looks its button up once at creation, then passes productID to whichever manager is alive at the
 * moment of the tap; with none alive, the tap only leaves a warning in the log.
 */
#include "game/Essentials/IAPButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/Essentials/IAPManager.h"

void IAPButton::OnCreate() {
    button = Owner().GetComponent<engine::Button>();
}

void IAPButton::OnEnable() {
    if (engine::Button* b = button.Get()) b->onClick.AddListener(this, &IAPButton::BuyProduct);
}

void IAPButton::OnDisable() {
    if (engine::Button* b = button.Get()) b->onClick.RemoveAllListeners();
}

void IAPButton::BuyProduct() {
    if (IAPManager* iap = IAPManager::Instance.Get())
        iap->BuyProduct(productID);
    else
        engine::Log::Warning("IAP module is not initialized");
}
