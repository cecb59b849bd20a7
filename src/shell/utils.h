#pragma once
// Small tests on ball kinds shared by the chain, the shooter and the bosses, and the booster
// stock kept between runs (one count per booster id, default 2; every change the game makes
// goes through ChangeBoosterNumber, which tells the footer labels).
#include <string>

#include "core/sphere_enums.h"
#include "engine/event.h"

namespace beadline {

struct Utils {
    /// A colour ball: kinds 0–5.
    static constexpr bool IsNormalBall(SphereEnums::Type type) {
        return type >= SphereEnums::Sphere1 && type <= SphereEnums::Sphere6;
    }
    /// One of the kinds with an effect of their own: MultiColor, Bomb, Color or Hidden.
    static constexpr bool IsSpecialBall(SphereEnums::Type type) {
        return type == SphereEnums::MultiColor || type == SphereEnums::Bomb ||
               type == SphereEnums::Color || type == SphereEnums::Hidden;
    }

    static constexpr int DEFAULT_BOOSTER_NUMBER = 2;
    /// Raised by ChangeBoosterNumber with the booster id.
    static inline engine::Event<int> onBoosterNumberChanged;
    static int GetBoosterNumber(int boosterID);
    static void SetBoosterNumber(int boosterID, int number);
    /// Adds `value` to the count, then raises onBoosterNumberChanged.
    static void ChangeBoosterNumber(int boosterID, int value);
};

}  // namespace beadline
