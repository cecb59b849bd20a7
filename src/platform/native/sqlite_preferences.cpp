/*
 * Keeps the preferences in a map that Load() fills from SQLite once, so the getters never touch
 * the file. Setters change values_ at once and note the change in pending_, which Flush() replays
 * in one transaction through TryFlush(). A null db_ means memory only: the same calls go on
 * working and Flush() does nothing. For exclusive access Open() takes the folder's lock before it
 * loads, so the values are not read while another holder may still change them.
 */
#include "platform/native/sqlite_preferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/log.h"

namespace platform {
namespace {

// Owning statements through Stmt finalises them on early returns too; sqlite3_close() refuses a
// connection that still has one.
struct StmtFree {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFree>;

Stmt Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return nullptr;
    }
    return Stmt(s);
}

// sql may hold several statements; the first failure stops the rest, which can leave a transaction
// open for the caller to roll back.
bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The single integer a pragma or count query returns.
std::optional<std::int64_t> QueryInt(sqlite3* db, const char* sql) {
    Stmt s = Prepare(db, sql);
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(s.get(), 0);
}

// Why the file could not be read: another program holding it past the busy timeout is not damage.
std::string Unreadable(sqlite3* db, std::string_view otherwise) {
    const std::string_view what =
        sqlite3_errcode(db) == SQLITE_BUSY ? "the store is locked by another program" : otherwise;
    return std::string(what) + " (" + sqlite3_errmsg(db) + ")";
}

// The length is passed because a string_view need not end in a null byte; SQLITE_TRANSIENT makes
// SQLite take its own copy.
void BindKey(sqlite3_stmt* s, int index, std::string_view key) {
    sqlite3_bind_text(s, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path path) : path_(std::move(path)) {}

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& folder,
                                                           Access access) {
    std::unique_ptr<SqlitePreferences> p(new SqlitePreferences(folder / FILE_NAME));
    std::error_code ec;
    if (access == Access::Inspect) {
        if (!std::filesystem::is_regular_file(p->path_, ec)) {
            p->fault_ = Fault::Missing;
            p->problem_ = "no preference store in " + folder.string();
            return p;
        }
    } else {
        // The player's own folder, private to them as SDL made it.
        if (std::filesystem::create_directories(folder, ec)) {
            // Reached only if the folder was just made, so an existing one keeps its permissions.
            // A failure here is ignored, and ec still holds the result of the creation.
            std::error_code ignored;
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        }
        if (ec) {
            p->Detach("cannot create the data folder (" + ec.message() + ")");
            return p;
        }
        if (access == Access::Exclusive && !p->Lock(folder)) return p;
    }
    p->Load(access);
    return p;
}

// flock on the folder itself: nothing is added to it, and the lock goes with the process.
bool SqlitePreferences::Lock(const std::filesystem::path& folder) {
    // O_CLOEXEC keeps the descriptor, and the lock with it, out of programs started by exec.
    lockFd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd_ >= 0 && flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
    const int err = errno;
    if (lockFd_ >= 0) close(lockFd_);
    lockFd_ = -1;
    if (err == EWOULDBLOCK) {
        fault_ = Fault::InUse;
        problem_ = "another copy of the game is using " + folder.string();
        return false;
    }
    // A file system without locks still keeps the player's progress; only the guard is gone.
    engine::Log().warn(
        "preferences: {}: cannot lock the data folder ({}); a second copy of the "
        "game would not be stopped",
        folder.string(), std::strerror(err));
    return true;
}

// Order matters: the last changes are written and the database closed before the lock is released,
// so the next copy reads the finished state.
SqlitePreferences::~SqlitePreferences() {
    Flush();
    if (db_) sqlite3_close(db_);
    if (lockFd_ >= 0) close(lockFd_);
}

// values_ is kept, so entries read before the fault remain available. Callers pass the SQLite
// message as a copied string, since closing the connection ends the original.
void SqlitePreferences::Detach(const std::string& why, Fault fault) {
    engine::Log().error(
        "preferences: {}: {}; this session keeps its settings in memory and leaves the file "
        "untouched",
        path_.string(), why);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    fault_ = fault;
    problem_ = path_.string() + ": " + why;
}

void SqlitePreferences::Load(Access access) {
    // Inspecting opens for writing too, without creating: a journal a killed writer left behind
    // must be rolled back before the file can be read at all.
    const int flags = SQLITE_OPEN_READWRITE | (access == Access::Inspect ? 0 : SQLITE_OPEN_CREATE);
    const int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    // A failed open can still return a handle, which holds the message and must be closed;
    // Detach() does that.
    if (rc != SQLITE_OK) {
        Detach(std::string("cannot open (") + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) +
               ")");
        return;
    }
    sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
    Exec(db_, "PRAGMA synchronous=FULL");

