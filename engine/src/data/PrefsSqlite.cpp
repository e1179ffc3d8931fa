// The SQLite preferences store.
//
// Durability: WAL journal with synchronous=NORMAL, the standard choice against a killed process.
// Each write is its own transaction, committed (appended to the WAL) before the call returns;
// the WAL lives in the operating system's file cache until a checkpoint, so a process killed at
// any point, SIGKILL included, loses nothing that was committed. Only a power loss or a kernel
// crash can drop the last commits, which synchronous=FULL would prevent at the price of an fsync
// per write; Prefs::Save checkpoints and syncs for the moments that matter. Keys and values are
// always bound as parameters.
//
// A store this run creates syncs nothing until the first frame has ended (Prefs::EndStartup),
// a Save or the close, whichever comes first: what it holds until then is the first launch's
// defaults, which a power loss in those milliseconds costs nothing to lose (the next start is
// a first launch again, and a file left half written is set aside and replaced). Its writes are
// committed exactly as later ones, so a killed process loses none of them. This keeps the
// disk's syncs (a millisecond each, far more on a busy disk) out of the first launch's start.
//
// Reads go through a write-through cache: the first read of a key asks the database, every
// later one is answered from memory, and each write updates the cache only once its commit has
// returned.
//
// The connection holds its lock for as long as it is open (locking_mode=EXCLUSIVE): a second
// process cannot open the same store meanwhile (it times out and is told the store is held), and
// in exchange reads need no lock or shared-memory round trip.
//
// An existing file is first looked at through a read-only connection and changed only once it
// is known to be this game's store: a foreign database or a damaged file is set aside exactly as
// it was found, and a store that can be read but not written is played from, unsaved.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/Prefs.hpp"

namespace engine {

namespace {

// Owns a connection.
class Database {
public:
    Database() = default;
    ~Database() {
        if (db_) sqlite3_close_v2(db_);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    sqlite3** out() { return &db_; }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// A prepared statement, reused: every use resets it on the way out.
class Statement {
public:
    Statement() = default;
    ~Statement() {
        if (stmt_) sqlite3_finalize(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    }
    sqlite3_stmt* get() const { return stmt_; }

    class Use {
    public:
        explicit Use(Statement& s) : stmt_(s.stmt_) {}
        ~Use() {
            sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        // The text stays owned by the caller until the statement is reset (no copy is made).
        void Text(int index, const std::string& s) {
            sqlite3_bind_text64(stmt_, index, s.data(), s.size(), nullptr, SQLITE_UTF8);
        }
        void Int(int index, int64_t v) { sqlite3_bind_int64(stmt_, index, v); }
        void Real(int index, double v) { sqlite3_bind_double(stmt_, index, v); }
        int Step() { return sqlite3_step(stmt_); }
        sqlite3_stmt* get() const { return stmt_; }

    private:
        sqlite3_stmt* stmt_;
    };

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool IsCorruptCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool IsBusyCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The file cannot be written by us (permissions, a read-only folder or file system).
bool IsReadOnlyCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

std::optional<PrefValue> ReadValue(sqlite3_stmt* s, int kindCol, int valueCol) {
    int kind = sqlite3_column_int(s, kindCol);
    int type = sqlite3_column_type(s, valueCol);
    switch (static_cast<PrefKind>(kind)) {
        case PrefKind::Int: {
            if (type != SQLITE_INTEGER) return std::nullopt;
            sqlite3_int64 v = sqlite3_column_int64(s, valueCol);
            if (v < INT_MIN || v > INT_MAX) return std::nullopt;
            return PrefValue{static_cast<int>(v)};
        }
        case PrefKind::Float:
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
            return PrefValue{static_cast<float>(sqlite3_column_double(s, valueCol))};
        case PrefKind::String: {
            if (type != SQLITE_TEXT) return std::nullopt;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, valueCol));
            int n = sqlite3_column_bytes(s, valueCol);
            return PrefValue{std::string(text ? text : "", static_cast<size_t>(n))};
        }
    }
    return std::nullopt;  // a kind this game never writes
}

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID";

// What a read-only look at an existing file found, before anything in it is changed.
struct Inspection {
    PrefsFileState state = PrefsFileState::Opened;  // Opened: this game's store (or an empty database)
    bool needsKey = false;                          // our table, but without its primary key
    std::vector<PrefEntry> entries;                 // every readable row, for a read-only run
    std::string error;
};

int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Column(sqlite3_stmt* st, int col) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, col)));
}

// Reads the schema and rows through `db`; a non-OK code when the file could not be read.
int Look(sqlite3* db, Inspection& r) {
    std::string check;
    int rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* st) {
        if (check.empty()) check = Column(st, 0);
    });
    if (rc != SQLITE_OK) return rc;
    if (check != "ok") {
        r.state = PrefsFileState::NotOurs;
        r.error = "integrity check failed: " + check;
        return SQLITE_OK;
    }
    std::set<std::string> tables, others;
    rc = Query(db, "SELECT type, name, tbl_name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%'",
               [&](sqlite3_stmt* st) {
                   std::string type = Column(st, 0), name = Column(st, 1), table = Column(st, 2);
                   if (type == "table")
                       tables.insert(name);
                   else if (!(type == "index" && table == "prefs"))
                       others.insert(type + " " + name);
               });
    if (rc != SQLITE_OK) return rc;
    if (tables.empty() && others.empty()) return SQLITE_OK;  // created, never written
    auto foreign = [&](const std::string& why) {
        r.state = PrefsFileState::NotOurs;
        r.error = "not this game's store: " + why;
        return SQLITE_OK;
    };
    if (tables != std::set<std::string>{"prefs"} || !others.empty()) {
        std::string list;
        for (const auto& t : tables)
            if (t != "prefs") list += (list.empty() ? "" : ", ") + t;
        for (const auto& o : others) list += (list.empty() ? "" : ", ") + o;
        return foreign(tables.count("prefs") ? "it also holds " + list : "it holds " + list);
    }
    std::set<std::string> columns;
    bool keyIsKey = false;
    int keys = 0;
    rc = Query(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* st) {
        std::string name = Column(st, 1);
        columns.insert(name);
        if (sqlite3_column_int(st, 5) > 0) {
            ++keys;
            if (name == "key") keyIsKey = true;
        }
    });
    if (rc != SQLITE_OK) return rc;
    if (columns != std::set<std::string>{"key", "kind", "value"})
        return foreign("its prefs table has other columns");
    r.needsKey = !(keyIsKey && keys == 1);
    // Without the key's uniqueness a key may have several rows: the newest counts.
    const char* rows = r.needsKey
                           ? "SELECT key, kind, value FROM prefs WHERE key IS NOT NULL ORDER BY key, rowid"
                           : "SELECT key, kind, value FROM prefs ORDER BY key";
    return Query(db, rows, [&](sqlite3_stmt* st) {
        if (auto v = ReadValue(st, 1, 2)) {
            PrefKind kind = static_cast<PrefKind>(sqlite3_column_int(st, 1));
            if (!r.entries.empty() && r.entries.back().key == Column(st, 0))
                r.entries.back() = {Column(st, 0), kind, std::move(*v)};
            else
                r.entries.push_back({Column(st, 0), kind, std::move(*v)});
        }
    });
}

