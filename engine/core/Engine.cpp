/*
 * Drives the whole game one Frame at a time. AdvanceTime moves the clocks in whole ticks and works
 * out how many fixed steps are owed; those steps run first, then due timers, starts, updates,
 * routines, late updates and the systems' animate and render phases. Creation and destruction are
 * queued as refs during callbacks and carried out at set points, RunPendingStarts and
 * FlushDestroyed. Engines nest: each remembers the one that was current before it and restores it,
 * so they must be destroyed in reverse order of construction.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineConfig config) : previous_(g_current) {
    // Made current before the scene manager is built, so that code run by its constructor can
    // already call Current().
    g_current = this;
    time_.fixedDeltaTime = config.fixedDeltaTime;
    time_.maxFixedStepsPerFrame = config.maxFixedStepsPerFrame;
    Random::Seed(config.randomSeed);
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    // Scenes go first so that components can still reach the systems
    // (physics, audio) while they tear down.
    scenes_.reset();
    // Popping from the back destroys systems in reverse order of adding, which the vector's own
    // destructor does not promise.
    while (!systems_.empty())
        systems_.pop_back();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

void Engine::RunFrames(int count, double realDeltaSeconds) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        Frame(realDeltaSeconds);
}

Engine::StepPlan Engine::AdvanceTime(double realDeltaSeconds) {
    TimeState& t = time_;
    const Ticks real = std::min(SecondsToTicks(realDeltaSeconds), SecondsToTicks(t.maxDeltaTime));
    t.realTicks += real;

    // Scaled time keeps what rounding left over, so that a paused game
    // (0.01) loses nothing however many frames it runs.
    t.scaleCarry += static_cast<double>(real) * WithoutFloatNoise(t.timeScale);
    // The carry may go negative. At scale 0.01 with 30 real ticks a frame it reaches 0.3 and
    // yields 0, then 0.6 and yields 1, leaving -0.4 to be paid back by later frames.
    const Ticks scaled = std::max<Ticks>(0, std::llround(t.scaleCarry));
    t.scaleCarry -= static_cast<double>(scaled);

    StepPlan plan;
    // At least one tick, because the step is a divisor below.
    plan.stepTicks = std::max<Ticks>(1, SecondsToTicks(t.fixedDeltaTime));
    Ticks target = t.gameTicks + scaled;
    // With 20 ms steps, fixed time at 100, game time at 110 and 200 scaled, the target is 310 and
    // 10 steps are owed. A cap of 8 pulls the target back by 40 to 270; fixed time ends at 260 and
    // the remaining 10 ms count towards the next frame.
    Ticks owed = (target - t.fixedTicks) / plan.stepTicks;
    const Ticks cap = std::max(1, t.maxFixedStepsPerFrame);
    if (owed > cap) {
        // After a hitch the steps the cap leaves out are dropped from game
        // time as well: the world runs slow for a frame instead of timers
        // running ahead of the physics.
        target -= (owed - cap) * plan.stepTicks;
        owed = cap;
    }
    plan.steps = static_cast<int>(owed);

    t.deltaTime = static_cast<float>(TicksToSeconds(target - t.gameTicks));
    t.unscaledDeltaTime = static_cast<float>(TicksToSeconds(real));
    t.gameTicks = target;
    t.gameTime = TicksToSeconds(t.gameTicks);
    t.realTime = TicksToSeconds(t.realTicks);
    return plan;
}

void Engine::Frame(double realDeltaSeconds) {
    TimeState& t = time_;
    const StepPlan plan = AdvanceTime(realDeltaSeconds);

    for (auto& s : systems_)
        s.system->OnFrameBegin();
    scenes_->Update();

    for (int i = 0; i < plan.steps; ++i)
        FixedStep(plan.stepTicks);

    timers_.RunDue(t.gameTicks);
    // Runs again after the fixed steps and timers, so that components they queued get OnStart
    // before this frame's updates.
    RunPendingStarts();
    updates_.ForEach([](Component& c) {
        if (c.started_) c.OnUpdate();
    });
    routines_.Run(RoutineScheduler::ePhase::Frame);
    lateUpdates_.ForEach([](Component& c) {
        if (c.started_) c.OnLateUpdate();
    });
    for (auto& s : systems_)
        s.system->OnAnimate(t.deltaTime);
    for (auto& s : systems_)
        s.system->OnRender();
    routines_.Run(RoutineScheduler::ePhase::EndOfFrame);
    FlushDestroyed();
    for (auto& s : systems_)
        s.system->OnFrameEnd();
    ++t.frameCount;
}

void Engine::FixedStep(Ticks stepTicks) {
    TimeState& t = time_;
    t.inFixedStep = true;
    t.fixedTicks += stepTicks;
    t.fixedTime = TicksToSeconds(t.fixedTicks);
    RunPendingStarts();
    fixedUpdates_.ForEach([](Component& c) {
        if (c.started_) c.OnFixedUpdate();
    });
    const auto seconds = static_cast<float>(TicksToSeconds(stepTicks));
    for (auto& s : systems_)
        s.system->OnFixedStep(seconds);
    routines_.Run(RoutineScheduler::ePhase::FixedStep);
    t.inFixedStep = false;
}

void Engine::QueueStart(Component* component) {
    pendingStarts_.emplace_back(component);
}

void Engine::RunPendingStarts() {
    if (pendingStarts_.empty()) return;
    // Taking the list away first lets OnStart queue more components without disturbing this loop;
    // those wait for the next call. The started_ test below makes duplicate entries harmless.
    std::vector<Ref<Component>> pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        // A component disabled before its start is queued again on its next enable.
        if (!c || c->started_ || !c->enableCalled_) continue;
        c->started_ = true;
        c->OnStart();
    }
}

void Engine::QueueDestroy(SceneObject* object) {
    destroyObjects_.emplace_back(object);
}
void Engine::QueueDestroy(Component* component) {
    destroyComponents_.emplace_back(component);
}

void Engine::FlushDestroyed() {
    // Tearing something down may queue further destruction, so passes repeat until both queues are
    // empty. The limit of 64 stops an endless chain; whatever is left stays queued for the next
    // frame's flush.
    for (int guard = 0; guard < 64; ++guard) {
        if (destroyObjects_.empty() && destroyComponents_.empty()) return;
        auto components = std::exchange(destroyComponents_, {});
        for (auto& ref : components)
            if (Component* c = ref.Get()) SceneObject::DestroyComponentNow(c);
        auto objects = std::exchange(destroyObjects_, {});
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) o->DestroyNow();
    }
}

} // namespace engine
