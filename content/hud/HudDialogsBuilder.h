#pragma once
// The drive's dialogs on the HUD's canvas: the police ticket, the toll and
// the empty tank, each a window over a dimmed screen with its amount, a pay
// button and an advert button; the traffic-removal offer, a button by the
// top of the screen; and the wallet's balance (shown while a transaction
// is open) with its not-enough-money popup and coin packs. It fills the
// HUD manager's and the wallet's scene fields and wires the buttons.

class UIManager;

namespace engine {
class SceneObject;
} // namespace engine

namespace content {

class HudDialogsBuilder {
public:
    // The three windows and the offer; built hidden.
    static void BuildDialogs(engine::SceneObject& root, UIManager& hud);
    // The balance and the popup; last, so they lie over every dialog.
    static void BuildWallet(engine::SceneObject& root);
};

} // namespace content
