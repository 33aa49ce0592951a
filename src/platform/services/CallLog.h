#pragma once
// The record of the operations a service stand-in was asked for, in order: the last
// kKept at least (a game left running for hours must not grow it without end).
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class CallLog {
public:
    struct Call {
        std::string operation;  // e.g. "InterstitialAd.Load"
        std::string arguments;  // the arguments as text, e.g. the ad unit id
        bool operator==(const Call&) const = default;
    };

    static constexpr std::size_t kKept = 1024;

    // Past 2 * kKept calls, the oldest are forgotten down to the last kKept.
    void Record(std::string operation, std::string arguments = {});
    const std::vector<Call>& Calls() const { return calls; }
    void Clear() { calls.clear(); }
    // Whether some call has exactly this operation and these arguments.
    bool Contains(std::string_view operation, std::string_view arguments) const;
    int Count(std::string_view operation) const;
    // Also writes every record to the debug log.
    void SetEcho(bool enabled) { isEchoing = enabled; }

private:
    std::vector<Call> calls;
    bool isEchoing = false;
};

}  // namespace velmora
