// beadline prefs: a support tool that lists, reads, writes and clears the player's preference
// store through CPlayerPrefs, so it reads and writes exactly what the game does.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "cli.h"
#include "command.h"
#include "engine/world.h"
#include "platform/native/openssl_crypto.h"
#include "platform/native/sqlite_preferences.h"
#include "shell/c_player_prefs.h"
#include "shell/prefs_key.h"

namespace app {
namespace {

using beadline::CPlayerPrefs;
using beadline::PrefsKey;
using Kind = PrefsKey::Kind;

constexpr int FAILED = 1;

struct Entry {
    Kind kind;
    std::optional<std::string> value;  // none: stored but unreadable
};

std::string BoolText(int v) {
    return v == 1 ? "true" : "false";
}

// How the entry under `name` is stored and what it holds, as the game would read it.
Entry Describe(const engine::PreferenceBackend& prefs, const std::string& name) {
    const PrefsKey* row = PrefsKey::Find(name);
    if (auto i = prefs.GetInt(name)) return {Kind::PlatformInt, std::to_string(*i)};
    if (auto f = prefs.GetFloat(name)) return {Kind::PlainDouble, CPlayerPrefs::FloatText(*f)};
    if (row != nullptr && row->kind == Kind::PlainDouble)
        return {Kind::PlainDouble, prefs.GetString(name)};
    std::optional<std::string> text = CPlayerPrefs::ReadText(name);
    const Kind kind = row != nullptr ? row->kind : Kind::EncryptedString;
    if (text && kind == Kind::EncryptedBool) {
        if (auto v = CPlayerPrefs::ParseInt(*text)) return {kind, BoolText(*v)};
    }
    return {kind, text};
}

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
    cli.add_option("--data-dir", dataDir, "data folder holding the store (default: the player's)");
    cli.require_subcommand(1, 1);
    cli.fallthrough();
    CLI::App* list = cli.add_subcommand("list", "every entry with its kind and decrypted value");
    CLI::App* get = cli.add_subcommand("get", "one entry's value (a table key's default if unset)");
    CLI::App* set = cli.add_subcommand("set", "writes one entry, by the key's kind");
    CLI::App* reset = cli.add_subcommand("reset", "deletes every entry");
    std::string key, value;
    get->add_option("KEY", key, "entry name")->required();
    set->add_option("KEY", key, "entry name")->required();
    set->add_option("VALUE", value, "value (true/false or 1/0 for a bool)")->required();
    if (const auto exit = ParseArgs(cli, std::move(args))) return *exit;

    engine::World world;
    std::shared_ptr<platform::SqlitePreferences> store = platform::SqlitePreferences::Open(
        dataDir.empty() ? platform::DefaultDataFolder() : std::filesystem::path(dataDir));
    world.services().prefs = store;
    const bool writes = set->parsed() || reset->parsed();
    if (writes && !store->persistent()) {
        std::fprintf(stderr, "prefs: %s cannot be used (see the message above); nothing written\n",
                     store->path().c_str());
        return FAILED;
    }

    if (list->parsed()) {
        for (const std::string& name : store->Names()) {
            const Entry e = Describe(*store, name);
            std::printf("%s\t%s\t%s\n", name.c_str(),
                        std::string(PrefsKey::KindName(e.kind)).c_str(),
                        e.value ? e.value->c_str() : "<unreadable>");
        }
        return 0;
    }
    if (get->parsed()) {
        if (store->HasKey(key)) {
            const Entry e = Describe(*store, key);
            if (!e.value) {
                std::fprintf(stderr, "prefs: entry \"%s\" cannot be read\n", key.c_str());
                return FAILED;
            }
            std::printf("%s\n", e.value->c_str());
            return 0;
        }
        const PrefsKey* row = PrefsKey::Find(key);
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
        const Kind kind = row != nullptr ? row->kind : Kind::EncryptedString;
        const std::optional<std::string> text = Parsed(kind, value);
        if (!text) {
            std::fprintf(stderr, "prefs: \"%s\" is not a valid value for %s (%s)\n", value.c_str(),
                         key.c_str(), std::string(PrefsKey::KindName(kind)).c_str());
            return kUsageError;
        }
        if (kind == Kind::PlatformInt) {
            store->SetInt(key, *CPlayerPrefs::ParseInt(*text));
        } else if (kind == Kind::PlainDouble) {
            CPlayerPrefs::SetDouble(key, *CPlayerPrefs::ParseDouble(*text));
        } else {
            CPlayerPrefs::SetString(key, *text);
        }
    }
    if (reset->parsed()) CPlayerPrefs::DeleteAll();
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
