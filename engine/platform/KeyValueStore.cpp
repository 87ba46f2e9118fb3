#include "engine/platform/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/platform/DataSync.h"
#include "engine/platform/LossReport.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <ctime>
#include <map>
#include <system_error>

namespace engine {

namespace {

#if defined(__EMSCRIPTEN__)
// The browser's file system has no shared memory for a write-ahead log; a
// rollback journal is as safe there, each commit then synced to IndexedDB.
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
#endif

constexpr const char* fileName = "prefs.db";

bool IsUnreadable(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Binds without copying: every statement runs to its end before the call returns.
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return false;
    return sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                             SQLITE_STATIC) == SQLITE_OK;
}

// Leaves a cached statement ready for its next use whichever way a call returns.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* used) : statement(used) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

constexpr const char* kCompanionSuffixes[] = {"", "-wal", "-shm"};

// The store file or one of its journal files where something else than a file
// stands (a folder, say); empty when there is none.
std::filesystem::path MisplacedPath(const std::filesystem::path& file) {
    std::error_code code;
    for (const char* suffix : kCompanionSuffixes) {
        const std::filesystem::path path = file.string() + suffix;
        if (std::filesystem::exists(path, code) && !std::filesystem::is_regular_file(path, code)) return path;
    }
    return {};
}

bool Writable(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

// A path as an SQLite "file:" URI: everything but unreserved characters and '/' percent-encoded.
std::string FileUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

// PRAGMA quick_check; on failure error says why.
int QuickCheck(sqlite3* db, std::string& error) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            const std::string verdict = result != nullptr ? result : "";
            code = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
            if (code != SQLITE_OK) error = "integrity check: " + verdict;
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(check);
    if (code != SQLITE_OK && error.empty()) error = sqlite3_errmsg(db);
    return code;
}

// Renames the store file and its journal files under one new name, so the old
// data can still be looked at and no stale journal is applied to the fresh store.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    std::string target = base;
    std::error_code code;
    for (int n = 2; fs::exists(target, code) || fs::exists(target + "-wal", code); ++n) {
        target = base + "-" + std::to_string(n);
    }
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path from = file.string() + suffix;
        if (*suffix != '\0' && !fs::exists(from, code)) continue;
        fs::rename(from, target + suffix, code);
        if (code) {
            error = "cannot move " + from.string() + " aside: " + code.message();
            return {};
        }
    }
    return target;
}

// One row of a store file as it was read.
struct Row {
    bool isText = false;
    std::int64_t number = 0;
    std::string text;
};

// Every row that can still be read from a damaged store file: a scan of the
// table and one along its key index, so a broken index or a broken table page
// loses only what lies behind it. Rows that are neither an integer nor a text are left.
std::map<std::string, Row> ReadableRows(const std::filesystem::path& file) {
    std::map<std::string, Row> rows;
    for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((FileUri(file) + options).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
            SQLITE_OK) {
            for (const char* sql : {"SELECT key, int_value, text_value FROM prefs",
                                    "SELECT key, int_value, text_value FROM prefs INDEXED BY sqlite_autoindex_prefs_1 "
                                    "ORDER BY key"}) {
                sqlite3_stmt* read = nullptr;
                if (sqlite3_prepare_v2(db, sql, -1, &read, nullptr) == SQLITE_OK) {
                    while (sqlite3_step(read) == SQLITE_ROW) {
                        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
                        if (key == nullptr || sqlite3_column_type(read, 0) != SQLITE_TEXT) continue;
                        Row row;
                        if (sqlite3_column_type(read, 1) == SQLITE_INTEGER) {
                            row.number = sqlite3_column_int64(read, 1);
                        } else if (sqlite3_column_type(read, 2) == SQLITE_TEXT) {
                            row.isText = true;
                            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, 2));
                            row.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(read, 2)));
                        } else {
                            continue;
                        }
                        rows.emplace(std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(read, 0))),
                                     std::move(row));
                    }
                }
                sqlite3_finalize(read);
            }
        }
        sqlite3_close_v2(db);
        if (!rows.empty()) break;
    }
    return rows;
}

