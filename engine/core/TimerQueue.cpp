#include "engine/core/TimerQueue.h"

#include <algorithm>

namespace engine {

void TimerQueue::Add(const Component* owner, MethodKey key, std::function<void()> call, Ticks due,
                     Ticks interval) {
    timers_.push_back({nextId_++, owner, key, std::move(call), due, interval});
}

void TimerQueue::Cancel(const Component* owner, const MethodKey& key) {
    std::erase_if(timers_, [&](const Timer& t) { return t.owner == owner && t.key == key; });
}

void TimerQueue::CancelAll(const Component* owner) {
    std::erase_if(timers_, [&](const Timer& t) { return t.owner == owner; });
}

bool TimerQueue::Has(const Component* owner, const MethodKey& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return t.owner == owner && t.key == key; });
}

void TimerQueue::RunDue(Ticks now) {
    // A call may add or cancel timers, so each round picks the earliest due
    // timer afresh by id; a timer added during this pass with no delay runs
    // next frame, not now.
    const std::uint64_t firstNew = nextId_;
    for (int guard = 0; guard < 100000; ++guard) {
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->id >= firstNew || it->due > now) continue;
            if (next == timers_.end() || it->due < next->due || (it->due == next->due && it->id < next->id))
                next = it;
        }
        if (next == timers_.end()) return;
        std::function<void()> call = next->call;
        if (next->interval < 0) {
            timers_.erase(next);
        } else {
            next->due += std::max<Ticks>(next->interval, MIN_INTERVAL);
        }
        call();
    }
}

} // namespace engine
