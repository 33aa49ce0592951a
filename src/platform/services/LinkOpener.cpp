/*
 * Hands a link to the desktop's opener as a child process and does not wait for it. Open records
 * the url, collects children that have ended, checks the url and, when launching is on, calls the
 * launcher. By default that is Spawn, which keeps the child's pid for a later ReapFinished.
 */
#include "platform/services/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/log/Log.h"

extern char** environ;

namespace velmora {
namespace {

// Why a url must not reach the opener, or empty when it may.
std::string RefusalReason(const std::string& url) {
    if (url.empty()) return "it is empty";
    if (url.front() == '-') return "it begins with '-' and would read as an option";
    // Read as unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and
    // pass for control characters.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return "it holds a control character";
    }
    return {};
}

// The url as a log line may show it: control characters as \xNN.
std::string Printable(const std::string& url) {
    std::string shown;
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) {
            static constexpr char digits[] = "0123456789abcdef";
            shown += "\\x";
            // The high half of the byte comes first: a newline, 0x0a, is shown as \x0a.
            shown += digits[c >> 4];
            shown += digits[c & 0xf];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

}  // namespace

LinkOpener& LinkOpener::Shared() {
    static LinkOpener* opener = new LinkOpener();
    return *opener;
}

// The lambda holds this object's address, which stays right because the class can be neither
// copied nor moved.
LinkOpener::LinkOpener()
    : launcher([this](const std::vector<std::string>& argv, std::string& error) { return Spawn(argv, error); }) {}

LinkOpener::LinkOpener(Launcher launcher) : launcher(std::move(launcher)) {}

LinkOpener::~LinkOpener() { ReapFinished(); }

bool LinkOpener::Open(const std::string& url) {
    calls.Record("LinkOpener.Open", url);
    ReapFinished();
    const std::string refusal = RefusalReason(url);
    if (!refusal.empty()) {
        Log::Warning("not opening the link \"" + Printable(url) + "\": " + refusal);
        return false;
    }
    if (!isLaunchEnabled) return true;
    std::string error;
    if (!launcher({OpenerProgram, url}, error)) {
        Log::Warning("cannot open the link \"" + url + "\": " + error);
        return false;
    }
    return true;
}

bool LinkOpener::Spawn(const std::vector<std::string>& argv, std::string& error) {
    std::vector<char*> arguments;
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    // The argument list must end in a null pointer; the others point into argv, which outlives the
    // call.
    arguments.push_back(nullptr);
    pid_t child = 0;
    const int result = ::posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ);
    if (result != 0) {
        // posix_spawnp returns the error number itself, so the reason comes from result and not
        // from errno.
        error = std::string("cannot start ") + argv[0] + ": " + std::strerror(result);
        return false;
    }
    children.push_back(child);
    return true;
}

void LinkOpener::ReapFinished() {
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t child) {
                                      int status = 0;
                                      // With WNOHANG, waitpid gives 0 while the child still runs,
                                      // its pid once it has ended and -1 on an error; the last two
                                      // drop it from the list.
                                      return ::waitpid(child, &status, WNOHANG) != 0;
                                  }),
                   children.end());
}

}  // namespace velmora
