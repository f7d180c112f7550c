#pragma once
// A button: a tap (press and release over it) raises onClick, unless it is
// not interactable. Releasing elsewhere does not click.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    SceneEvent<> onClick;

    // What a tap does; for keys and code.
    void Click();

    void OnPointerClick(PointerEventData& e) override;
};

} // namespace engine
