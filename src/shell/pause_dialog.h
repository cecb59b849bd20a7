#pragma once
// The pause dialog of the level scene, with the music and sound switches. Yes goes to the map,
// no continues; the switches take effect only when the dialog is left through one of those.
// Half a second after it opens the chains stop (GameState::pauseGame); every way out of the
// dialog lets them roll again.
#include "shell/yes_no_dialog.h"

namespace engine {
class Toggle;
}

namespace beadline {

class PauseDialog : public YesNoDialog {
  public:
    /// Pause-dialog openings since the last interstitial, for the life of the process.
    static int adscount;

    engine::Ref<engine::Toggle> music;
    engine::Ref<engine::Toggle> sound;

    void Start() override;
    void Update() override;

    void MenuClick();
    void GotoMenu();
    void ContinueClick();
    void ReplayClick();
    void SaveSetting();
    void OnToggleChanged();
    /// The close control: lets the chains roll and hides the large banner (closing is wired
    /// beside it).
    void CloseDialog();
};

/// Sets GameState::pauseGame half a second from now, if `dialog` is then still open: a dialog
/// that was answered within that time never pauses the game, even while it animates out.
void PauseGameSoon(Dialog& dialog);

}  // namespace beadline
