#pragma once
// The table of every preference key the game's own subsystems use: its kind, its default on
// read and what it means. Tools (beadline prefs) use it to show and write entries by kind;
// the owners of the keys read and write them through CPlayerPrefs themselves.
#include <optional>
#include <span>
#include <string_view>

namespace beadline {

struct PrefsKey {
    enum class Kind {
        EncryptedInt,
        EncryptedBool,
        EncryptedString,  // keys outside the table: text as stored
        PlainDouble,
        PlatformInt,
    };
    /// The name, or a pattern in which "<n>" stands for a level number, "<id>" for a booster id
    /// (both decimal) and "<name>" for any non-empty text.
    std::string_view pattern;
    Kind kind;
    /// The value a read gives when the entry is missing; none when the reader chooses it.
    std::optional<std::string_view> defaultText;
    std::string_view meaning;

    static std::span<const PrefsKey> Table();
    /// The table row whose pattern matches `name`, or none.
    static const PrefsKey* Find(std::string_view name);
    static std::string_view KindName(Kind kind);
};

}  // namespace beadline
