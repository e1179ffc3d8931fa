/*
 * Keeps preferences as typed values under string keys, behind one process-wide facade. Calls lock
 * the facade's mutex and forward to the current backend, which starts as an in-memory map and is
 * replaced through SetBackend. OpenSqlite picks the backend from the state of the file and stays
 * in memory when it cannot use it. Failed writes, deletes and saves are logged, not returned to
 * the caller.
 */
#include "engine/Prefs.hpp"

#include <charconv>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/Log.hpp"

namespace engine {

std::string PrefEntry::ValueText() const {
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) {
        char buf[32];
        // Gives the shortest text that reads back as the same float: 0.1f becomes 0.1, where
        // to_string would give 0.100000. No terminator is written, so the string is cut at
        // res.ptr.
        auto res = std::to_chars(buf, buf + sizeof(buf), *f);
        return std::string(buf, res.ptr);
    }
    return std::get<std::string>(value);
}

namespace {

PrefKind KindOf(const PrefValue& v) {
    if (std::holds_alternative<int>(v)) return PrefKind::Int;
    if (std::holds_alternative<float>(v)) return PrefKind::Float;
    return PrefKind::String;
}

// Its writes report no failure, so the error pointer is ignored and may be null. The ordered map
// makes Entries come out sorted by key, as the SQLite store's query does.
class MemoryPrefs final : public PrefsBackend {
public:
    std::optional<PrefValue> Get(const std::string& key) override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    bool Set(const std::string& key, const PrefValue& value, std::string*) override {
        values_[key] = value;
        return true;
    }
    bool Has(const std::string& key) override { return values_.count(key) != 0; }
    bool Delete(const std::string& key, std::string*) override {
        values_.erase(key);
        return true;
    }
    bool DeleteAll(std::string*) override {
        values_.clear();
        return true;
    }
    bool Save(std::string*) override { return true; }
    std::vector<PrefEntry> Entries() override {
        std::vector<PrefEntry> out;
        for (auto& [k, v] : values_) out.push_back({k, KindOf(v), v});
        return out;
    }
    const char* Kind() const override { return "memory"; }

private:
    std::map<std::string, PrefValue> values_;
};

struct Facade {
    std::mutex mutex;
    // Calls made before OpenSqlite land here. The backend is never null, which the calls below
    // rely on.
    std::unique_ptr<PrefsBackend> backend = MakeMemoryPrefs();
};

Facade& facade() {
    static Facade f;
    return f;
}

template <class T>
T Read(const std::string& key, const T& defaultValue) {
    Facade& f = facade();
    std::lock_guard lock(f.mutex);
    std::optional<PrefValue> v = f.backend->Get(key);
    if (!v) return defaultValue;
    // No conversion is made: after SetInt of 3, GetFloat with default 1.5 returns 1.5, though
    // HasKey is still true.
    if (const T* t = std::get_if<T>(&*v)) return *t;
    return defaultValue;  // stored under another type
}

void Write(const std::string& key, PrefValue value) {
    Facade& f = facade();
    std::lock_guard lock(f.mutex);
    std::string error;
    if (!f.backend->Set(key, value, &error)) Log::Error("Prefs: could not store '" + key + "': " + error);
}

// Numbered so that an earlier set-aside file is never overwritten.
std::string AsideName(const std::string& file) {
    std::error_code ec;
    // With prefs.db.corrupt-1 taken, the name is prefs.db.corrupt-2.
    for (int n = 1;; ++n) {
        std::string candidate = file + ".corrupt-" + std::to_string(n);
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

}  // namespace

std::unique_ptr<PrefsBackend> MakeMemoryPrefs() {
    return std::make_unique<MemoryPrefs>();
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Read<int>(key, defaultValue);
}
void Prefs::SetInt(const std::string& key, int value) {
    Write(key, value);
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Read<float>(key, defaultValue);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Write(key, value);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

bool Prefs::HasKey(const std::string& key) {
    Facade& f = facade();
    std::lock_guard lock(f.mutex);
    return f.backend->Has(key);
}

void Prefs::DeleteKey(const std::string& key) {
    Facade& f = facade();
    std::lock_guard lock(f.mutex);
    std::string error;
    if (!f.backend->Delete(key, &error)) Log::Error("Prefs: could not delete '" + key + "': " + error);
}

void Prefs::DeleteAll() {
    Facade& f = facade();
    std::lock_guard lock(f.mutex);
    std::string error;
    if (!f.backend->DeleteAll(&error)) Log::Error("Prefs: could not delete every key: " + error);
}

void Prefs::Save() {
    Facade& f = facade();
    std::lock_guard lock(f.mutex);
    std::string error;
    if (!f.backend->Save(&error)) Log::Error("Prefs: could not save: " + error);
}

// A SQLite store created in this run leaves its unsynced start-up mode here.
void Prefs::EndStartup() {
    Facade& f = facade();
    std::lock_guard lock(f.mutex);
    f.backend->EndStartup();
}

void Prefs::UseMemory() {
    SetBackend(MakeMemoryPrefs());
}

// Values are not carried over from the old backend. It is destroyed under the lock, so a SQLite
// store closes before another call can get in.
void Prefs::SetBackend(std::unique_ptr<PrefsBackend> backend) {
    Facade& f = facade();
    std::lock_guard lock(f.mutex);
    f.backend = backend ? std::move(backend) : MakeMemoryPrefs();
}

// Returns true only when the file was opened for writing. After false there is still a working
// backend, either empty memory or one filled from a read-only file; state, which may be null,
// tells the cases apart.
bool Prefs::OpenSqlite(const std::string& folder, PrefsFileState* state) {
    namespace fs = std::filesystem;
    std::string file = (fs::path(folder) / "prefs.db").string();
    // An open SQLite store holds its file's lock, so reopening the same file without this would
    // find it held.
    UseMemory();  // closes the current store first
    std::error_code ec;
    fs::create_directories(folder, ec);  // a failure shows up as the open failing
    PrefsFileOpen open = OpenSqlitePrefsFile(file);
    if (open.state == PrefsFileState::NotOurs) {
        // Kept for whoever wants to recover it; the game starts over with a fresh store.
        std::string aside = AsideName(file);
        fs::rename(file, aside, ec);
        if (ec) {
            Log::Error("Prefs: the store " + file + " is unreadable (" + open.error +
                       ") and could not be set aside (" + ec.message() +
                       "); running on an in-memory store, nothing will be saved");
            if (state) *state = PrefsFileState::Unusable;
            return false;
        }
        // SQLite finds these side files by the database's name. Left behind, they would be taken
        // for the new store's own; renamed to match, they stay with the data they belong to.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            if (fs::exists(file + suffix, ec)) fs::rename(file + suffix, aside + suffix, ec);
        }
        Log::Error("Prefs: the store " + file + " is unreadable (" + open.error + "); kept it as " + aside +
                   " and started a new one");
        open = OpenSqlitePrefsFile(file);
    }
    if (state) *state = open.state;
    switch (open.state) {
        case PrefsFileState::Opened:
            if (!open.note.empty()) Log::Warning("Prefs: the store " + file + ": " + open.note);
            SetBackend(std::move(open.backend));
            return true;
        // The backend here is a memory store already filled with the file's readable rows, so
        // reads work and writes end with the process.
        case PrefsFileState::ReadOnly:
            Log::Warning("Prefs: the saved game " + file + " cannot be written (" + open.error +
                         "); playing from it, but nothing from this run will be saved");
            SetBackend(std::move(open.backend));
            return false;
        // Nothing is installed, so the empty memory store set at the top stays, and state remains
        // Held.
        case PrefsFileState::Held:
            Log::Error("Prefs: the saved game " + file + " is in use by another running game (" + open.error +
                       ")");
            return false;
        // NotOurs can only get here from the second open, after the first file was set aside; it
        // is reported as Unusable.
        case PrefsFileState::NotOurs:
        case PrefsFileState::Unusable:
            break;
    }
    if (state) *state = PrefsFileState::Unusable;
    Log::Error("Prefs: cannot open " + file + " (" + open.error +
               "); running on an in-memory store, nothing will be saved");
    return false;
}

std::vector<PrefEntry> Prefs::Entries() {
    Facade& f = facade();
    std::lock_guard lock(f.mutex);
    return f.backend->Entries();
}

const char* Prefs::BackendKind() {
    Facade& f = facade();
    std::lock_guard lock(f.mutex);
    return f.backend->Kind();
}

}  // namespace engine
