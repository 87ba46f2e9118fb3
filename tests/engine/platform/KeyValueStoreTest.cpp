/*
 * Exercises a key-value store kept in an SQLite file, mostly by closing one store object and
 * opening another on the same folder, so that what is read back came from disk. Other tests put
 * bad bytes, folders or missing permissions in the file's way and check three outcomes: a damaged
 * file is moved aside and a fresh one started, an unwritable one is read and changed in memory,
 * and an unusable place leaves a store in memory alone. Log lines are counted as strictly as
 * values, since each trouble should be told once. Two tests fork, to drop root's rights or to be
 * killed while writing.
 */
#include "engine/platform/KeyValueStore.h"

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/LossReport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

namespace {

using engine::KeyValueStore;
using engine::LogCapture;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string rather than a failure, so callers compare the
// result with bytes they expect.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before a store opens it. Old content is dropped.
void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Counts each file moved aside once: its -wal and -shm companions share the prefix and would
// otherwise be taken for further copies. The order is whatever the directory gives.
std::vector<fs::path> CorruptCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(KeyValueStore, ValuesSurviveReopen) {
    test::TempFolder folder;
    // The explicit length keeps all three bytes; without it the string would end at the NUL and
    // the test would prove nothing.
    const std::string withNul("a\0b", 3);
    {
        KeyValueStore store(folder.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.FilePath(), folder / "prefs.db");
        store.SetInt("diamonds", 125);
        store.SetInt("lowest", INT_MIN);
        store.SetInt("highest", INT_MAX);
        store.SetString("name", "Grüße 🌸");
        store.SetString("empty", "");
        store.SetString("binary", withNul);
        store.SetInt("changed", 1);
        store.SetInt("changed", 2);
    }
    KeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("diamonds"), 125);
    EXPECT_EQ(store.GetInt("lowest"), INT_MIN);
    EXPECT_EQ(store.GetInt("highest"), INT_MAX);
    EXPECT_EQ(store.GetInt("changed"), 2);
    EXPECT_EQ(store.GetString("name"), "Grüße 🌸");
    // An empty string is a stored value, so the key exists and the fallback must not be used.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetString("binary"), withNul);
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", -7), -7);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
}

// Setting a key as one kind drops its value of the other kind. Reading it as the wrong kind acts
// like a missing key and gives the caller's fallback, without converting the number 3 to text.
TEST(KeyValueStore, KeyHoldsOneKindAtATime) {
    KeyValueStore store;
    store.SetInt("unlock", 3);
    EXPECT_EQ(store.GetString("unlock", "default"), "default");
    store.SetString("unlock", "crown");
    EXPECT_EQ(store.GetInt("unlock", -1), -1);
    EXPECT_EQ(store.GetString("unlock"), "crown");
}

TEST(KeyValueStore, DeletesAreDurable) {
    test::TempFolder folder;
    {
        KeyValueStore store(folder.Path());
        for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
        store.DeleteKey("b");
    }
    {
        KeyValueStore store(folder.Path());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("c"));
        // The destructor runs right after this, so the reopened store below shows whether the
        // clearing reached the file.
        store.DeleteAll();
    }
    KeyValueStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
}

// Keys come from outside; spliced into SQL, any of these would break the store.
TEST(KeyValueStore, KeysAreDataNotSql) {
    test::TempFolder folder;
    const std::vector<std::string> keys = {
        "it's", "say \"hi\"", "x'); DROP TABLE prefs; --", "%", "_", "?1", "", "back\\slash",
    };
    {
        KeyValueStore store(folder.Path());
        // Each key gets its own number, so two keys treated as one would show up: the first holds
        // 100, the empty key at index 6 holds 106.
        for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 100);
        // As a LIKE pattern this would match every key; here it must remove the one key that is a
        // percent sign.
        store.DeleteKey("%");
    }
    // Set up before the store opens, so that a complaint raised while opening is caught too.
    LogCapture capture;
    KeyValueStore store(folder.Path());
    EXPECT_EQ(capture.Lines(), 0) << capture.Text();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        if (keys[i] == "%") {
            EXPECT_FALSE(store.HasKey(keys[i]));
        } else {
            EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 100);
        }
    }
}

