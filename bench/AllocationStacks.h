#pragma once
// The call stacks of the heap allocations that a benchmark makes while it watches a stretch (its
// measured frames), for finding what allocates. Off unless the environment sets
// VELMORA_ALLOCATION_STACKS: to a number, the commonest that many stacks are printed at exit;
// to anything else, the commonest 20. Each line of a stack names the function and the source
// line (as addr2line finds them in the program and its libraries).
//
//   VELMORA_ALLOCATION_STACKS=10 build/release/bench_arena_frame
//
// Only the allocations of the thread that watches are recorded (the counter counts every
// thread's). Recording allocates nothing of its own: the stacks go into a fixed table. Included
// by CountingAllocator.h, whose allocation functions call Record.

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velmora::bench {

class AllocationStacks {
public:
    // A watched stretch runs and recording is on.
    static inline bool watching = false;

    static void Watch(bool on) {
        if (!Enabled()) return;
        watcher = pthread_self();
        watching = on;
    }

    [[gnu::noinline]] static void Record() {
        if (inside || !pthread_equal(pthread_self(), watcher)) return;  // the unwinder's own; other threads'
        inside = true;
        Stack s{};
        void* frames[kDepth + kSkip];
        const int n = backtrace(frames, kDepth + kSkip);
        s.depth = std::max(0, n - kSkip);
        std::uint64_t hash = 1469598103934665603ull;
        for (int i = 0; i < s.depth; ++i) {
            s.frames[i] = frames[i + kSkip];
            hash = (hash ^ reinterpret_cast<std::uintptr_t>(s.frames[i])) * 1099511628211ull;
        }
        s.hash = hash | 1;  // 0 marks a free entry
        ++total;
        for (std::size_t k = 0; k < kEntries; ++k) {
            Stack& e = table[(hash + k) % kEntries];
            if (e.hash == 0) {
                e = s;
                e.count = 1;
                // Where each frame is, while its library is still loaded (a driver may be gone
                // by the end).
                for (int i = 0; i < e.depth; ++i) e.module[i] = ModuleOf(e.frames[i], e.offset[i]);
                break;
            }
            if (e.hash == s.hash && e.depth == s.depth && std::equal(e.frames, e.frames + e.depth, s.frames)) {
                ++e.count;
                break;
            }
            if (k + 1 == kEntries) ++unrecorded;
        }
        inside = false;
    }

    // The report, the commonest stacks first, on standard error.
    static void Print() {
        watching = false;
        if (!Enabled() || total == 0) return;
        std::vector<const Stack*> stacks;
        for (const Stack& e : table)
            if (e.hash != 0) stacks.push_back(&e);
        std::sort(stacks.begin(), stacks.end(), [](const Stack* a, const Stack* b) { return a->count > b->count; });
        const std::size_t shown = std::min(stacks.size(), Shown());
        std::fprintf(stderr,
                     "\nheap allocations of the watching thread while watched: %ld, from %zu call stacks (the "
                     "commonest %zu below)\n",
                     total, stacks.size(), shown);
        if (unrecorded > 0) std::fprintf(stderr, "  (%ld in stacks beyond the table's room)\n", unrecorded);
        for (std::size_t i = 0; i < shown; ++i) {
            const Stack& s = *stacks[i];
            std::fprintf(stderr, "  %ld (%.1f%%):\n", s.count, 100.0 * static_cast<double>(s.count) / total);
            for (int f = 0; f < s.depth; ++f)
                std::fprintf(stderr, "    %s\n", Describe(s.module[f], s.offset[f], s.frames[f]).c_str());
        }
    }

private:
    static constexpr int kDepth = 24;
    static constexpr int kSkip = 2;  // Record and the allocation function
    static constexpr std::size_t kEntries = 1024;
    static constexpr int kModules = 128;

    struct Stack {
        std::uint64_t hash;
        long count;
        int depth;
        void* frames[kDepth];
        int module[kDepth];  // index into modules, -1 when in none
        std::uintptr_t offset[kDepth];
    };
    // A program or library that holds frames of recorded stacks.
    struct Module {
        const void* base;
        char path[512];
    };

    static bool Enabled() {
        static const bool enabled = [] {
            if (!std::getenv("VELMORA_ALLOCATION_STACKS")) return false;
            // The unwinder loads itself at its first use and allocates then: not in a stretch.
            void* warm[2];
            backtrace(warm, 2);
            Dl_info self{};
            if (dladdr(reinterpret_cast<void*>(&AllocationStacks::Print), &self)) selfBase = self.dli_fbase;
            return true;
        }();
        return enabled;
    }

    static std::size_t Shown() {
        const char* text = std::getenv("VELMORA_ALLOCATION_STACKS");
        char* end = nullptr;
        const long n = text ? std::strtol(text, &end, 10) : 0;
        return end && *end == '\0' && n > 0 ? static_cast<std::size_t>(n) : 20;
    }

    // The module that holds `address` and the offset of the call in it (one byte back from the
    // return address); -1 when no library holds it. Allocates nothing.
    static int ModuleOf(void* address, std::uintptr_t& offset) {
        Dl_info info{};
        if (!dladdr(address, &info) || !info.dli_fbase) return -1;
        offset = reinterpret_cast<std::uintptr_t>(address) - 1 - reinterpret_cast<std::uintptr_t>(info.dli_fbase);
        for (int i = 0; i < moduleCount; ++i)
            if (modules[i].base == info.dli_fbase) return i;
        if (moduleCount == kModules) return -1;
        Module& m = modules[moduleCount];
        m.base = info.dli_fbase;
        if (info.dli_fbase == selfBase) {
            // The program itself, by its full path (addr2line runs in a process of its own).
            const ssize_t n = readlink("/proc/self/exe", m.path, sizeof m.path - 1);
            m.path[n > 0 ? n : 0] = '\0';
        } else {
            std::size_t i = 0;
            for (const char* c = info.dli_fname; c && *c && i + 1 < sizeof m.path; ++c) m.path[i++] = *c;
            m.path[i] = '\0';
        }
        return moduleCount++;
    }

    // "function at file:line", by addr2line on the program or library that holds the frame; the
    // library and offset when addr2line knows nothing.
    static std::string Describe(int module, std::uintptr_t offset, void* address) {
        char text[1200];
        if (module < 0) {
            std::snprintf(text, sizeof text, "%p (in no library)", address);
            return text;
        }
        static std::map<std::pair<int, std::uintptr_t>, std::string> known;
        const auto key = std::make_pair(module, offset);
        if (const auto it = known.find(key); it != known.end()) return it->second;
        const char* path = modules[module].path;
        std::snprintf(text, sizeof text, "addr2line -C -f -p -s -e '%s' 0x%lx 2>/dev/null", path,
                      static_cast<unsigned long>(offset));
        std::string line;
        if (FILE* out = popen(text, "r")) {
            char buffer[1024];
            while (std::fgets(buffer, sizeof buffer, out)) line += buffer;
            pclose(out);
        }
        while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
        if (line.empty() || line.rfind("??", 0) == 0) {
            std::snprintf(text, sizeof text, "%s+0x%lx", path, static_cast<unsigned long>(offset));
            line = text;
        }
        return known[key] = line;
    }

    static inline pthread_t watcher{};
    static inline bool inside = false;
    static inline long total = 0;
    static inline long unrecorded = 0;
    static inline Stack table[kEntries] = {};
    static inline Module modules[kModules] = {};
    static inline int moduleCount = 0;
    static inline const void* selfBase = nullptr;
};

// Prints the report when the program ends.
struct AllocationStacksReport {
    ~AllocationStacksReport() { AllocationStacks::Print(); }
};
inline AllocationStacksReport allocationStacksReport;

}  // namespace velmora::bench
