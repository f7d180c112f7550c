#pragma once
// A clip built in code: curves that drive properties of an object and its
// descendants, and events that call named operations at given times.
//
// A curve names its target by a child path from the animator's object
// ("" is the object itself, "Arm/Tip" walks names) and a property:
//   "localPosition.x|y|z", "localEulerAngles.x|y|z", "localScale.x|y|z"
//   "active"                      shown while the value is above 0.5
//   "material._Name"              a float of the target renderer's first material
//   "material[i]._Name"           ... of its material i
//   "material._Name.r|g|b|a"      a colour channel
//   "light.intensity|range|spotAngle"
// or a custom setter, for properties the animation layer does not know
// (a widget's fill amount, a canvas group's opacity).

#include "engine/anim/AnimationCurve.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

struct CurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
    std::function<void(SceneObject&, float)> setter; // custom properties only
};

struct AnimationEvent {
    float time = 0.f;
    std::string operation;
    std::any argument;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = "", bool loop = false);
    static std::shared_ptr<AnimationClip> Create(std::string name, bool loop = false);

    std::string name;
    bool loop = false;

    // The longest curve or latest event unless set.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }

    void SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);
    void SetCustomCurve(const std::string& path, const std::string& name, AnimationCurve curve,
                        std::function<void(SceneObject&, float)> setter);
    // Calls the operation on every component of the animator's object that
    // has it, once each time the playhead passes `time`.
    void AddEvent(float time, std::string operation, std::any argument = {});

    const std::vector<CurveBinding>& Bindings() const { return bindings_; }
    const std::vector<AnimationEvent>& Events() const { return events_; }

private:
    std::vector<CurveBinding> bindings_;
    std::vector<AnimationEvent> events_;
    float length_ = -1.f;
};

} // namespace engine
