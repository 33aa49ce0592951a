/*
 * Moves whole files between disk and memory with POSIX calls and keeps copies of files that did
 * not load cleanly. Reading gathers one descriptor's bytes into a string; writing fills a
 * temporary file that takes the target's name only after its data is synced and closed. Keeping a
 * copy first picks an unused name, then either sends the text through that same write path or
 * renames the file itself.
 */
#include "platform/store/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/log/Log.h"

namespace velmora {
namespace {

// The error number is a parameter so that the caller reads errno before the string work here can
// change it.
std::string Reason(const char* action, const std::filesystem::path& path, int error) {
    return std::string(action) + " " + path.string() + ": " + std::strerror(error);
}

// Closes the descriptor on every path out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    // Closes now and reports close's own error (a delayed write error shows up here).
    int Close() {
        int result = ::close(fd);
        // Cleared even when close fails, so the destructor cannot close a number that may by then
        // belong to another open file.
        fd = -1;
        return result;
    }

private:
    int fd;
};

}  // namespace

ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string& error) {
    content.clear();
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        // Missing leaves `error` as the caller passed it; only Failed fills it in.
        if (errno == ENOENT || errno == ENOTDIR) return ReadOutcome::Missing;
        error = Reason("cannot open", path, errno);
        return ReadOutcome::Failed;
    }
    char buffer[8192];
    // A read may return less than asked, so only a count of 0 ends the loop. A 20000-byte file can
    // arrive as 8192, 8192 and 3616 bytes, then 0.
    for (;;) {
        ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot read", path, errno);
            // Drops the part already read, so a caller never mistakes half a file for the whole.
            content.clear();
            return ReadOutcome::Failed;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    return ReadOutcome::Read;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error) {
    std::filesystem::path folder = path.parent_path();
    // A bare name such as "save.txt" has no parent path; "." gives the folder calls below
    // something to open.
    if (folder.empty()) folder = ".";
    std::error_code folderError;
    std::filesystem::create_directories(folder, folderError);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (folderError) {
        error = "cannot create folder " + folder.string() + ": " + folderError.message();
        return false;
    }

    std::filesystem::path temporary = path;
    // += appends to the name itself, so "save.txt" becomes "save.txt.tmp" in the same folder.
    // Rename needs both names on one file system.
    temporary += ".tmp";
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        error = Reason("cannot create", temporary, errno);
        return false;
    }
    auto fail = [&](const char* action) {
        // The message is built before unlink, which may set errno itself.
        error = Reason(action, temporary, errno);
        ::unlink(temporary.c_str());
        return false;
    };
    std::size_t written = 0;
    while (written < content.size()) {
        // A write may take only part of the data; the next round continues from `written`.
        ssize_t count = ::write(file.Get(), content.data() + written, content.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write");
        }
        written += static_cast<std::size_t>(count);
    }
    // Data must reach the disk before the rename, or a power cut could leave the new name on a
    // file without its content.
    if (::fsync(file.Get()) != 0) return fail("cannot sync");
    if (file.Close() != 0) return fail("cannot close");
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int renameError = errno;
        ::unlink(temporary.c_str());
        error = "cannot rename " + temporary.string() + " to " + path.string() + ": " + std::strerror(renameError);
        return false;
    }

    // The new content is in place; syncing the folder makes the rename itself survive a
    // power cut. Failing that is worth a line, not a failed save.
    Descriptor folderHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderHandle.Get() < 0 || ::fsync(folderHandle.Get()) != 0) {
        Log::Warning(Reason("wrote the file but cannot sync its folder", folder, errno));
    }
    return true;
}

// Tries n from 0 to 99: "save.txt.damaged", then "save.txt.damaged.1" up to "save.txt.damaged.99".
// Only ENOENT from lstat marks a name as free.
std::filesystem::path FreeDamagedCopyName(const std::filesystem::path& path) {
    for (int n = 0; n < MostDamagedCopies; ++n) {
        std::filesystem::path copy = path;
        copy += DamagedCopySuffix;
        if (n > 0) copy += "." + std::to_string(n);
        struct stat info {};
        // A dangling link or anything else under the name counts as taken.
        if (::lstat(copy.c_str(), &info) != 0 && errno == ENOENT) return copy;
    }
    return {};
}

bool KeepDamagedCopy(const std::filesystem::path& path, const std::string* textRead, std::string& error,
                     std::filesystem::path* keptAs) {
    const std::filesystem::path copy = FreeDamagedCopyName(path);
    if (copy.empty()) {
        error = "all " + std::to_string(MostDamagedCopies) + " names for a copy of " + path.string() +
                " are taken by earlier damaged copies";
        return false;
    }
    if (keptAs != nullptr) *keptAs = copy;
    // Writing the text leaves the original at `path`; the rename below takes it away from there.
    if (textRead != nullptr) return WriteFileAtomically(copy, *textRead, error);
    // What could not be read cannot be copied, but it can be moved aside whole.
    if (::rename(path.c_str(), copy.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) {
        return true;
    }
    error = "cannot move " + path.string() + " to " + copy.string() + ": " + std::strerror(errno);
    return false;
}

}  // namespace velmora
