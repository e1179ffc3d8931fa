#pragma once
// The key-value preferences store: typed int, float and string entries behind one static facade.
// Reading a key that holds another type returns the default. Main thread only (the facade also
// takes a lock, so a stray call from another thread cannot corrupt it).
//
// Backends: in memory (tests, and the fallback), and SQLite at <folder>/prefs.db, one table
// (key TEXT PRIMARY KEY, kind INTEGER, value) in WAL mode. Every write is its own transaction,
// committed before the call returns, so a process that is killed loses nothing it was told was
// written. A store that cannot be opened is logged as an error and the game goes on with an
// in-memory store; a corrupt file or a foreign database is first renamed aside, byte for byte
// as found (prefs.db.corrupt-N), and a fresh store started in its place.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Stored in the `kind` column.
enum class PrefKind : int { Int = 1, Float = 2, String = 3 };

using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
    std::string key;
    PrefKind kind;
    PrefValue value;
    // The value as text: decimal int, shortest float that reads back the same, the string as is.
    std::string ValueText() const;
};

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    virtual std::optional<PrefValue> Get(const std::string& key) = 0;
    // False (with the reason in `error`) when the write could not be committed.
    virtual bool Set(const std::string& key, const PrefValue& value, std::string* error) = 0;
    virtual bool Has(const std::string& key) = 0;
    virtual bool Delete(const std::string& key, std::string* error) = 0;
    virtual bool DeleteAll(std::string* error) = 0;
    virtual bool Save(std::string* error) = 0;
    // The game's first frame is over (see Prefs::EndStartup).
    virtual void EndStartup() {}
    // Every entry, ordered by key.
    virtual std::vector<PrefEntry> Entries() = 0;
    virtual const char* Kind() const = 0;  // "memory" or "sqlite"
};

std::unique_ptr<PrefsBackend> MakeMemoryPrefs();

// What became of <folder>/prefs.db.
enum class PrefsFileState {
    Opened,    // read and written
    ReadOnly,  // read, but it cannot be written: the run plays from a copy in memory
    Held,      // another running game holds it
    NotOurs,   // a damaged file or someone else's database (to be set aside)
    Unusable,  // cannot be opened at all (a folder, a device, no permission to create it)
};
struct PrefsFileOpen {
    PrefsFileState state = PrefsFileState::Unusable;
    std::unique_ptr<PrefsBackend> backend;  // set when Opened or ReadOnly
    std::string error;                      // why, unless Opened
    std::string note;                       // a repair made while opening, to be logged
};
// Looks at an existing file read-only first and changes nothing in it unless it is this game's
// store and can be written.
PrefsFileOpen OpenSqlitePrefsFile(const std::string& file);

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every write is already committed; Save also checkpoints the SQLite log into the database
    // file and syncs it, so the data survives a power loss as well.
    static void Save();
    // Called by the engine when its first frame has ended. A store created by this run writes
    // the first launch's defaults without syncing the disk until then (each write is still
    // committed before it returns, so a killed process loses none of them); from here on, and
    // at any Save before, it syncs as every store does.
    static void EndStartup();

    // Switches to a fresh in-memory store.
    static void UseMemory();
    // Opens (or creates) <folder>/prefs.db. False when it fell back to memory (logged): then
    // `state` tells a store held by another game (the caller should not play), one that could
    // only be read (its values are loaded, nothing will be saved) or one that is unusable.
    static bool OpenSqlite(const std::string& folder, PrefsFileState* state = nullptr);
    static void SetBackend(std::unique_ptr<PrefsBackend> backend);
    // Every entry ordered by key, for `--dump-prefs` (print key=ValueText()).
    static std::vector<PrefEntry> Entries();
    static const char* BackendKind();
};

}  // namespace engine
