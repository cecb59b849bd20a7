/*
 * Shows and hides a hint's content and keeps its done record in the player preferences, under a
 * key built from the kind's name.
 */
#include "shell/guide.h"

#include <array>

#include "shell/c_player_prefs.h"

namespace beadline {

std::string_view Guide::TypeName(Type type) {
    // Indexed by the enum's value, so the order must match Type; renaming an entry changes its
    // stored key and loses the old record.
    static constexpr std::array<std::string_view, TYPE_COUNT> NAMES = {
        "SwitchBalls", "TipSkipBall", "TipSwitchBalls", "boss",      "bossxanh",
        "ngaunhien",   "lua",         "khicau",         "bang",      "bossbang",
        "bossbien",    "banhno",      "bomtime",        "AimAndFire"};
    return NAMES[static_cast<std::size_t>(type)];
}

std::string Guide::DoneKey(Type type) {
    return "is_guide_" + std::string(TypeName(type)) + "_done";
}

void Guide::Show() {
    if (content) content->SetActive(true);
    // The exact comparison works because −1 has an exact float representation.
    if (autoHideAfterTime != -1.0f) Invoke(autoHideAfterTime, [this] { Done(); });
}

void Guide::Done() {
    if (content) content->SetActive(false);
    SetDone(type, true);
}

void Guide::SetDone(Type type, bool isDone) {
    CPlayerPrefs::SetBool(DoneKey(type), isDone);
}

bool Guide::IsDone(Type type) {
    return CPlayerPrefs::GetBool(DoneKey(type), false);
}

}  // namespace beadline
