#pragma once
// How the shell asks for dialogs. The dialog manager subscribes to `requested` and answers
// `anyShowing`; every request also goes to the play trace as a "dialog" event, so headless runs
// and tests see it without a dialog manager.
#include <functional>
#include <string>

#include "engine/event.h"

namespace beadline {

struct DialogRequest {
    std::string dialog;          // "Rate", "Shop", "Pause", "YesNo", …
    bool replaceCurrent = true;  // false: stacked over the open one
    std::string title;
    std::string message;
    int tab = -1;                 // a tab to select first (shop), -1: none
    std::function<void()> onYes;  // YesNo only
};

class DialogRequests {
  public:
    static void Show(DialogRequest request);
    static engine::Event<const DialogRequest&>& requested();
    /// Whether any dialog is showing; false until a dialog manager installs its answer.
    static std::function<bool()>& anyShowing();
    static bool AnyShowing() { return anyShowing() && anyShowing()(); }
};

}  // namespace beadline
