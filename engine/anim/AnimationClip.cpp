/*
 * Fills a clip's two lists: bindings that tie a curve to a path and property, and events kept in
 * time order. SetCurve replaces a match, SetCustomCurve appends, and AddEvent inserts in place.
 * Length reads both lists on each call, so later additions can lengthen a clip whose length was
 * not set.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

AnimationClip::AnimationClip(std::string name_, bool loop_) : name(std::move(name_)), loop(loop_) {}

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, bool loop) {
    return std::make_shared<AnimationClip>(std::move(name), loop);
}

float AnimationClip::Length() const {
    // Negative means unset, so SetLength(0) holds, and a negative value brings back the computed
    // length.
    if (length_ >= 0.f) return length_;
    float end = 0.f;
    for (const auto& b : bindings_)
        end = std::max(end, b.curve.EndTime());
    for (const auto& e : events_)
        end = std::max(end, e.time);
    return end;
}

void AnimationClip::SetCurve(const std::string& path, const std::string& property, AnimationCurve curve) {
    // Bindings with a setter are passed over, even under the same names.
    for (auto& b : bindings_)
        if (b.path == path && b.property == property && !b.setter) {
            b.curve = std::move(curve);
            return;
        }
    bindings_.push_back({path, property, std::move(curve), nullptr});
}

void AnimationClip::SetCustomCurve(const std::string& path, const std::string& name_, AnimationCurve curve,
                                   std::function<void(SceneObject&, float)> setter) {
    if (!setter) {
        Log::Error("clip ", name, ": custom curve \"", name_, "\" has no setter; ignored");
        return;
    }
    bindings_.push_back({path, name_, std::move(curve), std::move(setter)});
}

void AnimationClip::AddEvent(float time, std::string operation, std::any argument) {
    AnimationEvent e{time < 0.f ? 0.f : time, std::move(operation), std::move(argument)};
    // upper_bound places an event after those of equal time, so they keep the order they were
    // added in.
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(it, std::move(e));
}

} // namespace engine
