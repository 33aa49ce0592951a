/*
 * Keeps the recorded calls in one vector, trimmed from the front, which Contains and Count search
 * from start to end.
 */
#include "platform/services/CallLog.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace velmora {

void CallLog::Record(std::string operation, std::string arguments) {
    if (isEchoing) Log::Debug(operation + "(" + arguments + ")");
    // Trims in bulk: at 2048 calls the newest 1023 stay and this one makes 1024, so the costly
    // erase runs once per 1024 records.
    if (calls.size() >= 2 * kKept) calls.erase(calls.begin(), calls.end() - static_cast<std::ptrdiff_t>(kKept - 1));
    calls.push_back({std::move(operation), std::move(arguments)});
}

bool CallLog::Contains(std::string_view operation, std::string_view arguments) const {
    return std::any_of(calls.begin(), calls.end(),
                       [&](const Call& call) { return call.operation == operation && call.arguments == arguments; });
}

int CallLog::Count(std::string_view operation) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& call) { return call.operation == operation; }));
}

}  // namespace velmora