// Tools and scripts read the file directly, so its table is fixed.
TEST(KeyValueStore, FileHoldsTheAgreedTable) {
    test::TempFolder folder;
    { KeyValueStore(folder.Path()).SetInt("diamonds", 1); }
    // SQLite keeps the text of a CREATE statement as it was written in its schema table, so the
    // raw bytes can be searched. The store has been closed by now, so the table must be in the
    // main file and not just in the journal.
    EXPECT_NE(ReadAll(folder / "prefs.db")
                  .find("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)"),
              std::string::npos);
}

// One kind of content that is not a readable database, put where the store file belongs.
struct BadFile {
    const char* what;
    std::string bytes;
};

// GoogleTest finds this by argument lookup and prints the short label for a parameter, instead of
// a dump of the object's bytes.
void PrintTo(const BadFile& file, std::ostream* out) { *out << file.what; }

class UnreadableStoreFile : public testing::TestWithParam<BadFile> {};

TEST_P(UnreadableStoreFile, IsMovedAsideAndAFreshStoreStarts) {
    test::TempFolder folder;
    const fs::path file = folder / "prefs.db";
    WriteAll(file, GetParam().bytes);
    {
        LogCapture capture;
        KeyValueStore store(folder.Path());
        // One line must cover both the damage and the move, so a second message for the same event
        // fails here.
        EXPECT_EQ(capture.Lines(), 1) << capture.Text();
        EXPECT_TRUE(capture.Contains("moved it to")) << capture.Text();
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("diamonds", 9);
    }
    const std::vector<fs::path> copies = CorruptCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u);
    // The copy must be the bad file byte for byte, so that nothing is lost to a later attempt at
    // rescue.
    EXPECT_EQ(ReadAll(copies.front()), GetParam().bytes);

    // A second bad file in the same second must not replace the first copy.
    WriteAll(file, GetParam().bytes);
    { KeyValueStore store(folder.Path()); }
    EXPECT_EQ(CorruptCopies(folder.Path()).size(), 2u);

    // This third opening finds the healthy file left by the second move, so it has nothing to
    // report.
    LogCapture capture;
    KeyValueStore store(folder.Path());
    EXPECT_EQ(capture.Lines(), 0) << capture.Text();
    EXPECT_FALSE(store.HasKey("diamonds")) << "the fresh store after the second move starts empty";
}

// The length of 16 takes in the NUL that ends SQLite's signature, and 16 + 8176 makes both files
// 8192 bytes long. The labels become part of the test names, where GoogleTest allows no spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableStoreFile,
    testing::Values(BadFile{"Text", std::string(8192, 'x')},
                    BadFile{"SqliteHeaderThenGarbage", std::string("SQLite format 3\0", 16) + std::string(8176, '\x5a')}),
    [](const testing::TestParamInfo<BadFile>& tested) { return tested.param.what; });

// A damaged store keeps what still reads: the rows a scan of the table or of
// its key index still gives are carried into the fresh store, and the line
// that says the file was moved aside says which.
struct DamagedStore {
    const char* what;
    // Edits the bytes of a whole, closed store file in place before they are written back.
    std::function<void(std::string& bytes)> damage;
    // True when all four rows must come through, false when none can; no case here expects a part
    // of them.
    bool rowsKept;
};

void PrintTo(const DamagedStore& store, std::ostream* out) { *out << store.what; }

class DamagedStoreFile : public testing::TestWithParam<DamagedStore> {};

