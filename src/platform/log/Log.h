#pragma once
// The debug log: standard error and, once a log file is set, that file too.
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

// Also write every line to this file (its folder is created). Failure is reported once.
void SetLogFile(const std::string& path);
// Lines below this level are dropped (default Info; tests and benchmarks raise it).
void SetLevel(LogLevel level);

}  // namespace Log

// Records every log line while it lives, so tests can see what was said.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines; }
    bool Contains(LogLevel level, std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Add(LogLevel level, std::string text) { lines.push_back({level, std::move(text)}); }

private:
    std::vector<Line> lines;
};

}  // namespace velmora
