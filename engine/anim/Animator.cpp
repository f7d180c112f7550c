/*
 * Moves states through time and turns them into property values. On each Advance a layer tests its
 * transitions, moves the playhead of its current state and of any state fading out, and fires the
 * clip events passed on the way. ApplyPose then samples the clips, mixes fades and layers, and
 * writes the results to the scene. Parameters of every type live as floats in values_, where
 * conditions and speed parameters read them. Event operations may call back into Play or
 * SetController, so each state switch gives its layer a new serial, which the running loops
 * compare before going on.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>

namespace engine {

namespace {

// Built on the first call, so it does not depend on the order of static initialisation across
// files. It holds plain pointers: OnEnable adds them and OnDisable takes them out.
std::vector<Animator*>& Registry() {
    static std::vector<Animator*> list;
    return list;
}

// A clip property after parsing its name.
struct PropertyRef {
    enum eKind {
        Transform,
        Active,
        MaterialFloat,
        MaterialColor,
        LightValue,
        Custom,
        Unknown
    } kind = Unknown;
    int axis = 0; // transform: 0..8 (position xyz, euler xyz, scale xyz); colour channel 0..3
    int materialIndex = 0;
    std::string name; // material property or light field
};

// A binding with a setter is Custom whatever its name. Otherwise the form of the name decides, and
// a return before kind is set leaves Unknown, which ApplyPose reports. For example
// "localEulerAngles.y" gives Transform with axis 3 + 1 = 4.
PropertyRef Parse(const CurveBinding& b) {
    PropertyRef p;
    if (b.setter) {
        p.kind = PropertyRef::Custom;
        return p;
    }
    const std::string& s = b.property;
    auto axisOf = [](char c) { return c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1; };
    auto transform = [&](const char* prefix, int base) {
        const std::string pre = prefix;
        // Exactly one character may follow the dot. The size test comes first because it makes the
        // indexing after it valid.
        if (s.size() == pre.size() + 2 && s.compare(0, pre.size(), pre) == 0 && s[pre.size()] == '.') {
            const int a = axisOf(s.back());
            if (a >= 0) {
                p.kind = PropertyRef::Transform;
                p.axis = base + a;
                return true;
            }
        }
        return false;
    };
    if (transform("localPosition", 0) || transform("localEulerAngles", 3) || transform("localScale", 6))
        return p;
    if (s == "active") {
        p.kind = PropertyRef::Active;
        return p;
    }
    if (s.rfind("material", 0) == 0) {
        // 8 is the length of "material". In "material[2]._Color.g" the bracket closes at 10, so
        // the index is 2 and the name starts after the dot at 11: "_Color.g", which becomes
        // property "_Color" with channel 1.
        std::size_t at = 8;
        if (at < s.size() && s[at] == '[') {
            const std::size_t close = s.find(']', at);
            if (close == std::string::npos) return p;
            // std::stoi throws when there is no number or it does not fit an int; the property
            // then stays Unknown.
            try {
                p.materialIndex = std::stoi(s.substr(at + 1, close - at - 1));
            } catch (...) {
                return p;
            }
            if (p.materialIndex < 0 || p.materialIndex > 64) return p;
            at = close + 1;
        }
        if (at >= s.size() || s[at] != '.') return p;
        std::string name = s.substr(at + 1);
        const std::size_t dot = name.rfind('.');
        // A last part of one letter is read as a colour channel, so a float property cannot have a
        // name that ends in a dot and a single letter.
        if (dot != std::string::npos && dot + 2 == name.size()) {
            const char c = name.back();
            const int channel = c == 'r' ? 0 : c == 'g' ? 1 : c == 'b' ? 2 : c == 'a' ? 3 : -1;
            if (channel < 0) return p;
            p.kind = PropertyRef::MaterialColor;
            p.axis = channel;
            p.name = name.substr(0, dot);
        } else {
            p.kind = PropertyRef::MaterialFloat;
            p.name = name;
        }
        return p;
    }
    if (s == "light.intensity" || s == "light.range" || s == "light.spotAngle") {
        p.kind = PropertyRef::LightValue;
        // Drops "light." and leaves the field name that ApplyPose compares.
        p.name = s.substr(6);
    }
    return p;
}

void ReportUnknown(const std::string& clip, const std::string& property) {
    // Shared by all animators for the life of the program, so a bad binding logs once and not on
    // every frame.
    static std::set<std::string> reported;
    if (reported.insert(clip + "/" + property).second)
        Log::Error("clip ", clip, ": no property \"", property, "\" to animate");
}

} // namespace

const std::vector<Animator*>& Animator::All() {
    return Registry();
}

void Animator::OnEnable() {
    auto& list = Registry();
    // An animator listed twice would be advanced twice per frame, so a repeated enable adds
    // nothing.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Animator::OnDisable() {
    auto& list = Registry();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
}

// Drops all playing states and parameter values, even if the same controller is set again. A null
// controller leaves the animator with no layers and no parameters.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    Reset();
}

void Animator::Reset() {
    layers_.clear();
    values_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->Parameters())
        values_[p.name] = p.defaultValue;
    // The parameters must be in place by now: starting a default state may read its speed
    // parameter to choose the end of the clip it starts from.
    EnsureRuntime();
}

// Catches up with layers added to the controller since the last call and leaves existing layers as
// they are. A layer whose default state is not found stays at state -1 and plays nothing until a
// transition or Play picks one.
void Animator::EnsureRuntime() {
    if (!controller_) return;
    const int count = controller_->LayerCount();
    while (static_cast<int>(layers_.size()) < count) {
        const int index = static_cast<int>(layers_.size());
        layers_.emplace_back();
        const AnimatorLayer& layer = controller_->Layer(index);
        const int start = layer.IndexOf(layer.defaultState);
        if (start >= 0) Switch(index, start, KEEP_TIME, 0.f);
    }
}

// ---- parameters ----

float* Animator::Parameter(const std::string& name, const char* what) const {
    // The type is not checked: `what` only words the message, and any getter or setter reaches any
    // parameter. The pointer leads into values_, which is mutable so that const getters can share
    // this lookup.
    auto it = values_.find(name);
    if (it != values_.end()) return &it->second;
    // Keyed by name alone, so a missing name is logged once across all animators.
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        Log::Error("animator on ", Name(), ": no ", what, " parameter \"", name, "\"");
    return nullptr;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (float* v = Parameter(name, "float")) *v = value;
}
float Animator::GetFloat(const std::string& name) const {
    const float* v = Parameter(name, "float");
    return v ? *v : 0.f;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (float* v = Parameter(name, "bool")) *v = value ? 1.f : 0.f;
}
bool Animator::GetBool(const std::string& name) const {
    const float* v = Parameter(name, "bool");
    return v && *v != 0.f;
}
void Animator::SetInteger(const std::string& name, int value) {
    // A float holds whole numbers exactly up to 16777216; beyond that neighbours merge, so
    // 16777217 is stored as 16777216.
    if (float* v = Parameter(name, "int")) *v = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const {
    const float* v = Parameter(name, "int");
    return v ? static_cast<int>(*v) : 0;
}
// A trigger is a bool that stays set until a transition with a condition on it is taken or
// ResetTrigger clears it.
void Animator::SetTrigger(const std::string& name) {
    SetBool(name, true);
}
void Animator::ResetTrigger(const std::string& name) {
    SetBool(name, false);
}
bool Animator::HasParameter(const std::string& name) const {
    return values_.count(name) != 0;
}

// ---- states ----

const AnimatorState* Animator::StateOf(int layer, const Playing& p) const {
    // State -1 means nothing is playing and gives null, as does an index the controller does not
    // have, so callers test the result only.
    if (!controller_ || p.state < 0 || layer < 0 || layer >= controller_->LayerCount()) return nullptr;
    const AnimatorLayer& l = controller_->Layer(layer);
    return p.state < static_cast<int>(l.states.size()) ? &l.states[static_cast<std::size_t>(p.state)]
                                                       : nullptr;
}

float Animator::EffectiveSpeed(const AnimatorState& state) const {
    // The factors multiply: 2 for the animator, 0.5 for the state and -1 from the parameter play
    // the clip backwards at normal pace. A speed parameter that does not exist reads as 0 and
    // holds the state still.
    float s = speed * state.speed;
    if (!state.speedParameter.empty()) s *= GetFloat(state.speedParameter);
    return s;
}

int Animator::FindLayerOf(const std::string& state, int layer) const {
    if (!controller_) return -1;
    // A given layer is the only one searched; a negative one means the first layer that has the
    // state.
    if (layer >= 0)
        return layer < controller_->LayerCount() && controller_->Layer(layer).Find(state) ? layer : -1;
    for (int i = 0; i < controller_->LayerCount(); ++i)
        if (controller_->Layer(i).Find(state)) return i;
    return -1;
}

// Does no range checks: the caller must pass a state index valid for the layer, and layers_ must
// already reach that layer.
void Animator::Switch(int layer, int state, float normalizedTime, float fadeSeconds) {
    LayerRuntime& rt = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& st = controller_->Layer(layer).states[static_cast<std::size_t>(state)];
    const float length = st.clip ? st.clip->Length() : 0.f;
    // A fade needs a state to fade from. Only one outgoing state is kept, so a cross-fade begun
    // during another drops the older one at once.
    if (fadeSeconds > 0.f && rt.current.state >= 0) {
        rt.previous = rt.current;
        rt.fadeDuration = fadeSeconds;
        rt.fadeElapsed = 0.f;
    } else {
        rt.previous.state = -1;
    }
    float start = 0.f;
    // KEEP_TIME is negative infinity, so it has to be tested before isfinite. A state played
    // backwards starts at its end; otherwise 0.5 on a 2 second clip starts at 1 second, and NaN
    // starts at 0.
    if (normalizedTime == KEEP_TIME)
        start = EffectiveSpeed(st) < 0.f ? length : 0.f;
    else if (std::isfinite(normalizedTime))
        start = normalizedTime * length;
    // Marked fresh, so that events exactly at the start time fire on the first step.
    rt.current = {state, start, true};
    rt.serial = ++serialCounter_;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    CrossFade(state, 0.f, layer, normalizedTime);
}

void Animator::CrossFade(const std::string& state, float seconds, int layer, float normalizedTime) {
    if (!controller_) {
        Log::Error("animator on ", Name(), " has no controller to play \"", state, "\"");
        return;
    }
    // layers_ is indexed below and may still be shorter than the controller's list of layers.
    EnsureRuntime();
    const int found = FindLayerOf(state, layer);
    if (found < 0) {
        Log::Error("animator on ", Name(), ": no state \"", state, "\"",
                   layer >= 0 ? " on layer " + std::to_string(layer) : std::string());
        return;
    }
    const int index = controller_->Layer(found).IndexOf(state);
    const LayerRuntime& rt = layers_[static_cast<std::size_t>(found)];
    // Asking for the state already playing, with no time, changes nothing.
    if (rt.current.state == index && normalizedTime == KEEP_TIME && rt.previous.state < 0) return;
    Switch(found, index, normalizedTime, seconds);
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
    const Playing& p = layers_[static_cast<std::size_t>(layer)].current;
    const AnimatorState* st = StateOf(layer, p);
    if (!st) return info;
    info.name = st->name;
    info.length = st->clip ? st->clip->Length() : 0.f;
    info.loop = st->clip && st->clip->loop;
    info.speed = EffectiveSpeed(*st);
    // Counts passes and is not wrapped: 5 seconds into a 2 second loop gives 2.5. A state without
    // length stays at 0, so a transition with an exit time above 0 does not leave it.
    info.normalizedTime = info.length > 0.f ? p.time / info.length : 0.f;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[static_cast<std::size_t>(layer)].previous.state >= 0;
}

int Animator::LayerCount() const {
    return controller_ ? controller_->LayerCount() : 0;
}

int Animator::GetLayerIndex(const std::string& name) const {
    for (int i = 0; i < LayerCount(); ++i)
        if (controller_->Layer(i).name == name) return i;
    return -1;
}

// ---- transitions ----

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // Every condition must hold, and an empty list holds, which lets a transition run on exit time
    // alone. An unknown parameter fails the whole transition.
    for (const AnimatorCondition& c : t.conditions) {
        auto it = values_.find(c.parameter);
        if (it == values_.end()) return false;
        const float v = it->second;
        switch (c.mode) {
        case eConditionMode::If:
            if (v == 0.f) return false;
            break;
        case eConditionMode::IfNot:
            if (v != 0.f) return false;
            break;
        case eConditionMode::Greater:
            // Negating the comparison makes a NaN value fail; `v <= c.threshold` would let it
            // through.
            if (!(v > c.threshold)) return false;
            break;
        case eConditionMode::Less:
            if (!(v < c.threshold)) return false;
            break;
        case eConditionMode::Equals:
            if (v != c.threshold) return false;
            break;
        case eConditionMode::NotEqual:
            if (v == c.threshold) return false;
            break;
        }
    }
    return true;
}

// Tries the transitions in the order they were added and takes the first that fits, so a layer
// switches at most once per call.
bool Animator::CheckTransitions(int layer) {
    LayerRuntime& rt = layers_[static_cast<std::size_t>(layer)];
    if (rt.previous.state >= 0) return false; // a fade runs to its end
    const AnimatorLayer& l = controller_->Layer(layer);
    const AnimatorState* current = StateOf(layer, rt.current);
    const AnimatorStateInfo info = GetCurrentStateInfo(layer);
    for (const AnimatorTransition& t : l.transitions) {
        // With neither a condition nor an exit time it would fire at once, so it is ignored.
        if (t.conditions.empty() && !t.hasExitTime) continue;
        if (t.from.empty()) {
            if (current && t.to == current->name && !t.canTransitionToSelf) continue;
        } else if (!current || t.from != current->name) {
            continue;
        }
        // Compares unwrapped time, so on a loop an exit time of 2.5 waits for two and a half
        // passes.
        if (t.hasExitTime && info.normalizedTime < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        const int target = l.IndexOf(t.to);
        if (target < 0) {
            Log::Error("animator on ", Name(), ": transition to a missing state \"", t.to, "\"");
            continue;
        }
        // Triggers are used up only once the target is known to exist; a transition skipped above
        // leaves them set. Layers are checked in order, so a trigger used by layer 0 is already
        // clear when layer 1 looks at it.
        for (const AnimatorCondition& c : t.conditions) {
            const AnimatorParameter* p = controller_->FindParameter(c.parameter);
            if (p && p->type == eParameterType::Trigger) values_[c.parameter] = 0.f;
        }
        Switch(layer, target, KEEP_TIME, t.duration);
        return true;
    }
    return false;
}

// ---- time and events ----

void Animator::AdvanceState(int layer, Playing& p, float dt, bool fireEvents) {
    const AnimatorState* st = StateOf(layer, p);
    if (!st) return;
    // FireEvents needs the unwrapped span of this step, so both ends are kept before p.time is
    // reduced below.
    const float from = p.time;
    const float to = from + dt * EffectiveSpeed(*st);
    const bool fresh = p.fresh;
    p.time = std::isfinite(to) ? to : from;
    p.fresh = false;
    // A loop that has run for hours keeps its precision: drop whole passes.
    if (st->clip && st->clip->loop) {
        const float length = st->clip->Length();
        // For a 2 second loop this starts past 8192 seconds: 8193 holds 4096 whole passes and
        // becomes 1. floor rounds down for negative times too, so the result stays within the
        // clip.
        if (length >= 1e-4f && std::abs(p.time) > 4096.f * length)
            p.time -= std::floor(p.time / length) * length;
    }
    // Last: an event may switch states (or destroy this animator), after which `p` is not ours to touch.
    if (fireEvents && st->clip && !st->clip->Events().empty()) FireEvents(layer, *st->clip, from, to, fresh);
}

// Fires the events between two unwrapped times, in playing order, pass by pass for a loop. It
// stops as soon as an operation switches the layer's state or ends the animator.
void Animator::FireEvents(int layer, const AnimationClip& clip, float from, float to, bool includeFrom) {
    const std::uint64_t serial = layers_[static_cast<std::size_t>(layer)].serial;
    const std::vector<AnimationEvent> events = clip.Events(); // an operation may rebuild the clip
    const float length = clip.Length();
    // False once an operation switched this layer to another state.
    auto call = [&](const AnimationEvent& e) {
        Owner().SendMessage(e.operation, e.argument);
        // The order matters: the animator must be alive and the layer must still exist before its
        // serial can be read.
        return IsAlive() && layers_.size() > static_cast<std::size_t>(layer) &&
               layers_[static_cast<std::size_t>(layer)].serial == serial;
    };
    // Events with local times between a and b; `inclusiveA` says whether one
    // exactly at a counts. b is always inclusive.
    auto span = [&](float a, float b, bool inclusiveA) {
        if (b >= a) {
            for (const AnimationEvent& e : events)
                if ((inclusiveA ? e.time >= a : e.time > a) && e.time <= b && !call(e)) return false;
        } else {
            // Playing backwards walks the list from its end, so events fire in the reverse of
            // their stored order.
            for (auto it = events.rbegin(); it != events.rend(); ++it)
                if ((inclusiveA ? it->time <= a : it->time < a) && it->time >= b && !call(*it)) return false;
        }
        return true;
    };
    // A clip too short to tell its passes apart (or bad times) counts as a
    // single moment: its events fire when the state starts.
    if (!(length >= 1e-4f) || !std::isfinite(from) || !std::isfinite(to)) {
        if (includeFrom) span(0.f, 0.f, true);
        return;
    }
    if (!clip.loop) {
        // Clamping makes an event at the end fire once: on a 1 second clip, 0.9 to 1.2 becomes 0.9
        // to 1, and the next step, 1.2 to 1.5, becomes 1 to 1 and fires nothing.
        const float a = Math::Clamp(from, 0.f, length), b = Math::Clamp(to, 0.f, length);
        if (a != b || includeFrom) span(a, b, includeFrom);
        return;
    }
    // Bounds the work of one huge step; events in passes beyond the limit are dropped.
    constexpr int MAX_CYCLES = 64;
    if (to >= from) {
        const auto k0 = static_cast<long>(std::floor(from / length));
        const auto k1 = std::min(static_cast<long>(std::floor(to / length)), k0 + MAX_CYCLES);
        for (long k = k0; k <= k1; ++k) {
            const float base = static_cast<float>(k) * length;
            // Each pass is shifted to local time. On a 2 second loop a step from 1.5 to 2.5 covers
            // 1.5 to 2 in pass 0, then 0 to 0.5 in pass 1 with its start included.
            const float a = (k == k0 ? from : base) - base;
            const float b = std::min(to, base + length) - base;
            if (k != k0 && b <= 0.f && to <= base) break;
            if (!span(a, b, k == k0 ? includeFrom : true)) return;
        }
    } else {
        const auto k0 = static_cast<long>(std::floor(from / length));
        const auto k1 = std::max(static_cast<long>(std::floor(to / length)), k0 - MAX_CYCLES);
        for (long k = k0; k >= k1; --k) {
            const float base = static_cast<float>(k) * length;
            // Later passes are entered from their end: on a 2 second loop, 2.5 back to 1.5 covers
            // 0.5 to 0, then 2 to 1.5.
            const float a = (k == k0 ? from : base + length) - base;
            const float b = std::max(to, base) - base;
            if (!span(a, b, k == k0 ? includeFrom : true)) return;
        }
    }
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    EnsureRuntime();
    // The size is read again on each round because an event may change the number of layers.
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        // Comes before the time step, so a state entered now already moves by this dt. The serial
        // is read afterwards, or this switch would look like one made by an event.
        CheckTransitions(l);
        LayerRuntime& rt = layers_[static_cast<std::size_t>(l)];
        const std::uint64_t serial = rt.serial;
        AdvanceState(l, rt.current, dt, true);
        // An event may have switched states or even swapped the controller.
        if (layers_.size() <= static_cast<std::size_t>(l)) return;
        // The outgoing state keeps moving and firing events while it fades, unless an event of the
        // current state has just switched the layer.
        if (layers_[static_cast<std::size_t>(l)].serial == serial &&
            layers_[static_cast<std::size_t>(l)].previous.state >= 0) {
            AdvanceState(l, layers_[static_cast<std::size_t>(l)].previous, dt, true);
            if (layers_.size() <= static_cast<std::size_t>(l)) return;
            LayerRuntime& after = layers_[static_cast<std::size_t>(l)];
            if (after.serial != serial) continue;
            // Fades run on dt without the animator's or state's speed, and the absolute value lets
            // them finish when dt is negative. A 0.25 second fade stepped by 0.1 ends on the third
            // step.
            after.fadeElapsed += std::abs(dt);
            if (after.fadeElapsed >= after.fadeDuration) after.previous.state = -1;
        }
    }
    ApplyPose();
}

// ---- pose ----

void Animator::ApplyPose() {
    struct Value {
        SceneObject* object;
        const CurveBinding* binding;
        PropertyRef property;
        float value;
    };
    std::vector<Value> pose; // in first-seen order, one per (object, property)
    // The pointer leads into `pose` and is good only until the next push_back.
    auto find = [&](SceneObject* object, const CurveBinding& b) -> Value* {
        for (Value& v : pose)
            if (v.object == object && v.binding->property == b.property && v.binding->path == b.path)
                return &v;
        return nullptr;
    };
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
        const LayerRuntime& rt = layers_[static_cast<std::size_t>(l)];
        // The base layer has nothing beneath it to mix with, so its weight is not read.
        const float layerWeight = l == 0 ? 1.f : Math::Clamp01(controller_->Layer(l).weight);
        const float fade = rt.previous.state >= 0 && rt.fadeDuration > 0.f
                               ? Math::Clamp01(rt.fadeElapsed / rt.fadeDuration)
                               : 1.f;
        std::vector<Value> layerPose;
        std::vector<float> layerWeights;
        // Samples the current state first, then the one fading out, with weights that add up to 1.
        for (int which = 0; which < 2; ++which) {
            const Playing& p = which == 0 ? rt.current : rt.previous;
            const AnimatorState* st = StateOf(l, p);
            if (!st || !st->clip) continue;
            const float w = which == 0 ? fade : 1.f - fade;
            const AnimationClip& clip = *st->clip;
            const float length = clip.Length();
            float t = p.time;
            // The stored playhead runs past the clip's ends, so it is wrapped or clamped here for
            // sampling only.
            if (length > 0.f) t = clip.loop ? Math::Repeat(t, length) : Math::Clamp(t, 0.f, length);
            for (const CurveBinding& b : clip.Bindings()) {
                SceneObject* target = &Owner();
                if (!b.path.empty()) {
                    Transform* child = GetTransform().Find(b.path);
                    target = child ? &child->Owner() : Owner().FindChild(b.path);
                }
                if (!target) continue;
                const float v = b.curve.Evaluate(t);
                bool merged = false;
                for (std::size_t i = 0; i < layerPose.size(); ++i)
                    if (layerPose[i].object == target && layerPose[i].binding->property == b.property &&
                        layerPose[i].binding->path == b.path) {
                        // Keeps a running weighted mean. A quarter into a fade, 10 from the new
                        // clip and 2 from the old give (10 * 0.25 + 2 * 0.75) / 1 = 4. A property
                        // found in only one of the clips keeps that clip's value in full.
                        const float total = layerWeights[i] + w;
                        layerPose[i].value =
                            total > 0.f ? (layerPose[i].value * layerWeights[i] + v * w) / total : v;
                        layerWeights[i] = total;
                        merged = true;
                    }
                if (!merged) {
                    layerPose.push_back({target, &b, Parse(b), v});
                    layerWeights.push_back(w);
                }
            }
        }
        for (Value& v : layerPose) {
            // Later layers pull the value towards their own: 10 below and 20 here at weight 0.5
            // give 15. A property no lower layer animates is taken as it is.
            if (Value* existing = find(v.object, *v.binding))
                existing->value = Math::Lerp(existing->value, v.value, layerWeight);
            else
                pose.push_back(v);
        }
    }

    // Transforms gather their axes first, so each object is written once.
    struct PoseOf {
        SceneObject* object;
        std::array<std::optional<float>, 9> axes;
    };
    std::vector<PoseOf> transforms;
    for (const Value& v : pose) {
        switch (v.property.kind) {
        case PropertyRef::Transform: {
            auto it = std::find_if(transforms.begin(), transforms.end(),
                                   [&](const PoseOf& p) { return p.object == v.object; });
            if (it == transforms.end()) {
                transforms.push_back({v.object, {}});
                // push_back may move the storage, so the iterator has to be taken anew.
                it = transforms.end() - 1;
            }
            it->axes[static_cast<std::size_t>(v.property.axis)] = v.value;
            break;
        }
        case PropertyRef::Active:
            // A blended value flips the object halfway through.
            v.object->SetActive(v.value > 0.5f);
            break;
        case PropertyRef::MaterialFloat:
        case PropertyRef::MaterialColor: {
            auto* renderer = v.object->GetComponent<MeshRenderer>();
            auto material = renderer ? renderer->MaterialFor(v.property.materialIndex) : nullptr;
            if (!material) break;
            if (v.property.kind == PropertyRef::MaterialFloat) {
                material->SetFloat(v.property.name, v.value);
            } else {
                // Each channel is its own binding, so the colour is read back and only one channel
                // replaced; the others keep what is there.
                Color c = material->GetColor(v.property.name);
                float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
                *channels[v.property.axis] = v.value;
                material->SetColor(v.property.name, c);
            }
            break;
        }
        case PropertyRef::LightValue:
            if (auto* light = v.object->GetComponent<Light>()) {
                if (v.property.name == "intensity")
                    light->intensity = v.value;
                else if (v.property.name == "range")
                    light->range = v.value;
                else
                    light->spotAngle = v.value;
            }
            break;
        case PropertyRef::Custom:
            // Runs the binding's own code, which may do anything, including end this animator;
            // hence the IsAlive test after the switch.
            v.binding->setter(*v.object, v.value);
            break;
        case PropertyRef::Unknown:
            ReportUnknown(Name(), v.binding->property);
            break;
        }
        if (!IsAlive()) return;
    }
    for (const PoseOf& p : transforms) {
        Transform& t = p.object->GetTransform();
        Vector3 pos = t.LocalPosition(), scale = t.LocalScale();
        // A rotation with no animated angle is neither read nor written, which spares it a trip
        // through Euler angles. If one angle is animated, the other two keep their present values.
        const bool rotates = p.axes[3] || p.axes[4] || p.axes[5];
        Vector3 euler = rotates ? t.LocalEulerAngles() : Vector3(0);
        for (int i = 0; i < 3; ++i) {
            if (p.axes[static_cast<std::size_t>(i)]) pos[i] = *p.axes[static_cast<std::size_t>(i)];
            if (p.axes[static_cast<std::size_t>(3 + i)]) euler[i] = *p.axes[static_cast<std::size_t>(3 + i)];
            if (p.axes[static_cast<std::size_t>(6 + i)]) scale[i] = *p.axes[static_cast<std::size_t>(6 + i)];
        }
        t.SetLocalPosition(pos);
        if (rotates) t.SetLocalEulerAngles(euler);
        t.SetLocalScale(scale);
    }
}

} // namespace engine
