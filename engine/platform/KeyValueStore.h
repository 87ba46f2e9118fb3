#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Integers and texts by key, kept in "prefs.db" (SQLite) in a folder the caller
// names. Every write is committed to disk before the call returns; one the disk
// does not take (a full disk) is kept in memory, read back from there, and
// tried again at every later change. What is still unsaved when the store
// closes, or every change of a store that had to live in memory instead of in
// its folder, is lost: one line says so, and the loss report counts it. A store file
// that cannot be read is moved aside and a fresh one started. In a folder that
// cannot be written to, the store file is read into memory: its values are there
// and this run's changes last until the store closes (one warning says so). When
// no file can be opened at all the values live in memory for the run. Nothing throws.
class KeyValueStore {
public:
    // AsAllowed writes where the folder allows it; ReadOnly reads the store file
    // as a folder that cannot be written to would.
    enum class Access { AsAllowed, ReadOnly };

    // A store that lives in memory only.
    KeyValueStore();
    // Opens (or creates) folder/prefs.db, creating the folder when missing.
    explicit KeyValueStore(const std::filesystem::path& folder, Access access = Access::AsAllowed);
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The integer under key, or defaultValue when the key is missing or holds a text.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Stores an integer under key, replacing whatever was there.
    void SetInt(std::string_view key, int value);
    // The text under key, or defaultValue when the key is missing or holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Stores a text under key, replacing whatever was there.
    void SetString(std::string_view key, std::string_view value);
    // True when key holds a value of either kind.
    bool HasKey(std::string_view key) const;
    // Removes key and its value.
    void DeleteKey(std::string_view key);
    // Removes every key.
    void DeleteAll();

    // False when changes are not kept beyond this store (in memory, or read-only).
    bool IsPersistent() const;
    // True when the values were read from a store file that cannot be written to.
    bool IsReadOnly() const;
    // The store file; empty for a store that began in memory.
    const std::filesystem::path& FilePath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
