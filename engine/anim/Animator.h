#pragma once
// Plays an AnimatorController on its object: parameters by name, one
// current state per layer, transitions on parameter conditions, cross-fades,
// and clip events that call named operations on its object's components,
// once each time the playhead passes them. Stepped by the AnimationSystem in
// the animation phase of the frame.

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class eAnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    // Leave the current time alone (or start a new state from its start).
    static constexpr float KEEP_TIME = -std::numeric_limits<float>::infinity();

    float speed = 1.f;
    // Unscaled time keeps the HUD moving while the game is paused.
    eAnimatorUpdateMode updateMode = eAnimatorUpdateMode::Normal;

    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Switches to a state at once. layer -1 finds the state on any layer.
    // normalizedTime 1 with a negative speed plays a clip backwards from its end.
    void Play(const std::string& state, int layer = -1, float normalizedTime = KEEP_TIME);
    // Blends into a state over `seconds`.
    void CrossFade(const std::string& state, float seconds, int layer = -1, float normalizedTime = KEEP_TIME);

    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    int LayerCount() const;
    int GetLayerIndex(const std::string& name) const;

    // Advances by dt seconds (before the animator's own speed): transitions,
    // time, events, then the pose is written. The AnimationSystem calls it.
    void Advance(float dt);

    static const std::vector<Animator*>& All();
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        int state = -1;
        float time = 0.f;  // seconds into the clip, not wrapped or clamped
        bool fresh = true; // events at its start time still to fire
    };
    struct LayerRuntime {
        Playing current;
        Playing previous; // the state faded out of, while fading
        float fadeDuration = 0.f;
        float fadeElapsed = 0.f;
        std::uint64_t serial = 0; // changes with every state switch
    };

    void Reset();
    void EnsureRuntime();
    const AnimatorState* StateOf(int layer, const Playing& p) const;
    float EffectiveSpeed(const AnimatorState& state) const;
    int FindLayerOf(const std::string& state, int layer) const;
    void Switch(int layer, int state, float normalizedTime, float fadeSeconds);
    bool CheckTransitions(int layer);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void AdvanceState(int layer, Playing& p, float dt, bool fireEvents);
    void FireEvents(int layer, const AnimationClip& clip, float from, float to, bool includeFrom);
    void ApplyPose();
    float* Parameter(const std::string& name, const char* what) const;

    std::shared_ptr<AnimatorController> controller_;
    std::vector<LayerRuntime> layers_;
    mutable std::map<std::string, float> values_;
    std::uint64_t serialCounter_ = 0;
};

} // namespace engine
