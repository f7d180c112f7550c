#pragma once
// Plain sprites every UI needs before any art exists: a white square (any
// colour by tint), a rounded rectangle for nine-slice panels and buttons,
// and a circle. White, so a widget's colour shows as it is.

#include "engine/ui/Sprite.h"

namespace engine {

class UiSprites {
public:
    static const Sprite& White();
    // 64 px, 16 px corners, nine-slice borders of 20 px.
    static const Sprite& Rounded();
    static const Sprite& Circle();
};

} // namespace engine
