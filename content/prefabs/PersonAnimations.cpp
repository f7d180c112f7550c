#include "content/prefabs/PersonAnimations.h"

#include "content/meshes/PersonMesh.h"
#include "content/prefabs/PersonRig.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "game/HumanNPC/PassengerBehaviour.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>

namespace content {

using engine::AnimationClip;
using engine::AnimationCurve;
namespace Math = engine::Math;

namespace {

constexpr const char* POS_Y = "localPosition.y";
constexpr const char* POS_Z = "localPosition.z";
constexpr const char* ROT_X = "localEulerAngles.x";
constexpr const char* ROT_Y = "localEulerAngles.y";
constexpr const char* ROT_Z = "localEulerAngles.z";

// The channels every clip drives, with their value at rest. Arms carry all
// three angles: a raised arm turned by x alone would read back as a flip.
struct Channel {
    const char* path;
    const char* property;
    float rest;
};
const Channel CHANNELS[] = {
    {PersonRig::PATH_HIPS, POS_Y, PersonMesh::JOINT_HIPS},
    {PersonRig::PATH_HIPS, POS_Z, 0.f},
    {PersonRig::PATH_HIPS, ROT_X, 0.f},
    {PersonRig::PATH_HIPS, ROT_Y, 0.f},
    {PersonRig::PATH_SPINE, ROT_X, 0.f},
    {PersonRig::PATH_SPINE, ROT_Y, 0.f},
    {PersonRig::PATH_HEAD, ROT_X, 0.f},
    {PersonRig::PATH_HEAD, ROT_Y, 0.f},
    {PersonRig::PATH_ARM_L, ROT_X, 0.f},
    {PersonRig::PATH_ARM_L, ROT_Y, 0.f},
    {PersonRig::PATH_ARM_L, ROT_Z, -6.f},
    {PersonRig::PATH_ARM_R, ROT_X, 0.f},
    {PersonRig::PATH_ARM_R, ROT_Y, 0.f},
    {PersonRig::PATH_ARM_R, ROT_Z, 6.f},
    {PersonRig::PATH_FOREARM_L, ROT_X, -8.f},
    {PersonRig::PATH_FOREARM_R, ROT_X, -8.f},
    {PersonRig::PATH_LEG_L, ROT_X, 0.f},
    {PersonRig::PATH_LEG_R, ROT_X, 0.f},
    {PersonRig::PATH_SHIN_L, ROT_X, 0.f},
    {PersonRig::PATH_SHIN_R, ROT_X, 0.f},
};

// mean + amplitude x sin(2 pi (cycles t / length + phase)), keyed with its
// own slopes so that a loop runs round without a kink.
AnimationCurve Wave(float length, float mean, float amplitude, float cycles = 1.f, float phase = 0.f) {
    AnimationCurve c;
    const int samples = static_cast<int>(8.f * cycles);
    for (int i = 0; i <= samples; ++i) {
        const float t = length * static_cast<float>(i) / static_cast<float>(samples);
        const float a = 2.f * Math::PI * (cycles * t / length + phase);
        const float slope = amplitude * 2.f * Math::PI * cycles / length * std::cos(a);
        c.AddKey({t, mean + amplitude * std::sin(a), slope, slope});
    }
    return c;
}

// Keys at (time, value); a loop's last key should repeat its first.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve c;
    for (const auto& [t, v] : keys)
        c.AddKey(t, v);
    return c;
}

class ClipMaker {
public:
    ClipMaker(const char* name, float length, bool loop)
        : clip_(AnimationClip::Create(name, loop)), length_(length) {}

