#pragma once
// A platform service that takes part in the frame (input, physics, audio,
// animation, rendering). Systems run in the order they were added within
// each phase; see docs/frame.md.

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameBegin() {}            // read input, poll devices
    virtual void OnFixedStep(float /*dt*/) {} // after the components' OnFixedUpdate
    virtual void OnAnimate(float /*dt*/) {}   // after OnLateUpdate
    virtual void OnRender() {}
    virtual void OnFrameEnd() {} // after end-of-frame routines and destruction
};

} // namespace engine
