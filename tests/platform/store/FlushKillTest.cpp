// A flush killed at any point leaves the old save or the new one, whole; a full disk leaves the
// old one. The kill runs the flush in a forked child traced by the test: the child stops just
// before it flushes, and the test follows its system calls and kills it (SIGKILL) at each file
// step of the flush in turn, before the call and after it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/TempFolder.h"

namespace velmora {
namespace {

using test::TempFolder;

// The kinds of system call a flush does to the disk; Other is everything else it calls.
enum class Step { Open, Write, Sync, Close, Rename, Unlink, MakeFolder, Other };

const char* StepName(Step step) {
    switch (step) {
        case Step::Open: return "open";
        case Step::Write: return "write";
        case Step::Sync: return "sync";
        case Step::Close: return "close";
        case Step::Rename: return "rename";
        case Step::Unlink: return "unlink";
        case Step::MakeFolder: return "mkdir";
        case Step::Other: break;
    }
    return "other";
}

Step StepOf(std::uint64_t call) {
    switch (call) {
#ifdef SYS_open
        case SYS_open:
#endif
#ifdef SYS_creat
        case SYS_creat:
#endif
        case SYS_openat: return Step::Open;
        case SYS_write:
        case SYS_writev:
        case SYS_pwrite64:
        case SYS_pwritev: return Step::Write;
        case SYS_fsync:
        case SYS_fdatasync:
        case SYS_sync_file_range: return Step::Sync;
        case SYS_close: return Step::Close;
#ifdef SYS_rename
        case SYS_rename:
#endif
        case SYS_renameat:
        case SYS_renameat2: return Step::Rename;
#ifdef SYS_unlink
        case SYS_unlink:
#endif
        case SYS_unlinkat: return Step::Unlink;
#ifdef SYS_mkdir
        case SYS_mkdir:
#endif
        case SYS_mkdirat: return Step::MakeFolder;
        default: return Step::Other;
    }
}

// One stop of the traced flush: a file step on entering the call (not yet done) or on leaving
// it (done).
struct StepStop {
    Step step;
    bool isDone;
};

std::string Describe(const StepStop& stop) {
    return std::string(stop.isDone ? "after " : "before ") + StepName(stop.step);
}

// Exit status of a child that could not be traced.
constexpr int CannotTrace = 77;

struct TracedFlush {
    // Every file step stop the child reached, in order (the last one is where it was killed).
    std::vector<StepStop> stops;
    bool isKilled = false;
    // The child's exit status when it ran to its end.
    int exitStatus = -1;
    std::string problem;
};

// Waits for the traced child's next stop or end, for at most a few seconds.
bool WaitForChild(pid_t child, int& status) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
        pid_t got = ::waitpid(child, &status, WNOHANG);
        if (got == child) return true;
        if (got < 0 && errno != EINTR) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
}

// Forks a child that loads the save in `folder`, changes it to `newTable` and flushes it, and
// kills it at file step stop number `killAt` of the flush (never, when empty).
TracedFlush RunFlush(const std::filesystem::path& folder, const SaveTable& newTable,
                     std::optional<std::size_t> killAt) {
    TracedFlush result;
    pid_t child = ::fork();
    if (child < 0) {
        result.problem = std::string("cannot fork: ") + std::strerror(errno);
        return result;
    }
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(CannotTrace);
        KeyValueStore store(folder);
        std::vector<std::string> oldKeys;
        for (const auto& [key, value] : store.Entries()) oldKeys.push_back(key);
        for (const std::string& key : oldKeys) store.DeleteKey(key);
        for (const auto& [key, value] : newTable) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::int32_t>)
                        store.SetInt(key, v);
                    else if constexpr (std::is_same_v<T, bool>)
                        store.SetBool(key, v);
                    else if constexpr (std::is_same_v<T, std::string>)
                        store.SetString(key, v);
                    else if constexpr (std::is_same_v<T, float>)
                        store.SetFloat(key, v);
                    else
                        store.SetLong(key, v);
                },
                value);
        }
        // Everything up to here is the run before the flush; the tracer starts counting now.
        ::raise(SIGSTOP);
        bool isSaved = store.Flush();
        ::_exit(isSaved ? 0 : 1);
    }

    auto stopChild = [&](std::string problem) {
        result.problem = std::move(problem);
        ::kill(child, SIGKILL);
        int ignored = 0;
        WaitForChild(child, ignored);
        return result;
    };
    int status = 0;
    if (!WaitForChild(child, status)) return stopChild("the child never stopped before its flush");
    if (WIFEXITED(status) && WEXITSTATUS(status) == CannotTrace) {
        result.problem = "cannot trace a child process here";
        result.exitStatus = CannotTrace;
        return result;
    }
    if (!WIFSTOPPED(status) || WSTOPSIG(status) != SIGSTOP) return stopChild("the child did not stop before its flush");
    if (::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        return stopChild(std::string("cannot trace the flush: ") + std::strerror(errno));
    }

    Step current = Step::Other;
    int passOn = 0;
    // A flush makes a few dozen calls; this bound only catches a runaway child.
    for (int stop = 0; stop < 100000; ++stop) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, passOn) != 0)
            return stopChild(std::string("cannot resume the child: ") + std::strerror(errno));
        passOn = 0;
        if (!WaitForChild(child, status)) return stopChild("the child neither stopped nor ended");
        if (WIFEXITED(status)) {
            result.exitStatus = WEXITSTATUS(status);
            return result;
        }
        if (WIFSIGNALED(status)) {
            result.problem = std::string("the child died of ") + strsignal(WTERMSIG(status));
            return result;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            passOn = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info) <= 0)
            return stopChild(std::string("cannot read the child's call: ") + std::strerror(errno));
        bool isDone = info.op == PTRACE_SYSCALL_INFO_EXIT;
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY)
            current = StepOf(info.entry.nr);
        else if (!isDone)
            continue;
        if (current == Step::Other) continue;
        result.stops.push_back({current, isDone});
        if (killAt && result.stops.size() == *killAt + 1) {
            ::kill(child, SIGKILL);
            if (!WaitForChild(child, status) || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
                result.problem = "the child did not die of the kill";
            }
            result.isKilled = true;
            return result;
        }
    }
    return stopChild("the flush made far more calls than a flush does");
}