    ClipMaker& Set(const char* path, const char* property, AnimationCurve curve) {
        curves_[Key(path, property)] = std::move(curve);
        return *this;
    }
    ClipMaker& Hold(const char* path, const char* property, float value) {
        return Set(path, property, AnimationCurve::Constant(0.f, length_, value));
    }
    // Channels not set keep their rest value.
    std::shared_ptr<AnimationClip> Done() {
        for (const Channel& c : CHANNELS) {
            auto it = curves_.find(Key(c.path, c.property));
            clip_->SetCurve(c.path, c.property,
                            it != curves_.end() ? it->second
                                                : AnimationCurve::Constant(0.f, length_, c.rest));
        }
        clip_->SetLength(length_);
        return clip_;
    }

private:
    static std::string Key(const char* path, const char* property) {
        return std::string(path) + "|" + property;
    }
    std::shared_ptr<AnimationClip> clip_;
    float length_;
    std::map<std::string, AnimationCurve> curves_;
};

using R = PersonRig;

// Waiting on the pavement: breathing, weight shifting, looking up the road
// for the bus and back.
std::shared_ptr<AnimationClip> Idle() {
    const float T = 6.f;
    return ClipMaker(PersonAnimations::IDLE, T, true)
        .Set(R::PATH_HIPS, ROT_Y, Wave(T, 0.f, 2.f))
        .Set(R::PATH_SPINE, ROT_X, Wave(T, 1.5f, 1.f, 2.f))
        .Set(R::PATH_HEAD, ROT_X, Wave(T, 2.f, 2.f, 1.f, 0.25f))
        .Set(R::PATH_HEAD, ROT_Y,
             Keys({{0.f, 0.f}, {1.5f, 16.f}, {2.6f, 14.f}, {3.6f, -4.f}, {4.6f, -18.f}, {T, 0.f}}))
        .Set(R::PATH_ARM_L, ROT_X, Wave(T, 2.f, 2.f))
        .Set(R::PATH_ARM_R, ROT_X, Wave(T, 2.f, -2.f))
        .Hold(R::PATH_LEG_L, ROT_X, -2.f)
        .Hold(R::PATH_LEG_R, ROT_X, 2.f)
        .Hold(R::PATH_SHIN_L, ROT_X, 3.f)
        .Hold(R::PATH_SHIN_R, ROT_X, 1.f)
        .Done();
}

// Sitting on the shelter's bench, hands on the knees. The person's origin
// is on the ground under the hips; the feet reach out in front.
std::shared_ptr<AnimationClip> Bench() {
    const float T = 8.f;
    return ClipMaker(PersonAnimations::BENCH, T, true)
        .Hold(R::PATH_HIPS, POS_Y, 0.52f)
        .Set(R::PATH_SPINE, ROT_X, Wave(T, 7.f, 1.f, 2.f))
        .Hold(R::PATH_HEAD, ROT_X, 4.f)
        .Set(R::PATH_HEAD, ROT_Y,
             Keys({{0.f, 0.f}, {2.f, -24.f}, {3.5f, -20.f}, {5.f, 6.f}, {6.5f, 18.f}, {T, 0.f}}))
        .Hold(R::PATH_ARM_L, ROT_X, -24.f)
        .Hold(R::PATH_ARM_R, ROT_X, -22.f)
        .Hold(R::PATH_ARM_L, ROT_Z, -10.f)
        .Hold(R::PATH_ARM_R, ROT_Z, 10.f)
        .Hold(R::PATH_FOREARM_L, ROT_X, -46.f)
        .Hold(R::PATH_FOREARM_R, ROT_X, -44.f)
        .Hold(R::PATH_LEG_L, ROT_X, -84.f)
        .Hold(R::PATH_LEG_R, ROT_X, -80.f)
        .Hold(R::PATH_SHIN_L, ROT_X, 82.f)
        .Hold(R::PATH_SHIN_R, ROT_X, 78.f)
        .Done();
}

// A stride of 1.3 m a second at one cycle a second: the left foot leads at
// the start; the hips drop where both feet are down.
std::shared_ptr<AnimationClip> Walk(const char* name) {
    const float T = 1.f;
    // Stance: nearly straight; swing: folded most just after toe-off.
    const std::pair<float, float> kneeKeys[] = {{0.f, 6.f},    {0.12f, 14.f}, {0.3f, 5.f},   {0.48f, 10.f},
                                                {0.62f, 48.f}, {0.72f, 58.f}, {0.86f, 24.f}, {1.f, 6.f}};
    AnimationCurve left;
    for (const auto& [t, v] : kneeKeys)
        left.AddKey(t, v);
    // The right knee half a cycle on: right(t) = left(t + T/2).
    AnimationCurve right;
    right.AddKey(0.f, left.Evaluate(T * 0.5f));
    for (const auto& [t, v] : kneeKeys)
        if (t > 0.f && t < T) right.AddKey(t >= T * 0.5f ? t - T * 0.5f : t + T * 0.5f, v);
    right.AddKey(T, left.Evaluate(T * 0.5f));
    return ClipMaker(name, T, true)
        .Set(R::PATH_HIPS, POS_Y, Wave(T, 0.875f, 0.025f, 2.f, -0.25f))
        .Hold(R::PATH_HIPS, ROT_X, 2.f)
        .Set(R::PATH_HIPS, ROT_Y, Wave(T, 0.f, 5.f, 1.f, 0.25f))
        .Hold(R::PATH_SPINE, ROT_X, 3.f)
        .Set(R::PATH_SPINE, ROT_Y, Wave(T, 0.f, -7.f, 1.f, 0.25f))
        .Hold(R::PATH_HEAD, ROT_X, -2.f)
        .Set(R::PATH_HEAD, ROT_Y, Wave(T, 0.f, 2.f, 1.f, 0.25f))
        .Set(R::PATH_ARM_L, ROT_X, Wave(T, 0.f, 18.f, 1.f, 0.25f))
        .Set(R::PATH_ARM_R, ROT_X, Wave(T, 0.f, -18.f, 1.f, 0.25f))
        .Set(R::PATH_FOREARM_L, ROT_X, Wave(T, -18.f, 6.f, 1.f, -0.25f))
        .Set(R::PATH_FOREARM_R, ROT_X, Wave(T, -18.f, -6.f, 1.f, -0.25f))
        .Set(R::PATH_LEG_L, ROT_X, Wave(T, 0.f, -22.f, 1.f, 0.25f))
        .Set(R::PATH_LEG_R, ROT_X, Wave(T, 0.f, 22.f, 1.f, 0.25f))
        .Set(R::PATH_SHIN_L, ROT_X, left)
        .Set(R::PATH_SHIN_R, ROT_X, right)
        .Done();
}

// Up the bus's steps: knees high, leaning in, a hand forward for the rail.
std::shared_ptr<AnimationClip> Climb() {
    const float T = 1.1f;
    auto leg = [T](float phase) {
        return Keys({{0.f, phase == 0.f ? -48.f : 4.f},
                     {T * 0.25f, phase == 0.f ? -30.f : -8.f},
                     {T * 0.5f, phase == 0.f ? 4.f : -48.f},
                     {T * 0.75f, phase == 0.f ? -8.f : -30.f},
                     {T, phase == 0.f ? -48.f : 4.f}});
    };
    auto shin = [T](float phase) {
        return Keys({{0.f, phase == 0.f ? 62.f : 8.f},
                     {T * 0.25f, phase == 0.f ? 24.f : 70.f},
                     {T * 0.5f, phase == 0.f ? 8.f : 62.f},
                     {T * 0.75f, phase == 0.f ? 70.f : 24.f},
                     {T, phase == 0.f ? 62.f : 8.f}});
    };
    return ClipMaker(PersonAnimations::CLIMB, T, true)
        .Set(R::PATH_HIPS, POS_Y, Wave(T, 0.85f, 0.02f, 2.f))
        .Hold(R::PATH_HIPS, ROT_X, 6.f)
        .Set(R::PATH_SPINE, ROT_X, Wave(T, 10.f, 2.f, 2.f))
        .Hold(R::PATH_HEAD, ROT_X, 8.f)
        .Set(R::PATH_ARM_R, ROT_X, Wave(T, -42.f, 6.f))
        .Hold(R::PATH_ARM_R, ROT_Z, 14.f)
        .Hold(R::PATH_FOREARM_R, ROT_X, -34.f)
        .Set(R::PATH_ARM_L, ROT_X, Wave(T, 4.f, 10.f))
        .Hold(R::PATH_FOREARM_L, ROT_X, -22.f)
        .Set(R::PATH_LEG_L, ROT_X, leg(0.f))
        .Set(R::PATH_LEG_R, ROT_X, leg(0.5f))
        .Set(R::PATH_SHIN_L, ROT_X, shin(0.f))
        .Set(R::PATH_SHIN_R, ROT_X, shin(0.5f))
        .Done();
}

// In a coach seat: the origin is the cushion's top, the back against the
// backrest, hands in the lap, now and then a look out of the window.
std::shared_ptr<AnimationClip> Sit() {
    const float T = 10.f;
    return ClipMaker(PersonAnimations::SIT, T, true)
        .Hold(R::PATH_HIPS, POS_Y, 0.03f)
        .Hold(R::PATH_HIPS, POS_Z, -0.1f)
        .Set(R::PATH_SPINE, ROT_X, Wave(T, -6.f, 0.8f, 3.f))
        .Hold(R::PATH_HEAD, ROT_X, 5.f)
        .Set(R::PATH_HEAD, ROT_Y,
             Keys({{0.f, 0.f}, {3.f, 4.f}, {4.5f, 22.f}, {6.5f, 20.f}, {8.f, -8.f}, {T, 0.f}}))
        .Hold(R::PATH_ARM_L, ROT_X, -30.f)
        .Hold(R::PATH_ARM_R, ROT_X, -28.f)
        .Hold(R::PATH_ARM_L, ROT_Z, -10.f)
        .Hold(R::PATH_ARM_R, ROT_Z, 10.f)
        .Hold(R::PATH_FOREARM_L, ROT_X, -52.f)
        .Hold(R::PATH_FOREARM_R, ROT_X, -50.f)
        .Hold(R::PATH_LEG_L, ROT_X, -86.f)
        .Hold(R::PATH_LEG_R, ROT_X, -84.f)
        .Hold(R::PATH_SHIN_L, ROT_X, 80.f)
        .Hold(R::PATH_SHIN_R, ROT_X, 76.f)
        .Done();
}

// At the foot of the steps, a hand on the door's rail, beckoning the
// waiting passengers in.
std::shared_ptr<AnimationClip> Guide() {
    const float T = 1.2f;
    return ClipMaker(PersonAnimations::GUIDE, T, true)
        .Hold(R::PATH_HEAD, ROT_Y, -10.f)
        .Hold(R::PATH_ARM_L, ROT_X, -70.f)
        .Hold(R::PATH_ARM_L, ROT_Z, -24.f)
        .Hold(R::PATH_FOREARM_L, ROT_X, -30.f)
        .Set(R::PATH_ARM_R, ROT_X, Wave(T, -112.f, 6.f))
        .Hold(R::PATH_ARM_R, ROT_Z, 22.f)
        .Set(R::PATH_FOREARM_R, ROT_X, Wave(T, -52.f, 26.f))
        .Hold(R::PATH_LEG_L, ROT_X, -6.f)
        .Hold(R::PATH_LEG_R, ROT_X, 4.f)
        .Done();
}

// Standing in the stairwell on the way, holding the grab rail overhead.
std::shared_ptr<AnimationClip> Ride() {
    const float T = 3.f;
    return ClipMaker(PersonAnimations::RIDE, T, true)
        .Set(R::PATH_HIPS, ROT_Y, Wave(T, 0.f, 3.f))
        .Set(R::PATH_SPINE, ROT_X, Wave(T, 1.f, 1.f, 2.f))
        .Set(R::PATH_HEAD, ROT_Y, Wave(T, 6.f, 8.f, 1.f, 0.1f))
        .Hold(R::PATH_ARM_R, ROT_X, -164.f)
        .Hold(R::PATH_ARM_R, ROT_Z, 8.f)
        .Hold(R::PATH_FOREARM_R, ROT_X, -14.f)
        .Hold(R::PATH_ARM_L, ROT_X, 4.f)
        .Hold(R::PATH_LEG_L, ROT_X, -3.f)
        .Hold(R::PATH_LEG_R, ROT_X, 3.f)
        .Done();
}

// Children at the roadside calling for the horn: both arms up and waving,
// a little hop twice a cycle, the head up toward the bus.
std::shared_ptr<AnimationClip> Call() {
    const float T = 1.2f;
    return ClipMaker(PersonAnimations::CALL, T, true)
        .Set(R::PATH_HIPS, POS_Y, Wave(T, PersonMesh::JOINT_HIPS + 0.04f, 0.04f, 2.f))
        .Set(R::PATH_SPINE, ROT_X, Wave(T, -4.f, 3.f, 2.f))
        .Hold(R::PATH_HEAD, ROT_X, -10.f)
        .Set(R::PATH_ARM_L, ROT_X, Wave(T, -150.f, 18.f))
        .Set(R::PATH_ARM_R, ROT_X, Wave(T, -150.f, -18.f))
        .Set(R::PATH_ARM_L, ROT_Z, Wave(T, -20.f, 12.f))
        .Set(R::PATH_ARM_R, ROT_Z, Wave(T, 20.f, 12.f))
        .Set(R::PATH_FOREARM_L, ROT_X, Wave(T, -20.f, 15.f, 1.f, 0.25f))
        .Set(R::PATH_FOREARM_R, ROT_X, Wave(T, -20.f, -15.f, 1.f, 0.25f))
        .Set(R::PATH_LEG_L, ROT_X, Wave(T, -4.f, 4.f, 2.f))
        .Set(R::PATH_LEG_R, ROT_X, Wave(T, -4.f, 4.f, 2.f))
        .Set(R::PATH_SHIN_L, ROT_X, Wave(T, 8.f, 8.f, 2.f))
        .Set(R::PATH_SHIN_R, ROT_X, Wave(T, 8.f, 8.f, 2.f))
        .Done();
}

} // namespace