std::string UriOf(const std::string& file) {
    std::string out = "file:";
    for (char c : file) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "?immutable=1";
}

bool HasLog(const std::string& file) {
    std::error_code ec;
    return std::filesystem::exists(file + "-wal", ec) && std::filesystem::file_size(file + "-wal", ec) > 0;
}

Inspection Inspect(const std::string& file) {
    Inspection r;
    int rc = SQLITE_OK;
    {
        Database db;
        rc = sqlite3_open_v2(file.c_str(), db.out(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db.get(), 1);
            sqlite3_busy_timeout(db.get(), 2000);
            rc = Look(db.get(), r);
        }
        if (rc != SQLITE_OK) r.error = db.get() ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    }
    // A write-ahead store in a folder we cannot write has no shared-memory file to read through;
    // with no log beside it, reading the file as it stands sees everything it holds.
    if (rc != SQLITE_OK && IsReadOnlyCode(rc) && !HasLog(file)) {
        r = Inspection{};
        Database db;
        rc = sqlite3_open_v2(UriOf(file).c_str(), db.out(),
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db.get(), 1);
            rc = Look(db.get(), r);
        }
        if (rc != SQLITE_OK) r.error = db.get() ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
    }
    if (rc == SQLITE_OK) return r;
    r.entries.clear();
    if (IsBusyCode(rc))
        r.state = PrefsFileState::Held;
    else if (IsCorruptCode(rc))
        r.state = PrefsFileState::NotOurs;
    else
        r.state = PrefsFileState::Unusable;
    return r;
}