SaveTable OldTable() {
    return SaveTable{
        {"level", std::int32_t{4}}, {"level1clear", true},
        {"level2clear", true},      {"heroName", std::string("Rirer ; the : first \\ one")},
        {"musicVolume", 0.75f},     {"playTime", std::int64_t{5'000'000'000}},
    };
}

// Changed, dropped and added keys, and a long text, so that any mix of the two shows.
SaveTable NewTable() {
    return SaveTable{
        {"level", std::int32_t{5}},
        {"level1clear", true},
        {"level3clear", true},
        {"heroName", std::string("Vezevad")},
        {"musicVolume", 0.25f},
        {"playTime", std::int64_t{5'000'360'000}},
        {"journal", std::string(300, 'j') + " ; end : of it"},
    };
}

void WriteSave(const std::filesystem::path& folder, const SaveTable& table) {
    KeyValueStore store(folder);
    for (const auto& [key, value] : table) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            store.SetInt(key, *i);
        else if (const auto* b = std::get_if<bool>(&value))
            store.SetBool(key, *b);
        else if (const auto* s = std::get_if<std::string>(&value))
            store.SetString(key, *s);
        else if (const auto* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetLong(key, std::get<std::int64_t>(value));
    }
    ASSERT_TRUE(store.Flush());
}

std::set<std::string> FileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(FlushKill, TheSaveIsTheOldTableOrTheNewOneWhereverTheFlushIsKilled) {
    const SaveTable oldTable = OldTable();
    const SaveTable newTable = NewTable();

    // One run to its end lists the flush's file steps.
    TracedFlush whole;
    {
        TempFolder folder;
        WriteSave(folder.Path(), oldTable);
        whole = RunFlush(folder.Path(), newTable, std::nullopt);
        if (whole.exitStatus == CannotTrace) GTEST_SKIP() << whole.problem;
        ASSERT_EQ(whole.problem, "");
        ASSERT_EQ(whole.exitStatus, 0) << "the flush failed";
        KeyValueStore loaded(folder.Path());
        ASSERT_EQ(loaded.Entries(), newTable);
    }
    std::vector<Step> calls;
    for (const StepStop& stop : whole.stops) {
        if (!stop.isDone) calls.push_back(stop.step);
    }
    auto firstOf = [&](Step step) { return std::find(calls.begin(), calls.end(), step) - calls.begin(); };
    for (Step step : {Step::Open, Step::Write, Step::Sync, Step::Rename})
        ASSERT_LT(firstOf(step), calls.size()) << "the flush has no " << StepName(step);
    EXPECT_LT(firstOf(Step::Write), firstOf(Step::Sync));
    EXPECT_LT(firstOf(Step::Sync), firstOf(Step::Rename))
        << "the new file must be on the disk before it replaces the old one";

    // The new table is in place once the rename is done, and not before.
    std::size_t renamed = 0;
    while (renamed < whole.stops.size() &&
           !(whole.stops[renamed].step == Step::Rename && whole.stops[renamed].isDone)) {
        ++renamed;
    }
    ASSERT_LT(renamed, whole.stops.size());

    for (std::size_t killAt = 0; killAt < whole.stops.size(); ++killAt) {
        const std::string where = Describe(whole.stops[killAt]) + " (file step " + std::to_string(killAt + 1) + " of " +
                                  std::to_string(whole.stops.size()) + ")";
        SCOPED_TRACE("killed " + where);
        TempFolder folder;
        WriteSave(folder.Path(), oldTable);
        TracedFlush killed = RunFlush(folder.Path(), newTable, killAt);
        ASSERT_EQ(killed.problem, "");
        ASSERT_TRUE(killed.isKilled) << "the flush ended before the step";
        ASSERT_EQ(killed.stops.size(), killAt + 1);
        ASSERT_EQ(Describe(killed.stops.back()), Describe(whole.stops[killAt])) << "the flush took another path";

        // A leftover temporary file is the only thing the kill may leave beside the save.
        std::set<std::string> names = FileNames(folder.Path());
        names.erase("save.txt.tmp");
        EXPECT_EQ(names, std::set<std::string>{"save.txt"});

        LogCapture log;
        KeyValueStore loaded(folder.Path());
        EXPECT_EQ(loaded.Entries(), killAt >= renamed ? newTable : oldTable);
        EXPECT_EQ(loaded.SaveError(), "");
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0) << "the save loaded with a complaint";

        // The next run saves over whatever the kill left.
        loaded.SetInt("level", 9);
        ASSERT_TRUE(loaded.Flush());
        EXPECT_EQ(FileNames(folder.Path()), std::set<std::string>{"save.txt"});
        SaveTable expected = killAt >= renamed ? newTable : oldTable;
        expected["level"] = std::int32_t{9};
        EXPECT_EQ(KeyValueStore(folder.Path()).Entries(), expected);
    }
}

// A small file system of its own, mounted for the test and unmounted on every way out.
class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& where) : path(where) {
        std::filesystem::create_directories(path);
        if (::mount("velmora-test", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0)
            isMounted = true;
        else
            error = std::strerror(errno);
    }
    ~SmallDisk() {
        if (isMounted) ::umount2(path.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool IsMounted() const { return isMounted; }
    const std::string& Error() const { return error; }

private:
    std::filesystem::path path;
    bool isMounted = false;
    std::string error;
};

// Writes into `file` until the disk is full; true when it filled.
bool FillDisk(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::string block(4096, 'x');
    bool isFull = false;
    // 64 KiB is sixteen blocks; the bound only stops a disk that never fills.
    for (int n = 0; n < 1000 && !isFull; ++n) {
        if (::write(fd, block.data(), block.size()) < 0) isFull = errno == ENOSPC;
    }
    ::close(fd);
    return isFull;
}

TEST(FlushKill, AFullDiskKeepsTheOldSaveAndTheFlushSaysItFailed) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    TempFolder root;
    const std::filesystem::path disk = root.Path() / "disk";
    SmallDisk small(disk);
    if (!small.IsMounted()) GTEST_SKIP() << "cannot mount a small tmpfs: " << small.Error();

    const std::filesystem::path folder = disk / "saves";
    WriteSave(folder, OldTable());
    ASSERT_TRUE(FillDisk(disk / "filler"));

    LogCapture log;
    KeyValueStore store(folder);
    ASSERT_EQ(store.Entries(), OldTable());
    store.SetString("journal", std::string(5000, 'j'));
    store.SetInt("level", 5);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.LastFlushFailed());
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_NE(store.SaveError().find((folder / "save.txt").string()), std::string::npos) << store.SaveError();
    EXPECT_NE(store.SaveError().find(std::strerror(ENOSPC)), std::string::npos) << store.SaveError();
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::strerror(ENOSPC)));

    EXPECT_EQ(FileNames(folder), std::set<std::string>{"save.txt"}) << "the failed flush left its temporary file";
    EXPECT_EQ(KeyValueStore(folder).Entries(), OldTable());

    // With room again, the same store saves what it kept.
    std::filesystem::remove(disk / "filler");
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(store.LastFlushFailed());
    SaveTable expected = OldTable();
    expected["journal"] = std::string(5000, 'j');
    expected["level"] = std::int32_t{5};
    EXPECT_EQ(KeyValueStore(folder).Entries(), expected);
}

}  // namespace
}  // namespace velmora
