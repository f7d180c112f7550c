#pragma once
// Routines: C++20 coroutines that a component starts and the engine resumes
// on game time. Write one as a member function returning Routine and
// co_await one of the waits below. A routine runs synchronously up to its
// first wait when started.
//
//   Routine Bus::DropOff() {
//       while (HasPassengers()) { LetOneOff(); co_await WaitForSeconds(0.5f); }
//   }

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class AsyncOperation;

struct RoutineWait {
    enum class eKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until };
    eKind kind = eKind::None;
    std::int64_t until = 0; // ticks of game or real time (engine/core/Time.h)
    std::int64_t frame = 0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The waits. Each is an awaitable that records what the routine waits for.
struct RoutineAwait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) noexcept { handle.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Game seconds: slowed by the time scale like everything on the road.
RoutineAwait WaitForSeconds(float seconds);
// Real seconds, for what must run while the game is paused.
RoutineAwait WaitForRealSeconds(float seconds);
RoutineAwait NextFrame();
RoutineAwait EndOfFrame();
RoutineAwait NextFixedStep();
RoutineAwait WaitUntil(std::function<bool()> condition);
RoutineAwait WaitWhile(std::function<bool()> condition);
RoutineAwait WaitFor(std::shared_ptr<AsyncOperation> operation);

} // namespace engine