    // The first read of the header tells a foreign or unreadable file apart from ours.
    auto appId = QueryInt(db_, "PRAGMA application_id");
    auto tables = appId ? QueryInt(db_, "SELECT count(*) FROM sqlite_master") : std::nullopt;
    if (!appId || !tables) {
        Detach(Unreadable(db_, "not a readable preference store"));
        return;
    }
    // 0 is what SQLite reports when no application id was set, so the table count has to agree: id
    // 0 with 3 tables is someone else's database and fails the id check below.
    if (*appId == 0 && *tables == 0 && access == Access::Inspect) {
        sqlite3_close(db_);
        db_ = nullptr;
        fault_ = Fault::Missing;
        problem_ = "no preference store in " + path_.parent_path().string() + " (an empty file)";
        return;
    }
    if (*appId == 0 && *tables == 0) {
        // A new file. Another copy may be creating it at the same moment; both statements
        // are idempotent, so whichever runs second changes nothing.
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs(name TEXT PRIMARY KEY NOT NULL, value);"
            "PRAGMA application_id=" +
            std::to_string(APPLICATION_ID) + ";COMMIT;";
        if (!Exec(db_, create.c_str())) {
            // Copied before ROLLBACK replaces the connection's message.
            const std::string err = sqlite3_errmsg(db_);
            Exec(db_, "ROLLBACK");
            Detach("cannot create the store (" + err + ")");
            return;
        }
        appId = QueryInt(db_, "PRAGMA application_id");
    }
    if (!appId || *appId != APPLICATION_ID) {
        Detach("the file belongs to another application");
        return;
    }
    // Runs only once the file is known to be ours, because changing the journal mode can write to
    // it.
    Exec(db_, "PRAGMA journal_mode=DELETE");

    // quick_check yields the single row "ok" for a sound file and descriptions of problems
    // otherwise, so the first row decides.
    Stmt check = Prepare(db_, "PRAGMA quick_check");
    bool damaged = !check || sqlite3_step(check.get()) != SQLITE_ROW ||
                   std::string_view(
                       reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) != "ok";
    check.reset();

    // Even a damaged file gives up what it can still read, so the session keeps those.
    Stmt rows = Prepare(db_, "SELECT name, value FROM prefs");
    // step keeps the last result: SQLITE_DONE is the one clean end, while a failed prepare, such
    // as for a missing prefs table, enters as SQLITE_ERROR and skips the loop.
    int step = rows ? sqlite3_step(rows.get()) : SQLITE_ERROR;
    for (; step == SQLITE_ROW; step = sqlite3_step(rows.get())) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        if (name == nullptr) continue;
        // The value column has no declared type, so SQLite keeps integers, reals and text as they
        // were bound, and the storage class tells which type to restore: 2.0f comes back as a
        // float, not an int.
        switch (sqlite3_column_type(rows.get(), 1)) {
            case SQLITE_INTEGER: {
                const std::int64_t v = sqlite3_column_int64(rows.get(), 1);
                // SQLite integers have 64 bits: 3000000000 would not fit an int. The row itself
                // stays in the file.
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    engine::Log().warn(
                        "preferences: {}: entry \"{}\" holds an out-of-range "
                        "integer; it is ignored",
                        path_.string(), name);
                    continue;
                }
                values_[name] = static_cast<int>(v);
                break;
            }
            case SQLITE_FLOAT:
                values_[name] = static_cast<float>(sqlite3_column_double(rows.get(), 1));
                break;
            case SQLITE_TEXT:
                values_[name] =
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1)),
                                static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 1)));
                break;
            default:
                engine::Log().warn(
                    "preferences: {}: entry \"{}\" is neither a number nor text; "
                    "it is ignored",
                    path_.string(), name);
        }
    }
    if (step != SQLITE_DONE) damaged = true;
    // Finalised first, or sqlite3_close() in Detach() would refuse to close.
    rows.reset();
    if (damaged) Detach(Unreadable(db_, "the store is damaged"));
}

