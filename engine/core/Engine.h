#pragma once
// The engine: time, scenes, timers, routines, the component lists and the
// systems, stepped one frame at a time. Exactly one engine is current; game
// code reaches it through the static helpers (Time, SceneObject::Create...).

#include "engine/core/ComponentList.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TimerQueue.h"

#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

struct EngineConfig {
    float fixedDeltaTime = 0.02f;
    int maxFixedStepsPerFrame = 8;
    std::uint64_t randomSeed = 0x4C494E544153ull;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // One frame of `realDeltaSeconds` of wall time (scaled by the time scale).
    void Frame(double realDeltaSeconds);
    void RunFrames(int count, double realDeltaSeconds);

    TimeState& TimeData() { return time_; }
    SceneManager& Scenes() { return *scenes_; }
    TimerQueue& Timers() { return timers_; }
    RoutineScheduler& Routines() { return routines_; }

    template <class T, class... Args> T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back({std::type_index(typeid(T)), std::move(system)});
        return ref;
    }
    template <class T> T* GetSystem() const {
        for (const auto& entry : systems_)
            if (entry.type == std::type_index(typeid(T))) return static_cast<T*>(entry.system.get());
        for (const auto& entry : systems_)
            if (T* t = dynamic_cast<T*>(entry.system.get())) return t;
        return nullptr;
    }

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    friend class Component;
    friend class SceneObject;

    struct StepPlan {
        int steps = 0;
        Ticks stepTicks = 1;
    };
    // Moves the clocks for a frame; returns the fixed steps it owes.
    StepPlan AdvanceTime(double realDeltaSeconds);
    void FixedStep(Ticks stepTicks);
    void RunPendingStarts();
    void QueueStart(Component* component);
    void QueueDestroy(SceneObject* object);
    void QueueDestroy(Component* component);
    void FlushDestroyed();

    TimeState time_;
    std::unique_ptr<SceneManager> scenes_;
    TimerQueue timers_;
    RoutineScheduler routines_;
    ComponentList fixedUpdates_{0};
    ComponentList updates_{1};
    ComponentList lateUpdates_{2};
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    std::vector<SystemEntry> systems_;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

} // namespace engine
