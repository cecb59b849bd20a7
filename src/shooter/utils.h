#pragma once
// The booster stock kept between runs: one count per booster id under
// "booster_<id>_number" (default 2). Every change the game makes goes through
// ChangeBoosterNumber, which tells the footer labels.
#include <string>

#include "engine/event.h"

namespace Tarvex {

class Utils {
  public:
    static constexpr int DEFAULT_BOOSTER_NUMBER = 2;

    /// Raised by ChangeBoosterNumber with the booster id.
    static engine::Event<int> onBoosterNumberChanged;

    static std::string BoosterKey(int boosterID);
    static int GetBoosterNumber(int boosterID);
    static void SetBoosterNumber(int boosterID, int number);
    static void ChangeBoosterNumber(int boosterID, int value);
};

}  // namespace Tarvex