// The first few keys of a map, quoted: "a", "b", ...
template <class Map>
std::string FirstKeys(const Map& map) {
    constexpr std::size_t kNamed = 6;
    std::string named;
    std::size_t count = 0;
    for (const auto& entry : map) {
        if (count++ == kNamed) {
            named += ", ...";
            break;
        }
        named += (named.empty() ? "\"" : ", \"") + entry.first + "\"";
    }
    return named;
}

std::string RowsNamed(const std::map<std::string, Row>& rows) {
    return std::to_string(rows.size()) + (rows.size() == 1 ? " row (" : " rows (") + FirstKeys(rows) + ")";
}

} // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* setInt = nullptr;
    sqlite3_stmt* setText = nullptr;
    sqlite3_stmt* deleteKey = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    std::filesystem::path file;
    std::string lastError;
    bool readOnly = false; // the values were copied from a file that cannot be written to

    // A change the disk did not take: kept here, read back from here, and
    // tried again at every later change, until it goes through or the store closes.
    struct Change {
        enum class Kind { Int, Text, Delete } kind = Kind::Delete;
        std::int64_t number = 0;
        std::string text;
    };
    std::map<std::string, Change, std::less<>> unsaved;
    bool unsavedWipe = false; // a DeleteAll the disk did not take; it goes before the keyed changes
    bool failing = false;     // something is unsaved and the log has said so
    std::string saveError;    // why the last save failed
    // Opened on a folder: its changes are meant to outlast the run, and a
    // store that had to live in memory instead counts the changes it cannot keep.
    std::string meantFor;
    int changesOnlyInMemory = 0;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { Close(); }

    void Close() {
        TellLosses();
        for (sqlite3_stmt** statement : {&select, &setInt, &setText, &deleteKey, &deleteAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }

    int Fail(int code) {
        lastError = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        Close();
        return code;
    }

    int CheckIntegrity() {
        const int code = QuickCheck(db, lastError);
        if (code != SQLITE_OK) Close();
        return code;
    }

    // Returns an SQLite result code; on failure lastError says why and nothing is open.
    int Open(const std::string& name) {
        lastError.clear();
        int code = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) return Fail(code);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        // WAL with a full sync makes each commit durable as soon as it returns.
        for (const char* pragma : {kJournalMode, "PRAGMA synchronous=FULL"}) {
            code = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
            if (code != SQLITE_OK) return Fail(code);
        }
        code = CheckIntegrity();
        if (code != SQLITE_OK) return code;
        return Prepare();
    }

    // Reads a store file that cannot be written to into a store in memory, which
    // takes this run's changes; same results as Open.
    int OpenCopy(const std::filesystem::path& source) {
        lastError.clear();
        sqlite3* from = nullptr;
        int code = SQLITE_CANTOPEN;
        // Plain read-only still reads what a crash left in the journal, but needs
        // the journal's shared-memory file; "immutable" reads the file alone.
        for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
            sqlite3_close_v2(from);
            from = nullptr;
            lastError.clear();
            code = sqlite3_open_v2((FileUri(source) + options).c_str(), &from, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                   nullptr);
            if (code != SQLITE_OK) {
                lastError = from != nullptr ? sqlite3_errmsg(from) : sqlite3_errstr(code);
                continue;
            }
            sqlite3_extended_result_codes(from, 1);
            code = QuickCheck(from, lastError);
            if (code == SQLITE_OK) break;
        }
        if (code == SQLITE_OK) {
            code = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            sqlite3_backup* copy = code == SQLITE_OK ? sqlite3_backup_init(db, "main", from, "main") : nullptr;
            code = copy != nullptr ? sqlite3_backup_step(copy, -1) : SQLITE_NOMEM;
            if (code == SQLITE_DONE) code = SQLITE_OK;
            if (sqlite3_backup_finish(copy) != SQLITE_OK && code == SQLITE_OK) code = sqlite3_errcode(db);
            if (code != SQLITE_OK) lastError = "cannot copy it into memory: " + std::string(sqlite3_errstr(code));
        }
        sqlite3_close_v2(from);
        if (code != SQLITE_OK) {
            Close();
            return code;
        }
        return Prepare();
    }

    // Makes the table if the store has none and readies the statements.
    int Prepare() {
        int code = sqlite3_exec(
            db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)", nullptr,
            nullptr, nullptr);
        if (code != SQLITE_OK) return Fail(code);
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&select, "SELECT int_value, text_value FROM prefs WHERE key = ?1"},
            {&setInt, "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, ?2, NULL)"},
            {&setText, "INSERT OR REPLACE INTO prefs(key, int_value, text_value) VALUES(?1, NULL, ?2)"},
            {&deleteKey, "DELETE FROM prefs WHERE key = ?1"},
            {&deleteAll, "DELETE FROM prefs"},
        };
        for (const auto& [statement, sql] : statements) {
            code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            // A table of this name with other columns is not a store we can read.
            if (code == SQLITE_ERROR) code = SQLITE_NOTADB;
            if (code != SQLITE_OK) return Fail(code);
        }
        return SQLITE_OK;
    }

    // Steps a bound write statement to its end; on failure saveError says why.
    bool Run(sqlite3_stmt* statement, bool bound) {
        StatementUse use(statement);
        const int code = bound ? sqlite3_step(statement) : SQLITE_TOOBIG;
        if (code == SQLITE_DONE) return true;
        saveError = bound ? sqlite3_errmsg(db) : "key or value too long";
        return false;
    }

    bool Save(const std::string& key, const Change& change) {
        switch (change.kind) {
        case Change::Kind::Int:
            return Run(setInt, BindText(setInt, 1, key) && sqlite3_bind_int64(setInt, 2, change.number) == SQLITE_OK);
        case Change::Kind::Text:
            return Run(setText, BindText(setText, 1, key) && BindText(setText, 2, change.text));
        case Change::Kind::Delete: return Run(deleteKey, BindText(deleteKey, 1, key));
        }
        return false;
    }

    // Takes a change and saves it with every change still unsaved. A disk that
    // stays full fails every save: the first failure is said, and the rest wait
    // in memory with it; their going through at last is said too.
    void Keep(std::string_view key, Change change) {
        if (setInt == nullptr) return;
        if (auto it = unsaved.find(key); it != unsaved.end()) {
            it->second = std::move(change);
        } else {
            unsaved.emplace(std::string(key), std::move(change));
        }
        SaveUnsaved();
    }

    void Wipe() {
        if (deleteAll == nullptr) return;
        unsaved.clear();
        unsavedWipe = true;
        SaveUnsaved();
    }

    void SaveUnsaved() {
        std::string failedKey;
        if (unsavedWipe && Run(deleteAll, true)) unsavedWipe = false;
        if (unsavedWipe) {
            failedKey = "(all keys)";
        } else {
            for (auto it = unsaved.begin(); it != unsaved.end();) {
                if (Save(it->first, it->second)) {
                    it = unsaved.erase(it);
                    continue;
                }
                if (failedKey.empty()) failedKey = it->first;
                ++it;
            }
        }
        if (failedKey.empty()) {
            if (!meantFor.empty() && (readOnly || file.empty())) ++changesOnlyInMemory;
            if (!readOnly && !file.empty()) SyncPersistentData();
            if (failing) Log::Warning("key-value store: saving works again; the changes kept in memory are saved");
            failing = false;
        } else if (!failing) {
            failing = true;
            Log::Error("key-value store: cannot save \"" + failedKey + "\": " + saveError +
                       "; the change is kept in memory and tried again at the next change");
        }
    }

    // The unsaved change of key, if any; a wipe not yet saved hides every older value.
    const Change* Unsaved(std::string_view key) const {
        static const Change deleted;
        if (auto it = unsaved.find(key); it != unsaved.end()) return &it->second;
        return unsavedWipe ? &deleted : nullptr;
    }

    // At the close: one last try, then one line for what is lost, which the run's end reports.
    void TellLosses() {
        if (setInt != nullptr && (unsavedWipe || !unsaved.empty())) SaveUnsaved();
        if (unsavedWipe || !unsaved.empty()) {
            std::string keys = FirstKeys(unsaved);
            if (unsavedWipe) keys = keys.empty() ? "(all keys)" : "(all keys), " + keys;
            const std::size_t count = unsaved.size() + (unsavedWipe ? 1 : 0);
            const std::string what = std::to_string(count) + (count == 1 ? " change" : " changes") + " to " +
                                     file.string() + " (" + keys + ")";
            Log::Error("key-value store: lost " + what + ": " + saveError);
            LossReport::Lost(what);
        } else if (changesOnlyInMemory > 0) {
            const std::string what = std::to_string(changesOnlyInMemory) +
                                     (changesOnlyInMemory == 1 ? " change" : " changes") + " to the store in " +
                                     meantFor + ", kept only in memory";
            Log::Error("key-value store: lost " + what + ": its store could not be written to");
            LossReport::Lost(what);
        }
        unsaved.clear();
        unsavedWipe = false;
        failing = false;
        changesOnlyInMemory = 0;
    }

    // Steps the lookup for key; true when a row was found.
    bool Find(std::string_view key) {
        if (!BindText(select, 1, key)) return false;
        const int code = sqlite3_step(select);
        if (code == SQLITE_ROW) return true;
        if (code != SQLITE_DONE) {
            Log::Error("key-value store: cannot read \"" + std::string(key) + "\": " + sqlite3_errmsg(db));
        }
        return false;
    }
};

