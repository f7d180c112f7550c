#pragma once
// A button that cycles its picture through a list of sprites. What the
// bus's strobe switch needs of it so far: Toggle(), which the switch calls
// after changing the strobe. The button's own click handling comes with
// the rest of the HUD widgets.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

#include <vector>

namespace engine {
class Button;
class UiImage;
} // namespace engine

class UIToggleSprite : public engine::Component {
public:
    engine::Ref<engine::UiImage> img; // found on its own object when not set
    engine::Ref<engine::Button> btn;
    std::vector<engine::Sprite> sprites;
    int index = 0; // the sprite shown
    bool canToggle = true;

    // The next sprite, round to the first after the last.
    void Toggle();

    void OnCreate() override;
};
