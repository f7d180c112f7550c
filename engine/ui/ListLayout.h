#pragma once
// Stacks the active children of its object in a row or a column, in
// sibling order, and (with fitContent) grows the object to hold them: the
// content of a scroll list, whose item buttons are added and re-parented
// while the game runs. Children keep their own size along the stacking axis;
// with `stretchChildren` they fill the other one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AnchoredRect;

class ListLayout : public Component {
public:
    enum class eAxis { Horizontal, Vertical };
    eAxis axis = eAxis::Vertical;
    float spacing = 8.f;
    // Left, bottom, right, top.
    Vector4 padding{0, 0, 0, 0};
    bool stretchChildren = false;
    bool fitContent = true;

    // Places the children against this object's current rectangle.
    void Arrange(AnchoredRect& self);
};

} // namespace engine
