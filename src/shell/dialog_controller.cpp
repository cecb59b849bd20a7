/*
 * Creates dialogs from templates and decides how each new one treats the dialog already open.
 * GetDialog only builds an instance; ShowDialog makes it current, subscribes to its closing and
 * adds it to `dialogs`, whose last entry is the newest. When the current dialog closes,
 * OnDialogClosed removes it and shows the newest remaining one, or announces that none is left.
 */
#include "shell/dialog_controller.h"

#include <algorithm>

#include "engine/ui.h"
#include "engine/world.h"
#include "shell/ok_dialog.h"
#include "shell/yes_no_dialog.h"

namespace beadline {

engine::Ref<DialogController> DialogController::instance;

void DialogController::Awake() {
    instance = this;
}

void DialogController::OnDestroy() {
    // A newer controller may have taken over `instance`, which must then stay.
    if (instance == this) instance = nullptr;
}

// The returned dialog exists but is not yet tracked; the caller fills it in and passes it to
// ShowDialog. Null means the type has no template or the template has no Dialog component.
Dialog* DialogController::GetDialog(DialogType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= baseDialogs.size() || !baseDialogs[index].build) return nullptr;
    engine::Object& o =
        world().Instantiate(baseDialogs[index], engine::Vec3{0.0f}, transform().rotation());
    Dialog* dialog = o.GetComponent<Dialog>();
    if (dialog == nullptr) {
        world().Destroy(o);
        return nullptr;
    }
    dialog->dialogType = type;
    return dialog;
}

void DialogController::ShowDialog(DialogType type, DialogShow option) {
    if (Dialog* dialog = GetDialog(type)) ShowDialog(*dialog, option);
}

void DialogController::ShowDialog(int type) {
    ShowDialog(static_cast<DialogType>(type), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::ShowDialog(Dialog& dialog, DialogShow option) {
    ForgetDestroyed();
    if (Dialog* cur = current.get()) {
        switch (option) {
            case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
                // The refused dialog was already instantiated, so it is destroyed here instead of
                // being left in the scene.
                world().Destroy(dialog.object());
                return;
            case DialogShow::REPLACE_CURRENT:
                // May finish at once and show the dialog below again before this one opens.
                cur->Close();
                break;
            case DialogShow::STACK:
                cur->Hide();
                break;
            case DialogShow::SHOW_PREVIOUS:
            case DialogShow::OVER_CURRENT:
                break;
        }
    }
    current = &dialog;
    // A dialog shown again is already in the stack and subscribed. Repeating this would list it
    // twice and run OnDialogClosed twice.
    if (option != DialogShow::SHOW_PREVIOUS) {
        dialog.onDialogOpened.Add(*this, [](Dialog&) {});
        dialog.onDialogClosed.Add(*this, [this](Dialog& d) { OnDialogClosed(d); });
        dialogs.push_back(&dialog);
    }
    dialog.Show();
    onDialogsOpened.Invoke();
}

void DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                       std::function<void()> onYesListener,
                                       std::function<void()> onNoListener, DialogShow option) {
    auto* dialog = dynamic_cast<YesNoDialog*>(GetDialog(DialogType::YesNo));
    if (dialog == nullptr) return;
    // Texts and callbacks are set before ShowDialog, so the dialog is complete when it opens.
    if (dialog->title) dialog->title->text = title;
    if (dialog->message) dialog->message->text = content;
    dialog->onYesClick = std::move(onYesListener);
    dialog->onNoClick = std::move(onNoListener);
    ShowDialog(*dialog, option);
}

void DialogController::ShowOkDialog(const std::string& title, const std::string& content,
                                    std::function<void()> onOkListener, DialogShow option) {
    auto* dialog = dynamic_cast<OkDialog*>(GetDialog(DialogType::Ok));
    if (dialog == nullptr) return;
    if (dialog->title) dialog->title->text = title;
    if (dialog->message) dialog->message->text = content;
    dialog->onOkClick = std::move(onOkListener);
    ShowDialog(*dialog, option);
}

void DialogController::CloseCurrentDialog() {
    if (Dialog* cur = current.get()) cur->Close();
}

void DialogController::CloseDialog(DialogType type) {
    if (IsDialogShowing(type)) current->Close();
}

void DialogController::OnDialogClosed(Dialog& dialog) {
    std::erase_if(dialogs, [&](const engine::Ref<Dialog>& d) { return d.get() == &dialog; });
    ForgetDestroyed();
    // A replaced dialog that finishes closing later is no longer current: it only leaves.
    if (current.get() != &dialog) return;
    // Cleared before listeners run, so one that opens a dialog from onDialogsClosed is not refused
    // because of the dialog now closing.
    current = nullptr;
    if (dialogs.empty()) {
        onDialogsClosed.Invoke();
    } else {
        // With A stacked under B, closing B leaves only A in the list, and A becomes current again
        // without a new entry.
        ShowDialog(*dialogs.back(), DialogShow::SHOW_PREVIOUS);
    }
}

// Dialogs of an unloaded scene are gone without having closed; the stack drops them.
void DialogController::ForgetDestroyed() {
    // A Ref tests false once its dialog is gone, so only live dialogs remain, in their order.
    std::erase_if(dialogs, [](const engine::Ref<Dialog>& d) { return !d; });
}

}  // namespace beadline
