#include "engine/platform/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/platform/DataSync.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <ctime>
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
    int failedSaves = 0;   // in a row, since the last save that went through

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { Close(); }

    void Close() {
        TellFailedSaves("");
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

    // Steps a bound write statement to its end; logs and reports failure.
    // A disk that stays full fails every save: the first failure is said, the
    // rest are counted and told once saving works again (or the store closes).
    bool Run(sqlite3_stmt* statement, bool bound, std::string_view key) {
        const int code = bound ? sqlite3_step(statement) : SQLITE_TOOBIG;
        if (code == SQLITE_DONE) {
            TellFailedSaves("saving works again; ");
            SyncPersistentData();
            return true;
        }
        if (failedSaves++ == 0) {
            Log::Error("key-value store: cannot save \"" + std::string(key) + "\": " +
                       (bound ? sqlite3_errmsg(db) : "key or value too long") +
                       "; the values saved before stay as they were");
        }
        return false;
    }

    void TellFailedSaves(const std::string& lead) {
        if (failedSaves > 1) {
            Log::Warning("key-value store: " + lead + std::to_string(failedSaves - 1) +
                         " more saves could not be made");
        }
        failedSaves = 0;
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
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    std::error_code ignored;
    const bool exists = fs::exists(impl->file, ignored);
    int code = SQLITE_CANTOPEN;
    const bool canWrite = access == Access::AsAllowed && Writable(folder) && (!exists || Writable(impl->file));
    if (folderError) {
        impl->lastError = "cannot create the folder " + folder.string() + ": " + folderError.message();
    } else if (const fs::path misplaced = MisplacedPath(impl->file); !misplaced.empty()) {
        impl->lastError = misplaced.string() + (fs::is_directory(misplaced, ignored) ? " is a folder" : " is not a file") +
                          " where the store keeps a file";
    } else if (canWrite) {
        code = impl->Open(impl->file.string());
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
        const fs::path aside = MoveAside(impl->file, impl->lastError);
        if (!aside.empty()) {
            Log::Warning("key-value store: " + impl->file.string() + " is unreadable (" + reason + "); moved it to " +
                         aside.string() + " and started a fresh store");
            code = impl->Open(impl->file.string());
        } else {
            impl->lastError = reason + "; " + impl->lastError;
        }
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
    StatementUse use(impl->select);
    if (!impl->Find(key) || sqlite3_column_type(impl->select, 0) != SQLITE_INTEGER) return defaultValue;
    const sqlite3_int64 value = sqlite3_column_int64(impl->select, 0);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    if (!impl || impl->setInt == nullptr) return;
    StatementUse use(impl->setInt);
    const bool bound = BindText(impl->setInt, 1, key) && sqlite3_bind_int64(impl->setInt, 2, value) == SQLITE_OK;
    impl->Run(impl->setInt, bound, key);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!impl || impl->select == nullptr) return std::string(defaultValue);
    StatementUse use(impl->select);
    if (!impl->Find(key) || sqlite3_column_type(impl->select, 1) != SQLITE_TEXT) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl->select, 1));
    const int length = sqlite3_column_bytes(impl->select, 1);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (!impl || impl->setText == nullptr) return;
    StatementUse use(impl->setText);
    const bool bound = BindText(impl->setText, 1, key) && BindText(impl->setText, 2, value);
    impl->Run(impl->setText, bound, key);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    if (!impl || impl->select == nullptr) return false;
    StatementUse use(impl->select);
    return impl->Find(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
    if (!impl || impl->deleteKey == nullptr) return;
    StatementUse use(impl->deleteKey);
    impl->Run(impl->deleteKey, BindText(impl->deleteKey, 1, key), key);
}

void KeyValueStore::DeleteAll() {
    if (!impl || impl->deleteAll == nullptr) return;
    StatementUse use(impl->deleteAll);
    impl->Run(impl->deleteAll, true, "(all keys)");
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
