#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VELMORA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VELMORA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VELMORA_POISON(p, n) ((void)(p), (void)(n))
#define VELMORA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace velmora {
namespace {

// Kept blocks come in sizes of whole granules; each has a header of one granule before the
// part handed out, which keeps that part aligned to 16 as malloc's blocks are.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kSizes = BulletMemory::kLargestKept / kGranule;

// A kept block's header: the next free block of its size while it is kept, and a tag.
struct Header {
    Header* next;
    // Just before the part handed out: the block's size index times 2, plus 1. The library's
    // own aligned blocks (taken before the keeper was installed) and the large ones keep there
    // the address of their heap block, which is even.
    std::uintptr_t tag;
};
static_assert(sizeof(Header) == kGranule, "the header keeps the block aligned");

struct Keeper {
    std::mutex mutex;
    Header* free[kSizes] = {};
    long heapBlocks = 0;
};
constinit Keeper keeper;

Header& HeaderOf(void* block) { return *(static_cast<Header*>(block) - 1); }

void* Allocate(std::size_t size, int alignment) {
    const std::size_t granules = size == 0 ? 1 : (size + kGranule - 1) / kGranule;
    if (granules <= kSizes && alignment <= static_cast<int>(kGranule)) {
        const std::size_t index = granules - 1;
        Header* h;
        {
            const std::lock_guard lock(keeper.mutex);
            h = keeper.free[index];
            if (h) {
                keeper.free[index] = h->next;
            } else {
                h = static_cast<Header*>(std::malloc(sizeof(Header) + granules * kGranule));
                if (!h) return nullptr;
                ++keeper.heapBlocks;
            }
        }
        h->next = nullptr;
        h->tag = index * 2 + 1;
        VELMORA_UNPOISON(h + 1, granules * kGranule);
        return h + 1;
    }
    // Large or over-aligned: from the heap, laid out as the library lays out its own.
    const std::size_t align = static_cast<std::size_t>(alignment < 1 ? 1 : alignment);
    char* heap = static_cast<char*>(std::malloc(size + sizeof(void*) + align - 1));
    if (!heap) return nullptr;
    {
        const std::lock_guard lock(keeper.mutex);
        ++keeper.heapBlocks;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(heap + sizeof(void*));
    void* block = reinterpret_cast<void*>((start + align - 1) & ~(align - 1));
    static_cast<void**>(block)[-1] = heap;
    return block;
}

void Free(void* block) {
    if (!block) return;
    const std::uintptr_t tag = HeaderOf(block).tag;
    if ((tag & 1) == 0) {
        std::free(reinterpret_cast<void*>(tag));
        return;
    }
    const std::size_t index = tag >> 1;
    VELMORA_POISON(block, (index + 1) * kGranule);
    Header& h = HeaderOf(block);
    const std::lock_guard lock(keeper.mutex);
    h.next = keeper.free[index];
    keeper.free[index] = &h;
}

}  // namespace

void BulletMemory::Install() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(Allocate, Free);
        return true;
    }();
    (void)installed;
}

long BulletMemory::HeapBlocks() {
    const std::lock_guard lock(keeper.mutex);
    return keeper.heapBlocks;
}

}  // namespace velmora
