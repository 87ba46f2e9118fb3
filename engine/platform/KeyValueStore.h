#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Integers and texts by key, kept in "prefs.db" (SQLite) in a folder the caller
// names. Every write is committed to disk before the call returns. A store file
// that cannot be read is moved aside and a fresh one started; when no file can be
// opened at all the values live in memory for the run. Nothing throws.
class KeyValueStore {
public:
    // A store that lives in memory only.
    KeyValueStore();
    // Opens (or creates) folder/prefs.db, creating the folder when missing.
    explicit KeyValueStore(const std::filesystem::path& folder);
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

    // False when the values live in memory only.
    bool IsPersistent() const;
    // The store file; empty for a store in memory.
    const std::filesystem::path& FilePath() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
