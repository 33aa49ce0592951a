/*
 * Runs coroutine routines in slots and recycles their frames. Starting a routine takes over its
 * frame, gives it a record and steps it to its first wait, which puts an entry on a heap ordered
 * by wake time. ResumeDue pops the entries that are due and steps their routines, each of which
 * then waits again or is freed. Freeing a record changes its generation, so handles and heap
 * entries left from the old routine no longer match and are ignored.
 */
#include "platform/scene/Routine.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneObject.h"

namespace velmora {
namespace {

// Coroutine frames by size class (64-byte steps up to 2 KiB), kept for reuse. Main thread only.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;

struct FreeBlock {
    FreeBlock* next;
};

std::array<FreeBlock*, kClasses>& FreeLists() {
    static std::array<FreeBlock*, kClasses> lists{};
    return lists;
}

// Rounds up to whole steps: 100 bytes give (100 + 63) / 64 = 2, so the frame gets a block of 128
// bytes and any later frame of 65 to 128 bytes can reuse it.
std::size_t ClassOf(std::size_t size) { return (size + kClassBytes - 1) / kClassBytes; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c < kClasses) {
        FreeBlock*& head = FreeLists()[c];
        if (head) {
            FreeBlock* block = head;
            head = block->next;
            return block;
        }
        return ::operator new(c* kClassBytes);
    }
    return ::operator new(size);
}

// The size must lead to the class that operator new chose, or a block would be reused for frames
// too large for it. The link is written over the dead frame's own first bytes, so the list needs
// no memory of its own.
void Routine::promise_type::operator delete(void* pointer, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c < kClasses) {
        auto* block = static_cast<FreeBlock*>(pointer);
        block->next = FreeLists()[c];
        FreeLists()[c] = block;
        return;
    }
    ::operator delete(pointer);
}

void Routine::promise_type::unhandled_exception() noexcept {
    // No exception may cross the frame; the routine ends here.
    try {
        // Rethrowing is how the handlers below learn the exception's type. Once this function
        // returns, the coroutine goes to its final suspend point, so Step sees it as done and
        // frees it.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("a timed routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("a timed routine ended with an unknown exception");
    }
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    // Negative and NaN waits both fail the comparison and become 0. The frame number then still
    // holds the routine back: a wait begun in frame 10 may not resume before frame 11.
    const double seconds_ = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
    h.promise().scheduler->Schedule(h.promise().slot, GameTime::time + seconds_, GameTime::frameCount + 1);
}

// ---------------------------------------------------------------------------------------------

RoutineScheduler::RoutineScheduler() { Reserve(kStartRoom); }

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Reserve(std::size_t routines) {
    records.reserve(routines);
    // Room for every record to be free, waiting, or stopped by one StopAll.
    freeSlots.reserve(records.capacity());
    heap.reserve(records.capacity());
    notYet.reserve(records.capacity());
    scratch.reserve(records.capacity());
}

void RoutineScheduler::Clear() {
    for (std::uint32_t slot = 0; slot < records.size(); ++slot)
        if (records[slot].live) Free(slot);
    heap.clear();
}

// Release empties the Routine, whose destructor would otherwise destroy the frame that the record
// now owns. The slot joins the owner's list before the first step, so a StopAll made from inside
// that step finds it.
RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records.size());
        records.emplace_back();
        // Room for every record to be free or waiting is made while the records grow.
        Reserve(records.capacity());
    }
    Record& r = records[slot];
    r.handle = h;
    r.owner = &owner;
    r.live = true;
    r.running = false;
    r.stopped = false;
    h.promise().scheduler = this;
    h.promise().slot = slot;
    owner.routineSlots.push_back(slot);
    ++liveCount;
    const RoutineHandle handle{slot, r.generation};
    Step(slot);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void RoutineScheduler::Step(std::uint32_t slot) {
    records[slot].running = true;
    records[slot].handle.resume();
    // The record may have moved: the step may have started other routines.
    Record& r = records[slot];
    r.running = false;
    // A step that was stopped from within may still have scheduled another wait. Free makes that
    // entry stale, so it needs no removal from the heap.
    if (r.stopped || r.handle.done()) Free(slot);
}

void RoutineScheduler::Schedule(std::uint32_t slot, double wakeTime, std::uint64_t wakeFrame) {
    heap.push_back({wakeTime, wakeFrame, sequence++, slot, records[slot].generation});
    // The standard heap keeps its largest element in front, so comparing with "later" puts the
    // earliest wake time there. Equal times go by sequence, first scheduled first. ResumeDue must
    // use the same ordering or the heap breaks.
    std::push_heap(heap.begin(), heap.end(), [](const Due& a, const Due& b) {
        return a.wakeTime != b.wakeTime ? a.wakeTime > b.wakeTime : a.sequence > b.sequence;
    });
}

void RoutineScheduler::ResumeDue(double now, std::uint64_t frame) {
    const auto later = [](const Due& a, const Due& b) {
        return a.wakeTime != b.wakeTime ? a.wakeTime > b.wakeTime : a.sequence > b.sequence;
    };
    notYet.clear();
    while (!heap.empty() && heap.front().wakeTime <= now + GameTime::tolerance) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const Due due = heap.back();
        heap.pop_back();
        const Record& r = records[due.slot];
        // Stopping a routine leaves its entry in the heap until its time comes; here it is
        // dropped, even if the slot has been reused by then.
        if (!r.live || r.generation != due.generation || r.stopped) continue;
        if (due.wakeFrame > frame) {
            notYet.push_back(due);  // began waiting in this very frame
            continue;
        }
        Step(due.slot);
    }
    // These go back only after the loop. Their wake times are already due, so pushing them earlier
    // would make the loop pop them again without end.
    for (const Due& due : notYet) {
        heap.push_back(due);
        std::push_heap(heap.begin(), heap.end(), later);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.slot >= records.size()) return false;
    const Record& r = records[handle.slot];
    return r.live && r.generation == handle.generation && !r.stopped;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    Record& r = records[handle.slot];
    // A coroutine may be destroyed only while suspended, so a running one is just marked and Step
    // frees it.
    if (r.running) {
        r.stopped = true;  // freed when its step returns
        return;
    }
    Free(handle.slot);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    // Copied first: freeing edits the owner's list.
    scratch.assign(owner.routineSlots.begin(), owner.routineSlots.end());
    for (std::uint32_t slot : scratch) Stop({slot, records[slot].generation});
}

void RoutineScheduler::Free(std::uint32_t slot) {
    Record& r = records[slot];
    const Behaviour* owner = r.owner;
    Routine::Handle h = r.handle;
    r.live = false;
    r.stopped = false;
    r.running = false;
    r.handle = nullptr;
    r.owner = nullptr;
    ++r.generation;
    // Generation 0 means "no routine" in a handle, so the counter skips it when it wraps.
    if (r.generation == 0) r.generation = 1;
    freeSlots.push_back(slot);
    --liveCount;
    ForgetOwnerSlot(owner, slot);
    // Destroying the frame runs the destructors of its locals, so it comes last, when the record,
    // the count and the owner's list already show the routine as gone.
    h.destroy();
}

void RoutineScheduler::ForgetOwnerSlot(const Behaviour* owner, std::uint32_t slot) {
    if (!owner) return;
    auto& slots = const_cast<Behaviour*>(owner)->routineSlots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == slot) {
            // The last slot fills the gap, so order is not kept: removing 4 from {4, 7, 9} leaves
            // {9, 7}.
            slots[i] = slots.back();
            slots.pop_back();
            return;
        }
    }
}

}  // namespace velmora
