/*
 * Builds the waits that a coroutine can co_await and manages ownership of its frame. Each wait
 * function fills a RoutineWait, await_suspend moves it into the promise, and RoutineScheduler
 * reads it there to decide when to resume. Deadlines are absolute and fixed when the wait function
 * is called.
 */
#include "engine/core/Routine.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <exception>

namespace engine {

// Swallowing the exception lets the coroutine go on to its final suspend point, so done() turns
// true and the scheduler drops it like one that returned.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("a routine stopped on an exception: ", e.what());
    } catch (...) {
        Log::Error("a routine stopped on an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace {
RoutineAwait Make(RoutineWait::eKind kind) {
    RoutineAwait await;
    await.wait.kind = kind;
    return await;
}
} // namespace

RoutineAwait WaitForSeconds(float seconds) {
    RoutineAwait await = Make(RoutineWait::eKind::GameSeconds);
    await.wait.until = Engine::Current().TimeData().gameTicks + SecondsToTicks(seconds);
    return await;
}

RoutineAwait WaitForRealSeconds(float seconds) {
    RoutineAwait await = Make(RoutineWait::eKind::RealSeconds);
    await.wait.until = Engine::Current().TimeData().realTicks + SecondsToTicks(seconds);
    return await;
}

RoutineAwait NextFrame() {
    RoutineAwait await = Make(RoutineWait::eKind::NextFrame);
    // Called in frame 10, this stores 11, and the scheduler resumes once frameCount reaches it.
    await.wait.frame = Engine::Current().TimeData().frameCount + 1;
    return await;
}

RoutineAwait EndOfFrame() {
    return Make(RoutineWait::eKind::EndOfFrame);
}

RoutineAwait NextFixedStep() {
    return Make(RoutineWait::eKind::FixedStep);
}

RoutineAwait WaitUntil(std::function<bool()> condition) {
    RoutineAwait await = Make(RoutineWait::eKind::Until);
    await.wait.condition = std::move(condition);
    return await;
}

RoutineAwait WaitWhile(std::function<bool()> condition) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

RoutineAwait WaitFor(std::shared_ptr<AsyncOperation> operation) {
    // The capture shares ownership of the operation during the wait. A null operation counts as
    // done, so awaiting a LoadAsync that returned null does not hang.
    return WaitUntil([operation = std::move(operation)] { return !operation || operation->IsDone(); });
}

} // namespace engine
