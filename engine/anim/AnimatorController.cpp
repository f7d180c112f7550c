/*
 * Builds the data an Animator plays and finds it by name. Searches walk each list in the order
 * added, so the first match wins, and a failed one gives null or -1. The Add methods for layers,
 * states and transitions return references for the caller to fill in; these stay valid as more are
 * added, because a deque does not move its elements when it grows at the end.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/Log.h"

namespace engine {

const AnimatorState* AnimatorLayer::Find(const std::string& state) const {
    for (const auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

int AnimatorLayer::IndexOf(const std::string& state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

void AnimatorController::AddParameter(std::string name, eParameterType type, float defaultValue) {
    // Adding a known name replaces its type and default in place, so parameter names stay unique.
    for (auto& p : parameters_)
        if (p.name == name) {
            p.type = type;
            p.defaultValue = defaultValue;
            return;
        }
    parameters_.push_back({std::move(name), type, defaultValue});
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

AnimatorLayer& AnimatorController::AddLayer(std::string name, float weight) {
    layers_.push_back({std::move(name), weight, {}, "", {}});
    return layers_.back();
}

AnimatorLayer& AnimatorController::Layer(int index) {
    if (index < 0 || index >= LayerCount()) {
        Log::Error("animator controller has no layer ", index, "; using layer 0");
        // Layer 0 is there from construction, so front() has something to return.
        return layers_.front();
    }
    return layers_[static_cast<std::size_t>(index)];
}

const AnimatorLayer& AnimatorController::Layer(int index) const {
    return const_cast<AnimatorController*>(this)->Layer(index);
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip,
                                            int layer) {
    AnimatorLayer& l = Layer(layer);
    // Must come before the push below, which moves `name` away.
    if (l.defaultState.empty()) l.defaultState = name;
    l.states.push_back({std::move(name), std::move(clip), 1.f, ""});
    return l.states.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to, int layer) {
    AnimatorLayer& l = Layer(layer);
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    l.transitions.push_back(std::move(t));
    return l.transitions.back();
}

} // namespace engine