class SqlitePrefs final : public PrefsBackend {
public:
    // False with `error` and the SQLite code in `rc` (SQLITE_READONLY when the file opened but
    // cannot be written). `fresh`: there is no store yet; `needsKey`: rebuild the table with its
    // primary key, keeping every key's newest row.
    bool Open(const std::string& file, bool fresh, bool needsKey, std::string* error, int* code) {
        int& rc = *code;
        rc = sqlite3_open_v2(file.c_str(), db_.out(),
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, error);
        sqlite3_extended_result_codes(db_.get(), 1);
        sqlite3_busy_timeout(db_.get(), 2000);
        // Before anything is written: a file we may only read is played from, not changed.
        if (sqlite3_db_readonly(db_.get(), "main") == 1) {
            rc = SQLITE_READONLY;
            *error = "the file is read-only";
            return false;
        }
        // One game process owns its store: holding the lock for good spares every read the
        // locking and shared-memory work of a WAL read transaction.
        if ((rc = Exec("PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return Fail(rc, error);
        if (fresh && (rc = CreateFresh()) != SQLITE_OK) return Fail(rc, error);
        std::string mode;
        rc = sqlite3_exec(
            db_.get(), "PRAGMA journal_mode=WAL",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &mode, nullptr);
        if (rc != SQLITE_OK) return Fail(rc, error);
        if (mode != "wal") {
            rc = SQLITE_ERROR;
            *error = "the store cannot use a write-ahead log here (journal mode '" + mode + "')";
            return false;
        }
        // A new store is already unsynced (CreateFresh) and holds its table.
        if (!fresh && (rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) return Fail(rc, error);
        // Nor does it checkpoint meanwhile: a checkpoint that does not sync could leave the
        // database file half written by a power loss.
        if (fresh && (rc = Exec("PRAGMA wal_autocheckpoint=0")) != SQLITE_OK) return Fail(rc, error);
        unsynced_ = fresh;
        if (needsKey && (rc = AddKey()) != SQLITE_OK) return Fail(rc, error);
        if (!fresh && (rc = Exec(kCreateTable)) != SQLITE_OK) return Fail(rc, error);
        struct {
            Statement* stmt;
            const char* sql;
        } statements[] = {
            {&get_, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&set_,
             "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
            {&delete_, "DELETE FROM prefs WHERE key = ?1"},
            {&deleteAll_, "DELETE FROM prefs"},
            {&list_, "SELECT key, kind, value FROM prefs ORDER BY key"},
        };
        for (auto& s : statements) {
            if ((rc = s.stmt->Prepare(db_.get(), s.sql)) != SQLITE_OK) return Fail(rc, error);
        }
        return true;
    }

    std::optional<PrefValue> Get(const std::string& key) override { return Lookup(key).value; }

    bool Set(const std::string& key, const PrefValue& value, std::string* error) override {
        Statement::Use q(set_);
        q.Text(1, key);
        if (auto* i = std::get_if<int>(&value)) {
            q.Int(2, static_cast<int>(PrefKind::Int));
            q.Int(3, *i);
        } else if (auto* fl = std::get_if<float>(&value)) {
            q.Int(2, static_cast<int>(PrefKind::Float));
            q.Real(3, static_cast<double>(*fl));
        } else {
            q.Int(2, static_cast<int>(PrefKind::String));
            q.Text(3, std::get<std::string>(value));
        }
        bool committed = Done(q.Step(), error);
        // The database keeps a NaN as NULL, which reads back as no value: that one is read back.
        const float* f = std::get_if<float>(&value);
        bool exact = !(f && std::isnan(*f));
        Remember(key, committed && exact, Cached{true, value});
        return committed;
    }

    bool Has(const std::string& key) override { return Lookup(key).row; }

    bool Delete(const std::string& key, std::string* error) override {
        Statement::Use q(delete_);
        q.Text(1, key);
        return Remember(key, Done(q.Step(), error), Cached{false, std::nullopt});
    }

    bool DeleteAll(std::string* error) override {
        Statement::Use q(deleteAll_);
        bool ok = Done(q.Step(), error);
        cache_.clear();
        return ok;
    }

    bool Save(std::string* error) override {
        EndStartup();  // a checkpoint that syncs
        int rc = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc == SQLITE_OK) return true;
        if (error) *error = sqlite3_errmsg(db_.get());
        return false;
    }

    std::vector<PrefEntry> Entries() override {
        std::vector<PrefEntry> out;
        Statement::Use q(list_);
        while (q.Step() == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
            std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(q.get(), 0)));
            if (auto v = ReadValue(q.get(), 1, 2)) {
                PrefKind kind = static_cast<PrefKind>(sqlite3_column_int(q.get(), 1));
                out.push_back({std::move(key), kind, std::move(*v)});
            }
        }
        return out;
    }

    const char* Kind() const override { return "sqlite"; }

    void EndStartup() override {
        if (unsynced_ && Exec("PRAGMA synchronous=NORMAL") == SQLITE_OK) {
            unsynced_ = false;
            sqlite3_wal_autocheckpoint(db_.get(), 1000);  // the library's default
        }
    }

    // The checkpoint of the close syncs what was written.
    ~SqlitePrefs() override { EndStartup(); }

private:
    int Exec(const char* sql) { return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr); }

    // A new store is written in one transaction, with no journal file and no sync: the start-up
    // that follows (the switch to the write-ahead log included) syncs nothing either. A crash
    // before the first sync leaves an empty or unreadable file, which the next start replaces.
    int CreateFresh() {
        int rc = SQLITE_OK;
        for (const char* sql :
             {"PRAGMA journal_mode=MEMORY", "PRAGMA synchronous=OFF", "BEGIN", kCreateTable, "COMMIT"}) {
            if ((rc = Exec(sql)) != SQLITE_OK) {
                Exec("ROLLBACK");
                return rc;
            }
        }
        return rc;
    }

    // One transaction: a crash half-way leaves the old table as it was.
    int AddKey() {
        int rc = SQLITE_OK;
        for (const char* sql :
             {"BEGIN IMMEDIATE",
              "CREATE TABLE prefs_keyed(key TEXT PRIMARY KEY, kind INTEGER, value) WITHOUT ROWID",
              "INSERT INTO prefs_keyed SELECT key, kind, value FROM prefs WHERE rowid IN "
              "(SELECT max(rowid) FROM prefs WHERE key IS NOT NULL GROUP BY key)",
              "DROP TABLE prefs", "ALTER TABLE prefs_keyed RENAME TO prefs", "COMMIT"}) {
            if ((rc = Exec(sql)) != SQLITE_OK) {
                Exec("ROLLBACK");
                return rc;
            }
        }
        return rc;
    }

    bool Fail(int rc, std::string* error) {
        *error = db_.get() ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
        return false;
    }

    bool Done(int rc, std::string* error) {
        if (rc == SQLITE_DONE) return true;
        if (error) *error = sqlite3_errmsg(db_.get());
        return false;
    }

    // What the store holds for a key: whether it has a row, and its value when readable.
    struct Cached {
        bool row = false;
        std::optional<PrefValue> value;
    };

    // The read cache, filled on first read of a key. This connection is the store's only writer
    // (it holds the lock), so the cache stays true as long as every write updates it.
    const Cached& Lookup(const std::string& key) {
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        Cached c;
        {
            Statement::Use q(get_);
            q.Text(1, key);
            if (q.Step() == SQLITE_ROW) c = {true, ReadValue(q.get(), 0, 1)};
        }
        return cache_.emplace(key, std::move(c)).first->second;
    }

    // Write-through, after the commit: a write that failed leaves the key to be read again.
    bool Remember(const std::string& key, bool committed, Cached now) {
        if (committed)
            cache_.insert_or_assign(key, std::move(now));
        else
            cache_.erase(key);
        return committed;
    }

    // Declared first so that the statements are finalized before the connection closes.
    Database db_;
    Statement get_, set_, delete_, deleteAll_, list_;
    std::unordered_map<std::string, Cached> cache_;
    bool unsynced_ = false;  // created by this run, start-up not over yet
};

}  // namespace

