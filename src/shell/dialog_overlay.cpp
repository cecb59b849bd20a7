/*
 * Turns the dimming image on and off from three subscriptions made in Start, keeping their ids so
 * that OnDestroy can remove them. Without a dialog controller just the scene-load subscription is
 * made.
 */
#include "shell/dialog_overlay.h"

#include "engine/ui.h"
#include "engine/world.h"
#include "shell/dialog_controller.h"

namespace beadline {

void DialogOverlay::Start() {
    if (DialogController* dc = DialogController::instance.get()) {
        openedId_ = dc->onDialogsOpened.Add(*this, [this] { SetShown(true); });
        closedId_ = dc->onDialogsClosed.Add(*this, [this] { SetShown(false); });
    }
    // A scene change destroys open dialogs without raising onDialogsClosed, so without this the
    // dimming would stay on.
    sceneId_ = world().sceneLoaded.Add(*this, [this](int) { SetShown(false); });
}

void DialogOverlay::OnDestroy() {
    if (DialogController* dc = DialogController::instance.get()) {
        dc->onDialogsOpened.Remove(openedId_);
        dc->onDialogsClosed.Remove(closedId_);
    }
    world().sceneLoaded.Remove(sceneId_);
}

void DialogOverlay::SetShown(bool on) {
    if (engine::Image* image = overlay.get()) image->SetEnabled(on);
}

}  // namespace beadline