KeyValueStore::KeyValueStore() : impl(std::make_unique<Impl>()) {
    if (impl->Open(":memory:") != SQLITE_OK) {
        Log::Error("key-value store: cannot start a store in memory: " + impl->lastError);
    }
}

KeyValueStore::KeyValueStore(const std::filesystem::path& folder, Access access) : impl(std::make_unique<Impl>()) {
    namespace fs = std::filesystem;
    impl->file = folder / fileName;
    impl->meantFor = folder.string();
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    std::error_code ignored;
    const bool exists = fs::exists(impl->file, ignored);
    int code = SQLITE_CANTOPEN;
    bool triedToWrite = false;
    const bool canWrite = access == Access::AsAllowed && Writable(folder) && (!exists || Writable(impl->file));
    if (folderError) {
        impl->lastError = "cannot create the folder " + folder.string() + ": " + folderError.message();
    } else if (const fs::path misplaced = MisplacedPath(impl->file); !misplaced.empty()) {
        impl->lastError = misplaced.string() + (fs::is_directory(misplaced, ignored) ? " is a folder" : " is not a file") +
                          " where the store keeps a file";
    } else if (canWrite) {
        code = impl->Open(impl->file.string());
        triedToWrite = true;
    } else if (!exists) {
        impl->lastError = "the folder cannot be written to and holds no store yet";
    } else {
        code = impl->OpenCopy(impl->file);
        if (code == SQLITE_OK) {
            impl->readOnly = true;
            Log::Warning("key-value store: " + folder.string() + " cannot be written to; the values in " +
                         impl->file.string() + " are read, but changes are kept only until the game ends");
            return;
        }
    }
    // Only a folder we may write to lets a bad file be moved aside.
    if (canWrite && IsUnreadable(code)) {
        const std::string reason = impl->lastError;
        // What still reads is carried into the fresh store: a child keeps her diamonds and unlocks.
        const std::map<std::string, Row> rows = ReadableRows(impl->file);
        const fs::path aside = MoveAside(impl->file, impl->lastError);
        if (!aside.empty()) {
            code = impl->Open(impl->file.string());
            int kept = 0;
            if (code == SQLITE_OK) {
                sqlite3_exec(impl->db, "BEGIN", nullptr, nullptr, nullptr);
                for (const auto& [key, row] : rows) {
                    const Impl::Change change{row.isText ? Impl::Change::Kind::Text : Impl::Change::Kind::Int,
                                              row.number, row.text};
                    kept += impl->Save(key, change) ? 1 : 0;
                }
                if (sqlite3_exec(impl->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
                    sqlite3_exec(impl->db, "ROLLBACK", nullptr, nullptr, nullptr);
                    kept = 0;
                }
                SyncPersistentData();
            }
            Log::Warning("key-value store: " + impl->file.string() + " is unreadable (" + reason + "); moved it to " +
                         aside.string() + " and started a fresh store" +
                         (rows.empty() ? std::string("; nothing in it could be read")
                          : kept == static_cast<int>(rows.size())
                              ? " with the " + RowsNamed(rows) + " that could still be read"
                              : "; the " + RowsNamed(rows) + " that could still be read did not go into it"));
        } else {
            impl->lastError = reason + "; " + impl->lastError;
        }
    }
    // A store that reads but cannot be opened for writing (a full disk) is read for the run.
    if (code != SQLITE_OK && triedToWrite && !IsUnreadable(code) && fs::is_regular_file(impl->file, ignored)) {
        const std::string reason = impl->lastError;
        if (impl->OpenCopy(impl->file) == SQLITE_OK) {
            impl->readOnly = true;
            Log::Warning("key-value store: cannot open " + impl->file.string() + " for writing (" + reason +
                         "); its values are read, but changes are kept only until the game ends");
            return;
        }
        impl->lastError = reason;
    }
    if (code != SQLITE_OK) {
        Log::Error("key-value store: cannot open " + impl->file.string() + " (" + impl->lastError +
                   "); values are kept in memory for this run");
        impl->file.clear();
        impl->Open(":memory:");
    }
}

KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    if (!impl || impl->select == nullptr) return defaultValue;
    std::int64_t value = 0;
    if (const Impl::Change* change = impl->Unsaved(key)) {
        if (change->kind != Impl::Change::Kind::Int) return defaultValue;
        value = change->number;
    } else {
        StatementUse use(impl->select);
        if (!impl->Find(key) || sqlite3_column_type(impl->select, 0) != SQLITE_INTEGER) return defaultValue;
        value = sqlite3_column_int64(impl->select, 0);
    }
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    if (impl) impl->Keep(key, {Impl::Change::Kind::Int, value, {}});
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!impl || impl->select == nullptr) return std::string(defaultValue);
    if (const Impl::Change* change = impl->Unsaved(key)) {
        return change->kind == Impl::Change::Kind::Text ? change->text : std::string(defaultValue);
    }
    StatementUse use(impl->select);
    if (!impl->Find(key) || sqlite3_column_type(impl->select, 1) != SQLITE_TEXT) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl->select, 1));
    const int length = sqlite3_column_bytes(impl->select, 1);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (impl) impl->Keep(key, {Impl::Change::Kind::Text, 0, std::string(value)});
}

bool KeyValueStore::HasKey(std::string_view key) const {
    if (!impl || impl->select == nullptr) return false;
    if (const Impl::Change* change = impl->Unsaved(key)) return change->kind != Impl::Change::Kind::Delete;
    StatementUse use(impl->select);
    return impl->Find(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (impl) impl->Keep(key, {Impl::Change::Kind::Delete, 0, {}});
}

void KeyValueStore::DeleteAll() {
    if (impl) impl->Wipe();
}

bool KeyValueStore::IsPersistent() const {
    return impl && !impl->file.empty() && impl->db != nullptr && !impl->readOnly;
}

bool KeyValueStore::IsReadOnly() const { return impl && impl->readOnly; }

const std::filesystem::path& KeyValueStore::FilePath() const {
    static const std::filesystem::path none;
    return impl ? impl->file : none;
}

} // namespace engine
