/*
 * Keeps keys sorted by time beside a parallel list of flags that tell which keys have computed
 * tangents. Both AddKey forms go through Insert, which then refreshes those tangents. Evaluate
 * only reads: it returns the end values outside the keys, and otherwise finds the pair round the
 * time and blends them.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    AnimationCurve c;
    c.AddKey(time0, value0);
    c.AddKey(time1, value1);
    return c;
}

// Keys given with tangents are not recomputed, so the zero slopes stay.
AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    AnimationCurve c;
    c.AddKey({time0, value0, 0.f, 0.f});
    c.AddKey({time1, value1, 0.f, 0.f});
    return c;
}

AnimationCurve AnimationCurve::Constant(float time0, float time1, float value) {
    AnimationCurve c;
    c.AddKey({time0, value, 0.f, 0.f});
    c.AddKey({time1, value, 0.f, 0.f});
    return c;
}

void AnimationCurve::AddKey(float time, float value) {
    Insert({time, value, 0.f, 0.f}, true);
}
void AnimationCurve::AddKey(const Keyframe& key) {
    Insert(key, false);
}

void AnimationCurve::Insert(const Keyframe& key, bool autoTangents) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    const auto index = static_cast<std::size_t>(it - keys_.begin());
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
        autoTangent_[index] = autoTangents;
    } else {
        keys_.insert(it, key);
        autoTangent_.insert(autoTangent_.begin() + static_cast<std::ptrdiff_t>(index), autoTangents);
    }
    // A new key changes its neighbours' slopes as well, so the computed ones are all redone.
    LinearTangents();
}

void AnimationCurve::LinearTangents() {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (!autoTangent_[i]) continue;
        if (i > 0) {
            const float dt = keys_[i].time - keys_[i - 1].time;
            keys_[i].inTangent = dt > 0 ? (keys_[i].value - keys_[i - 1].value) / dt : 0.f;
        }
        if (i + 1 < keys_.size()) {
            const float dt = keys_[i + 1].time - keys_[i].time;
            keys_[i].outTangent = dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0.f;
        }
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above leave only times strictly between the first and last key, so the key found
    // here has one before it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    if (stepped_) return a.value;
    const float dt = b.time - a.time;
    if (dt <= 0.f) return b.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes over time, so dt scales them to the 0 to 1 span of s. From (0, 0) to (2,
    // 10) the slope is 5; at time 0.5 the terms 1.406 + 1.563 - 0.469 give 2.5, on the straight
    // line.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace engine
