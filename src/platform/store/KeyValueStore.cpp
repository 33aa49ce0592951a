/*
 * Serves typed reads and writes from a table in memory that stands between callers and one save
 * file. The first operation that needs the table loads it, setters change only the memory, and
 * Flush encodes the whole table and replaces the file. What the load found decides what Flush may
 * do: a damaged save is copied aside first, and an unreadable one blocks saving for the life of
 * the object. The change marker and the last error survive a failed flush, so a later one can try
 * again.
 */
#include "platform/store/KeyValueStore.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/store/FileAccess.h"

namespace velmora {

KeyValueStore::KeyValueStore(const std::filesystem::path& saveFolder, const std::string& fileName,
                             SaveTypeTags typeTags)
    : filePath(saveFolder / fileName), format(std::move(typeTags)) {}

// Const, because getters trigger it; the fields it fills are therefore mutable.
void KeyValueStore::EnsureLoaded() const {
    if (isLoaded) return;
    // Set before reading, so the file is tried once per object whatever the outcome. Later changes
    // to it on disk are not noticed.
    isLoaded = true;
    std::string text;
    std::string error;
    switch (ReadWholeFile(filePath, text, error)) {
        case ReadOutcome::Missing: return;
        case ReadOutcome::Failed:
            // The progress in it may be whole: it is neither moved nor replaced this run.
            Log::Warning(
                fmt::format("{}; playing on defaults, and this run's progress cannot be "
                            "saved without replacing it",
                            error));
            damagedSave = DamagedSave::Unreadable;
            // Recorded at load, so SaveError can report the problem before any flush is tried.
            saveError = error;
            return;
        case ReadOutcome::Read: break;
    }
    SaveFileFormat::Decoded decoded = format.Decode(text, filePath.string());
    table = std::move(decoded.table);
    if (decoded.damagedPieces > 0) {
        damagedSave = DamagedSave::Damaged;
        // Keeps the original text, including pieces the decoder dropped, for KeepDamagedSave to
        // write out. It is moved only now because Decode reads it through a view.
        damagedText = std::move(text);
    }
}

template <class T>
T KeyValueStore::Get(std::string_view key, T fallback) const {
    EnsureLoaded();
    auto entry = table.find(key);
    if (entry == table.end()) return fallback;
    // The kind must match exactly, with no conversion between numbers: a key set with SetInt(5)
    // gives 0 from GetLong, plus a warning.
    if (const T* value = std::get_if<T>(&entry->second)) return *value;
    Log::Warning(fmt::format("save key \"{}\" holds a {}, not a {}; using the default", Log::Excerpt(key),
                             KindName(entry->second.index()), KindName(StoredValue(fallback).index())));
    return fallback;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    EnsureLoaded();
    return table.find(key) != table.end();
}

std::int32_t KeyValueStore::GetInt(std::string_view key) const { return Get<std::int32_t>(key, 0); }
bool KeyValueStore::GetBool(std::string_view key) const { return Get<bool>(key, false); }
std::string KeyValueStore::GetString(std::string_view key) const { return Get<std::string>(key, std::string()); }
float KeyValueStore::GetFloat(std::string_view key) const { return Get<float>(key, 0.0f); }
std::int64_t KeyValueStore::GetLong(std::string_view key) const { return Get<std::int64_t>(key, 0); }

// Setting a value equal to the stored one still marks the store changed, so the next Flush writes
// the file.
void KeyValueStore::Set(std::string_view key, StoredValue value) {
    EnsureLoaded();
    auto entry = table.find(key);
    if (entry == table.end()) {
        table.emplace(std::string(key), std::move(value));
    } else {
        entry->second = std::move(value);
    }
    isChanged = true;
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) { Set(key, StoredValue(value)); }
void KeyValueStore::SetBool(std::string_view key, bool value) { Set(key, StoredValue(value)); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    // The alternative is named because a string_view does not convert to std::string implicitly.
    Set(key, StoredValue(std::in_place_type<std::string>, value));
}
void KeyValueStore::SetFloat(std::string_view key, float value) { Set(key, StoredValue(value)); }
void KeyValueStore::SetLong(std::string_view key, std::int64_t value) { Set(key, StoredValue(value)); }

void KeyValueStore::DeleteKey(std::string_view key) {
    EnsureLoaded();
    auto entry = table.find(key);
    if (entry == table.end()) return;
    table.erase(entry);
    isChanged = true;
}

const SaveTable& KeyValueStore::Entries() const {
    EnsureLoaded();
    return table;
}

const std::string& KeyValueStore::SaveError() const {
    // Loads first; otherwise an unreadable save would look like no error until something else
    // touched the store.
    EnsureLoaded();
    return saveError;
}

// Flush calls this before its write. On failure the Damaged state and the text stay, so the next
// flush tries to keep the copy again.
bool KeyValueStore::KeepDamagedSave() {
    std::string error;
    std::filesystem::path keptAs;
    if (!KeepDamagedCopy(filePath, &damagedText, error, &keptAs)) {
        return Fail(
            fmt::format("cannot save {}: the damaged save it would replace cannot be kept "
                        "({}); not writing over it",
                        filePath.string(), error));
    }
    Log::Warning(fmt::format("kept the damaged save {} as {}", filePath.string(), keptAs.string()));
    // Cleared once the copy exists, so if the write that follows fails, the retry does not use up
    // another copy name.
    damagedSave = DamagedSave::None;
    damagedText.clear();
    return true;
}

bool KeyValueStore::Fail(std::string error) {
    // Logged before the move below empties the string.
    Log::Error(error);
    saveError = std::move(error);
    lastFlushFailed = true;
    return false;
}

bool KeyValueStore::Flush() {
    EnsureLoaded();
    // Comes before the damage checks: a run that changes nothing makes no copy, leaves a damaged
    // file in place and gets true even when the save is unreadable.
    if (!isChanged) return true;
    if (damagedSave == DamagedSave::Unreadable) {
        // Said once: a run that flushes often would otherwise repeat it on every win and toggle.
        if (!isRefusalSaid) {
            isRefusalSaid = true;
            Log::Error(
                fmt::format("not saving {}: it exists but could not be read ({}); it is "
                            "left as it is and this run's progress is not saved",
                            filePath.string(), saveError));
        }
        // saveError is left alone here, since it still holds the reason from the load.
        lastFlushFailed = true;
        return false;
    }
    if (damagedSave == DamagedSave::Damaged && !KeepDamagedSave()) return false;
    std::string error;
    if (!WriteFileAtomically(filePath, format.Encode(table), error))
        return Fail(fmt::format("cannot save {}: {}", filePath.string(), error));
    // Reset only after the file is replaced; each failing path above returns with the marker still
    // set.
    isChanged = false;
    lastFlushFailed = false;
    saveError.clear();
    return true;
}

}  // namespace velmora
