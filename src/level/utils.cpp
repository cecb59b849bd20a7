#include "level/utils.h"

#include "shell/c_player_prefs.h"

namespace beadline {

namespace {
std::string BoosterKey(int boosterID) {
    return "booster_" + std::to_string(boosterID) + "_number";
}
}  // namespace

int Utils::GetBoosterNumber(int boosterID) {
    return CPlayerPrefs::GetInt(BoosterKey(boosterID), DEFAULT_BOOSTER_NUMBER);
}

// Saved at once, like the rubies a booster is bought with.
void Utils::SetBoosterNumber(int boosterID, int number) {
    CPlayerPrefs::SetInt(BoosterKey(boosterID), number);
    CPlayerPrefs::Save();
}

void Utils::ChangeBoosterNumber(int boosterID, int value) {
    SetBoosterNumber(boosterID, GetBoosterNumber(boosterID) + value);
    onBoosterNumberChanged.Invoke(boosterID);
}

}  // namespace beadline
