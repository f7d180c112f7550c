#pragma once
// Where a text sits in its box: one meaning for a text in the world and a
// label on screen, so that code can hold both kinds.

namespace engine {

enum class eTextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

} // namespace engine