void SqlitePreferences::Flush() {
    if (!dirty() || !db_) return;
    const std::string err = TryFlush();
    if (err.empty()) return;
    engine::Log().warn(
        "preferences: {}: changes not saved ({}); they stay in memory and the next save retries "
        "them",
        path_.string(), err);
}

std::string SqlitePreferences::TryFlush() {
    // IMMEDIATE takes the write lock now, so waiting for another connection happens here and not
    // halfway through the changes.
    if (!Exec(db_, "BEGIN IMMEDIATE")) return sqlite3_errmsg(db_);
    // The clear comes before the entries, because pending_ then holds only changes made after
    // DeleteAll(): DeleteAll() followed by SetInt("a", 1) leaves the table with just a.
    bool ok = !clearPending_ || Exec(db_, "DELETE FROM prefs");
    Stmt put = Prepare(db_, "INSERT OR REPLACE INTO prefs(name, value) VALUES(?1, ?2)");
    Stmt del = Prepare(db_, "DELETE FROM prefs WHERE name = ?1");
    ok = ok && put && del;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        sqlite3_stmt* s = it->second ? put.get() : del.get();
        // A statement that has been stepped must be reset before it takes new bindings.
        sqlite3_reset(s);
        BindKey(s, 1, it->first);
        if (it->second) {
            if (const int* i = std::get_if<int>(&*it->second)) {
                sqlite3_bind_int(s, 2, *i);
            } else if (const float* f = std::get_if<float>(&*it->second)) {
                sqlite3_bind_double(s, 2, static_cast<double>(*f));
            } else {
                const std::string& t = std::get<std::string>(*it->second);
                sqlite3_bind_text(s, 2, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(s) == SQLITE_DONE;
    }
    put.reset();
    del.reset();
    if (ok) ok = Exec(db_, "COMMIT");
    if (!ok) {
        // Keep the message of the failure, not of the rollback.
        std::string err = sqlite3_errmsg(db_);
        // Some failures, a full disk among them, can make SQLite roll back by itself; autocommit
        // is then on again and there is nothing left to undo.
        if (sqlite3_get_autocommit(db_) == 0) Exec(db_, "ROLLBACK");
        return err;
    }
    // Dropped only after COMMIT, so a failed flush leaves each change for the next one.
    pending_.clear();
    clearPending_ = false;
    return {};
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

// The stored type must match: a key set with SetFloat() reads here as nullopt, just like a missing
// one, though HasKey() is true for it. The other getters follow the same rule.
std::optional<int> SqlitePreferences::GetInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<float> SqlitePreferences::GetFloat(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<std::string> SqlitePreferences::GetString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

// Only the latest value per key waits: setting a key to 1, 2 and 3 before a flush writes one row,
// 3. It also replaces a pending deletion.
void SqlitePreferences::Put(std::string_view key, Value v) {
    values_.insert_or_assign(std::string(key), v);
    pending_.insert_or_assign(std::string(key), std::move(v));
}

void SqlitePreferences::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void SqlitePreferences::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

// The deletion is noted even when the key is not in memory, because the file may hold a row that
// another copy wrote or Load() ignored.
void SqlitePreferences::DeleteKey(std::string_view key) {
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
    pending_.insert_or_assign(std::string(key), std::nullopt);
}

// Earlier pending changes are dropped since the clear would wipe them anyway; the file keeps its
// rows until Flush().
void SqlitePreferences::DeleteAll() {
    values_.clear();
    pending_.clear();
    clearPending_ = true;
}

// Lists what is in memory, so entries not yet flushed are included.
std::vector<std::string> SqlitePreferences::Names() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [name, value] : values_) out.push_back(name);
    return out;
}

// A variable set to an empty string counts as unset. XDG_DATA_HOME=/data gives
// /data/Beadline/beadline, whatever HOME holds.
std::filesystem::path DefaultDataFolder() {
    // SDL's rule for its per-user folder, so that stores saved through it are found again.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] != '\0')
        return std::filesystem::path(xdg) / "Beadline" / "beadline";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "Beadline" / "beadline";
    return {};
}

}  // namespace platform
