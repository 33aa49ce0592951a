#pragma once
// The physics library's heap memory, kept for reuse.
//
// The library takes its small blocks (broadphase proxies and tree nodes, shapes, collision
// algorithms beyond its pools) from the heap one at a time and gives them back as soon as it
// is done with them. A collider switched on joins the broadphase (a proxy and two tree nodes),
// switched off it leaves again, and a collider at rest moves from the broadphase's tree of
// moving leaves to its tree of resting ones, and back when it moves: a game whose pooled objects
// come and go would reach for the heap every few frames. The keeper holds the blocks the library
// frees, by size, and hands them out again, so a world whose colliders only come, go and move
// settles into taking nothing from the heap. Blocks are never given back: what is kept is the
// most the library has had at once.
//
// Thread-safe. Blocks above kLargestKept bytes, or aligned to more than 16, come from the heap
// and go back to it.

#include <cstddef>

namespace velmora {

class BulletMemory {
public:
    static constexpr std::size_t kLargestKept = 4096;

    // Routes the library's allocations through the keeper from now on, for the whole process
    // (the first call; later ones do nothing). Blocks the library took before are still freed
    // right.
    static void Install();
    // Blocks taken from the heap since the keeper was installed.
    static long HeapBlocks();
};

}  // namespace velmora
