#pragma once
// Counts heap allocations of the whole program, for the steady-state checks of the benchmarks.
// Include in exactly one source file of a benchmark program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace velmora::bench {
inline std::atomic<long> allocations{0};
}

// GCC takes the free below for a mismatch with the counted new above; it is not one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    velmora::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
