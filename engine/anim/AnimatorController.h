#pragma once
// What an animator can play: parameters by name, and layers of named
// states (each a clip with a speed) with transitions between them on
// parameter conditions. Built in code and shared by every animator of the
// same kind (all passengers share one).

#include "engine/anim/AnimationClip.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class eParameterType { Float, Int, Bool, Trigger };
enum class eConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    eParameterType type = eParameterType::Float;
    float defaultValue = 0.f; // bools and triggers: non-zero is set
};

struct AnimatorCondition {
    eConditionMode mode = eConditionMode::If;
    std::string parameter;
    float threshold = 0.f;
};

struct AnimatorTransition {
    std::string from; // "" for any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;             // normalised time of the source state
    float duration = 0.f;             // cross-fade, seconds
    bool canTransitionToSelf = false; // from any state only

    AnimatorTransition& When(eConditionMode mode, std::string parameter, float threshold = 0.f) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    AnimatorTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip; // may be empty: the state only holds
    float speed = 1.f;
    std::string speedParameter; // a float parameter multiplying the speed ("" for none)
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.f;
    std::deque<AnimatorState> states;
    std::string defaultState; // the first state added unless set
    std::deque<AnimatorTransition> transitions;

    const AnimatorState* Find(const std::string& state) const;
    int IndexOf(const std::string& state) const;
};

class AnimatorController {
public:
    static std::shared_ptr<AnimatorController> Create() { return std::make_shared<AnimatorController>(); }

    void AddParameter(std::string name, eParameterType type, float defaultValue = 0.f);
    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const AnimatorParameter* FindParameter(const std::string& name) const;

    // Layer 0 exists from the start ("Base Layer").
    AnimatorLayer& AddLayer(std::string name, float weight = 1.f);
    AnimatorLayer& Layer(int index);
    const AnimatorLayer& Layer(int index) const;
    int LayerCount() const { return static_cast<int>(layers_.size()); }

    AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> clip, int layer = 0);
    AnimatorTransition& AddTransition(std::string from, std::string to, int layer = 0);
    AnimatorTransition& AddAnyStateTransition(std::string to, int layer = 0) {
        return AddTransition("", std::move(to), layer);
    }

private:
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorLayer> layers_{AnimatorLayer{"Base Layer", 1.f, {}, "", {}}};
};

} // namespace engine
