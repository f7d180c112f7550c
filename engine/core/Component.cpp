/*
 * Runs a component's lifecycle and passes its timers and routines to the current Engine under the
 * component's own pointer. Activate and SetEnabled(true) both end in RunEnable, Deactivate and
 * SetEnabled(false) in RunDisable. The flags created_ and enableCalled_ keep OnCreate to a single
 * run and OnEnable and OnDisable in pairs, even when a callback changes the state again.
 * Operations are kept in the component itself and run by name.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
const std::string& Component::Name() const {
    return owner_->Name();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy() && !destroyed_;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; Activate acts on it later.
    if (!owner_ || !owner_->ActiveInHierarchy() || destroyed_) return;
    if (enabled) {
        if (!created_) {
            // Set before the call, so that OnCreate can toggle the component without being run a
            // second time.
            created_ = true;
            OnCreate();
        }
        // OnCreate may have disabled the component, or switched it off and on so that RunEnable
        // already ran; both are checked again.
        if (enabled_ && !enableCalled_) RunEnable();
    } else if (enableCalled_) {
        RunDisable();
    }
}

void Component::Activate() {
    if (destroyed_) return;
    if (!created_) {
        created_ = true;
        OnCreate();
    }
    // OnCreate runs even for a disabled component, but OnEnable does not. The hierarchy is asked
    // again because OnCreate may have deactivated the object.
    if (enabled_ && !enableCalled_ && owner_->ActiveInHierarchy()) RunEnable();
}

void Component::Deactivate() {
    // Disabling comes first, so timers and routines that OnDisable leaves behind are dropped as
    // well. Disabling only the component does not come through here and leaves both running.
    if (enableCalled_) RunDisable();
    Engine& engine = Engine::Current();
    engine.Timers().CancelAll(this);
    engine.Routines().StopAll(this);
}

void Component::RunEnable() {
    // The flag and the lists are set before OnEnable, so a component that disables itself there is
    // taken out again by RunDisable.
    enableCalled_ = true;
    Engine& engine = Engine::Current();
    // The mask limits the lists to callbacks the class overrides, sparing the engine empty calls.
    if (callbacks_ & FIXED_UPDATE) engine.fixedUpdates_.Add(this);
    if (callbacks_ & UPDATE) engine.updates_.Add(this);
    if (callbacks_ & LATE_UPDATE) engine.lateUpdates_.Add(this);
    if (!started_) engine.QueueStart(this);
    OnEnable();
}

void Component::RunDisable() {
    enableCalled_ = false;
    Engine& engine = Engine::Current();
    engine.fixedUpdates_.Remove(this);
    engine.updates_.Remove(this);
    engine.lateUpdates_.Remove(this);
    OnDisable();
}

void Component::AddTimer(MethodKey key, std::function<void()> call, float delay, float interval) {
    // Deactivating the object drops its timers, so one started while it is
    // inactive would be the only one left to fire: refuse it, as routines do.
    if (!owner_ || !owner_->ActiveInHierarchy() || destroyed_) {
        Log::Warning("timer not started: \"", owner_ ? owner_->Name() : std::string("?"), "\" is inactive");
        return;
    }
    Engine& engine = Engine::Current();
    const Ticks due = engine.TimeData().gameTicks + SecondsToTicks(delay);
    // A negative interval, as Invoke passes, becomes -1 tick for a timer that fires once; zero
    // stays a repeat interval.
    const Ticks repeat = interval < 0.f ? Ticks{-1} : SecondsToTicks(interval);
    engine.Timers().Add(this, key, std::move(call), due, repeat);
}

void Component::CancelTimer(const MethodKey& key) {
    Engine::Current().Timers().Cancel(this, key);
}
bool Component::HasTimer(const MethodKey& key) const {
    return Engine::Current().Timers().Has(this, key);
}
void Component::CancelAllInvokes() {
    Engine::Current().Timers().CancelAll(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!owner_ || !owner_->ActiveInHierarchy()) {
        Log::Warning("routine not started: \"", owner_ ? owner_->Name() : std::string("?"), "\" is inactive");
        return {};
    }
    return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().Routines().Stop(handle);
}
void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAll(this);
}

bool Component::CallOperation(const std::string& name, const std::any& argument) {
    bool called = false;
    // The operation may register more; walk by index over what exists now.
    const std::size_t count = operations_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (operations_[i].name != name) continue;
        // Runs a copy: an operation that registers another can make the vector reallocate, which
        // would destroy the function while it runs.
        Operation run = operations_[i].run;
        run(argument);
        called = true;
    }
    // Operations sharing a name all run, in the order they were registered; false means none
    // matched.
    return called;
}

bool Component::HasOperation(const std::string& name) const {
    for (const auto& op : operations_)
        if (op.name == name) return true;
    return false;
}

void Component::ReportBadArgument(const std::string& operation) const {
    Log::Error("operation \"", operation, "\" on \"", owner_ ? owner_->Name() : std::string("?"),
               "\" got an argument of the wrong type");
}

} // namespace engine
