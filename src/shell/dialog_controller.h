#pragma once
// The stack of open dialogs, on the persistent services object (one, static `instance`).
// Dialogs are created on demand from the templates in `baseDialogs` (indexed by DialogType; an
// empty template means the slot has none) as objects of the current scene, so a scene change
// destroys them; the stack forgets such dialogs without raising anything.
//
// onDialogsOpened fires whenever a dialog is shown; onDialogsClosed when the last one closed.
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "shell/dialog.h"
#include "shell/dialog_type.h"

namespace beadline {

class DialogController : public engine::Component {
  public:
    static engine::Ref<DialogController> instance;

    engine::Ref<Dialog> current;
    std::vector<engine::Template> baseDialogs = std::vector<engine::Template>(DIALOG_TYPE_COUNT);
    engine::Event<> onDialogsOpened;
    engine::Event<> onDialogsClosed;
    std::vector<engine::Ref<Dialog>> dialogs;  // bottom first; the top is `current`

    void Awake() override;
    void OnDestroy() override;

    /// A fresh, not yet shown dialog from slot `type`, for the caller to configure; nullptr
    /// when the slot has no template.
    Dialog* GetDialog(DialogType type);
    void ShowDialog(DialogType type, DialogShow option);
    /// For wiring to controls: never shows over another dialog.
    void ShowDialog(int type);
    void ShowDialog(Dialog& dialog, DialogShow option);
    void ShowYesNoDialog(const std::string& title, const std::string& content,
                         std::function<void()> onYesListener, std::function<void()> onNoListener,
                         DialogShow option);
    void ShowOkDialog(const std::string& title, const std::string& content,
                      std::function<void()> onOkListener, DialogShow option);
    void CloseCurrentDialog();
    void CloseDialog(DialogType type);
    bool IsDialogShowing() const { return static_cast<bool>(current); }
    bool IsDialogShowing(DialogType type) const { return current && current->dialogType == type; }

  private:
    void OnDialogClosed(Dialog& dialog);
    void ForgetDestroyed();
};

}  // namespace beadline
