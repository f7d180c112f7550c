#pragma once
// Delayed and repeating calls on game time, each keyed by the component and
// member function that scheduled it.

#include "engine/core/MethodKey.h"
#include "engine/core/Time.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Component;

class TimerQueue {
public:
    // Times are game ticks. interval < 0: one shot. A repeating timer fires
    // every `interval` after its first call, catching up within one frame
    // if needed.
    void Add(const Component* owner, MethodKey key, std::function<void()> call, Ticks due, Ticks interval);
    // Cancels every pending timer of that operation.
    void Cancel(const Component* owner, const MethodKey& key);
    void CancelAll(const Component* owner);
    bool Has(const Component* owner, const MethodKey& key) const;
    std::size_t Count() const { return timers_.size(); }

    // Fires what is due at `now` (due at or before it), earliest first.
    void RunDue(Ticks now);

private:
    // A repeating timer fires at most every 0.1 ms, however short its interval.
    static constexpr Ticks MIN_INTERVAL = TICKS_PER_SECOND / 10000;

    struct Timer {
        std::uint64_t id;
        const Component* owner;
        MethodKey key;
        std::function<void()> call;
        Ticks due;
        Ticks interval;
    };
    std::vector<Timer> timers_;
    std::uint64_t nextId_ = 1;
};

} // namespace engine
