/*
 * Adds the lobby's display and the payout to the base gift logic, which runs first in both
 * overrides.
 */
#include "game/Essentials/BusSimFreeGift.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "game/Manager/MoneyManager.h"
#include "game/Widgets/ScalePingPong.h"

#include <string>

void BusSimFreeGift::ToggleFreeGift(bool b) {
    FreeGift::ToggleFreeGift(b);
    if (anim) {
        if (b)
            anim->StartPingPong();
        else
            anim->StopPingPong();
        // The pulse is started or stopped before the component's enabled state follows, so it is
        // disabled only once stopped.
        anim->SetEnabled(b);
    }
    if (timerGO) timerGO->SetActive(!b);
    // It stops upright, whatever the pulse left it at.
    if (!b && freeGiftIcon) freeGiftIcon->GetTransform().SetLocalRotation(engine::Math::Identity());
}

void BusSimFreeGift::RedeemGift() {
    FreeGift::RedeemGift();
    if (value) {
        value->text = "+" + std::to_string(giftAmount);
        value->Owner().SetActive(true);
    }
    MoneyManager::GetMoney(giftAmount);
    // The amount stays visible for 0.667 s, then DisableText hides it.
    Invoke(&BusSimFreeGift::DisableText, TEXT_SECONDS);
}

void BusSimFreeGift::DisableText() {
    if (value) value->Owner().SetActive(false);
}
