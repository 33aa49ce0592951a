#pragma once
// The debug log: standard error and, once a log file is set, that file too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {

void Debug(std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

// How large the log file may grow, in bytes.
struct LogFileLimits {
    // A file larger than this when the log opens is moved to `path`.1 (one old file is kept).
    std::uintmax_t rotateAbove = 1024 * 1024;
    // What one run may append; past it a last line says so and the file is left alone.
    std::uintmax_t sessionBytes = 1024 * 1024;
};

// Also write every line to this file (its folder is created), within `limits`. Failure is
// reported once. A second call replaces the first file.
void SetLogFile(const std::string& path, LogFileLimits limits = {});
// Stops writing to the log file (standard error goes on).
void CloseLogFile();
// Lines below this level are dropped (default Info; tests and benchmarks raise it).
void SetLevel(LogLevel level);

// Bad input as a message may quote it: at most `limit` bytes (never cutting a UTF-8 sequence),
// control bytes written as \xNN, and "…(N bytes)" after a cut, so that a huge or hostile
// text gives a short line.
std::string Excerpt(std::string_view text, std::size_t limit = 80);

}  // namespace Log

// Records every log line while it lives, so tests can see what was said. A long run keeps only
// the first `keep` lines at `least` or above, and counts all of them.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture() : LogCapture(LogLevel::Debug, static_cast<std::size_t>(-1)) {}
    LogCapture(LogLevel least, std::size_t keep);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(LogLevel level, std::string_view fragment) const;
    // Every line said at `level` (kept or not), if `level` is at `least` or above.
    int Count(LogLevel level) const { return counts[static_cast<int>(level)]; }
    void Add(LogLevel level, std::string_view text);

private:
    LogLevel least;
    std::size_t keep;
    int counts[4] = {};
    std::vector<Line> lines;
};

}  // namespace velmora
