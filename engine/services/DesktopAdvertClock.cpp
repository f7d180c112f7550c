/*
 * Runs callbacks after a delay in real time. After stores each call with its due time on one
 * shared clock and sees that a runner object exists; the runner's OnUpdate advances the clock and
 * runs what is due.
 */
#include "engine/services/DesktopAdvertClock.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

struct Call {
    double due;
    std::function<void()> run;
};

struct Clock {
    double now = 0.0;
    std::vector<Call> calls;
    Ref<DesktopAdvertClock> runner;
};

Clock& State() {
    static Clock clock;
    return clock;
}

} // namespace

void DesktopAdvertClock::After(float seconds, std::function<void()> call) {
    Clock& clock = State();
    clock.calls.push_back({clock.now + static_cast<double>(seconds), std::move(call)});
    if (!clock.runner) {
        SceneObject* object = SceneObject::Create("Desktop adverts");
        SceneObject::DontDestroyOnLoad(object);
        clock.runner = object->AddComponent<DesktopAdvertClock>();
    }
}

void DesktopAdvertClock::Clear() {
    State().calls.clear();
}

std::size_t DesktopAdvertClock::Pending() {
    return State().calls.size();
}

void DesktopAdvertClock::OnUpdate() {
    Clock& clock = State();
    clock.now += static_cast<double>(Time::UnscaledDeltaTime());
    // Take the due calls out first: what they schedule waits for a later frame.
    std::vector<Call> due;
    for (auto it = clock.calls.begin(); it != clock.calls.end();) {
        // Due calls keep the order they were added in, not that of their times: if delays of 2 and
        // 1 seconds end in the same frame, the one added first runs first.
        if (it->due <= clock.now) {
            due.push_back(std::move(*it));
            it = clock.calls.erase(it);
        } else {
            ++it;
        }
    }
    // The list is local, so a call may use After or Clear without upsetting this loop.
    for (Call& call : due)
        call.run();
}

} // namespace engine
