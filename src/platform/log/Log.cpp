/*
 * Sends each message first to the live LogCapture objects and then, if it passes the minimum
 * level, to one spdlog logger. That logger writes to standard error and, between SetLogFile and
 * CloseLogFile, to a size-limited file as well. The logger, level, file sink and capture list are
 * function-local statics built on first use, so logging works even while other globals are being
 * initialised.
 */
#include "platform/log/Log.h"

#include <spdlog/details/file_helper.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

namespace velmora {
namespace {

// Holds plain pointers it does not own: a LogCapture adds itself when constructed and removes
// itself when destroyed.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

// Appends to one file until `sessionBytes` were written, then writes one line that says so and
// nothing more: a run that logs in a loop cannot fill the disk.
class BoundedFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    BoundedFileSink(const std::string& path, std::uintmax_t sessionBytes) : budget(sessionBytes) {
        // The false means append rather than truncate, so earlier runs' lines stay.
        file.open(path, false);
    }

protected:
    // The base sink calls this with its mutex held, so the counters need no lock of their own.
    void sink_it_(const spdlog::details::log_msg& message) override {
        if (isFull) return;
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        // Measured on the formatted line. With a budget of 1000 and 950 written, an 80-byte line
        // is replaced by the notice, which may itself end past the budget.
        if (written + line.size() > budget) {
            isFull = true;
            spdlog::details::log_msg notice(message.logger_name, spdlog::level::warn,
                                            "the log file reached its size for this run; "
                                            "further lines go to standard error only");
            // The formatter appends to the buffer, so the refused line must be cleared first.
            line.clear();
            formatter_->format(notice, line);
        }
        file.write(line);
        written += line.size();
    }
    void flush_() override { file.flush(); }

private:
    spdlog::details::file_helper file;
    std::uintmax_t budget;
    std::uintmax_t written = 0;
    bool isFull = false;
};

// Kept besides the logger's own list so that CloseLogFile knows which sink to take out.
std::shared_ptr<spdlog::sinks::sink>& FileSink() {
    static std::shared_ptr<spdlog::sinks::sink> sink;
    return sink;
}

// Moves a log that grew past `limit` to `path`.1, replacing the older one.
void Rotate(const std::filesystem::path& path, std::uintmax_t limit) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A file that does not exist yet reports an error here and needs no rotation; one of exactly
    // `limit` bytes stays.
    if (error || size <= limit) return;
    std::filesystem::path old = path;
    old += ".1";
    std::filesystem::rename(path, old, error);
}

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("velmora", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

LogLevel& MinLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}

void Write(LogLevel level, std::string_view message) {
    // Captures come before the level check, so they also see lines that the minimum level drops.
    for (LogCapture* capture : Captures()) capture->Add(level, message);
    if (level < MinLevel()) return;
    // Passed as the sole argument, the text is logged as it stands, and braces in it are not read
    // as format fields.
    switch (level) {
        case LogLevel::Debug: Logger().debug(message); break;
        case LogLevel::Info: Logger().info(message); break;
        case LogLevel::Warning: Logger().warn(message); break;
        case LogLevel::Error: Logger().error(message); break;
    }
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

namespace Log {

void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Info(std::string_view message) { Write(LogLevel::Info, message); }
void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Error(std::string_view message) { Write(LogLevel::Error, message); }

void SetLogFile(const std::string& path, LogFileLimits limits) {
    // The old file is let go first, so lines do not go to both and Rotate does not move a file
    // this log still has open.
    CloseLogFile();
    try {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        Rotate(path, limits.rotateAbove);
        auto sink = std::make_shared<BoundedFileSink>(path, limits.sessionBytes);
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        Logger().sinks().push_back(sink);
        // Stored only after the file has opened; if opening throws, the logger keeps just standard
        // error, where the warning goes.
        FileSink() = sink;
    } catch (const std::exception& e) {
        Write(LogLevel::Warning, std::string("cannot open log file ") + Excerpt(path, 4096) + ": " + e.what());
    }
}

void CloseLogFile() {
    std::shared_ptr<spdlog::sinks::sink>& sink = FileSink();
    if (!sink) return;
    sink->flush();
    auto& sinks = Logger().sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    // Drops the reference kept here after the logger's own, so the sink can be destroyed and its
    // file closed.
    sink.reset();
}

std::string Excerpt(std::string_view text, std::size_t limit) {
    // Here `cut` indexes the first byte left out. With a limit of 4 and "abc" followed by a
    // two-byte letter, text[4] is a continuation byte, so the cut moves back to 3 and the whole
    // letter goes.
    std::size_t cut = std::min(text.size(), limit);
    // Back off to the first byte of a UTF-8 sequence so that the cut does not split one.
    if (cut < text.size()) {
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string quoted;
    quoted.reserve(cut + 24);
    for (char c : text.substr(0, cut)) {
        // Where plain char is signed, UTF-8 bytes would be negative and pass the test for control
        // bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    // The count is the size of the whole text, not of the part left out.
    if (cut < text.size()) quoted += "\u2026(" + std::to_string(text.size()) + " bytes)";
    return quoted;
}

// Both thresholds must move together: with only MinLevel lowered to Debug, spdlog would still drop
// those lines at its own level.
void SetLevel(LogLevel level) {
    MinLevel() = level;
    Logger().set_level(ToSpd(level));
}

}  // namespace Log

LogCapture::LogCapture(LogLevel least, std::size_t keep) : least(least), keep(keep) { Captures().push_back(this); }

void LogCapture::Add(LogLevel level, std::string_view text) {
    if (level < least) return;
    // Counted before the `keep` check, so Count includes lines that were not stored.
    ++counts[static_cast<int>(level)];
    if (lines.size() < keep) lines.push_back({level, std::string(text)});
}

// Without this, the next Write would call Add on a destroyed object.
LogCapture::~LogCapture() {
    auto& all = Captures();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Searches stored lines only; one that came after `keep` was reached is counted but not found.
bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.level == level && l.text.find(fragment) != std::string::npos; });
}

}  // namespace velmora
