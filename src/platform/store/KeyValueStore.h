#pragma once
// The persistent key-value store: a typed table loaded from one save file at first use and
// written back whole on flush.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/SaveFileFormat.h"
#include "platform/store/SaveTypeTags.h"
#include "platform/store/StoredValue.h"

namespace velmora {

class KeyValueStore {
public:
    static constexpr const char* DefaultFileName = "save.txt";

    // Nothing is read until the first operation.
    explicit KeyValueStore(const std::filesystem::path& saveFolder, const std::string& fileName = DefaultFileName,
                           SaveTypeTags typeTags = {});

    bool HasKey(std::string_view key) const;
    // Getters answer the default (0, false, "", 0.0f) when the key is missing, and also, with a
    // warning, when it holds a value of another kind.
    std::int32_t GetInt(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    std::int64_t GetLong(std::string_view key) const;

    // Setters replace any earlier value, of whatever kind, and mark the store changed.
    void SetInt(std::string_view key, std::int32_t value);
    void SetBool(std::string_view key, bool value);
    void SetString(std::string_view key, std::string_view value);
    void SetFloat(std::string_view key, float value);
    void SetLong(std::string_view key, std::int64_t value);
    // Marks the store changed when the key was there.
    void DeleteKey(std::string_view key);

    // Writes the whole table when it changed since it was loaded; true when written or when
    // there was nothing to write. On failure logs an error naming the file, keeps the table and
    // the changed marker (a later flush tries again) and leaves the old file as it was. A save
    // that loaded damaged is first kept beside it (save.txt.damaged, then save.txt.damaged.1,
    // ...). A save that exists but could not be read is never replaced: every flush with
    // changes is refused (said once) and the run goes on with its defaults.
    bool Flush();

    bool HasUnsavedChanges() const { return isChanged; }
    const SaveTable& Entries() const;
    const std::filesystem::path& FilePath() const { return filePath; }

    // Why progress cannot be saved now, for the player and the reports: the save that could
    // not be read, or the last flush's error when it failed; empty when saving works.
    const std::string& SaveError() const;
    // The last flush with something to write failed (the quit flush included).
    bool LastFlushFailed() const { return lastFlushFailed; }

private:
    // A save that did not load cleanly: Damaged is kept aside before the first flush replaces
    // it; Unreadable is never replaced.
    enum class DamagedSave { None, Damaged, Unreadable };

    void EnsureLoaded() const;
    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, StoredValue value);
    bool KeepDamagedSave();
    bool Fail(std::string error);

    std::filesystem::path filePath;
    SaveFileFormat format;
    mutable SaveTable table;
    mutable bool isLoaded = false;
    mutable DamagedSave damagedSave = DamagedSave::None;
    mutable std::string damagedText;
    bool isChanged = false;
    mutable std::string saveError;
    bool lastFlushFailed = false;
    bool isRefusalSaid = false;
};

}  // namespace velmora