TEST_P(DamagedStoreFile, KeepsTheRowsThatStillRead) {
    test::TempFolder folder;
    {
        KeyValueStore store(folder.Path());
        store.SetInt("diamondNum", 70);
        store.SetInt("firstGame", 1);
        store.SetString("dailybonusTime", "2026-12-24 10:10:10");
        store.SetString("lock_dressup_crown", "1");
    }
    // The store above has been closed, so the main file holds the rows and can be damaged without
    // a journal to restore them.
    std::string bytes = ReadAll(folder / "prefs.db");
    GetParam().damage(bytes);
    WriteAll(folder / "prefs.db", bytes);

    LogCapture capture;
    KeyValueStore store(folder.Path());
    EXPECT_EQ(capture.Lines(), 1) << capture.Text();
    EXPECT_TRUE(capture.Contains("moved it to")) << capture.Text();
    EXPECT_TRUE(store.IsPersistent());
    ASSERT_EQ(CorruptCopies(folder.Path()).size(), 1u);
    if (GetParam().rowsKept) {
        // The keys are listed in sorted order, not the order they were set in: dailybonusTime was
        // set third and comes first.
        EXPECT_TRUE(capture.Contains(
            "with the 4 rows (\"dailybonusTime\", \"diamondNum\", \"firstGame\", \"lock_dressup_crown\") that could "
            "still be read"))
            << capture.Text();
        EXPECT_EQ(store.GetInt("diamondNum"), 70);
        EXPECT_EQ(store.GetInt("firstGame"), 1);
        EXPECT_EQ(store.GetString("dailybonusTime"), "2026-12-24 10:10:10");
        EXPECT_EQ(store.GetString("lock_dressup_crown"), "1");
        // Opened while the first store still lives, so the value can only come through the files.
        EXPECT_EQ(KeyValueStore(folder.Path(), KeyValueStore::Access::ReadOnly).GetInt("diamondNum"), 70)
            << "the rows are in the fresh file, not only in memory";
    } else {
        // Even with nothing rescued, the move is told in the same single line and the new store is
        // persistent.
        EXPECT_TRUE(capture.Contains("nothing in it could be read")) << capture.Text();
        EXPECT_FALSE(store.HasKey("diamondNum"));
    }
}

// The store's pages: 1 the schema, 2 the table, 3 its key index (made in that order).
void BreakPage(std::string& bytes, int page) {
    // SQLite keeps its page size in bytes 16 and 17 of the header, high byte first: 0x10 0x00 is
    // 4096. The casts stop a byte above 127 from turning negative.
    const std::size_t size = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    ASSERT_GE(bytes.size(), size * static_cast<std::size_t>(page));
    // Pages count from 1, so with 4096-byte pages the third starts at byte 8192. Sixteen bytes of
    // 0xff cover the start of the page, where its type and cell count stand, and SQLite can no
    // longer read it as a table or an index.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(size * static_cast<std::size_t>(page - 1)), 16, '\xff');
}

// A broken index costs nothing, as the table holds whole rows. With the table broken the index
// still has the keys but not their values, so no row can be rebuilt.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreFile,
    testing::Values(DamagedStore{"IndexBroken", [](std::string& bytes) { BreakPage(bytes, 3); }, true},
                    DamagedStore{"TableBroken", [](std::string& bytes) { BreakPage(bytes, 2); }, false},
                    DamagedStore{"HeaderOnly",
                                 [](std::string& bytes) {
                                     // The first 100 bytes are SQLite's file header. It stays
                                     // intact, so the file still looks like a database while its
                                     // schema and all pages after it are gone.
                                     std::fill(bytes.begin() + 100, bytes.end(), '\x5a');
                                 },
                                 false}),
    [](const testing::TestParamInfo<DamagedStore>& tested) { return tested.param.what; });

struct UnusablePlace {
    const char* what;
    fs::path folder;
    std::string told; // what the message must say, naming the wrong path
};

