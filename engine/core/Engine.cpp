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

void Engine::RunFrames(int count, float realDeltaSeconds) {
    for (int i = 0; i < count && !quitRequested_; ++i)
        Frame(realDeltaSeconds);
}

void Engine::Frame(float realDeltaSeconds) {
    TimeState& t = time_;
    const float real = std::clamp(realDeltaSeconds, 0.f, t.maxDeltaTime);
    t.unscaledDeltaTime = real;
    t.realTime += real;
    t.deltaTime = real * t.timeScale;
    t.gameTime += t.deltaTime;

    for (auto& s : systems_)
        s.system->OnFrameBegin();
    scenes_->Update();

    t.fixedAccumulator += t.deltaTime;
    int steps = 0;
    const double step = t.fixedDeltaTime;
    while (t.fixedAccumulator + 1e-9 >= step && steps < t.maxFixedStepsPerFrame) {
        FixedStep();
        t.fixedAccumulator -= step;
        ++steps;
    }
    // After a hitch, drop what the cap did not simulate rather than spiral.
    if (t.fixedAccumulator >= step) t.fixedAccumulator = std::fmod(t.fixedAccumulator, step);

    timers_.RunDue(t.gameTime);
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

void Engine::FixedStep() {
    TimeState& t = time_;
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    RunPendingStarts();
    fixedUpdates_.ForEach([](Component& c) {
        if (c.started_) c.OnFixedUpdate();
    });
    for (auto& s : systems_)
        s.system->OnFixedStep(t.fixedDeltaTime);
    routines_.Run(RoutineScheduler::ePhase::FixedStep);
    t.inFixedStep = false;
}

void Engine::QueueStart(Component* component) {
    pendingStarts_.emplace_back(component);
}

void Engine::RunPendingStarts() {
    if (pendingStarts_.empty()) return;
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
