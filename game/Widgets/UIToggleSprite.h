#pragma once
// A button that cycles its picture through a list of sprites on each
// click. With `canToggle` off the owner drives the picture alone (the
// bus's strobe switch calls Toggle() after changing the strobe).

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
    void OnEnable() override;
    // Drops the click handlers code attached; those the scene wired stay.
    void OnDisable() override;

private:
    void OnClick();
};
