#pragma once
// The lobby's free-gift button: the coins go to the wallet and "+" with
// the amount shows for a moment; while a gift is ready its icon pulses,
// while it is not the countdown shows and the icon stands still.

#include "game/Essentials/FreeGift.h"

namespace engine {
class SceneObject;
}

class ScalePingPong;

class BusSimFreeGift : public FreeGift {
public:
    static constexpr float TEXT_SECONDS = 0.667f;

    engine::Ref<engine::SceneObject> timerGO;
    engine::Ref<engine::SceneObject> freeGiftIcon;
    engine::Ref<ScalePingPong> anim;
    engine::Ref<engine::TextLabel> value;

    void ToggleFreeGift(bool b) override;
    void RedeemGift() override;
    void DisableText();
};