PrefsFileOpen OpenSqlitePrefsFile(const std::string& file) {
    PrefsFileOpen out;
    auto fail = [&](PrefsFileState state, std::string why) {
        out.state = state;
        out.error = std::move(why);
        out.backend = nullptr;
        return std::move(out);
    };
    bool fresh = true;
    Inspection look;
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        // Opening a pipe would block and a device is no store; neither is set aside.
        if (!S_ISREG(st.st_mode))
            return fail(PrefsFileState::Unusable,
                        S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file");
        fresh = st.st_size == 0;
    } else if (errno != ENOENT) {
        return fail(PrefsFileState::Unusable, std::strerror(errno));
    }
    if (!fresh) {
        look = Inspect(file);
        if (look.state != PrefsFileState::Opened) return fail(look.state, look.error);
    }
    auto store = std::make_unique<SqlitePrefs>();
    std::string error;
    int rc = SQLITE_OK;
    if (store->Open(file, fresh, look.needsKey, &error, &rc)) {
        if (look.needsKey)
            out.note = "its table had no primary key; rebuilt it, keeping each key's newest value";
        out.state = PrefsFileState::Opened;
        out.backend = std::move(store);
        return out;
    }
    store.reset();
    if (IsBusyCode(rc)) return fail(PrefsFileState::Held, error);
    if (!fresh && IsReadOnlyCode(rc)) {
        // Played from as it stands: the run goes on in memory and the file is left untouched.
        auto memory = MakeMemoryPrefs();
        for (const PrefEntry& e : look.entries) memory->Set(e.key, e.value, nullptr);
        out.state = PrefsFileState::ReadOnly;
        out.error = error;
        out.backend = std::move(memory);
        return out;
    }
    return fail(IsCorruptCode(rc) ? PrefsFileState::NotOurs : PrefsFileState::Unusable, error);
}

}  // namespace engine