// Each place fails at a different step: making the folder, opening the file, and using its
// journal. None of these means the data is damaged, so nothing may be moved aside.
TEST(KeyValueStore, UnusableFolderKeepsValuesInMemoryAndSaysWhatIsWrong) {
    test::TempFolder folder;
    WriteAll(folder / "not-a-folder", "plain file");
    fs::create_directories(folder / "db-is-folder" / "prefs.db");
    { KeyValueStore(folder / "wal-is-folder").SetInt("diamonds", 1); }
    // The name is free because SQLite removes the journal when the last connection closes, which
    // happened at the end of the line above.
    fs::create_directory(folder / "wal-is-folder" / "prefs.db-wal");
    const UnusablePlace places[] = {
        {"a file where the folder should be", folder / "not-a-folder",
         "cannot create the folder " + (folder / "not-a-folder").string()},
        {"a folder where the store file should be", folder / "db-is-folder",
         (folder / "db-is-folder" / "prefs.db").string() + " is a folder"},
        {"a folder where its journal should be", folder / "wal-is-folder",
         (folder / "wal-is-folder" / "prefs.db-wal").string() + " is a folder"},
    };
    for (const UnusablePlace& place : places) {
        SCOPED_TRACE(place.what);
        LogCapture capture;
        KeyValueStore store(place.folder);
        EXPECT_EQ(capture.Lines(), 1) << capture.Text();
        EXPECT_TRUE(capture.Contains("kept in memory")) << capture.Text();
        EXPECT_TRUE(capture.Contains(place.told)) << capture.Text();
        EXPECT_FALSE(store.IsPersistent());
        store.SetInt("diamonds", 4);
        // The store must still work for the run, though none of it will be kept.
        EXPECT_EQ(store.GetInt("diamonds"), 4);
    }
    EXPECT_TRUE(fs::is_directory(folder / "db-is-folder" / "prefs.db")) << "a store we could not open is left alone";
    EXPECT_TRUE(CorruptCopies(folder / "db-is-folder").empty());
    EXPECT_TRUE(CorruptCopies(folder / "wal-is-folder").empty());
}

// What a run over a store it cannot write must show: the values there, one
// warning, changes that last for the run, and the file left as it was.
void ExpectReadOnlyRun(const fs::path& folder, KeyValueStore::Access access, const std::string& fileBefore) {
    // The count belongs to the process, not to a store, so losses from earlier tests are cleared
    // first and this one's are cleared at the end.
    engine::LossReport::Reset();
    // Declared outside the store's block so that it outlives the store and catches the line
    // written when it closes.
    LogCapture capture;
    {
        KeyValueStore store(folder, access);
        EXPECT_EQ(capture.Lines(), 1) << capture.Text();
        EXPECT_TRUE(capture.Contains("cannot be written")) << capture.Text();
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.FilePath(), folder / "prefs.db");
        EXPECT_EQ(store.GetInt("diamonds"), 125);
        EXPECT_EQ(store.GetString("unlocked"), "crown");
        // This and the delete below are the 2 changes named in the closing line. The loss report
        // counts them as one loss, for the whole store.
        store.SetInt("diamonds", 130);
        store.DeleteKey("unlocked");
        EXPECT_EQ(store.GetInt("diamonds"), 130) << "changes last for the run";
        EXPECT_FALSE(store.HasKey("unlocked"));
    }
    // Nothing of the run reaches the disk: one line at the close says so, and the loss is counted.
    EXPECT_EQ(capture.Lines(), 2) << "writes fail softly, without a line each: " << capture.Text();
    EXPECT_TRUE(capture.Contains("lost 2 changes to the store in " + folder.string() + ", kept only in memory"))
        << capture.Text();
    EXPECT_EQ(engine::LossReport::Count(), 1u);
    engine::LossReport::Reset();
    EXPECT_EQ(ReadAll(folder / "prefs.db"), fileBefore);
}

// Leaves a closed store holding exactly the values that ExpectReadOnlyRun looks for.
void WriteSomeValues(const fs::path& folder) {
    KeyValueStore store(folder);
    store.SetInt("diamonds", 125);
    store.SetString("unlocked", "crown");
}

TEST(KeyValueStore, AStoreOpenedReadOnlyIsReadForTheRun) {
    test::TempFolder folder;
    // The read-only store is opened through a URI, where these would mean something.
    for (const fs::path& place : {folder / "data", folder / "odd ?#% &=+ names"}) {
        // Unescaped, the question mark would end the path, the hash would begin a fragment and the
        // percent sign an escape, so the store would open some other file.
        SCOPED_TRACE(place.string());
        WriteSomeValues(place);
        ExpectReadOnlyRun(place, KeyValueStore::Access::ReadOnly, ReadAll(place / "prefs.db"));
        KeyValueStore store(place);
        EXPECT_EQ(store.GetInt("diamonds"), 125) << "nothing of the read-only run was written";
        EXPECT_TRUE(store.HasKey("unlocked"));
    }
}

