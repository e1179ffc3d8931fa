/*
 * Checks the game's key-value store on both of its backends, memory and an SQLite file, and then
 * how the file backend copes with a killed writer, a damaged or foreign file, a second running
 * game, missing write permission and things that are no file at all. Prefs is one store for the
 * whole process: OpenSqlite switches it to prefs.db in the given folder, and UseMemory closes that
 * file and switches back. Tests therefore let go of the store to handle the file directly, and
 * open it again to see what was really kept. The test world's log shows what the player would be
 * told.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/Prefs.hpp"
#include "engine/testing/KilledChild.hpp"
#include "engine/testing/TestWorld.hpp"

using namespace engine;
using engine::testing::KilledChild;
using engine::testing::TempFolder;
using engine::testing::TestWorld;

namespace {

// Reads raw bytes, so that files can be compared exactly. A file that cannot be opened gives an
// empty string, not a failure.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The same behaviour on both stores.
class PrefsStoreTest : public ::testing::TestWithParam<bool> {
protected:
    // The parameter chooses the backend: true opens a file, false keeps the memory store. A failed
    // ASSERT here keeps the test body from running on the wrong store.
    void SetUp() override {
        if (GetParam()) {
            ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
        }
        EXPECT_STREQ(Prefs::BackendKind(), GetParam() ? "sqlite" : "memory");
    }
    // Declared before the world and so destroyed after it: the folder object is still alive while
    // the world is torn down.
    TempFolder dir;
    TestWorld world;  // replaced with memory again at the end of the test
};

// A read under another type does not convert: the int 42 read as a float gives the caller's 9.5,
// and without a given default the answer is 0 or an empty string.
TEST_P(PrefsStoreTest, TypesAreKeptApart) {
    Prefs::SetInt("n", 42);
    Prefs::SetFloat("f", 0.1f);
    Prefs::SetString("s", "text");
    EXPECT_EQ(Prefs::GetInt("n", -1), 42);
    EXPECT_EQ(Prefs::GetFloat("n", 9.5f), 9.5f);
    EXPECT_EQ(Prefs::GetString("n", "dflt"), "dflt");
    EXPECT_EQ(Prefs::GetFloat("f"), 0.1f);
    EXPECT_EQ(Prefs::GetInt("f", 7), 7);
    EXPECT_EQ(Prefs::GetString("s"), "text");
    EXPECT_EQ(Prefs::GetInt("s"), 0);
    EXPECT_EQ(Prefs::GetString("absent"), "");
    EXPECT_EQ(Prefs::GetInt("absent", 5), 5);
    // A write under another type replaces the entry.
    Prefs::SetString("n", "now text");
    // The key has one entry whatever its type, so the old int is gone and the default comes back.
    EXPECT_EQ(Prefs::GetInt("n", -1), -1);
    EXPECT_EQ(Prefs::GetString("n"), "now text");
}

TEST_P(PrefsStoreTest, KeysAndValuesAreStoredVerbatim) {
    // The length is passed for the last key because a plain C string would end at the NUL inside
    // it.
    const std::string nasty[] = {"",     "a'b",           "x\"); DROP TABLE prefs; --",
                                 "ключ", "with\nnewline", std::string("nul\0in", 6)};
    int i = 0;
    // All keys are written before any is read, and each value carries its key and index ("a'b"
    // holds "a'b=1"), so two keys that ran together would be noticed.
    for (const std::string& k : nasty) Prefs::SetString(k, k + "=" + std::to_string(i++));
    i = 0;
    for (const std::string& k : nasty) {
        EXPECT_TRUE(Prefs::HasKey(k));
        EXPECT_EQ(Prefs::GetString(k), k + "=" + std::to_string(i++));
    }
    for (int v : {INT_MIN, -1, 0, INT_MAX}) {
        Prefs::SetInt("int", v);
        EXPECT_EQ(Prefs::GetInt("int"), v);
    }
    // The comparison is exact, so a store that rounds would fail: 1e-38 is a subnormal float and
    // 3.4028235e38 is the largest finite one.
    for (float v : {-0.0f, 1e-38f, 3.4028235e38f, 123.456f}) {
        Prefs::SetFloat("float", v);
        EXPECT_EQ(Prefs::GetFloat("float"), v);
    }
}

TEST_P(PrefsStoreTest, DeletingAndListing) {
    Prefs::SetInt("b", 2);
    Prefs::SetFloat("a", 1.5f);
    Prefs::SetString("c", "three");
    auto entries = Prefs::Entries();
    ASSERT_EQ(entries.size(), 3u);
    // Entries come sorted by key, not in the order of writing, which was b, a, c.
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].kind, PrefKind::Float);
    EXPECT_EQ(entries[0].ValueText(), "1.5");
    EXPECT_EQ(entries[1].ValueText(), "2");
    EXPECT_EQ(entries[2].ValueText(), "three");
    Prefs::DeleteKey("b");
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetInt("b", -3), -3);
    // Deleting an absent key is no error; the check of the log at the end covers this call too.
    Prefs::DeleteKey("never there");
    Prefs::Save();
    Prefs::DeleteAll();
    EXPECT_TRUE(Prefs::Entries().empty());
    EXPECT_TRUE(world.log().Lines(LogLevel::Error).empty());
}

// Reads before and after each kind of write, so that a read cache has seen every key first; then
// a fresh connection reads the file itself and must find the same.
TEST_P(PrefsStoreTest, ReadsFollowEveryWriteAndMatchTheStore) {
    const bool sqlite = GetParam();
    // The state expected after all the writes, checked once on the connection that made them and
    // once on a new one.
    auto expectState = [sqlite](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Prefs::GetInt("coins", -1), 250);
        EXPECT_FALSE(Prefs::HasKey("level"));
        EXPECT_EQ(Prefs::GetInt("level", -1), -1);
        EXPECT_EQ(Prefs::GetString("name"), "second");
        EXPECT_EQ(Prefs::GetInt("name", -1), -1);
        EXPECT_EQ(Prefs::GetFloat("volume", -1.0f), 0.25f);
        EXPECT_TRUE(Prefs::HasKey("volume"));
        // SQLite keeps a NaN as NULL, which reads back as no value, cached or not.
        if (sqlite) {
            EXPECT_EQ(Prefs::GetFloat("nan", -1.0f), -1.0f);
        }
    };
    // These misses come first on purpose: a cached "absent" must not hide the writes that follow.
    for (const char* key : {"coins", "level", "name", "volume", "nan"}) {
        EXPECT_FALSE(Prefs::HasKey(key));
        EXPECT_EQ(Prefs::GetInt(key, 7), 7);
    }
    Prefs::SetInt("coins", 100);
    EXPECT_EQ(Prefs::GetInt("coins"), 100);
    // The read just above may have cached 100, so this write has to replace it.
    Prefs::SetInt("coins", 250);
    Prefs::SetInt("level", 3);
    EXPECT_TRUE(Prefs::HasKey("level"));
    Prefs::DeleteKey("level");
    // The name changes from int to string, so a cached int must not answer once the string is
    // written.
    Prefs::SetInt("name", 1);
    EXPECT_EQ(Prefs::GetInt("name"), 1);
    Prefs::SetString("name", "second");
    Prefs::SetFloat("volume", 0.25f);
    Prefs::SetFloat("nan", std::nanf(""));
    expectState("same connection");
    if (sqlite) {
        // Opening the same folder again replaces the connection, so the answers now come from the
        // file.
        ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
        expectState("reopened");
    }
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_EQ(Prefs::GetString("name", "none"), "none");
    if (sqlite) {
        // The deletion must have reached the file as well, not just the values held in memory.
        ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
        EXPECT_TRUE(Prefs::Entries().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "Sqlite" : "Memory";
                         });

// Counts the syncs SQLite asks of the disk while it lives, by standing in as the default file
// system: each file is the real one, opened in place, with a method table whose xSync counts.
class SyncCounter {
public:
    // Copies the default file system, changes its name and its open method, and registers the copy
    // as the new default. Only databases opened after this go through the counter. The copy needs
    // a name of its own, as SQLite looks file systems up by name.
    SyncCounter() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "sync-counter";
        vfs_.xOpen = Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Makes the real file system the default again. The copy and its method tables are static, so
    // a store still open through them keeps valid pointers after the counter is gone.
    ~SyncCounter() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // A copy's destructor would unregister the shared file system while the first counter still
    // needs it.
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;
    static int syncs() { return syncs_; }
    static void Reset() { syncs_ = 0; }

private:
    // The real file system opens the file in SQLite's own buffer and sets its method table. That
    // table is then swapped for a copy that differs in xSync only, so other calls go straight to
    // the real functions.
    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        int rc = real_->xOpen(real_, name, file, flags, outFlags);
        if (rc == SQLITE_OK && file->pMethods) {
            // One copy is made for each distinct real table, and files that share a table share
            // the copy. Map nodes do not move on insertion, so the address given to an open file
            // stays valid as more tables are added.
            auto [it, fresh] = tables_.try_emplace(file->pMethods, *file->pMethods);
            if (fresh) {
                real_sync_ = file->pMethods->xSync;
                it->second.xSync = Sync;
            }
            file->pMethods = &it->second;
        }
        return rc;
    }
    // Counts and then passes the call on, so the disk is still synced as SQLite asked.
    static int Sync(sqlite3_file* file, int flags) {
        ++syncs_;
        return real_sync_(file, flags);
    }
    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline std::map<const sqlite3_io_methods*, sqlite3_io_methods> tables_;
    static inline int (*real_sync_)(sqlite3_file*, int) = nullptr;
    static inline int syncs_ = 0;
};

class PrefsFileTest : public ::testing::Test {
protected:
    TempFolder dir;
    TestWorld world;
    // The path OpenSqlite uses inside the folder, needed by tests that prepare or inspect the file
    // themselves.
    std::string file() const { return dir.path() + "/prefs.db"; }
};

TEST_F(PrefsFileTest, EveryValueIsThereAfterReopening) {
    ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
    for (int i = 0; i < 200; ++i) Prefs::SetInt("LevelStatusKey" + std::to_string(i), i % 4);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetString("CROSS_ADS_INFO0", R"({"id":7,"videoUrl":"v","gameUrl":"g","gameName":"n"})");
    Prefs::DeleteKey("LevelStatusKey199");
    Prefs::UseMemory();  // closes the file without any explicit save
    // The memory store does not show the file's values, so what is read after the next open must
    // come from disk.
    EXPECT_FALSE(Prefs::HasKey("volume"));

    ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
    // Stops before 199, the key deleted above; key 7, for example, must hold 7 % 4 = 3.
    for (int i = 0; i < 199; ++i) ASSERT_EQ(Prefs::GetInt("LevelStatusKey" + std::to_string(i), -1), i % 4);
    EXPECT_FALSE(Prefs::HasKey("LevelStatusKey199"));
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::GetString("CROSS_ADS_INFO0"), R"({"id":7,"videoUrl":"v","gameUrl":"g","gameName":"n"})");

    // The file is a plain SQLite database in WAL mode with the one documented table (readable
    // once the game has let go of it: the store holds its lock while open).
    Prefs::UseMemory();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = 'volume'", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The kind column holds the number of the PrefKind, so changing the enum's values would
    // misread existing files.
    EXPECT_EQ(sqlite3_column_int(st, 0), static_cast<int>(PrefKind::Float));
    // 0.75 has an exact binary form, so widening the float to a double changes nothing.
    EXPECT_DOUBLE_EQ(sqlite3_column_double(st, 1), 0.75);
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // WAL mode is recorded in the database file, so a fresh connection reports it.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(PrefsFileTest, AFirstLaunchSyncsTheDiskOnlyOnceItsFirstFrameIsOver) {
    // Must exist before the store is opened, since SQLite takes the default file system at that
    // moment.
    SyncCounter counter;
    // A first launch: its defaults are committed without a sync until the first frame ends,
    // however many (more than the log holds before it checkpoints).
    ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
    auto writeMany = [](const std::string& prefix) {
        // Each set is a write of its own, and 1200 of them go past the 1000 pages at which SQLite
        // by default checkpoints its log.
        for (int i = 0; i < 1200; ++i) Prefs::SetInt(prefix + std::to_string(i), i);
    };
    for (int i = 0; i < 20; ++i) Prefs::SetInt("LevelStatusKey" + std::to_string(i), 1);
    writeMany("before");
    EXPECT_EQ(SyncCounter::syncs(), 0);
    // After it, the log's checkpoints sync again.
    world.Step();
    writeMany("after");
    EXPECT_GT(SyncCounter::syncs(), 0) << "the checkpoint of a full log syncs";
    // Cleared so that the next count belongs to this one write and its Save, not to the
    // checkpoints before.
    SyncCounter::Reset();
    Prefs::SetInt("LevelStatusKey20", 1);
    Prefs::Save();
    EXPECT_GT(SyncCounter::syncs(), 0) << "a Save syncs";

    // A store that was there before syncs from the start, as it always did.
    Prefs::UseMemory();
    // Reset after closing, because the close may sync too and would hide whether the new write
    // did.
    SyncCounter::Reset();
    ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
    Prefs::SetInt("LevelStatusKey21", 1);
    EXPECT_GT(SyncCounter::syncs(), 0) << "the first write into a new log syncs its header";
    Prefs::UseMemory();

    // A first launch that ends before any frame, or saves before one, still syncs what it wrote.
    for (bool save : {false, true}) {
        // A new folder for each round, so that the store is created afresh and counts as a first
        // launch.
        TempFolder other;
        ASSERT_TRUE(Prefs::OpenSqlite(other.path()));
        Prefs::SetInt("LevelStatusKey0", 1);
        // Reset after the write, so the count covers just the Save and the close.
        SyncCounter::Reset();
        if (save) Prefs::Save();
        Prefs::UseMemory();
        EXPECT_GT(SyncCounter::syncs(), 0) << (save ? "saved" : "closed");
    }
    ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
    // Values from both before and after the first frame must have survived, including keys 20 and
    // 21, which were written later on.
    for (int i = 0; i <= 21; ++i) EXPECT_EQ(Prefs::GetInt("LevelStatusKey" + std::to_string(i)), 1) << i;
    EXPECT_EQ(Prefs::GetInt("before1199"), 1199);
    EXPECT_EQ(Prefs::GetInt("after1199"), 1199);
}

TEST_F(PrefsFileTest, AKilledWriterLosesNothingItWasToldWasWritten) {
    // The child reports a number only after the write for it has returned, so each number read by
    // the parent stands for a write that must survive the kill.
    KilledChild writer([&](const KilledChild::Report& report) {
        // Leaves with _exit, so the child does not run the parent's exit handlers or go on into
        // the test framework.
        if (!Prefs::OpenSqlite(dir.path())) _exit(2);
        for (int i = 0; i < 10000; ++i) {
            // The first writes as a first launch's start-up makes them, the rest as later play.
            if (i == 1000) Prefs::EndStartup();
            Prefs::SetInt("key" + std::to_string(i), i * 3);
            report(i);
        }
    });
    ASSERT_TRUE(writer.started());
    int last = -1;
    int v = 0;
    while (last < 3000 && writer.Read(v)) last = v;
    // Numbers sent before the kill may still be waiting in the pipe; reading them all makes last
    // the highest write reported.
    ASSERT_TRUE(writer.KillAndDrain([&](int n) { last = n; }));  // reported before it died
    // At least 3000 puts the kill well past the switch at 1000, so both phases of writing are
    // covered.
    ASSERT_GE(last, 3000);
    ASSERT_LT(last, 9999) << "killed too late to be mid-way";

    ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
    int missing = 0;
    // Only reported writes are checked. If last is 3500, key3501 may or may not exist, as the
    // child can die between a write and its report.
    for (int i = 0; i <= last; ++i)
        if (Prefs::GetInt("key" + std::to_string(i), -1) != i * 3) ++missing;
    EXPECT_EQ(missing, 0) << "of " << last + 1 << " reported writes";
    // The store must also take new writes after recovering from the kill.
    Prefs::SetInt("after", 1);
    EXPECT_EQ(Prefs::GetInt("after"), 1);
}

TEST_F(PrefsFileTest, ACorruptFileIsSetAsideAndTheGameGetsAFreshStore) {
    // A run of 'x' lacks the header of an SQLite file, so it cannot be taken for a database.
    const std::string garbage(4096, 'x');
    { std::ofstream(file(), std::ios::binary) << garbage; }
    ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
    EXPECT_STREQ(Prefs::BackendKind(), "sqlite");
    ASSERT_EQ(world.log().Lines(LogLevel::Error).size(), 1u);
    EXPECT_NE(world.log().Lines(LogLevel::Error)[0].find("kept it as " + file() +
                                                         ".corrupt-1 and started a new one"),
              std::string::npos)
        << world.log().Lines(LogLevel::Error)[0];
    // The damaged file is kept byte for byte under the new name, so nothing in it is lost.
    EXPECT_EQ(ReadAll(file() + ".corrupt-1"), garbage);
    Prefs::SetInt("CoinKey", 30);
    Prefs::UseMemory();
    ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
    EXPECT_EQ(Prefs::GetInt("CoinKey"), 30);

    // Someone else's database under that name is not ours either; the earlier copy is kept.
    Prefs::UseMemory();
    std::filesystem::remove(file());
    // The log and shared-memory files belong to the old database and must not be left beside the
    // new one.
    std::filesystem::remove(file() + "-wal");
    std::filesystem::remove(file() + "-shm");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
    // The table has the store's name but other columns, so the name alone must not be enough to
    // accept it.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(a, b)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    world.log().Clear();
    ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
    // The number moves on to 2 because the first copy still holds 1.
    EXPECT_TRUE(world.log().ContainsSubstring("kept it as " + file() + ".corrupt-2"));
    EXPECT_TRUE(std::filesystem::exists(file() + ".corrupt-1"));
    Prefs::SetString("k", "v");
    EXPECT_EQ(Prefs::GetString("k"), "v");
}

TEST_F(PrefsFileTest, AStoreThatCannotBeOpenedFallsBackToMemory) {
    // A folder below a regular file can never be created, whoever runs the test.
    std::string blocker = dir.Write("blocker", "file");
    EXPECT_FALSE(Prefs::OpenSqlite(blocker + "/data"));
    EXPECT_STREQ(Prefs::BackendKind(), "memory");
    ASSERT_EQ(world.log().Lines(LogLevel::Error).size(), 1u);
    // rfind from position 0 tests for a prefix; the reason after the bracket comes from the system
    // and is left open.
    EXPECT_EQ(
        world.log().Lines(LogLevel::Error)[0].rfind("Prefs: cannot open " + blocker + "/data/prefs.db (", 0),
        0u);
    // The game can go on after the failure: values are kept for this run, in memory.
    Prefs::SetInt("HintKey", 2);
    EXPECT_EQ(Prefs::GetInt("HintKey"), 2);
}

}  // namespace

namespace {

// Writes one store with a coin count through the game's own path, then lets go of it.
void SaveCoins(const std::string& folder, int coins) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(Prefs::OpenSqlite(folder));
    Prefs::SetInt("CoinKey", coins);
    Prefs::UseMemory();
}

// Runs statements on the file directly, without Prefs, and creates the database if there is none.
// The store must not have the file open at that time, because it holds a lock.
void Sql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // EXPECT rather than ASSERT, so that the message is freed and the database closed on failure
    // too.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

}  // namespace

TEST_F(PrefsFileTest, AStoreHeldByAnotherRunningGameIsRefusedAndLeftAlone) {
    SaveCoins(dir.path(), 40);
    // Two pipes order the processes: the child writes to ready once it holds the store, and waits
    // on release before it exits.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    // The parent's store is back in memory at this point, so no open SQLite connection is carried
    // across the fork.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The exit codes tell the parent which step failed: 2 for the store, 3 and 4 for the
        // pipes.
        if (!Prefs::OpenSqlite(dir.path()) || Prefs::GetInt("CoinKey") != 40) _exit(2);
        Prefs::SetInt("CoinKey", 41);
        char c = 1;
        if (write(ready[1], &c, 1) != 1) _exit(3);
        if (read(release[0], &c, 1) != 1) _exit(4);  // holds the store until told
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has the store open and has written 41, so the attempt below is sure
    // to meet a held store.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    const std::string before = ReadAll(file());
    PrefsFileState state = PrefsFileState::Opened;
    EXPECT_FALSE(Prefs::OpenSqlite(dir.path(), &state));
    EXPECT_EQ(state, PrefsFileState::Held);
    ASSERT_EQ(world.log().Lines(LogLevel::Error).size(), 1u);
    EXPECT_EQ(world.log().Lines(LogLevel::Error)[0].rfind(
                  "Prefs: the saved game " + file() + " is in use by another running game (", 0),
              0u)
        << world.log().Lines(LogLevel::Error)[0];
    // A lock must not be taken for damage: renaming the file would pull it from under the running
    // game.
    EXPECT_FALSE(std::filesystem::exists(file() + ".corrupt-1"));
    EXPECT_EQ(ReadAll(file()), before);
    ASSERT_EQ(write(release[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The child left by _exit without closing its store, so the 41 read below must already have
    // been on file when it was written.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Once the other game is gone, its progress is there.
    ASSERT_TRUE(Prefs::OpenSqlite(dir.path(), &state));
    EXPECT_EQ(state, PrefsFileState::Opened);
    EXPECT_EQ(Prefs::GetInt("CoinKey"), 41);
}

// Run as a user who may read but not write the store (root may write anything, so a root test
// drops to "nobody" in a child first).
TEST_F(PrefsFileTest, AStoreThatCanOnlyBeReadIsPlayedFromWithAWarningAndLeftUntouched) {
    struct Case {
        const char* what;
        // With 0555 no file can be created beside the store; with 0777 that is possible, but the
        // store itself, set to 0444, still cannot be written.
        mode_t folder;
    };
    for (const Case& c :
         {Case{"read-only folder", 0555}, Case{"read-only file in a folder of others", 0777}}) {
        SCOPED_TRACE(c.what);
        TempFolder data;
        SaveCoins(data.path(), 75);
        const std::string f = data.path() + "/prefs.db";
        const std::string before = ReadAll(f);
        ASSERT_EQ(chmod(f.c_str(), 0444), 0);
        ASSERT_EQ(chmod(data.path().c_str(), c.folder), 0);
        // Dropping root cannot be undone, so it happens in a child and the test process keeps its
        // rights.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The group goes first: once the user is no longer root, the group can no longer be
            // changed.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
            world.log().Clear();
            PrefsFileState state = PrefsFileState::Opened;
            // False although the saved values are readable, as this run will not be saved; the
            // state tells this case from the others.
            if (Prefs::OpenSqlite(data.path(), &state)) _exit(11);
            // The state is added to the exit code, so the parent's failure message shows which one
            // came back.
            if (state != PrefsFileState::ReadOnly) _exit(12 + static_cast<int>(state));
            // The saved coins were carried over into the memory store the run continues on.
            if (Prefs::GetInt("CoinKey") != 75) _exit(20);
            Prefs::SetInt("CoinKey", 80);  // the run goes on in memory
            if (Prefs::GetInt("CoinKey") != 80) _exit(21);
            auto warnings = world.log().Lines(LogLevel::Warning);
            if (warnings.size() != 1 ||
                warnings[0].rfind("Prefs: the saved game " + f + " cannot be written (", 0) != 0 ||
                warnings[0].find("); playing from it, but nothing from this run will be saved") ==
                    std::string::npos)
                _exit(22);
            if (!world.log().Lines(LogLevel::Error).empty()) _exit(23);
            Prefs::UseMemory();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << WEXITSTATUS(status);
        // Write permission on the folder is needed before an ordinary user can delete anything in
        // it.
        ASSERT_EQ(chmod(data.path().c_str(), 0755), 0);
        EXPECT_EQ(ReadAll(f), before);
        EXPECT_FALSE(std::filesystem::exists(f + ".corrupt-1"));
        ASSERT_EQ(chmod(f.c_str(), 0644), 0);
    }
}

TEST_F(PrefsFileTest, WhatIsNoStoreAtAllIsNeitherPlayedOverNorSetAside) {
    struct Case {
        const char* what;
        // Puts the object under test at the exact path where the store expects its file.
        std::function<void(const std::string&)> make;
        const char* why;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& f) { std::filesystem::create_directory(f); },
         "a folder, not a file"},
        {"a link to a device", [](const std::string& f) { std::filesystem::create_symlink("/dev/zero", f); },
         "not a regular file"},
        {"a pipe", [](const std::string& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder data;
        const std::string f = data.path() + "/prefs.db";
        c.make(f);
        world.log().Clear();
        // Starts with a value that must not come back, so a call that never sets the state is
        // noticed.
        PrefsFileState state = PrefsFileState::Opened;
        EXPECT_FALSE(Prefs::OpenSqlite(data.path(), &state));
        EXPECT_EQ(state, PrefsFileState::Unusable);
        // Compares the whole list, so one line with this exact text is required and any second
        // error fails.
        EXPECT_EQ(world.log().Lines(LogLevel::Error),
                  (std::vector<std::string>{"Prefs: cannot open " + f + " (" + c.why +
                                            "); running on an in-memory store, nothing will be saved"}));
        EXPECT_FALSE(std::filesystem::exists(f + ".corrupt-1"));
    }
}

TEST_F(PrefsFileTest, OurTableWithoutItsKeyIsRepairedAndAForeignDatabaseSetAsideByteForByte) {
    // The game's columns without the primary key: every key's newest row is kept.
    Sql(file(),
        "CREATE TABLE prefs(key TEXT, kind INTEGER, value);"
        "INSERT INTO prefs VALUES('CoinKey', 1, 10), ('HintKey', 1, 3), ('CoinKey', 1, 25), (NULL, 1, 9);");
    ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
    // CoinKey has two rows, 10 and then 25, and the later one wins. The row with a NULL key must
    // not stop the repair.
    EXPECT_EQ(Prefs::GetInt("CoinKey"), 25);
    EXPECT_EQ(Prefs::GetInt("HintKey"), 3);
    EXPECT_EQ(world.log().Lines(LogLevel::Warning),
              (std::vector<std::string>{
                  "Prefs: the store " + file() +
                  ": its table had no primary key; rebuilt it, keeping each key's newest value"}));
    EXPECT_TRUE(world.log().Lines(LogLevel::Error).empty());
    // Written and read back through a reopened file, to show that the rebuilt table takes updates
    // of an existing key.
    Prefs::SetInt("CoinKey", 30);
    Prefs::UseMemory();
    ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
    EXPECT_EQ(Prefs::GetInt("CoinKey"), 30);
    Prefs::UseMemory();

    // Someone else's database, with or without a table of our name: set aside as it was found.
    const char* foreign[] = {
        "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value); CREATE TABLE other(a);",
    };
    // Counts the files set aside so far: the first database becomes .corrupt-1 and the second
    // .corrupt-2.
    int n = 0;
    // The second database contains exactly the store's table plus one more, and that extra table
    // alone makes it foreign.
    for (const char* sql : foreign) {
        SCOPED_TRACE(sql);
        std::filesystem::remove(file());
        Sql(file(), sql);
        // Taken before the store sees the file; the copy set aside must match it, so inspecting a
        // foreign database may not change it.
        const std::string before = ReadAll(file());
        world.log().Clear();
        ASSERT_TRUE(Prefs::OpenSqlite(dir.path()));
        const std::string aside = file() + ".corrupt-" + std::to_string(++n);
        ASSERT_EQ(world.log().Lines(LogLevel::Error).size(), 1u);
        EXPECT_NE(world.log().Lines(LogLevel::Error)[0].find("not this game's store"), std::string::npos)
            << world.log().Lines(LogLevel::Error)[0];
        EXPECT_EQ(ReadAll(aside), before);
        // The replacement starts empty; no coin count from the repaired store may reappear.
        EXPECT_FALSE(Prefs::HasKey("CoinKey"));
        Prefs::UseMemory();
    }
}