std::shared_ptr<AnimationClip> PersonAnimations::Clip(const std::string& state) {
    static const std::map<std::string, std::shared_ptr<AnimationClip>> clips = [] {
        std::map<std::string, std::shared_ptr<AnimationClip>> m;
        m[IDLE] = Idle();
        m[BENCH] = Bench();
        m[WALK] = Walk(WALK);
        m[STRIDE] = Walk(STRIDE);
        m[CLIMB] = Climb();
        m[SIT] = Sit();
        m[GUIDE] = Guide();
        m[RIDE] = Ride();
        m[CALL] = Call();
        return m;
    }();
    auto it = clips.find(state);
    return it != clips.end() ? it->second : nullptr;
}

std::shared_ptr<engine::AnimatorController> PersonAnimations::PassengerController() {
    static const auto controller = [] {
        auto c = engine::AnimatorController::Create();
        const char* walk = PassengerBehaviour::WALK_PARAMETER;
        c->AddParameter(walk, engine::eParameterType::Bool, 0.f);
        for (const char* state : {IDLE, BENCH, CLIMB, SIT, WALK})
            c->AddState(state, Clip(state));
        // Waiting, seated or stopped on the steps, a passenger sets off
        // when told to walk; walking on the ground, it stops when told.
        for (const char* from : {IDLE, BENCH, SIT})
            c->AddTransition(from, WALK).When(engine::eConditionMode::If, walk).Duration(BLEND_SECONDS);
        c->AddTransition(WALK, IDLE).When(engine::eConditionMode::IfNot, walk).Duration(BLEND_SECONDS);
        c->AddTransition(CLIMB, IDLE).When(engine::eConditionMode::IfNot, walk).Duration(BLEND_SECONDS);
        return c;
    }();
    return controller;
}

std::shared_ptr<engine::AnimatorController> PersonAnimations::ChildrenController() {
    static const auto controller = [] {
        auto c = engine::AnimatorController::Create();
        c->AddState(CALL, Clip(CALL));
        return c;
    }();
    return controller;
}

std::shared_ptr<engine::AnimatorController> PersonAnimations::ConductorController() {
    static const auto controller = [] {
        auto c = engine::AnimatorController::Create();
        for (const char* state : {RIDE, IDLE, STRIDE, CLIMB, GUIDE})
            c->AddState(state, Clip(state));
        return c;
    }();
    return controller;
}

std::vector<std::string> PersonAnimations::PassengerClips() {
    return {IDLE, BENCH, CLIMB, SIT};
}

std::vector<std::string> PersonAnimations::ConductorClips() {
    return {IDLE, STRIDE, CLIMB, GUIDE, RIDE};
}

} // namespace content