// A folder that really cannot be written to, where not even the journal's
// shared-memory file can be made. Root writes anywhere, so as root the store
// is opened by a child that has become another user.
TEST(KeyValueStore, AFolderThatCannotBeWrittenIsReadForTheRun) {
    test::TempFolder folder;
    WriteSomeValues(folder.Path());
    const fs::path file = folder / "prefs.db";
    const std::string before = ReadAll(file);
    using fs::perms;
    const perms readable = perms::owner_read | perms::group_read | perms::others_read;
    fs::permissions(file, readable);
    // The execute bits let the file be reached through the folder; with no write bit, nothing can
    // be created beside it.
    fs::permissions(folder.Path(), readable | perms::owner_exec | perms::group_exec | perms::others_exec);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first, because a process that has given up root may no longer change it.
        // Codes 77 and 78 tell the parent to skip the test rather than fail it.
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(77);
        if (::access(file.c_str(), R_OK) != 0) ::_exit(78);
        ExpectReadOnlyRun(folder.Path(), KeyValueStore::Access::AsAllowed, before);
        // _exit does not flush stdio buffers, so without this the failures printed in the child
        // would be lost.
        std::fflush(stdout);
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Write permission returns before the exit status is judged, since files cannot be removed
    // from a folder that lacks it and the checks below may leave the test early.
    fs::permissions(folder.Path(), perms::owner_all, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot become another user to lose root's rights";
    if (WEXITSTATUS(status) == 78) GTEST_SKIP() << "the temporary folder is out of the other user's reach";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are printed above";
}

// A writer killed at a random moment must not lose a value whose write returned.
TEST(KeyValueStore, KilledWriterLosesNothingItReported) {
    test::TempFolder folder;
    const unsigned seed = std::random_device{}();
    // Attached to any failure, so that a run can be repeated with the same kill points.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> reportsBeforeKill(1, 40);
    // The rounds share one folder, so each writer carries on from the number its killed
    // predecessor left.
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        // Each side closes the pipe end it does not use. If the parent kept the writing end, its
        // reads would wait for ever once the writer was gone.
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(channel[0]);
            // Opened after the fork, because an SQLite connection must not be carried from one
            // process into another.
            KeyValueStore store(folder.Path());
            for (int value = store.GetInt("counter") + 1;; ++value) {
                // The value is stored first and reported second, so any number seen in the pipe
                // belongs to a SetInt that had returned.
                store.SetInt("counter", value);
                if (::write(channel[1], &value, sizeof value) != sizeof value) ::_exit(1);
            }
        }
        ::close(channel[1]);
        const int wanted = reportsBeforeKill(random);
        int lastReported = -1;
        int reports = 0;
        int value = 0;
        // A read of zero bytes means the writer has gone, which ends the loop early and is caught
        // by the check on reports below.
        while (reports < wanted && ::read(channel[0], &value, sizeof value) == sizeof value) {
            lastReported = value;
            ++reports;
        }
        ::kill(writer, SIGKILL);
        while (::read(channel[0], &value, sizeof value) == sizeof value) lastReported = value;
        ::close(channel[0]);
        int status = 0;
        // Waits until the writer is really gone, and its file locks with it, before the store is
        // opened again.
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";
        ASSERT_EQ(reports, wanted);

        LogCapture capture;
        KeyValueStore store(folder.Path());
        EXPECT_EQ(capture.Lines(), 0) << capture.Text();
        EXPECT_TRUE(store.IsPersistent());
        const int stored = store.GetInt("counter", -1);
        EXPECT_GE(stored, lastReported);
        // The kill may fall between storing and reporting. If 17 was the last number reported, 18
        // may be in the file, but 19 cannot be, as 18 would have had to be reported first.
        EXPECT_LE(stored, lastReported + 1);
    }
}

} // namespace
