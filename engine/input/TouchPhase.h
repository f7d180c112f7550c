#pragma once

namespace engine {

// A finger's phase in the current frame. A finger that did not move since
// the last frame is Stationary; Ended and Cancelled last exactly one frame.
enum class eTouchPhase { Began, Moved, Stationary, Ended, Cancelled };

} // namespace engine
