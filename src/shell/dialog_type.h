#pragma once
#include <string_view>

namespace beadline {

// Dialog template slots and the ways a new dialog relates to the one already open.

/// Index of a dialog template in DialogController::baseDialogs.
enum class DialogType {
    QuitGame = 0,
    Pause = 1,
    Settings = 2,  // no template in this game
    YesNo = 3,
    Ok = 4,
    Shop = 5,
    InviteFriends = 6,  // no template in this game
    PromoteQuit = 7,    // the continue offer
    Complete = 8,
    Rate = 9,
};

inline constexpr int DIALOG_TYPE_COUNT = 10;

/// "Pause", "PromoteQuit", … (logs and the play trace).
constexpr std::string_view DialogTypeName(DialogType type) {
    constexpr std::string_view names[DIALOG_TYPE_COUNT] = {
        "QuitGame", "Pause",         "Settings",    "YesNo",    "Ok",
        "Shop",     "InviteFriends", "PromoteQuit", "Complete", "Rate"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < DIALOG_TYPE_COUNT ? names[i] : "?";
}

enum class DialogShow {
    DONT_SHOW_IF_OTHERS_SHOWING = 0,
    REPLACE_CURRENT = 1,
    STACK = 2,
    SHOW_PREVIOUS = 3,
    OVER_CURRENT = 4,
};

}  // namespace beadline
