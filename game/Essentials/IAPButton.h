#pragma once
// A coin pack's button: a tap asks the purchase manager to buy its pack.
// The listener is added while the button is enabled and taken off when it
// is disabled, so a hidden shop page buys nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class Button;
}

class IAPButton : public engine::Component {
public:
    std::string productID;
    engine::Ref<engine::Button> button; // the button on the same object

    void BuyProduct();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};
