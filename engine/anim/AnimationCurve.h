#pragma once
// A value over time from keyframes: cubic between keys with the keys'
// tangents (straight lines by default), held flat before the first key and
// after the last, or stepped for on/off values.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;  // slope arriving at the key
    float outTangent = 0.f; // slope leaving it
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    // Flat tangents at both ends: starts and stops gently.
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);
    static AnimationCurve Constant(float time0, float time1, float value);

    // Keys stay sorted by time; a key at an existing time replaces it.
    // Tangents of keys added by value point straight at their neighbours.
    void AddKey(float time, float value);
    void AddKey(const Keyframe& key);
    // Each key holds until the next one (shows, hides, switches).
    void SetStepped(bool stepped) { stepped_ = stepped; }
    bool Stepped() const { return stepped_; }

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    float StartTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
    float EndTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

private:
    void Insert(const Keyframe& key, bool autoTangents);
    void LinearTangents();

    std::vector<Keyframe> keys_;
    std::vector<bool> autoTangent_;
    bool stepped_ = false;
};

} // namespace engine
