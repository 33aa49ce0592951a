#pragma once
// Whole-file reads and crash-safe whole-file replacement.
#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

// Missing: neither the file nor, perhaps, its folder exists. Failed: it exists but cannot be read.
enum class ReadOutcome { Read, Missing, Failed };

// Reads the whole file into `content`; on Failed, `error` says why.
ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::string& content, std::string& error);

// Replaces the file with `content` so that a crash or a failed write leaves either the old or
// the new file, never a mix: creates missing folders, writes `path`.tmp beside it, syncs it,
// renames it over `path` and syncs the folder. On failure `path` is untouched and `error`
// says why.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error);

// Suffix of the copies that keep a file which did not load cleanly: `path`.damaged, then
// `path`.damaged.1, `path`.damaged.2, ... (a copy kept earlier is never written over).
inline constexpr const char* DamagedCopySuffix = ".damaged";
// How many copies are kept at most; past that the file is not replaced.
inline constexpr int MostDamagedCopies = 100;

// The first free name for a copy of `path` kept because it was damaged; empty when all
// MostDamagedCopies names are taken.
std::filesystem::path FreeDamagedCopyName(const std::filesystem::path& path);

// Keeps a file that did not load cleanly under FreeDamagedCopyName before it is first
// replaced: the text that was read, or, when `textRead` is null because it could not be read
// at all, the file itself moved aside. True when kept (or when there was nothing to move), with
// the copy's name in `keptAs`.
bool KeepDamagedCopy(const std::filesystem::path& path, const std::string* textRead, std::string& error,
                     std::filesystem::path* keptAs = nullptr);

}  // namespace velmora
