#pragma once
// The preference store on disk: one SQLite file, "preferences.db", in the player's data folder.
//
// Reads come from memory: every entry is loaded when the store opens. Writes are buffered and
// become durable at Flush(), as one transaction. The file uses the rollback journal with
// synchronous=FULL, so a crash, a killed process or a power cut leaves either the previous or
// the new state of the last flush, never a broken file; every entry of a completed Flush() is
// kept.
//
// Two running copies of the game on one data folder would each write back the balance it read
// at start, so rubies one of them earned or spent would be lost. The game therefore opens the
// store with Access::Exclusive: it holds an advisory lock on the data folder for as long as the
// store lives (the system drops it when the process ends, however it ends), and a second copy
// gets Fault::InUse and refuses to start. Without the lock (Access::Shared, for tests and
// in-process readers) each Flush() writes only the entries that copy changed since its previous
// flush (a DeleteAll() clears the whole file), so for an entry both copies changed the later
// flush wins. A flush waits up to BUSY_TIMEOUT_MS for another connection's transaction; after
// that its changes stay buffered and the next Flush() retries them.
//
// Faults never cost the player's file:
//   - a folder or file that cannot be created or opened, a file that is not a SQLite database,
//     a SQLite file of another application, or a damaged store: one error line in the
//     development log, and this session runs in memory (on whatever entries could still be
//     read, else on the game's defaults). The file is left exactly as it was — never deleted,
//     moved or written.
//   - a read-only file or folder, a full disk: Flush() fails, logs a warning naming the file
//     and the cause, keeps the changes in memory and retries them at the next Flush().
// All SQL uses bound parameters.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/services.h"

struct sqlite3;

namespace platform {

class SqlitePreferences final : public engine::PreferenceBackend {
  public:
    static constexpr const char* FILE_NAME = "preferences.db";
    static constexpr int BUSY_TIMEOUT_MS = 2000;
    /// Marks the file as ours in the SQLite header ("BDLN"); any other value is a foreign file.
    static constexpr int APPLICATION_ID = 0x42444C4E;

    enum class Access {
        Shared,     // creates the folder and the file when missing; takes no lock
        Exclusive,  // as Shared, holding the data folder's lock (the game and tools that write)
        Inspect,    // the store as it is on disk: creates nothing, takes no lock (tools that read)
    };
    /// Why a session runs in memory.
    enum class Fault {
        None,
        Missing,   // Inspect only: the folder holds no store (nothing has been saved there)
        InUse,     // Exclusive only: another running copy holds the data folder
        Unusable,  // the folder or file cannot be used (see above); problem() says why
    };

    /// Opens the store in `folder`. Never fails: on a fault it logs (InUse and Missing are the
    /// caller's to report) and runs in memory; fault() and problem() tell why.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& folder,
                                                   Access access = Access::Shared);
    /// Flushes what is buffered, then closes the file.
    ~SqlitePreferences() override;

    bool HasKey(std::string_view key) const override;
    std::optional<int> GetInt(std::string_view key) const override;
    std::optional<float> GetFloat(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Writes the buffered changes in one transaction (see above for what a failure does).
    void Flush() override;

    /// Every entry name, in byte order (for tools).
    std::vector<std::string> Names() const;
    /// False when this session runs in memory because the file could not be used.
    bool persistent() const { return db_ != nullptr; }
    Fault fault() const { return fault_; }
    /// What keeps the store from being used, for the player; empty when persistent.
    const std::string& problem() const { return problem_; }
    /// True when changes are buffered that no Flush() has written yet.
    bool dirty() const { return clearPending_ || !pending_.empty(); }
    const std::filesystem::path& path() const { return path_; }

  private:
    using Value = std::variant<int, float, std::string>;
    explicit SqlitePreferences(std::filesystem::path path);
    void Load(Access access);
    bool Lock(const std::filesystem::path& folder);
    std::string TryFlush();  // empty on success, else the cause
    void Detach(const std::string& why, Fault fault = Fault::Unusable);
    void Put(std::string_view key, Value v);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    // Changes since the last successful flush; none means "delete".
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool clearPending_ = false;
    Fault fault_ = Fault::None;
    std::string problem_;
    int lockFd_ = -1;  // the data folder, held with flock while this store lives
};

/// The player's data folder, the one the game and `beadline prefs` both use:
/// $XDG_DATA_HOME/Beadline/beadline, else $HOME/.local/share/Beadline/beadline — the folder
/// SDL_GetPrefPath("Beadline", "beadline") names, where earlier versions of the game saved.
/// Empty when neither variable is set.
std::filesystem::path DefaultDataFolder();

}  // namespace platform
