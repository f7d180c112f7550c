#pragma once
// Owns the running routines and resumes each at its phase of the frame.

#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Component;

class RoutineScheduler {
public:
    enum class ePhase { FixedStep, Frame, EndOfFrame };

    ~RoutineScheduler();

    // Runs the routine up to its first wait; an invalid handle when it
    // finished at once.
    RoutineHandle Start(const Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // Resumes the routines whose wait is over in this phase. Routines
    // started during the pass wait for the next one.
    void Run(ePhase phase);

private:
    struct Entry {
        std::uint64_t id = 0;
        const Component* owner = nullptr;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };
    bool Ready(const Entry& entry, ePhase phase) const;
    void Resume(Entry& entry);
    void Sweep();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

} // namespace engine
