/*
 * Stores started coroutines as entries and resumes those whose recorded wait is met in the current
 * phase. Stopping marks an entry, and Sweep later destroys its frame once depth_ is back to zero,
 * so no frame is freed while code inside it is still on the stack. Entries live on the heap, so
 * references to them survive growth of the vector.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Engine.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& entry : entries_)
        if (entry->handle) entry->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(const Component* owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->handle = routine.Release();
    if (!entry->handle) return {};
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    Resume(ref);
    // Read before Sweep, which may free the entry behind ref.
    const bool alive = !ref.stopped;
    const RoutineHandle handle{ref.id};
    if (depth_ == 0) Sweep();
    return alive ? handle : RoutineHandle{};
}

// A routine may stop itself: it runs on to its next suspension and is then swept. Ids start at 1,
// so a default handle matches nothing.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries_)
        if (entry->id == handle.id) entry->stopped = true;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& entry : entries_)
        if (entry->owner == owner) entry->stopped = true;
    if (depth_ == 0) Sweep();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& entry : entries_)
        if (entry->id == handle.id) return !entry->stopped;
    return false;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

bool RoutineScheduler::Ready(const Entry& entry, ePhase phase) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    const TimeState& time = Engine::Current().TimeData();
    using K = RoutineWait::eKind;
    switch (phase) {
    case ePhase::FixedStep:
        return wait.kind == K::FixedStep;
    case ePhase::EndOfFrame:
        return wait.kind == K::EndOfFrame;
    case ePhase::Frame:
        switch (wait.kind) {
        case K::None:
            return true;
        case K::GameSeconds:
            return time.gameTicks >= wait.until;
        case K::RealSeconds:
            return time.realTicks >= wait.until;
        case K::NextFrame:
            return time.frameCount >= wait.frame;
        case K::Until:
            // An empty condition counts as met.
            return !wait.condition || wait.condition();
        default:
            return false;
        }
    }
    return false;
}

void RoutineScheduler::Resume(Entry& entry) {
    entry.running = true;
    // Must precede resume(), during which await_suspend stores the next wait; clearing afterwards
    // would erase it.
    entry.handle.promise().wait = {};
    ++depth_;
    entry.handle.resume();
    --depth_;
    entry.running = false;
    if (entry.handle.done()) entry.stopped = true;
}

void RoutineScheduler::Run(ePhase phase) {
    // Index walk over the entries present at the start of the pass.
    const std::size_t count = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        // A routine that calls Run itself must not be resumed again while it is executing.
        if (entry.stopped || entry.running) continue;
        if (!Ready(entry, phase)) continue;
        Resume(entry);
    }
    --depth_;
    if (depth_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
    // Destroying a frame runs destructors of its locals, which may stop
    // more routines; collect first, then destroy.
    std::vector<Routine::Handle> finished;
    std::erase_if(entries_, [&](const std::unique_ptr<Entry>& entry) {
        if (!entry->stopped || entry->running) return false;
        finished.push_back(entry->handle);
        return true;
    });
    // The entries have already left the list, so a nested Sweep started by a destructor cannot
    // destroy the same frame twice.
    for (auto handle : finished)
        handle.destroy();
}

} // namespace engine
