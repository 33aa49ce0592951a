#pragma once
// Counts every heap allocation of the program, for the steady-state checks of the benchmarks.
// Include in exactly one source file of a benchmark program.
//
// The C library's allocation functions are defined here, in the program itself, and forward to
// the C library's own: the program's definitions take the place of the library's for every
// caller, so operator new in all its forms (the aligned ones go through aligned_alloc), the
// physics library's btAlignedAlloc, the navigation library's dtAlloc and rcAlloc, and C code
// such as strdup are all counted. Each call that hands out memory counts once: malloc, calloc,
// realloc and reallocarray (a realloc that frees only does not count), posix_memalign,
// aligned_alloc, memalign, valloc and pvalloc.
//
// Where the allocations come from: run a benchmark with VELMORA_ALLOCATION_STACKS=1 and the call
// stacks of the allocations made while a stretch was watched (WatchAllocations) are printed at
// exit, the commonest first (see AllocationStacks.h).

#include <cerrno>
#include <cstddef>

#include <atomic>

#include "AllocationStacks.h"

#if defined(__SANITIZE_ADDRESS__)
#error "the counting allocator takes the place of malloc: build the benchmarks without the sanitizers"
#endif

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* p);
}

namespace velmora::bench {

// Allocations since the program started.
inline std::atomic<long> allocations{0};

// Counts the coming allocation; records its call stack while a watched stretch runs.
inline void CountAllocation() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (AllocationStacks::watching) AllocationStacks::Record();
}

// Starts or ends a stretch whose allocations are recorded by call stack (when
// VELMORA_ALLOCATION_STACKS is set; nothing otherwise). The counter counts at all times.
inline void WatchAllocations(bool on) { AllocationStacks::Watch(on); }

inline bool IsPowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

}  // namespace velmora::bench

extern "C" {

void* malloc(std::size_t size) noexcept {
    velmora::bench::CountAllocation();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    velmora::bench::CountAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) noexcept {
    if (p == nullptr || size != 0) velmora::bench::CountAllocation();
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, std::size_t count, std::size_t size) noexcept {
    std::size_t total;
    if (__builtin_mul_overflow(count, size, &total)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, total);
}

void free(void* p) noexcept { __libc_free(p); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (!velmora::bench::IsPowerOfTwo(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
    velmora::bench::CountAllocation();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

// As the C library does it: memalign's rules for the alignment.
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    velmora::bench::CountAllocation();
    return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    velmora::bench::CountAllocation();
    return __libc_memalign(alignment, size);
}

void* valloc(std::size_t size) noexcept {
    velmora::bench::CountAllocation();
    return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
    velmora::bench::CountAllocation();
    return __libc_pvalloc(size);
}

}  // extern "C"
