// beadline prefs: a support tool that lists, reads, writes and clears the player's preference
// store through CPlayerPrefs, so it reads and writes exactly what the game does.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "cli.h"
#include "command.h"
#include "engine/world.h"
#include "platform/native/mbedtls_crypto.h"
#include "platform/native/sqlite_preferences.h"
#include "shell/c_player_prefs.h"
#include "shell/prefs_key.h"

namespace app {
namespace {

using beadline::CPlayerPrefs;
using beadline::PrefsKey;
using Kind = PrefsKey::Kind;

constexpr int FAILED = 1;

// What Describe found out about one stored entry. Either value is set and refused is empty, or
// value is none and refused holds the reason, so callers need to test value alone.
struct Entry {
    Kind kind;
    std::optional<std::string> value;  // as the game reads it; none when the game refuses it
    std::string refused;               // why the game refuses what is stored
};

// Exactly 1 counts as true; a stored 2 or -1 is shown as false.
std::string BoolText(int v) {
    return v == 1 ? "true" : "false";
}

// A short, printable excerpt of stored text for a message.
std::string Excerpt(std::string_view text) {
    // Inside this namespace this function hides the Excerpt from cli.h, so calls here get the
    // quotes and the limit of 32 bytes. A text of 40 bytes gives its first 32, the closing quote
    // and then the dots, which keeps the dots apart from the stored text.
    constexpr std::size_t MAX = 32;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < MAX; ++i) {
        // With a signed char, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they are kept, so UTF-8 text stays readable.
        const auto c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
    return out + (text.size() > MAX ? "\"..." : "\"");
}

// How the entry under `name` is stored and what the game reads from it. A value the game would
// refuse (and so replace by its default) is reported as refused, never shown as if it counted.
Entry Describe(const engine::PreferenceBackend& prefs, const std::string& name) {
    // Raw reads use the backend passed in, but CPlayerPrefs is given just the name. Both must mean
    // the same store, which Run arranges by setting the world's preferences before it calls this.
    const PrefsKey* row = PrefsKey::Find(name);
    if (row == nullptr) {  // a key the game does not use: shown as stored
        if (auto i = prefs.GetInt(name)) return {Kind::PlatformInt, std::to_string(*i), {}};
        if (auto f = prefs.GetFloat(name))
            return {Kind::PlainDouble, CPlayerPrefs::FloatText(*f), {}};
        if (auto text = CPlayerPrefs::ReadText(name)) return {Kind::EncryptedString, text, {}};
        return {Kind::EncryptedString, std::nullopt, "not a record the game can decrypt"};
    }
    const Kind kind = row->kind;
    if (kind == Kind::PlatformInt) {
        if (auto i = prefs.GetInt(name)) return {kind, std::to_string(*i), {}};
        return {kind, std::nullopt, "not a plain integer"};
    }
    // No string here means that the entry is stored as a number, since the callers ask about names
    // the store holds. The kinds left at this point are all kept as text, so that is a refusal.
    const std::optional<std::string> stored = prefs.GetString(name);
    if (!stored) {
        return {kind, std::nullopt,
                kind == Kind::PlainDouble ? "a number where the game keeps decimal text"
                                          : "a plain number where an encrypted record belongs"};
    }
    if (kind == Kind::PlainDouble) {
        if (stored->empty()) return {kind, "0", {}};  // the game reads an empty text as 0
        if (CPlayerPrefs::ParseDouble(*stored)) return {kind, *stored, {}};
        return {kind, std::nullopt, Excerpt(*stored) + " is not a number"};
    }
    const std::optional<std::string> text = CPlayerPrefs::ReadText(name);
    if (!text) return {kind, std::nullopt, "not a record the game can decrypt"};
    if (kind == Kind::EncryptedString) return {kind, text, {}};
    // Encrypted integers and bools are both records whose text is a whole number. A bool record
    // that decrypts to "1" is shown as "true", while the same text under an integer key is shown
    // as "1".
    const std::optional<int> v = CPlayerPrefs::ParseInt(*text);
    if (!v) return {kind, std::nullopt, "decrypts to " + Excerpt(*text) + ", not an integer"};
    return {kind, kind == Kind::EncryptedBool ? BoolText(*v) : std::to_string(*v), {}};
}

// Turns a command-line value into the text to store, or none when the kind cannot hold it.
// Integers are parsed and written out again in one uniform form, and bools become "1" or "0", the
// form Describe expects to read back. A word such as "yes" is refused for a bool.
std::optional<std::string> Parsed(Kind kind, const std::string& value) {
    switch (kind) {
        case Kind::EncryptedInt:
        case Kind::PlatformInt:
            if (auto v = CPlayerPrefs::ParseInt(value)) return std::to_string(*v);
            return std::nullopt;
        case Kind::EncryptedBool:
            if (value == "true" || value == "1") return "1";
            if (value == "false" || value == "0") return "0";
            return std::nullopt;
        case Kind::PlainDouble:
            if (CPlayerPrefs::ParseDouble(value)) return value;
            return std::nullopt;
        case Kind::EncryptedString:
            return value;
    }
    return std::nullopt;
}

int Run(std::vector<std::string> args) {
    CLI::App cli{"Lists, reads, writes or clears the player's preferences.", "prefs"};
    std::string dataDir;
    cli.add_option("--data-dir", dataDir, "data folder holding the store (default: the game's)")
        ->check(kNotEmpty);
    cli.require_subcommand(1, 1);
    // Lets --data-dir stand after the subcommand as well, as in "prefs list --data-dir DIR".
    // Subcommands copy this setting when they are created, so it has to come before the
    // add_subcommand calls.
    cli.fallthrough();
    CLI::App* list = cli.add_subcommand("list", "every entry with its kind and decrypted value");
    CLI::App* get = cli.add_subcommand("get", "one entry's value (a table key's default if unset)");
    CLI::App* set = cli.add_subcommand("set", "writes one entry, by the key's kind");
    CLI::App* reset = cli.add_subcommand("reset", "deletes every entry");
    // Get and set can share one key variable because exactly one subcommand is accepted per run.
    std::string key, value;
    get->add_option("KEY", key, "entry name")->required();
    set->add_option("KEY", key, "entry name")->required();
    set->add_option("VALUE", value, "value (true/false or 1/0 for a bool)")->required();
    if (const auto exit = ParseArgs(cli, std::move(args))) return *exit;

    const std::filesystem::path folder =
        dataDir.empty() ? platform::DefaultDataFolder() : std::filesystem::path(dataDir);
    if (folder.empty()) {
        std::fprintf(stderr, "prefs: neither XDG_DATA_HOME nor HOME is set; give --data-dir\n");
        return FAILED;
    }
    // Reading creates nothing and leaves a running game alone; writing holds the folder as the
    // game does, so neither can overwrite what the other saved.
    using Store = platform::SqlitePreferences;
    const bool writes = set->parsed() || reset->parsed();
    std::shared_ptr<Store> store =
        Store::Open(folder, writes ? Store::Access::Exclusive : Store::Access::Inspect);
    engine::World world;
    // The static CPlayerPrefs calls below take no store argument, so the world must hold this one
    // before the first of them, and it has to stay alive until the last.
    world.services().prefs = store;
    switch (store->fault()) {
        case Store::Fault::None:
            break;
        case Store::Fault::InUse:
            std::fprintf(stderr, "prefs: %s; close it first, nothing written\n",
                         store->problem().c_str());
            return FAILED;
        case Store::Fault::Missing:
            if (get->parsed()) break;  // nothing saved: the game reads its defaults
            std::fprintf(stderr, "prefs: %s; nothing has been saved there\n",
                         store->problem().c_str());
            return FAILED;
        case Store::Fault::Unusable:
            std::fprintf(stderr, "prefs: %s; nothing %s\n", store->problem().c_str(),
                         writes ? "written" : "read");
            return FAILED;
    }

    // One line per entry: name, kind and value, separated by tabs. A refused entry is marked in
    // the value column and does not change the exit code.
    if (list->parsed()) {
        for (const std::string& name : store->Names()) {
            const Entry e = Describe(*store, name);
            const std::string shown = e.value ? *e.value : "<refused: " + e.refused + ">";
            std::printf("%s\t%s\t%s\n", name.c_str(),
                        std::string(PrefsKey::KindName(e.kind)).c_str(), shown.c_str());
        }
        return 0;
    }
    if (get->parsed()) {
        const PrefsKey* row = PrefsKey::Find(key);
        // A stored entry is judged before any default is considered. If the game refuses it, the
        // default is mentioned on stderr with a failing exit code, so a script reading stdout
        // cannot take it for the saved value.
        if (store->HasKey(key)) {
            const Entry e = Describe(*store, key);
            if (e.value) {
                std::printf("%s\n", e.value->c_str());
                return 0;
            }
            // The joined text is a temporary that lasts until fprintf returns, so its c_str()
            // pointer holds for the call.
            std::fprintf(stderr, "prefs: the game refuses entry \"%s\": %s%s\n", key.c_str(),
                         e.refused.c_str(),
                         row != nullptr && row->defaultText
                             ? ("; it reads as " + std::string(*row->defaultText)).c_str()
                             : "");
            return FAILED;
        }
        if (row != nullptr && row->defaultText) {
            std::printf("%s\n", std::string(*row->defaultText).c_str());
            return 0;
        }
        std::fprintf(stderr, "prefs: no entry \"%s\"%s\n", key.c_str(),
                     row != nullptr ? " (its default is chosen by the reader)" : "");
        return FAILED;
    }
    if (set->parsed()) {
        const PrefsKey* row = PrefsKey::Find(key);
        // A key outside the table is written as an encrypted string, a kind for which Parsed
        // accepts any value.
        const Kind kind = row != nullptr ? row->kind : Kind::EncryptedString;
        const std::optional<std::string> text = Parsed(kind, value);
        if (!text) {
            std::fprintf(stderr, "prefs: %s is not a valid value for %s (%s)\n",
                         Excerpt(value).c_str(), key.c_str(),
                         std::string(PrefsKey::KindName(kind)).c_str());
            return kUsageError;
        }
        // Parsed has already accepted the text, so the optionals dereferenced below hold a value.
        // The last branch covers the three encrypted kinds: "true" for a bool key arrives as "1",
        // is stored through SetString, and a later list reads "1" back and shows "true".
        if (kind == Kind::PlatformInt) {
            store->SetInt(key, *CPlayerPrefs::ParseInt(*text));
        } else if (kind == Kind::PlainDouble) {
            CPlayerPrefs::SetDouble(key, *CPlayerPrefs::ParseDouble(*text));
        } else {
            CPlayerPrefs::SetString(key, *text);
        }
    }
    if (reset->parsed()) CPlayerPrefs::DeleteAll();
    // Just set and reset get this far, as list and get return on every path above. A store that is
    // still dirty after saving means the change did not reach the disk, and that is what decides
    // the exit code.
    CPlayerPrefs::Save();
    if (store->dirty()) {
        std::fprintf(stderr, "prefs: %s could not be saved (see the message above)\n",
                     store->path().c_str());
        return FAILED;
    }
    return 0;
}

const Registration registration{{"prefs", "list, get, set or reset the player's preferences", Run}};

}  // namespace
}  // namespace app
