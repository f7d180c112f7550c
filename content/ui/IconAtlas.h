#pragma once
// The game's interface art, drawn at start-up with anti-aliased vector
// shapes into one sprite sheet: icons for the HUD and the lobby (128 px
// each, crisp down to phone sizes through mipmaps) and nine-slice panels
// and buttons. Icons are white where a widget's colour should tint them
// and in their own colours where the colour is the meaning (engine on
// green and off red, the coin gold, the pedals metal).

#include "engine/ui/Sprite.h"

#include <array>
#include <memory>

namespace content {

enum class eIcon {
    DoorOpen,
    DoorClosed,
    EngineOn,
    EngineOff,
    Horn,
    MultiToneHorn,
    Lights,
    SignalLeft,
    SignalRight,
    Hazard,
    Wiper,
    Strobe,
    Camera,
    GasPedal,
    BrakePedal,
    SteeringWheel,
    Coin,
    Lock,
    Settings,
    Pause,
    Play,
    Close,
    Check,
    Home,
    SoundOn,
    SoundOff,
    Eye,
    Mirror,
    Bell,
    Tree,
    Fuel,
    Passenger,
    Cart,
    ArrowLeft,
    ArrowRight,
    Dashboard,
    Gift,
    Count
};

enum class ePanel {
    Panel,       // dark, translucent, rounded, with a fine light edge
    Button,      // white with a soft gradient and a bevel at the bottom: tint it
    RoundButton, // the same as a circle, for icon buttons
    Pill,        // fully rounded ends, for counters
    Outline,     // a rounded frame, for highlighting the chosen item
    Shadow,      // a soft shadow to lay under panels and buttons
    Count
};

class IconAtlas {
public:
    static constexpr int ICON_SIZE = 128;

    // Drawn once, on first use.
    static const IconAtlas& Get();

    const engine::Sprite& Icon(eIcon icon) const;
    const engine::Sprite& Panel(ePanel panel) const;
    const std::shared_ptr<engine::SpriteSheet>& Sheet() const { return sheet_; }
    // "door_open", "engine_on"...
    static const char* Name(eIcon icon);

private:
    IconAtlas();
    std::shared_ptr<engine::SpriteSheet> sheet_;
    std::array<engine::Sprite, static_cast<int>(eIcon::Count)> icons_;
    std::array<engine::Sprite, static_cast<int>(ePanel::Count)> panels_;
};

} // namespace content
