#pragma once
// LevelController: the persistent level progress (stored through CPlayerPrefs) and the level
// outcome that the level driver reports when a level ends.
#include <string>
#include <string_view>

namespace beadline {

class LevelController {
  public:
    static constexpr std::string_view CURRENT_LEVEL_KEY = "current_level";
    static constexpr std::string_view UNLOCKED_LEVEL_KEY = "unlocked_level";
    static constexpr std::string_view LEVEL_CANON_KEY = "levelCanon";
    static std::string NumStarKey(int level);  // "num_star_level_" + level

    /// The level chosen on the map and played next (default 1).
    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    /// Set by the map when it starts a level: whether that level is at or beyond the unlocked
    /// one (the level's ruby pick-up shows only then).
    static inline bool startsAtFrontier = true;
    /// The highest level the player may start (default 1).
    static int GetUnlockLevel();
    static void SetUnlockLevel(int level);
    static int GetNumStar(int level, int defaultStar);
    /// Keeps the larger of `value` and the stored count (missing: 0): stars never decrease.
    static void SetNumStar(int level, int value);

    /// A level ended. A win stores its stars and, when it was the unlocked level, unlocks the
    /// next; a loss changes nothing.
    static void RecordOutcome(int level, bool isWin, int stars);
};

}  // namespace beadline
