#pragma once
// Timed routines: C++20 coroutines that run in steps across frames and suspend on waits of
// scaled game time. A routine belongs to the behaviour that started it.
//
//   Routine Behaviour::Attack() {
//       isAttacking = true;
//       co_await Wait(0.5f);  // seconds of scaled game time
//       isAttacking = false;
//   }
//   attackRoutine = StartRoutine(Attack());

#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace velmora {

class Behaviour;
class RoutineScheduler;

// Identifies a started routine; stopping one that has ended, or an empty handle, does nothing.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no routine
    explicit operator bool() const { return generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from a free list so that starting routines in play allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* pointer, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// co_await Wait(seconds): resumes once that much scaled game time has passed, and never in
// the frame in which it began.
struct Wait {
    explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame's routine phase.
struct NextFrame : Wait {
    NextFrame() : Wait(0.0f) {}
};

}  // namespace velmora
