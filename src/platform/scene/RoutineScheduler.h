#pragma once
// Runs a scene's timed routines: starts them, resumes those whose wait has ended, stops them.

#include <cstdint>
#include <vector>

#include "platform/scene/Routine.h"

namespace velmora {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first step at once, up to its first wait. The handle is empty when the
    // routine ended within that step.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    // Ends the routine at its wait. A routine stopped from inside its own step finishes that
    // step and never resumes.
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;

    // Resumes, in order of their end times, the routines whose wait has ended by `now` and
    // that did not begin waiting in frame `frame`.
    void ResumeDue(double now, std::uint64_t frame);

    // Called by a routine's wait.
    void Schedule(std::uint32_t slot, double wakeTime, std::uint64_t wakeFrame);

    std::size_t RunningCount() const { return liveCount; }
    // Ends every routine (the scene is going).
    void Clear();

private:
    struct Record {
        Routine::Handle handle;
        const Behaviour* owner = nullptr;
        std::uint32_t generation = 1;
        bool live = false;
        bool running = false;  // inside one of its steps right now
        bool stopped = false;
    };
    struct Due {
        double wakeTime;
        std::uint64_t wakeFrame;
        std::uint64_t sequence;
        std::uint32_t slot;
        std::uint32_t generation;
    };

    // Routines a scheduler has room for from the start: a scene's routines reach their most at
    // once (21 in the arena) minutes into play, and growing then would allocate mid-fight.
    static constexpr std::size_t kStartRoom = 128;

    void Reserve(std::size_t routines);
    void Step(std::uint32_t slot);
    void Free(std::uint32_t slot);
    void ForgetOwnerSlot(const Behaviour* owner, std::uint32_t slot);

    std::vector<Record> records;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Due> heap;
    std::vector<Due> notYet;
    std::vector<std::uint32_t> scratch;
    std::uint64_t sequence = 0;
    std::size_t liveCount = 0;
};

}  // namespace velmora
