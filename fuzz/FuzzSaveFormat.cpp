// Fuzz target: any bytes as a save file's text. Whatever the decoder keeps must be written so
// that it reads back as the same table, with nothing damaged, and writing it again gives the
// same text. A broken promise aborts, so the fuzzer keeps the input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "platform/log/Log.h"
#include "platform/store/SaveFileFormat.h"

// libFuzzer calls the input function by its one name; the test suite links both targets
// into one program, so there each has a name of its own.
#ifdef VELMORA_FUZZ_IN_SUITE
#define VELMORA_FUZZ_ENTRY FuzzSaveFormatInput
#else
#define VELMORA_FUZZ_ENTRY LLVMFuzzerTestOneInput
#endif

namespace {

using velmora::SaveFileFormat;
using velmora::SaveTable;
using velmora::StoredValue;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "save format round trip broken: %s\n", what);
    std::abort();
}

// A float read back equals the one written; a NaN counts as equal to any NaN.
bool SameValue(const StoredValue& a, const StoredValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        if (std::isnan(*x) || std::isnan(y)) return std::isnan(*x) && std::isnan(y);
        return *x == y && std::signbit(*x) == std::signbit(y);
    }
    return a == b;
}

bool SameTable(const SaveTable& a, const SaveTable& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || !SameValue(i->second, j->second)) return false;
    }
    return true;
}

}  // namespace

extern "C" int VELMORA_FUZZ_ENTRY(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        velmora::Log::SetLevel(velmora::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const SaveFileFormat format;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const SaveFileFormat::Decoded first = format.Decode(text, "fuzz input");
    const std::string written = format.Encode(first.table);
    const SaveFileFormat::Decoded second = format.Decode(written, "rewritten fuzz input");
    if (second.damagedPieces != 0) Fail("the rewritten text has damaged pieces");
    if (!SameTable(first.table, second.table)) Fail("the rewritten text reads back as another table");
    if (format.Encode(second.table) != written) Fail("writing the table again gives another text");
    return 0;
}
