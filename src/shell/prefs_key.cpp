/*
 * Describes the preference keys as fixed rows and finds the row for a concrete key name. Find
 * walks the table in order and returns the first row whose pattern Matches accepts, so an exact
 * name and a name with a number or text in it go through the same search. Nothing here reads or
 * writes a stored value.
 */
#include "shell/prefs_key.h"

#include <array>

namespace beadline {
namespace {

using Kind = PrefsKey::Kind;

// The array size must follow the number of rows: too many rows do not compile, while too few leave
// empty rows at the end that Find would also walk.
constexpr std::array<PrefsKey, 16> TABLE = {{
    {"coins", Kind::EncryptedInt, "10", "ruby balance"},
    {"current_level", Kind::EncryptedInt, "1", "level chosen on the map and played next"},
    {"unlocked_level", Kind::EncryptedInt, "1", "highest level the player may start"},
    {"num_star_level_<n>", Kind::EncryptedInt, std::nullopt, "best star count of level n"},
    {"levelCanon", Kind::EncryptedInt, "0", "cannon upgrade stage"},
    {"booster_<id>_number", Kind::EncryptedInt, "2", "count of one booster"},
    {"num_attempt_level_<n>", Kind::EncryptedInt, "0", "number of starts of level n"},
    {"show_tip_level_<n>", Kind::EncryptedBool, "false", "the level's tip has been shown"},
    {"numof_enter_scene_<name>", Kind::EncryptedInt, "0", "how often a scene was entered"},
    {"music_enabled", Kind::EncryptedBool, "true", "music switch"},
    {"sound_enabled", Kind::EncryptedBool, "true", "sound-effects switch"},
    {"rate_game", Kind::EncryptedBool, "false", "the player went to the store page to rate"},
    {"ask_rate_time", Kind::PlainDouble, "0", "when the player last declined to rate"},
    {"remove_ads", Kind::EncryptedBool, "false", "the standard banner is switched off"},
    {"videoclick", Kind::PlatformInt, "0", "3 while a rewarded video continues a lost level"},
    {"is_guide_<name>_done", Kind::EncryptedBool, "false", "a guide of that kind was done"},
}};

// Digits only, so a sign or a space fails, while leading zeros and numbers of any length pass.
bool IsDecimal(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A pattern without a hole must equal the name. Otherwise the text around the first hole must
// match and the rest fills it: for "booster_<id>_number", the name "booster_3_number" leaves "3".
bool Matches(std::string_view pattern, std::string_view name) {
    const auto open = pattern.find('<');
    if (open == std::string_view::npos) return pattern == name;
    const auto close = pattern.find('>', open);
    const std::string_view prefix = pattern.substr(0, open);
    const std::string_view hole = pattern.substr(open, close - open + 1);
    const std::string_view suffix = pattern.substr(close + 1);
    // Demands at least one character for the hole, and keeps the length subtractions below from
    // wrapping when the name is shorter than the fixed text.
    if (name.size() <= prefix.size() + suffix.size()) return false;
    if (name.substr(0, prefix.size()) != prefix) return false;
    if (name.substr(name.size() - suffix.size()) != suffix) return false;
    const std::string_view middle =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Holes other than "<name>" take decimal digits only, so "num_star_level_x" matches no row.
    return hole == "<name>" || IsDecimal(middle);
}

}  // namespace

std::span<const PrefsKey> PrefsKey::Table() {
    return TABLE;
}

// The pointer refers to the static table, so it stays valid and the caller does not own it.
const PrefsKey* PrefsKey::Find(std::string_view name) {
    for (const PrefsKey& k : Table())
        if (Matches(k.pattern, name)) return &k;
    return nullptr;
}

std::string_view PrefsKey::KindName(Kind kind) {
    switch (kind) {
        case Kind::EncryptedInt:
            return "encrypted int";
        case Kind::EncryptedBool:
            return "encrypted bool";
        case Kind::EncryptedString:
            return "encrypted string";
        case Kind::PlainDouble:
            return "plain double";
        case Kind::PlatformInt:
            return "platform int";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

}  // namespace beadline
