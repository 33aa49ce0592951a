// The fuzz targets' inputs, run briefly in the suite: every seed file, then seeded mutations of
// them (bytes flipped, cut short, inserted, runs repeated). Each target aborts on a broken
// promise, so a test passes when every input comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int FuzzSaveFormatInput(const std::uint8_t* data, std::size_t size);
extern "C" int FuzzSceneLoaderInput(const std::uint8_t* data, std::size_t size);
extern "C" void FuzzSceneLoaderRelease();

namespace velmora {
namespace {

using Bytes = std::string;
using Entry = int (*)(const std::uint8_t*, std::size_t);

std::vector<Bytes> Seeds(const std::string& corpus) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VELMORA_FUZZ_CORPUS_DIR) / corpus))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());  // the same mutations on every run
    std::vector<Bytes> seeds;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// One to four edits of a seed, the kinds a fuzzer starts with.
Bytes Mutate(Bytes bytes, std::mt19937& random) {
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    // Half the inputs get one edit only, so that many still parse and reach the field checks.
    const std::size_t edits = below(2) ? 1 : 2 + below(3);
    for (std::size_t e = 0; e < edits; ++e) {
        const std::size_t at = below(bytes.size() + 1);
        switch (below(5)) {
            case 0:  // flip a bit
                if (!bytes.empty()) bytes[std::min(at, bytes.size() - 1)] ^= static_cast<char>(1u << below(8));
                break;
            case 1:  // cut short
                bytes.resize(at);
                break;
            case 2:  // insert a byte, often one the formats give meaning to
            {
                static const Bytes meaningful = "{}[]\":,;\\ 0-.e\n\xff\x80";
                const char c = below(2) ? meaningful[below(meaningful.size())] : static_cast<char>(below(256));
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), c);
                break;
            }
            case 3:  // push a number beyond a float's range
            {
                const std::size_t digit = bytes.find_first_of("0123456789", at);
                if (digit != Bytes::npos) bytes.insert(digit + 1, "e39");
                break;
            }
            default:  // repeat a run
                if (at < bytes.size()) {
                    const std::size_t length = 1 + below(std::min<std::size_t>(bytes.size() - at, 32));
                    const Bytes run = bytes.substr(at, length);
                    bytes.insert(at, run);
                }
                break;
        }
    }
    return bytes;
}

// Feeds every seed, then `mutations` mutated seeds.
void Feed(Entry entry, const std::vector<Bytes>& seeds, int mutations) {
    for (const Bytes& seed : seeds) {
        entry(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
    }
    std::mt19937 random(20261225u);
    for (int i = 0; i < mutations; ++i) {
        const Bytes input = Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], random);
        entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    }
}

TEST(FuzzSmoke, SaveFormatRoundTripsSeedsAndMutations) {
    const std::vector<Bytes> seeds = Seeds("save");
    ASSERT_GE(seeds.size(), 3u);
    Feed(FuzzSaveFormatInput, seeds, 2000);
}

TEST(FuzzSmoke, SceneLoaderSurvivesSeedsAndMutations) {
    const std::vector<Bytes> seeds = Seeds("scene");
    ASSERT_GE(seeds.size(), 3u);
    Feed(FuzzSceneLoaderInput, seeds, 2000);
    FuzzSceneLoaderRelease();
}

}  // namespace
}  // namespace velmora
