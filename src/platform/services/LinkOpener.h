#pragma once
// Opens a link (a web page, an app's page) with the desktop's opener, xdg-open.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services/CallLog.h"

namespace velmora {

class LinkOpener {
public:
    // Starts a program from its argument vector (argv[0] found on PATH, no shell); answers
    // whether it started, with the reason in `error` when not.
    using Launcher = std::function<bool(const std::vector<std::string>& argv, std::string& error)>;

    static constexpr const char* OpenerProgram = "xdg-open";

    // The process-wide opener the game uses (it is never destroyed); launching starts off.
    static LinkOpener& Shared();

    // Launching starts off, so tests and headless runs only record links.
    LinkOpener();
    // For tests: launches through `launcher` instead of starting a process.
    explicit LinkOpener(Launcher launcher);
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    // Records the url; when launching is on, runs xdg-open with it. Refuses, with a warning, a
    // url that is empty, holds a control character or begins with '-' (it would read as an
    // option). Answers whether the link was accepted (and started, when launching is on).
    bool Open(const std::string& url);

    void SetLaunchEnabled(bool enabled) { isLaunchEnabled = enabled; }
    bool IsLaunchEnabled() const { return isLaunchEnabled; }
    CallLog& Calls() { return calls; }
    const CallLog& Calls() const { return calls; }

private:
    bool Spawn(const std::vector<std::string>& argv, std::string& error);
    // Collects openers that have finished, so that none stays a zombie; never waits.
    void ReapFinished();

    Launcher launcher;
    bool isLaunchEnabled = false;
    CallLog calls;
    std::vector<pid_t> children;
};

}  // namespace velmora
